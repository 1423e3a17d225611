// Small pipe and series tables written straight into the archive tables, and the
// archive files made from them, for the water tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "water/pipe_archive.h"

TPipeRecord make_pipe(const std::string& name, double outer, double inner, int series);
TSeriesRecord make_series(const std::string& name, double density, double roughness,
                          int first_pipe = 0, int last_pipe = 0);

// Empties both tables and sets the counts; current_pipe and selected_pipe become empty.
void clear_archive_tables(int pipes, int series);

// Writes nserie6.dat (30 records from series_table[1..30]) and tubi.dat (444 records,
// record 0 empty, from pipe_table[1..443]) into `folder`.
void write_archive_files(const std::filesystem::path& folder);
