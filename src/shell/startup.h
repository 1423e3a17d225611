// The start of the program: the units' start-up steps in their fixed order,
// before any window exists.
#pragma once

#include "water/pipe_archive.h"

// Runs the start-up steps, the series and pipe archives read into `pipe_archive`;
// raises an exception whose message names the archive that could not be read.
void start_units(PipeArchive& pipe_archive);
