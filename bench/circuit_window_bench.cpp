// Rows of the circuit window's grid: "aggiungi tratto" and "elimina tratto" in a circuit
// of 200,000 sections (the most a circuit may hold), rows inserted and removed by the
// grid itself at its top, and 2,000 sections added one by one to a new circuit. The
// window runs modally, as it does for a person; the benchmarks run inside its loop.
#include <benchmark/benchmark.h>

#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "bench_setup.h"
#include "circuit/circuit_file.h"
#include "shell/windows.h"

namespace {

namespace fs = std::filesystem;

TCIRCUITO& circuits() {
  return bench_windows().circuits.get();
}

// A circuit file of `sections` sections in a folder of the benchmark's: a pump feeding
// a chain of mains, each feeding one terminal (the last section is one too).
std::string circuit_file(int sections) {
  const fs::path folder = fs::temp_directory_path() / "velnaro_bench";
  fs::create_directories(folder);
  const fs::path path = folder / ("circuito_" + std::to_string(sections) + ".csv");
  std::ofstream out(path, std::ios::binary);
  out << "VELNARO circuito,1\nserie,8\nperdita_max,200\n\n" << kCircuitSectionHeader << "\n";
  for (int n = 1; n <= sections; ++n) {
    const bool main = n % 2 == 1 && n < sections;  // the last section is a terminal
    out << n << ',' << (main ? std::max(n - 2, 0) : n - 1) << ',' << (main ? "" : "0.1")
        << ",5,0,,0,0,tratto\n";
  }
  return path.string();
}

const std::string& large_circuit() {
  static const std::string path = circuit_file(200000);
  return path;
}

const std::string& new_circuit() {
  static const std::string path = circuit_file(1);
  return path;
}

// Runs `body` inside the circuit window's modal loop with the circuit `path` open; the
// window is left as opened, so that it closes without asking to save.
void in_circuit_window(const std::string& path, const std::function<void()>& body) {
  QTimer::singleShot(0, [&] {
    circuits().load_file(path);
    body();
    circuits().load_file(path);
    circuits().close();
  });
  circuits().visualizza();
}

// "aggiungi tratto" after the first or the last of the 200,000 rows, then "elimina
// tratto" of the row added; only the one of the two named is timed.
void add_then_delete(benchmark::State& state, bool time_add) {
  in_circuit_window(large_circuit(), [&] {
    vcl::StringGrid* grid = circuits().StringGrid1;
    for (auto _ : state) {
      state.PauseTiming();
      grid->select_row(state.range(0) == 1 ? 1 : grid->row_count() - 1);
      if (time_add) state.ResumeTiming();
      circuits().BitBtn1->click();
      if (time_add) state.PauseTiming();
      if (!time_add) state.ResumeTiming();
      circuits().BitBtn2->click();
      if (time_add) state.ResumeTiming();
    }
    state.counters["rows"] = grid->row_count() - 1;
  });
}

void BM_CircuitAddRow(benchmark::State& state) {
  add_then_delete(state, true);
}
BENCHMARK(BM_CircuitAddRow)->ArgName("first")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_CircuitDeleteRow(benchmark::State& state) {
  add_then_delete(state, false);
}
BENCHMARK(BM_CircuitDeleteRow)->ArgName("first")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The grid's own row insertion and removal at its top, over the 200,000 rows.
void BM_CircuitGridInsertRemoveRow(benchmark::State& state) {
  in_circuit_window(large_circuit(), [&] {
    vcl::StringGrid* grid = circuits().StringGrid1;
    for (auto _ : state) {
      grid->insert_rows(1);
      grid->remove_rows(1);
    }
  });
}
BENCHMARK(BM_CircuitGridInsertRemoveRow)->Unit(benchmark::kMicrosecond);

// 2,000 sections added one after the other to a new circuit of one section.
void BM_CircuitAdd2000Rows(benchmark::State& state) {
  in_circuit_window(new_circuit(), [&] {
    for (auto _ : state) {
      state.PauseTiming();
      circuits().load_file(new_circuit());
      state.ResumeTiming();
      for (int i = 0; i < 2000; ++i) circuits().BitBtn1->click();
    }
    state.counters["rows"] = circuits().StringGrid1->row_count() - 1;
  });
}
BENCHMARK(BM_CircuitAdd2000Rows)->Unit(benchmark::kMillisecond);

}  // namespace
