#!/usr/bin/env python3
"""Writes docs/performance.md from one run of scripts/bench.sh.

Usage: write_performance.py RESULTS_DIR > docs/performance.md
RESULTS_DIR holds bench.json (Google Benchmark, with repetitions), friction.json (the
friction benchmarks run beside the Python timing), clamond.json (one or more Python
timings, one JSON object per line), process.json and machine.txt."""
import json
import os
import statistics
import sys

results = sys.argv[1]


def load_benchmarks(name):
    with open(os.path.join(results, name)) as f:
        data = json.load(f)
    runs = {}
    for b in data["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        runs.setdefault(b["run_name"], []).append(b)
    return data["context"], runs


context, bench = load_benchmarks("bench.json")
_, friction = load_benchmarks("friction.json")
clamond = [json.loads(line) for line in open(os.path.join(results, "clamond.json")) if line.strip()]
process = json.load(open(os.path.join(results, "process.json")))
machine = open(os.path.join(results, "machine.txt")).read().rstrip()


def ns(run, key="real_time"):
    """Median over the repetitions, in nanoseconds."""
    values = []
    for r in run:
        scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[r["time_unit"]]
        values.append(r[key] * scale)
    return statistics.median(values)


def text(t):
    if t < 1e3:
        return f"{t:.1f} ns"
    if t < 1e6:
        return f"{t / 1e3:.2f} µs"
    return f"{t / 1e6:.2f} ms"


def counter(run, key):
    return run[0].get(key)


out = []
w = out.append

w("# Performance")
w("")
w("Figures from one run of `scripts/bench.sh` (Release build, GCC, the shipped archives, Qt on "
  "its offscreen platform). Times are medians over the benchmark's repetitions, wall clock, "
  "unless said otherwise; the benchmark program is `build-bench/bench/velnaro_bench` "
  "(Google Benchmark), the sources are in `bench/`. Performance is never checked by a test: "
  "these are measurements. The machine may be shared with other work during a run (its load "
  "averages at the start and end are below); CPU time is then the steadier figure. Debian's "
  "Google Benchmark library warns that it was built for debugging: that concerns the "
  "library's own checks, not the code measured.")
w("")
w("## Machine")
w("")
w("```")
w(machine)
w("```")
w("")

# ------------------------------------------------------------------ friction
def best(run, key):
    scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}
    return min(r[key] * scale[r["time_unit"]] for r in run)


fast_cpu = best(friction["BM_ColebrookBisection"], "cpu_time")
fast_wall = best(friction["BM_ColebrookBisection"], "real_time")
clamond_cpu = min(c["clamond_cpu_ns"] for c in clamond)
clamond_wall = min(c["clamond_ns"] for c in clamond)
w("## The friction factor")
w("")
w("`colebrook_bisection` (used by `darcy_friction_factor` and by the duct side's "
  "`duct_friction_factor`) against the Python library fluids' `Clamond` (fluids "
  f"{clamond[0]['fluids_version']}, Python {clamond[0]['python']}), measured side by side in "
  "this run (Python, then the C++ friction benchmarks, then Python again) over the same kind "
  "of inputs: 1024 cases, Re log-uniform over 2100 to 1e8, relative roughness uniform over 0 "
  "to 0.05. Each figure is the best of its repetitions (7 for the C++ benchmark; 7 timings of "
  "200 passes over the cases in each of the two Python runs); the Python figure is its loop "
  "with the call less the same loop without it. The machine is shared (see the load above), "
  "so the comparison is made on CPU time, which time-sharing does not inflate; the wall-clock "
  "figures are beside it.")
w("")
w("| solver | CPU time per call | wall clock per call |")
w("|---|---|---|")
w(f"| fluids `Clamond` (Python) | {text(clamond_cpu)} | {text(clamond_wall)} |")
w(f"| `colebrook_bisection` | {text(fast_cpu)} | {text(fast_wall)} |")
w(f"| ratio | **{clamond_cpu / fast_cpu:.1f}** | {clamond_wall / fast_wall:.1f} |")
w("")
w(f"**`colebrook_bisection` is {clamond_cpu / fast_cpu:.1f} times faster than fluids' "
  f"`Clamond`** (aim: at least 4), and returns bit for bit the last midpoint of the 16-pass "
  f"bisection (tests/water/colebrook_identity_test.cpp).")
w("")
rows = [
    ("BM_ColebrookBisection", "`colebrook_bisection`: root first, passes by comparison"),
    ("BM_ColebrookBisectionReference",
     "`colebrook_bisection_reference`: the 16 passes, each evaluating the equation"),
    ("BM_Colebrook16Evaluations",
     "16 evaluations of the Colebrook function as a pass computes them (checked arithmetic, "
     "extended-precision `wgen::log10`)"),
    ("BM_Colebrook16EvaluationsPlainDouble",
     "the same 16 evaluations in plain double with the C library's log10"),
    ("BM_LossPerMetre", "`loss_per_metre` (water), per call"),
    ("BM_DuctLossPerMetre", "`duct_flow_in` (air), per call"),
    ("BM_EquivalentDiameterRectangular", "`equivalent_diameter` of a rectangular duct"),
]
w("| benchmark | median | CPU |")
w("|---|---|---|")
for name, title in rows:
    w(f"| {title} | {text(ns(bench[name]))} | {text(ns(bench[name], 'cpu_time'))} |")
sixteen = ns(bench["BM_Colebrook16Evaluations"])
w("")
w("The ratio of each loss per metre to the bare arithmetic that the 16-pass bisection cannot "
  "avoid (16 evaluations of the Colebrook function as the passes compute them):")
w("")
w("| | ratio to 16 evaluations |")
w("|---|---|")
for name, title in [("BM_LossPerMetre", "`loss_per_metre`"),
                    ("BM_DuctLossPerMetre", "`duct_flow_in`"),
                    ("BM_ColebrookBisectionReference", "the 16-pass bisection itself"),
                    ("BM_ColebrookBisection", "`colebrook_bisection`")]:
    w(f"| {title} | {ns(bench[name]) / sixteen:.2f} |")
w("")
w("Both losses per metre now cost less than the 16 evaluations that the bisection would "
  "need: the solver evaluates the equation only where a midpoint lies within about 1e-9 of "
  "the root (about one call in four thousand).")
w("")

# ------------------------------------------------------------------ actions
w("## Searches, pages, charts and reports")
w("")
w("Through the program's own code paths on the shipped archives.")
w("")
w("| what | median | CPU | note |")
w("|---|---|---|---|")
action_rows = [
    ("BM_WaterDesignSearchLongestSeries/criterion:1",
     "water design search over the longest series, criterion 1 (allowable loss)",
     lambda r: f"{int(counter(r, 'pipes'))} pipes, to the last"),
    ("BM_WaterDesignSearchLongestSeries/criterion:2",
     "the same, criterion 2 (allowable velocity)",
     lambda r: f"{int(counter(r, 'pipes'))} pipes"),
    ("BM_DuctDesignSearchRectangular/criterion:1",
     "duct design search over the rectangular ducts, criterion 1",
     lambda r: f"{int(counter(r, 'ducts'))} ducts, {int(counter(r, 'rows'))} rows"),
    ("BM_DuctDesignSearchRectangular/criterion:2", "the same, criterion 2",
     lambda r: f"{int(counter(r, 'ducts'))} ducts, {int(counter(r, 'rows'))} rows"),
    ("BM_DuctDesignSearchRectangular/criterion:3", "the same, criterion 3 (static regain)",
     lambda r: f"{int(counter(r, 'ducts'))} ducts, {int(counter(r, 'rows'))} rows"),
    ("BM_ListingPageFill/ducts:0", "a page of the pipe listing, composed and cut into columns",
     lambda r: f"{int(counter(r, 'pages'))} pages in turn"),
    ("BM_ListingPageFill/ducts:1", "a page of the duct listing",
     lambda r: f"{int(counter(r, 'pages'))} pages in turn"),
    ("BM_ReportPageFill", "the page of a report", lambda r: ""),
    ("BM_WaterVerificationReport", "the water verification report as a value",
     lambda r: "19 lines"),
    ("BM_ChartDrawingCounted/ducts:0", "pipe chart: made from its points and drawn, counted canvas",
     lambda r: f"{int(counter(r, 'operations'))} drawing operations"),
    ("BM_ChartDrawingCounted/ducts:1", "duct chart: made from its points and drawn, counted canvas",
     lambda r: f"{int(counter(r, 'operations'))} drawing operations"),
    ("BM_ChartDrawingOnWindow/ducts:0",
     "pipe chart: the chart window's drawing on its own canvas (its OnActivate)",
     lambda r: "pixels drawn"),
    ("BM_ChartDrawingOnWindow/ducts:1", "duct chart: the same", lambda r: "pixels drawn"),
    ("BM_WaterVerifyButtonToGrid", "\"verifica\" (water): button to the viewer shown and closed",
     lambda r: ""),
    ("BM_WaterDesignButtonToGrid/criterion:1",
     "\"progetto\" (water, longest series, criterion 1): button to the viewer",
     lambda r: ""),
    ("BM_WaterDesignButtonToGrid/criterion:2", "the same, criterion 2", lambda r: ""),
    ("BM_DuctVerifyButtonToGrid", "\"verifica\" (duct): button to the viewer", lambda r: ""),
    ("BM_DuctDesignButtonToList/criterion:1",
     "\"progetto\" (duct, rectangular, criterion 1): button to the result list",
     lambda r: f"{int(counter(r, 'rows'))} rows"),
    ("BM_DuctDesignButtonToList/criterion:3", "the same, criterion 3",
     lambda r: f"{int(counter(r, 'rows'))} rows"),
    ("BM_PipeChartButtonToWindow", "\"GRAFICO\" (water): button to the chart window",
     lambda r: ""),
    ("BM_PipeListingButtonToGrid", "\"TUBAZIONI\": button to the listing's first page",
     lambda r: ""),
    ("BM_PipeListingPageTurn", "\"AVANTI\" in the pipe listing", lambda r: ""),
    ("BM_OpenWindow/ducts:0", "opening the water window from the main window (and closing it)",
     lambda r: "fills its two lists"),
    ("BM_OpenWindow/ducts:1", "opening the duct window (and closing it)",
     lambda r: "fills its duct list"),
]
for name, title, note in action_rows:
    r = bench[name]
    w(f"| {title} | {text(ns(r))} | {text(ns(r, 'cpu_time'))} | {note(r)} |")
w("")
w("A modal window in these figures is closed as soon as its event loop runs, as by an "
  "immediate click on its OK; the figure holds the handler, the computation, the filling of "
  "the grid or list and the showing of the window with its first painting.")
w("")

# ------------------------------------------------------------------ process
v, m, mf = process["velnaro"], process["minimal"], process["minimal_full"]
w("## The whole process")
w("")
w(f"Start-up to the main window shown, and peak memory (maximum resident set size from "
  f"`/usr/bin/time -v`), medians of {v['runs']} runs of each program, alternately, on Qt's "
  "offscreen platform. VELNARO runs a script whose only action is `dump TForm1`; the time is "
  "that of the driver's closing line `END`, which it prints from the event loop after that "
  "action and after the main window's first painting, just before the program ends. The "
  "minimal program (`bench/minimal_dialog.cpp`) shows one dialog with a label and a button "
  "and prints a line from its event loop after the dialog's first painting; it is also run "
  "with its dialog at the size of VELNARO's main window (1024 x 768, the driver's screen), "
  "which paints as many pixels.")
w("")
w("| program | start-up to window shown | whole run | peak memory |")
w("|---|---|---|---|")
for title, x in [("VELNARO", v), ("minimal Qt Widgets program", m),
                 ("minimal program, dialog 1024 x 768", mf)]:
    w(f"| {title} | {x['shown_ms']:.1f} ms | {x['exit_ms']:.1f} ms | "
      f"{x['peak_rss_kb'] / 1024:.1f} MiB |")
w("")
w(f"**Ratios to the minimal program with a dialog of the main window's size: start-up "
  f"{v['shown_ms'] / mf['shown_ms']:.2f}, peak memory {v['peak_rss_kb'] / mf['peak_rss_kb']:.2f}"
  f"**; to the minimal program with its dialog at its own small size: start-up "
  f"{v['shown_ms'] / m['shown_ms']:.2f}, peak memory {v['peak_rss_kb'] / m['peak_rss_kb']:.2f}"
  " (aim: within 1.3). The first pair compares like with like: VELNARO's main window takes "
  "the screen, as the program's scaling rule places it, and its first painting is part of "
  "its start-up.")
w("")
w("User actions end to end through the script driver: a script that repeats the action 40 "
  "times, less the same script without it, per repetition (median of "
  f"{next(iter(process['actions'].values()))['runs']} pairs of runs). These hold the driver's "
  "own step between actions and the painting of every window shown.")
w("")
w("| action | time |")
w("|---|---|")
for title, a in process["actions"].items():
    w(f"| {title} | {a['ms']:.2f} ms |")
w("")

# ------------------------------------------------------------------ circuits
w("## Circuits")
w("")
w("A circuit of risers fed by the pump or fan, each a main of sections that each feed one "
  "terminal (`bench/circuit_bench.cpp`; the same shape for the whole-process run). Water: 100 "
  "risers of 100 sections, series 8, 70 C, limits 200 Pa/m and 1.5 m/s. Ducts: 10 risers of 100 "
  "rectangular-duct sections, limits 1 Pa/m and 6 m/s, every rectangular duct of the archive a "
  "candidate.")
w("")
w("| what | median | CPU | aim |")
w("|---|---|---|---|")
circuit_rows = [
    ("BM_CircuitSizeWater", "sizing the water circuit of 10,000 sections", "20 ms"),
    ("BM_CircuitSizeRectangularDucts", "sizing the rectangular-duct circuit of 1,000 sections",
     "50 ms"),
    ("BM_CircuitReadWater", "reading its file (10,000 sections, checked)", ""),
    ("BM_CircuitWriteWater", "writing its file", ""),
    ("BM_CircuitReportWater", "its report, every line", ""),
    ("BM_CircuitReadCommas/8", "reading a file of 8 MiB: one section, then commas", ""),
    ("BM_CircuitReadCommas/64", "reading a file of 64 MiB: one section, then commas", ""),
    ("BM_CircuitReadLargeFittingsTable",
     "reading 20,000 sections of two fittings each, from a table of 40,000", ""),
    ("BM_CircuitSizeLargeFittingsTable", "sizing them", ""),
]
for name, title, aim in circuit_rows:
    w(f"| {title} | {text(ns(bench[name]))} | {text(ns(bench[name], 'cpu_time'))} | {aim} |")
w("")
w("Sizing beside its floor, measured in the same run: one loss per metre per section, each "
  "section's flow in the size that sizing chose for it, through the calculators' own loss per "
  "metre (`pipe_flow` for the water, `duct_flow_in` for the ducts, as in the friction table "
  "above). Each figure is the least over the run: of the sizing's iterations, and of 20 passes "
  "of the floor after each repetition (the machine is shared, and the least is the figure "
  "that other work inflates least).")
w("")
w("| circuit | sizing | floor | ratio | aim |")
w("|---|---|---|---|---|")
for name, title in (("BM_CircuitSizeWater", "water, 10,000 sections"),
                    ("BM_CircuitSizeRectangularDucts", "rectangular ducts, 1,000 sections")):
    least = min(r["least_ms"] for r in bench[name])
    floor = min(r["floor_ms"] for r in bench[name])
    w(f"| {title} | {text(least * 1e6)} | {text(floor * 1e6)} | **{least / floor:.2f}** | 2 |")
c = process["circuit"]
start = process["velnaro"]["shown_ms"]
w("")
w(f"The whole `velnaro --circuit` process on the {process['circuit_sections']:,}-section file "
  f"(report to a pipe), median of {c['runs']} runs: **{c['exit_ms']:.1f} ms**, peak memory "
  f"{c['peak_rss_kb'] / 1024:.1f} MiB; the program's start-up above is {start:.1f} ms, so the "
  f"run takes **{c['exit_ms'] / start:.2f}** times the start-up (aim: within 2).")
w("")
commas = process["commas"]
w("The same on the files of one section and then commas: " + "; ".join(
    f"{mib} MiB, {v['exit_ms']:.0f} ms and peak memory {v['peak_rss_kb'] / 1024:.1f} MiB"
    for mib, v in commas.items()) + f" (medians of {commas['64']['runs']} runs). Reading "
  "takes time in proportion to the file's size and memory of at most three times its size "
  "(aim: four) besides the program's own; empty fields are counted, never stored.")
w("")
# ------------------------------------------------------------------ largest circuits
largest = process.get("largest")
w("## The largest circuits")
w("")
w("A circuit of 200,000 sections, the most a circuit may hold: 2,000 risers of 100 sections of "
  "the shape above (water, series 8), in a file of "
  f"{largest['bytes'] / 2**20:.1f} MiB whose report takes {largest['report_bytes'] / 2**20:.1f} "
  f"MiB and CSV {largest['csv_bytes'] / 2**20:.1f} MiB. `velnaro --circuit FILE --csv OUT` with the "
  "report sent to a file, and the same file opened in the circuit window by the script driver "
  "(\"apri\" and the file's name; the time is that script's less the one that opens the window "
  "alone, so it holds reading the file, filling the grid and showing the window). The machine "
  "is shared: each figure is the minimum of "
  f"{largest['runs']} runs, the programs taken in turn in each; CPU time (user and system) is "
  "the steadier figure. The earlier build, where shown, is the build of the main branch before "
  "this work, run in the same repetitions (`VELNARO_OLD_BUILD`).")
w("")
w("| program | `--circuit`, whole run | its CPU | its peak memory | opening in the window | "
  "its CPU | the window's peak memory |")
w("|---|---|---|---|---|---|---|")
for title, x in largest["programs"].items():
    w(f"| {title} | {x['cli_ms']:.0f} ms | {x['cli_cpu_ms']:.0f} ms | "
      f"{x['cli_peak_rss_kb'] / 1024:.1f} MiB | {x['window_ms']:.0f} ms | "
      f"{x['window_cpu_ms']:.0f} ms | {x['window_peak_rss_kb'] / 1024:.1f} MiB |")
w("")
w("Aims: 1 s and 150 MB for `--circuit` (report and CSV written), 1.5 s to open and show in the "
  "window. The same circuit's parts in the benchmark target (`bench/circuit_bench.cpp`), the "
  "best of its repetitions:")
w("")
w("| what | wall clock, best | CPU, best |")
w("|---|---|---|")
for name, title in [
        ("BM_LargestCircuitRead", "reading its text (checked)"),
        ("BM_LargestCircuitSize", "sizing it"),
        ("BM_LargestCircuitOutputsHeld",
         "its report and CSV texts made as before: every report row held, the lines copied "
         "into one list and joined, the CSV whole"),
        ("BM_LargestCircuitOutputsWritten",
         "the same texts as the command line makes them now: rows made as they are written, "
         "a mebibyte at a time")]:
    w(f"| {title} | {text(best(bench[name], 'real_time'))} | "
      f"{text(best(bench[name], 'cpu_time'))} |")
w("")
w(open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "largest_circuits.md")).read()
  .rstrip())
w("")
# ------------------------------------------------------------------ circuit window rows
w("## Rows of the circuit window")
w("")
w("The circuit window shown modally on a circuit of 200,000 sections, the most a circuit may "
  "hold (`bench/circuit_window_bench.cpp`), its buttons pressed inside its event loop: each "
  "figure is one action, the row added is deleted again (or the row deleted added again) "
  "outside the time measured. When each of these actions rebuilt the whole grid, one took about 1 s in "
  "such a circuit, and 2,000 additions to a new circuit 9.8 s.")
w("")
w("| what | median | CPU |")
w("|---|---|---|")
row_rows = [
    ("BM_CircuitAddRow/first:1", "\"aggiungi tratto\" after the first of the 200,000 rows"),
    ("BM_CircuitAddRow/first:0", "\"aggiungi tratto\" after the last"),
    ("BM_CircuitDeleteRow/first:1", "\"elimina tratto\" of the second row"),
    ("BM_CircuitDeleteRow/first:0", "\"elimina tratto\" of the last row"),
    ("BM_CircuitGridInsertRemoveRow",
     "the grid's own insertion and removal of a row at its top, one of each"),
    ("BM_CircuitAdd2000Rows", "2,000 \"aggiungi tratto\" one after the other in a new circuit, "
     "all of them"),
]
for name, title in row_rows:
    w(f"| {title} | {text(ns(bench[name]))} | {text(ns(bench[name], 'cpu_time'))} |")
w("")
w("An addition costs the same wherever the row goes: the grid moves only a list of numbers "
  "that say where each row's texts lie, and the next section number comes from the numbers "
  "counted as they are typed. A "
  "deletion costs more than an addition, wherever the row is: most of it is the table view's "
  "own work when a row leaves it (Qt 6.4's header passes once over every row to renumber its "
  "hidden rows, though none is hidden), which no model can spare it.")
w("")
w(open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "performance_notes.md")).read()
  .rstrip())
print("\n".join(out))
