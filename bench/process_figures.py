#!/usr/bin/env python3
"""Whole-process figures of VELNARO beside a minimal Qt Widgets program, and user
actions timed end to end through the script driver.

Usage: process_figures.py BUILD_DIR RUNS [--largest]  -> prints a JSON object on stdout
(with --largest, only the largest circuit's figures, over RUNS runs).

Start-up is the time from starting the process to the line that it prints once its
window has been shown and painted: for VELNARO the script driver's "END", which it
prints from the event loop after the script's one action (a dump of the main window)
and after the main window's first painting, just before the program ends; for the
minimal program the line it prints from its event loop after its dialog's first
painting. Peak memory is the maximum resident set size that /usr/bin/time -v reports.
Both programs run on Qt's offscreen platform, alternately, in the same run; the
minimal program also with its dialog at the size of VELNARO's main window on the
driver's 1024 x 768 screen.
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time


def run_once(argv, cwd, env, marker=None):
    """(seconds to the output line `marker` (the first line when None), seconds to
    exit, peak RSS in kB)."""
    with tempfile.NamedTemporaryFile("r", suffix=".time") as timing:
        start = time.perf_counter()
        proc = subprocess.Popen(["/usr/bin/time", "-v", "-o", timing.name] + argv, cwd=cwd,
                                env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        shown = None
        for line in proc.stdout:
            if shown is None and (marker is None or line.rstrip(b"\n") == marker):
                shown = time.perf_counter() - start
        status = proc.wait()
        ended = time.perf_counter() - start
        if status != 0 or shown is None:
            raise RuntimeError(f"{argv[0]} ended with status {status}")
        rss = 0
        for line in timing.read().splitlines():
            if "Maximum resident set size" in line:
                rss = int(line.split(":")[1])
        return shown, ended, rss


def write_comb_circuit(folder, risers=100, per_riser=100):
    """The 10,000-section water circuit of bench/circuit_bench.cpp: risers fed by the
    pump, each a main of sections that each feed one terminal."""
    lines = ["VELNARO circuito,1", "fluido,acqua", "temperatura,70", "serie,8",
             "perdita_max,200", "velocita_max,1.5", "",
             "tratto,monte,portata,lunghezza,k,pezzi,misura,apparecchio,descrizione"]
    number = 0
    for _ in range(risers):
        upstream = 0
        for j in range(per_riser // 2):
            number += 1
            main = number
            lines.append(f"{main},{upstream},,3,0,,0,0,montante")
            number += 1
            lines.append(f"{number},{main},{0.05 + 0.01 * (j % 30):.6f},6,0,CURVA90*2;TDER*1,0,8000,"
                         "terminale")
            upstream = main
    path = os.path.join(folder, "circuito_10000.csv")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    return path, number


def run_cpu(argv, cwd, env, stdout):
    """(wall seconds, CPU seconds (user and system), peak RSS in kB) of one run whose
    standard output goes to the file `stdout`."""
    with tempfile.NamedTemporaryFile("r", suffix=".time") as timing, open(stdout, "wb") as out:
        start = time.perf_counter()
        status = subprocess.call(["/usr/bin/time", "-v", "-o", timing.name] + argv, cwd=cwd,
                                 env=env, stdout=out, stderr=subprocess.DEVNULL)
        ended = time.perf_counter() - start
        if status != 0:
            raise RuntimeError(f"{argv[0]} ended with status {status}")
        fields = {}
        for line in timing.read().splitlines():
            key, _, value = line.strip().rpartition(":")
            fields[key.strip()] = value.strip()
        cpu = float(fields["User time (seconds)"]) + float(fields["System time (seconds)"])
        return ended, cpu, int(fields["Maximum resident set size (kbytes)"])


def compared_programs(velnaro, data):
    """This build's program, and beside it the one of the build named by VELNARO_OLD_BUILD
    (a folder holding an earlier build's velnaro and its data folder) when it is given."""
    programs = {"this build": (velnaro, data)}
    old = os.environ.get("VELNARO_OLD_BUILD")
    if old:
        programs["earlier build"] = (os.path.join(old, "velnaro"), os.path.join(old, "data"))
    return programs


def largest_circuit_figures(programs, tmp, env, runs):
    """The largest circuit (200,000 sections: 2,000 risers of 100) through `velnaro
    --circuit FILE --csv OUT` (report to a file) and opened in the circuit window by the
    script driver, for each program of `programs` (title -> (binary, data folder)), the
    programs taken in turn in each repetition. Each figure is the minimum over the runs:
    the machine may be shared. The window's time is the script that opens the file less
    the one that opens the window alone."""
    circuit, sections = write_comb_circuit(tmp, risers=2000, per_riser=100)
    big = os.path.join(tmp, "circuito_200000.csv")
    os.replace(circuit, big)
    report, table = os.path.join(tmp, "relazione.txt"), os.path.join(tmp, "tratti.csv")
    bare = write_script(tmp, "window.txt", ["click TForm1.BitBtn4"])
    opened = write_script(tmp, "window_open.txt",
                          ["click TForm1.BitBtn4", "click TCIRCUITO.BitBtn4", f"file {big}"])
    samples = {title: {"cli": [], "bare": [], "open": []} for title in programs}
    for _ in range(runs):
        for title, (binary, data) in programs.items():
            s = samples[title]
            s["cli"].append(run_cpu([binary, "--circuit", big, "--csv", table], data, env, report))
            s["bare"].append(run_cpu([binary, "--script", bare], data, env, os.devnull))
            s["open"].append(run_cpu([binary, "--script", opened], data, env, os.devnull))
    result = {"sections": sections, "runs": runs, "bytes": os.path.getsize(big),
              "report_bytes": os.path.getsize(report), "csv_bytes": os.path.getsize(table),
              "programs": {}}
    for title, s in samples.items():
        result["programs"][title] = {
            "cli_ms": min(x[0] for x in s["cli"]) * 1000,
            "cli_cpu_ms": min(x[1] for x in s["cli"]) * 1000,
            "cli_peak_rss_kb": min(x[2] for x in s["cli"]),
            "window_ms": (min(x[0] for x in s["open"]) - min(x[0] for x in s["bare"])) * 1000,
            "window_cpu_ms": (min(x[1] for x in s["open"]) - min(x[1] for x in s["bare"])) * 1000,
            "window_peak_rss_kb": min(x[2] for x in s["open"]),
        }
    for path in (big, report, table):
        os.remove(path)
    return result


def write_commas_circuit(folder, mib):
    """A circuit file of `mib` MiB: one section, then commas up to the size."""
    head = ("VELNARO circuito,1\nserie,8\n\n"
            "tratto,monte,portata,lunghezza,k,pezzi,misura,apparecchio,descrizione\n"
            "1,0,1,10,0,,0,0,uno")
    path = os.path.join(folder, f"virgole_{mib}.csv")
    with open(path, "w") as f:
        f.write(head + "," * (mib * 1024 * 1024 - len(head) - 1) + "\n")
    return path


def write_script(folder, name, lines):
    path = os.path.join(folder, name)
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    return path


def main():
    build, runs = os.path.abspath(sys.argv[1]), int(sys.argv[2])
    if len(sys.argv) > 3 and sys.argv[3] == "--largest":
        # Only the largest circuit's figures.
        velnaro = os.path.join(build, "src", "shell", "velnaro")
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", LC_ALL="C.UTF-8")
        tmp = tempfile.mkdtemp(prefix="velnaro-bench-")
        env.setdefault("XDG_RUNTIME_DIR", tmp)
        os.chmod(tmp, 0o700)
        programs = compared_programs(velnaro, os.path.join(build, "data"))
        json.dump({"largest": largest_circuit_figures(programs, tmp, env, runs)}, sys.stdout,
                  indent=1)
        print()
        return
    velnaro = os.path.join(build, "src", "shell", "velnaro")
    minimal = os.path.join(build, "bench", "velnaro_minimal_dialog")
    data = os.path.join(build, "data")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", LC_ALL="C.UTF-8")
    tmp = tempfile.mkdtemp(prefix="velnaro-bench-")
    env.setdefault("XDG_RUNTIME_DIR", tmp)
    os.chmod(tmp, 0o700)

    startup = write_script(tmp, "startup.txt", ["dump TForm1"])
    samples = {"velnaro": [], "minimal": [], "minimal_full": []}
    for _ in range(runs):
        samples["velnaro"].append(run_once([velnaro, "--script", startup], data, env, b"END"))
        samples["minimal"].append(run_once([minimal], data, env, b"SHOWN"))
        samples["minimal_full"].append(
            run_once([minimal, "--size", "1024x768"], data, env, b"SHOWN"))
    # The whole --circuit run on a 10,000-section circuit, report to a pipe, alternately
    # with the program's start-up above (same runs count).
    circuit, sections = write_comb_circuit(tmp)
    samples["circuit"] = []
    for _ in range(runs):
        samples["circuit"].append(run_once([velnaro, "--circuit", circuit], data, env))
    # The whole --circuit run on files of 8 and 64 MiB of commas after one section.
    commas = {}
    for mib in (8, 64):
        path = write_commas_circuit(tmp, mib)
        commas[mib] = [run_once([velnaro, "--circuit", path], data, env)
                       for _ in range(max(3, runs // 4))]
        os.remove(path)
    largest = largest_circuit_figures(compared_programs(velnaro, data), tmp, env,
                                      max(3, runs // 4))
    result = {"circuit_sections": sections, "commas": {}, "largest": largest}
    for mib, s in commas.items():
        result["commas"][str(mib)] = {
            "exit_ms": statistics.median(x[1] for x in s) * 1000,
            "peak_rss_kb": statistics.median(x[2] for x in s),
            "runs": len(s),
        }
    for name, s in samples.items():
        result[name] = {
            "shown_ms": statistics.median(x[0] for x in s) * 1000,
            "exit_ms": statistics.median(x[1] for x in s) * 1000,
            "peak_rss_kb": statistics.median(x[2] for x in s),
            "runs": len(s),
        }

    # User actions through the driver: a script that repeats the action REPEAT times,
    # less the same script with no repetition, per repetition.
    repeat = 40
    actions = {
        "water verification (verifica, then OK)": (
            ["click TForm1.BitBtn1"], ["click TTITH2O.SpeedButton1", "click Tform7.BitBtn4"],
            ["close TTITH2O"]),
        "water design search (progetto, then OK)": (
            ["click TForm1.BitBtn1"], ["click TTITH2O.BitBtn4", "click Tform7.BitBtn4"],
            ["close TTITH2O"]),
        "pipe chart (GRAFICO, then continua)": (
            ["click TForm1.BitBtn1", "select TTITH2O.ListBox1 10"],
            ["click TTITH2O.SpeedButton2", "click TForm8.Button1"], ["close TTITH2O"]),
        "pipe listing page (AVANTI)": (
            ["click TForm1.BitBtn1", "click TTITH2O.BitBtn1"], ["click Tform7.BitBtn5"],
            ["click Tform7.BitBtn4", "close TTITH2O"]),
        "duct design search, rectangular (progetto)": (
            ["click TForm1.BitBtn2"], ["click TTITUNO.BitBtn4"], ["close TTITUNO"]),
        "opening the water window (and closing it)": (
            [], ["click TForm1.BitBtn1", "close TTITH2O"], []),
    }
    result["actions"] = {}
    action_runs = max(3, runs // 4)
    for title, (before, body, after) in actions.items():
        base = write_script(tmp, "base.txt", before + after)
        many = write_script(tmp, "many.txt", before + body * repeat + after)
        diffs = []
        for _ in range(action_runs):
            t0 = run_once([velnaro, "--script", base], data, env)[1]
            t1 = run_once([velnaro, "--script", many], data, env)[1]
            diffs.append((t1 - t0) / repeat)
        result["actions"][title] = {"ms": statistics.median(diffs) * 1000, "repeat": repeat,
                                    "runs": action_runs}
    json.dump(result, sys.stdout, indent=1)
    print()


if __name__ == "__main__":
    main()
