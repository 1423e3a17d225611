#!/usr/bin/env bash
# Builds VELNARO in Release, runs its benchmarks, times the Python library fluids'
# friction solver beside ours, takes the whole-process figures beside a minimal Qt
# Widgets program, and writes everything with the machine to docs/performance.md.
# Usage: scripts/bench.sh [BUILD_DIR]     (default: build-bench)
# VELNARO_OLD_BUILD=DIR also times the largest circuit with an earlier build's program
# beside this one's: DIR holds that build's velnaro and its data folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
"$root/scripts/setup.sh"

# The Python solver compared with, and /usr/bin/time for peak memory.
missing=()
for p in python3-fluids time; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "bench: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  if ! $SUDO apt-get install -y --no-install-recommends "${missing[@]}"; then
    $SUDO apt-get update
    $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
  fi
fi
python=/usr/bin/python3  # the system's Python, where python3-fluids is installed

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELNARO_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target velnaro velnaro_archives velnaro_bench velnaro_minimal_dialog

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8

{
  echo "date: $(date -u '+%Y-%m-%d %H:%M UTC')"
  echo "nproc: $(nproc)"
  lscpu | head -n 15
  grep -E '^(MemTotal|MemAvailable)' /proc/meminfo
  echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "system: $(. /etc/os-release && echo "$PRETTY_NAME"), kernel $(uname -r)"
  echo "compiler: $(c++ --version | head -n 1)"
  echo "Qt: $(dpkg-query -W -f='${Version}' libqt6core6 2>/dev/null || echo unknown)"
  echo "Google Benchmark: $(dpkg-query -W -f='${Version}' libbenchmark-dev 2>/dev/null || echo unknown)"
} >"$results/machine.txt"

bench="$build/bench/velnaro_bench"
# The friction solvers side by side with the Python one: Python, C++, Python.
echo "bench: friction factor beside fluids' Clamond"
"$python" "$root/bench/clamond_timing.py" | tr -d '\n' >"$results/clamond.json"
echo >>"$results/clamond.json"
"$bench" --benchmark_filter='BM_Colebrook' --benchmark_repetitions=7 \
  --benchmark_out="$results/friction.json" --benchmark_out_format=json >/dev/null
"$python" "$root/bench/clamond_timing.py" | tr -d '\n' >>"$results/clamond.json"
echo >>"$results/clamond.json"

echo "bench: benchmarks"
"$bench" --benchmark_repetitions=5 --benchmark_out="$results/bench.json" \
  --benchmark_out_format=json

echo "bench: whole-process figures"
"$python" "$root/bench/process_figures.py" "$build" 20 >"$results/process.json"

echo "load average at end: $(cut -d' ' -f1-3 /proc/loadavg)" >>"$results/machine.txt"
mkdir -p "$root/docs"
"$python" "$root/bench/write_performance.py" "$results" >"$root/docs/performance.md"
echo "bench: wrote docs/performance.md"
