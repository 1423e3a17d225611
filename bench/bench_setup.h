// The program as the benchmarks run it: Qt on the offscreen platform with a
// 1024 x 768 screen, the units started on the shipped archives and every window
// created once, in the program's order. And the inputs the benchmarks cycle through.
#pragma once

#include <cstdint>
#include <vector>

#include "air/duct_archive.h"
#include "water/pipe_archive.h"

struct Windows;

// Starts the program's units and windows; false (with a message) when it cannot.
bool start_bench_program();
// The pipe and series archives the program started with.
const PipeArchive& bench_pipe_archive();
// The duct archive the program started with.
const DuctArchive& bench_ducts();
// The program's windows, each made once by start_bench_program.
Windows& bench_windows();

struct FrictionCase {
  double reynolds;
  double relative_roughness;
};
// 1024 cases: Re log-uniform over 2100..1e8, relative roughness uniform over 0..0.05
// (the same draw as the script's timing of the Python solver).
const std::vector<FrictionCase>& friction_cases();

struct FlowCase {
  std::int32_t code;  // pipe or duct code
  double flow;        // m3/h
};
// Every pipe with a series, at velocities from 0.3 to 3 m/s in turn.
const std::vector<FlowCase>& pipe_flow_cases();
// Every duct, at velocities from 2 to 10 m/s in turn.
const std::vector<FlowCase>& duct_flow_cases();

// The series with the most pipes (the first of them on a tie).
int longest_series();
