#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing VELNARO need,
# when any of them is missing, and the extra packages named as arguments (the scripts
# that need more, as scripts/accuracy.sh). Safe to run again: it does nothing when all
# are there.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libqt6printsupport6 libgl-dev libxcb1-dev
  # Qt's own file dialog, where the desktop offers none, in Italian
  qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fontconfig
  xvfb xauth poppler-utils openbox x11-utils
  # the real-desktop tests press keys as a person's keyboard does
  xdotool
  # and read and set the clipboard as another program does
  xclip
  libcups2-dev
  # the system-printer tests run a print daemon and a PDF print queue of their own
  cups printer-driver-cups-pdf
  clang-14 libclang-rt-14-dev
  "$@"
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  if ! $SUDO apt-get install -y --no-install-recommends "${missing[@]}"; then
    $SUDO apt-get update
    $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
  fi
fi
