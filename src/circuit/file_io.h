// Whole-file reading of the circuit code's inputs (files the user writes go through
// base/output_file.h).
#pragma once

#include <optional>
#include <string>

// The file's bytes, or an Italian message (cannot open, a folder, larger than
// max_bytes, read error) in `error`.
std::optional<std::string> read_text_file(const std::string& path, long long max_bytes,
                                          std::string& error);
