#!/usr/bin/env bash
# Builds the fuzz targets (libFuzzer, clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a bounded time: first over its kept
# inputs in fuzz/corpus/<target>/ (the shipped archives and every input that once
# made a reader fail), then on new inputs. A failing input is written to the build
# folder's artifacts/; keep it in fuzz/corpus/<target>/ once the reader is fixed.
#   FUZZ_SECONDS   time of each target (default 20)
#   FUZZ_SEED      libFuzzer's seed (default 1, so that a run on the same commit
#                  tries the same inputs; 0 for a new seed each run)
#   FUZZ_BUILD     build folder (default build-fuzz-clang)
#   FUZZ_CXX       clang++ to use (default clang++-14, else clang++)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${FUZZ_SECONDS:-20}
seed=${FUZZ_SEED:-1}
build=${FUZZ_BUILD:-$root/build-fuzz-clang}
cxx=${FUZZ_CXX:-$(command -v clang++-14 || command -v clang++)}
cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
cmake --build "$build"

# Scratch space: new corpus entries, artifacts and the readers' temporary files.
work="$build/runs"
mkdir -p "$work/artifacts"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/velnaro-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# target:longest input (the pipe archive needs 444 records of 40 bytes)
targets="series_archive:4096 pipe_archive:20000 duct_archive:16384 number_field:256
  script_file:12288 csv_table:16384 circuit_file:8192"
failed=0
for entry in $targets; do
  target=${entry%%:*}
  max_len=${entry##*:}
  mkdir -p "$work/corpus/$target"
  echo "fuzz: $target for ${seconds}s"
  if ! "$build/${target}_fuzzer" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -seed="$seed" \
      -print_final_stats=1 -artifact_prefix="$work/artifacts/$target-" \
      "$work/corpus/$target" "$root/fuzz/corpus/$target" >"$work/$target.log" 2>&1; then
    echo "fuzz: $target FAILED, see $work/$target.log and $work/artifacts/" >&2
    tail -n 40 "$work/$target.log" >&2
    failed=1
  else
    grep -E '^stat::number_of_executed_units' "$work/$target.log" || true
  fi
done
exit $failed
