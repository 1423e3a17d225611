// The start of the program: the units' start-up steps in their fixed order,
// before any window exists.
#pragma once

#include "air/duct_archive.h"
#include "water/pipe_archive.h"

// The archives read at start, handed to the windows and commands that compute with
// them; only read afterwards.
struct StartedArchives {
  PipeArchive pipes;
  DuctArchive ducts;
};

// Runs the start-up steps and returns the archives; raises an exception whose message
// names the archive that could not be read.
StartedArchives start_units();
