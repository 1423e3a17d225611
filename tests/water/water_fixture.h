// Small pipe and series tables written straight into an archive, and the archive
// files made from them, for the water tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "water/pipe_archive.h"

TPipeRecord make_pipe(const std::string& name, double outer, double inner, int series);
TSeriesRecord make_series(const std::string& name, double density, double roughness,
                          int first_pipe = 0, int last_pipe = 0);

// Empties both tables of `archive` and sets the counts.
void clear_archive_tables(PipeArchive& archive, int pipes, int series);

// Writes nserie6.dat (30 records from series 1..30) and tubi.dat (444 records, record 0
// empty, from pipes 1..443) of `archive` into `folder`.
void write_archive_files(const PipeArchive& archive, const std::filesystem::path& folder);
