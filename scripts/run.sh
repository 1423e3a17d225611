#!/usr/bin/env bash
# Builds VELNARO and starts it in the folder that holds its archives.
# Extra arguments go to the program (for example: --script FILE --screen 1024x768).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target velnaro
cd "$root/build/data"
exec "$root/build/src/shell/velnaro" "$@"
