// Circuits: sizing a water circuit of 10,000 sections and a rectangular-duct circuit of
// 1,000, reading and writing the large file, and its report. The circuits have the
// shape bench/process_figures.py writes for the whole-process figure: risers fed by
// the pump or fan, each a main of sections that each feed one terminal. Then reading
// files of 8 and 64 MiB of commas after one section, and a circuit of 20,000 sections
// whose fittings are looked up in a table of 40,000. Last the largest circuit, 200,000
// sections of the same shape, and its report and CSV as the command line writes them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "air/air_properties.h"
#include "air/duct_flow.h"
#include "base/windows1252.h"
#include "bench_setup.h"
#include "circuit/catalogue.h"
#include "circuit/circuit_file.h"
#include "circuit/circuit_report.h"
#include "circuit/circuit_sizing.h"
#include "circuit/circuit_text.h"
#include "water/pipe_archive.h"
#include "water/water_hydraulics.h"

namespace {

const Catalogue& bench_catalogue() {
  static const Catalogue c = [] {
    FittingsRead f = read_fittings_table(std::string(VELNARO_DATA_DIR) + "/pezzi.csv");
    return catalogue_from_archives(bench_pipe_archive(), bench_ducts(), std::move(f.fittings));
  }();
  return c;
}

// `risers` risers of `per_riser` sections: main sections 1..per_riser/2 in a chain, each
// feeding a terminal of flow `low` + `step` * (j % 30).
std::string comb_circuit(const std::string& settings, int risers, int per_riser, double low,
                         double step, const std::string& terminal_fittings) {
  std::string text = "VELNARO circuito,1\n" + settings + "\n" + kCircuitSectionHeader + "\n";
  int number = 0;
  for (int r = 0; r < risers; ++r) {
    int upstream = 0;
    for (int j = 0; j < per_riser / 2; ++j) {
      const int main = ++number;
      text += std::to_string(main) + "," + std::to_string(upstream) + ",,3,0,,0,0,montante\n";
      text += std::to_string(++number) + "," + std::to_string(main) + "," +
              std::to_string(low + step * (j % 30)) + ",6,0," + terminal_fittings +
              ",0,8000,terminale\n";
      upstream = main;
    }
  }
  return text;
}

const std::string& water_text() {
  static const std::string text =
      comb_circuit("fluido,acqua\ntemperatura,70\nserie,8\nperdita_max,200\nvelocita_max,1.5\n",
                   100, 100, 0.05, 0.01, "CURVA90*2;TDER*1");
  return text;
}

const std::string& duct_text() {
  static const std::string text = comb_circuit(
      "fluido,aria\ntemperatura,20\nserie,rettangolari\nperdita_max,1\nvelocita_max,6\n", 10, 100,
      100, 10, "GOMITOR90*1;SERRANDA*1");
  return text;
}

const Circuit& parsed(const std::string& text) {
  static std::string last;
  static Circuit circuit;
  if (last != text) {
    circuit = parse_circuit(text, "bench.csv", bench_catalogue()).circuit;
    last = text;
  }
  return circuit;
}

// The floor of sizing: one loss per metre per section, each section's flow in the size
// that sizing chose for it, through the calculators' own loss per metre (the water
// side's pipe_flow, the duct side's duct_flow_in, as bench/friction_bench.cpp times
// them). Sizing cannot do less than that.
struct FloorCase {
  int code = 0;
  double flow = 0;
};

std::vector<FloorCase> floor_cases(const CircuitResult& r) {
  std::vector<FloorCase> cases;
  for (const SectionResult& s : r.sections) cases.push_back({s.size, s.flow});
  return cases;
}

double floor_pass(const std::vector<FloorCase>& cases, bool water) {
  static const HydraulicState hot_water = [] {
    HydraulicState w = at_water_temperature({}, 70.0);
    w.roughness = bench_pipe_archive().series[8].roughness;
    return w;
  }();
  static const AirState air = [] {
    AirState a;
    a.altitude = 0.0;
    set_air_properties(a, 20.0);
    a.roughness = 150.0;
    return a;
  }();
  double sum = 0;
  if (water) {
    const PipeArchive& archive = bench_pipe_archive();
    for (const FloorCase& c : cases)
      sum += pipe_flow(archive.pipe(c.code), c.flow, hot_water).loss_per_metre;
  } else {
    for (const FloorCase& c : cases)
      sum += duct_flow_in(bench_ducts(), air, c.code, c.flow).loss_per_metre;
  }
  return sum;
}

// Seconds of one pass over the cases, the least of `passes`.
double least_floor_time(const std::vector<FloorCase>& cases, bool water, int passes) {
  double least = 0;
  for (int i = 0; i < passes; ++i) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(floor_pass(cases, water));
    const double t =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (i == 0 || t < least) least = t;
  }
  return least;
}

// Sizing, with the floor measured in the same run: "floor_ms" is the least of some
// passes of one loss per section, "ratio" the sizing's least time per iteration (over
// batches of the loop, CPU-bound) to it.
void size(benchmark::State& state, const std::string& text, bool water) {
  const Circuit& circuit = parsed(text);
  CircuitResult r;
  double least_sizing = 0;
  bool first = true;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    r = size_circuit(circuit, bench_catalogue());
    benchmark::DoNotOptimize(r.head);
    const double t =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (first || t < least_sizing) least_sizing = t;
    first = false;
  }
  if (r.failure != CircuitFailure::none) {
    state.SkipWithError(r.error->text().c_str());
    return;
  }
  const double floor = least_floor_time(floor_cases(r), water, 20);
  state.counters["sections"] = static_cast<double>(circuit.sections.size());
  state.counters["least_ms"] = least_sizing * 1e3;
  state.counters["floor_ms"] = floor * 1e3;
  state.counters["ratio"] = least_sizing / floor;
}

void BM_CircuitSizeWater(benchmark::State& state) {
  size(state, water_text(), true);
}
BENCHMARK(BM_CircuitSizeWater)->Unit(benchmark::kMillisecond);

void BM_CircuitSizeRectangularDucts(benchmark::State& state) {
  size(state, duct_text(), false);
}
BENCHMARK(BM_CircuitSizeRectangularDucts)->Unit(benchmark::kMillisecond);

// The floor alone, as a benchmark of its own beside the sizing.
void floor_bench(benchmark::State& state, const std::string& text, bool water) {
  const std::vector<FloorCase> cases = floor_cases(size_circuit(parsed(text), bench_catalogue()));
  for (auto _ : state) benchmark::DoNotOptimize(floor_pass(cases, water));
  state.counters["sections"] = static_cast<double>(cases.size());
}

void BM_CircuitLossFloorWater(benchmark::State& state) {
  floor_bench(state, water_text(), true);
}
BENCHMARK(BM_CircuitLossFloorWater)->Unit(benchmark::kMillisecond);

void BM_CircuitLossFloorRectangularDucts(benchmark::State& state) {
  floor_bench(state, duct_text(), false);
}
BENCHMARK(BM_CircuitLossFloorRectangularDucts)->Unit(benchmark::kMillisecond);

void BM_CircuitReadWater(benchmark::State& state) {
  for (auto _ : state) {
    const CircuitRead r = parse_circuit(water_text(), "bench.csv", bench_catalogue());
    benchmark::DoNotOptimize(r.circuit.sections.data());
  }
  state.counters["bytes"] = static_cast<double>(water_text().size());
}
BENCHMARK(BM_CircuitReadWater)->Unit(benchmark::kMillisecond);

void BM_CircuitWriteWater(benchmark::State& state) {
  const Circuit& circuit = parsed(water_text());
  for (auto _ : state) benchmark::DoNotOptimize(circuit_file_text(circuit).size());
}
BENCHMARK(BM_CircuitWriteWater)->Unit(benchmark::kMillisecond);

void BM_CircuitReportWater(benchmark::State& state) {
  const Circuit& circuit = parsed(water_text());
  const CircuitResult r = size_circuit(circuit, bench_catalogue());
  std::size_t lines = 0;
  for (auto _ : state) {
    lines = report_lines(circuit_report(circuit, r, bench_catalogue(), "bench.csv")).size();
    benchmark::DoNotOptimize(lines);
  }
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_CircuitReportWater)->Unit(benchmark::kMillisecond);

// A circuit file of `mib` MiB: one section, and commas up to the size.
void BM_CircuitReadCommas(benchmark::State& state) {
  std::string text =
      "VELNARO circuito,1\nserie,8\n\n" + std::string(kCircuitSectionHeader) + "\n1,0,1,10,0,,0,0,";
  text.resize(static_cast<std::size_t>(state.range(0)) * 1024 * 1024 - 1, ',');
  text += '\n';
  for (auto _ : state) {
    const CircuitRead r = parse_circuit(text, "bench.csv", bench_catalogue());
    if (r.error) state.SkipWithError(r.error->text().c_str());
    benchmark::DoNotOptimize(r.circuit.sections.data());
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_CircuitReadCommas)->Arg(8)->Arg(64)->Unit(benchmark::kMillisecond);

// 20,000 sections, each with two fittings of a table of 40,000 (half for each fluid):
// reading the file (every fitting looked up) and sizing it.
const Catalogue& large_fittings_catalogue() {
  static const Catalogue c = [] {
    std::string table = "codice,descrizione,fluido,k,fonte\n";
    for (int i = 0; i < 40000; ++i)
      table += 'P' + std::to_string(i) + ",pezzo," + (i % 2 ? "aria," : "acqua,") +
               exact_number((i % 97) * 0.01) + ",prova\n";
    return catalogue_from_archives(bench_pipe_archive(), bench_ducts(),
                                   parse_fittings_table(table, "bench.csv").fittings);
  }();
  return c;
}

const std::string& large_fittings_text() {
  static const std::string text = [] {
    std::string t = "VELNARO circuito,1\nserie,8\n\n" + std::string(kCircuitSectionHeader) +
                    "\n1,0,,3,0,,0,0,\n";
    for (int n = 2; n <= 20001; ++n)
      t += std::to_string(n) + ",1,0.1,6,0,P" + std::to_string(2 * (n * 7919 % 20000)) + "*2;P" +
           std::to_string(39998 - 2 * (n % 20000)) + ",0,0,\n";
    return t;
  }();
  return text;
}

void BM_CircuitReadLargeFittingsTable(benchmark::State& state) {
  for (auto _ : state) {
    const CircuitRead r =
        parse_circuit(large_fittings_text(), "bench.csv", large_fittings_catalogue());
    if (r.error) state.SkipWithError(r.error->text().c_str());
    benchmark::DoNotOptimize(r.circuit.sections.data());
  }
}
BENCHMARK(BM_CircuitReadLargeFittingsTable)->Unit(benchmark::kMillisecond);

void BM_CircuitSizeLargeFittingsTable(benchmark::State& state) {
  const Circuit circuit =
      parse_circuit(large_fittings_text(), "bench.csv", large_fittings_catalogue()).circuit;
  CircuitResult r;
  for (auto _ : state) {
    r = size_circuit(circuit, large_fittings_catalogue());
    benchmark::DoNotOptimize(r.head);
  }
  if (r.failure != CircuitFailure::none) state.SkipWithError(r.error->text().c_str());
}
BENCHMARK(BM_CircuitSizeLargeFittingsTable)->Unit(benchmark::kMillisecond);

// The largest circuit: 2,000 risers of 100 sections, 200,000 in all (the most a circuit
// may hold), read, sized, and its report and CSV made as the command line writes them.
const std::string& largest_text() {
  static const std::string text =
      comb_circuit("fluido,acqua\ntemperatura,70\nserie,8\nperdita_max,200\nvelocita_max,1.5\n",
                   2000, 100, 0.05, 0.01, "CURVA90*2;TDER*1");
  return text;
}

const Circuit& largest_circuit() {
  static const Circuit circuit =
      parse_circuit(largest_text(), "bench.csv", bench_catalogue()).circuit;
  return circuit;
}

const CircuitResult& largest_result() {
  static const CircuitResult result = size_circuit(largest_circuit(), bench_catalogue());
  return result;
}

void BM_LargestCircuitRead(benchmark::State& state) {
  for (auto _ : state) {
    const CircuitRead r = parse_circuit(largest_text(), "bench.csv", bench_catalogue());
    benchmark::DoNotOptimize(r.circuit.sections.data());
  }
  state.counters["sections"] = static_cast<double>(largest_circuit().sections.size());
}
BENCHMARK(BM_LargestCircuitRead)->Unit(benchmark::kMillisecond);

void BM_LargestCircuitSize(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(size_circuit(largest_circuit(), bench_catalogue()).head);
}
BENCHMARK(BM_LargestCircuitSize)->Unit(benchmark::kMillisecond);

// The report's text and the CSV's as they were written before: every row of the report
// held, its lines copied into one list and joined in one text, the CSV's whole text.
void BM_LargestCircuitOutputsHeld(benchmark::State& state) {
  const Circuit& circuit = largest_circuit();
  const CircuitResult& result = largest_result();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const CircuitReport report = circuit_report(circuit, result, bench_catalogue(), "bench.csv");
    std::string out;
    for (std::string line : report_lines(report)) {
      for (char& c : line)
        if (unassigned_ansi(static_cast<unsigned char>(c))) c = '?';
      out += ansi_to_utf8(line);
      out += '\n';
    }
    bytes = out.size() + circuit_csv_text(result).size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_LargestCircuitOutputsHeld)->Unit(benchmark::kMillisecond);

// The same texts as the command line writes them now: the report's long tables' rows made
// as they are written, both texts handed over a mebibyte at a time.
void BM_LargestCircuitOutputsWritten(benchmark::State& state) {
  const Circuit& circuit = largest_circuit();
  const CircuitResult& result = largest_result();
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    const CircuitReport report =
        circuit_report_without_rows(circuit, result, bench_catalogue(), "bench.csv");
    std::string out;
    each_report_line(report, circuit, result, [&](std::string_view line) {
      append_ansi_as_utf8(out, line);
      out += '\n';
      if (out.size() >= (std::size_t{1} << 20)) {
        bytes += out.size();
        out.clear();
      }
    });
    bytes += out.size();
    write_circuit_csv(result, [&](std::string_view piece) { bytes += piece.size(); });
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_LargestCircuitOutputsWritten)->Unit(benchmark::kMillisecond);

}  // namespace
