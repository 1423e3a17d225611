#include "bench_setup.h"

#include <unistd.h>

#include <cmath>
#include <iostream>
#include <random>
#include <string>

#include "air/duct_archive.h"
#include "platform/application.h"
#include "shell/startup.h"
#include "shell/windows.h"
#include "water/pipe_archive.h"

namespace {

StartedArchives archives;
// Made once and kept for the run, as by the program.
Windows* windows = nullptr;

}  // namespace

const PipeArchive& bench_pipe_archive() {
  return archives.pipes;
}

const DuctArchive& bench_ducts() {
  return archives.ducts;
}

Windows& bench_windows() {
  return *windows;
}

bool start_bench_program() {
  // The platform's headless mode: offscreen, a fixed screen, messages on stdout. The
  // script itself is never played; the benchmarks press the buttons.
  vcl::Options options;
  options.script = "/dev/null";
  options.screen_width = 1024;
  options.screen_height = 768;
  vcl::initialise(options, "velnaro_bench");
  if (chdir(VELNARO_DATA_DIR) != 0) {
    std::cerr << "cannot enter " << VELNARO_DATA_DIR << "\n";
    return false;
  }
  try {
    archives = start_units();
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return false;
  }
  vcl::set_title("VELNARO");
  windows = new Windows(archives);
  windows->main.get();
  windows->ducts.get();
  windows->chart.get();
  windows->viewer.get();
  windows->water.get();
  windows->about.get();
  windows->circuits.get();
  return true;
}

const std::vector<FrictionCase>& friction_cases() {
  static const std::vector<FrictionCase> cases = [] {
    std::vector<FrictionCase> c;
    std::mt19937_64 random(1);
    std::uniform_real_distribution<double> log_re(std::log(2100.0), std::log(1e8));
    std::uniform_real_distribution<double> eps(0.0, 0.05);
    for (int i = 0; i < 1024; ++i) {
      const double re = std::exp(log_re(random));
      c.push_back({re, eps(random)});
    }
    return c;
  }();
  return cases;
}

const std::vector<FlowCase>& pipe_flow_cases() {
  static const std::vector<FlowCase> cases = [] {
    std::vector<FlowCase> c;
    for (int k = 0; c.size() < 1024; ++k) {
      const int code = 1 + k % bench_pipe_archive().pipe_count;
      const TPipeRecord& p = bench_pipe_archive().pipes[code];
      if (p.series == 0 || p.inner_diameter <= 0) continue;
      const double velocity = 0.3 + 2.7 * (k % 10) / 9.0;
      c.push_back({code, velocity * p.inner_diameter * p.inner_diameter / 353.677});
    }
    return c;
  }();
  return cases;
}

const std::vector<FlowCase>& duct_flow_cases() {
  static const std::vector<FlowCase> cases = [] {
    std::vector<FlowCase> c;
    for (int k = 0; c.size() < 1024; ++k) {
      const int code = 1 + k % bench_ducts().count;
      if (bench_ducts().duct(code).side_a == 0) continue;
      const double de = equivalent_diameter(bench_ducts(), code);
      const double velocity = 2.0 + 8.0 * (k % 9) / 8.0;
      c.push_back({code, velocity * de * de / 353.677});
    }
    return c;
  }();
  return cases;
}

int longest_series() {
  int best = 0, best_length = -1;
  for (int s = 1; s <= bench_pipe_archive().series_count; ++s) {
    const TSeriesRecord& r = bench_pipe_archive().series[s];
    const int length =
        r.first_pipe >= 1 && r.last_pipe >= r.first_pipe ? r.last_pipe - r.first_pipe + 1 : 0;
    if (length > best_length) best = s, best_length = length;
  }
  return best;
}
