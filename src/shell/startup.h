// The start of the program: the units' start-up steps in their fixed order,
// before any window exists.
#pragma once

// Runs the start-up steps; raises an exception whose message names the archive
// that could not be read.
void start_units();
