// The benchmarks of VELNARO: the friction factor and the loss per metre, the design
// searches, page fills, chart drawings and the user actions from button to window,
// all through the program's own code on the shipped archives.
#include <benchmark/benchmark.h>

#include "bench_setup.h"
#include "platform/application.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!start_bench_program()) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The windows live until the end of the program, as in the program itself: leave
  // without tearing them down.
  vcl::terminate_program(0);
}
