#!/usr/bin/env bash
# Takes the README's screenshots again, into docs/screenshots/: each window as a
# person sees it on a 1024 x 768 desktop with a window manager (Xvfb and openbox),
# frame and title bar included, and printed pages rendered from their PDF.
#
# To add a screenshot, add one line to the list at the end:
#   shot NAME 'ACTIONS'      the screen after the script actions (README, "Driving the
#                            program headless"), one action a line
#   printed NAME 'ACTIONS'   page 1 of the PDF that the actions print, at 72 dots
#                            per inch
# Each shot starts the program afresh. Run with no arguments for every shot, or with
# shot names to take only those.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/docs/screenshots"
size=1024x768

if [ -z "${VELNARO_SCREENSHOT_DESKTOP:-}" ]; then
  "$root/scripts/setup.sh"
  cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$root/build" --target velnaro velnaro_archives
  mkdir -p "$out"
  # Again inside an X server of its own (xvfb-run picks a free display).
  exec env VELNARO_SCREENSHOT_DESKTOP=1 xvfb-run -a -s "-screen 0 ${size}x24 -nolisten tcp" \
    "$0" "$@"
fi

program="$root/build/src/shell/velnaro"
data="$root/build/data"
work=$(mktemp -d)
export XDG_RUNTIME_DIR="$work"
chmod 700 "$work"
openbox --config-file /etc/xdg/openbox/rc.xml >"$work/openbox.log" 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null || true; rm -rf "$work"' EXIT
managing() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep "window id" >/dev/null
}
for _ in $(seq 100); do
  managing && break
  sleep 0.1
done
managing || { cat "$work/openbox.log" >&2; echo "screenshots: openbox did not start" >&2; exit 1; }

wanted=("$@")
taken() {
  [ ${#wanted[@]} -eq 0 ] && return 0
  local w
  for w in "${wanted[@]}"; do [ "$w" = "$1" ] && return 0; done
  return 1
}

# shot NAME ACTIONS: plays the actions on the desktop, then takes the whole screen.
shot() {
  taken "$1" || return 0
  printf '%s\nsnapshot TForm1 %s\n' "$2" "$out/$1.png" >"$work/$1.txt"
  (cd "$data" && "$program" --script "$work/$1.txt" --real-screen >"$work/$1.out") ||
    { cat "$work/$1.out" >&2; echo "screenshots: $1 failed" >&2; exit 1; }
  echo "screenshots: $out/$1.png"
}

# printed NAME ACTIONS: plays the actions headless and renders page 1 of the PDF
# they print.
printed() {
  taken "$1" || return 0
  local pdfs="$work/$1-pdf"
  mkdir -p "$pdfs"
  printf '%s\n' "$2" >"$work/$1.txt"
  (cd "$data" && "$program" --script "$work/$1.txt" --screen "$size" --print-dir "$pdfs" \
    >"$work/$1.out") || { cat "$work/$1.out" >&2; echo "screenshots: $1 failed" >&2; exit 1; }
  local pdf
  pdf=$(ls "$pdfs"/*.pdf | head -n 1)
  pdftoppm -png -r 72 -f 1 -l 1 -singlefile "$pdf" "$out/$1"
  echo "screenshots: $out/$1.png"
}

water='click TForm1.BitBtn1'
pipe='select TTITH2O.ListBox1 72'
ducts='click TForm1.BitBtn2'
duct_search='select TTITUNO.RadioGroup2 0
click TTITUNO.BitBtn4'

shot main ''
shot informazioni 'click TForm1.SpeedButton1'
shot acqua "$water
$pipe"
shot relazione "$water
$pipe
click TTITH2O.SpeedButton1"
shot archivio_tubi "$water
click TTITH2O.BitBtn1"
shot grafico_tubo "$water
$pipe
click TTITH2O.SpeedButton2"
shot canali "$ducts
$duct_search"
shot progetto_canale "$ducts
$duct_search
select TTITUNO.ListBox2 3"
shot circuiti 'click TForm1.BitBtn4'
shot grafico_circuito 'click TForm1.BitBtn4
click TCIRCUITO.SpeedButton2'
shot schema_circuito 'click TForm1.BitBtn4
click TCIRCUITO.SpeedButton3'
printed stampa_relazione "$water
select TTITH2O.ListBox1 2
click TTITH2O.SpeedButton1
click Tform7.BitBtn1"
