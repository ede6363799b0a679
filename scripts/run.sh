#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Everything needed to run the program on a fresh Debian 12 machine: installs
# the packages, builds, and starts VORN. Where there is no display it runs the
# command-line demo instead and writes a picture of the main window, drawn
# offscreen, next to the demo's images.
set -euo pipefail
cd "$(dirname "$0")/.."

# Only what building and running need: the tests' and the package's tools
# come with scripts/test.sh.
bash scripts/deps.sh run
bash scripts/build.sh programs

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/ui/VORN
fi

echo "There is no display (DISPLAY and WAYLAND_DISPLAY are empty), so VORN cannot"
echo "show its window. Running the command-line demo instead:"
echo
build/release/cli/vorn-cli demo vorn-demo
echo
# Qt warns about the missing runtime folder of a session; that is no failure.
QT_LOGGING_RULES="*.warning=false" build/release/ui/vorn-snapshot vorn-demo vorn-demo/main-window.png vorn-demo/report.png
echo "(the window as it stands after analysing the demo's first pair, with the mask shown;"
echo " the report once the second image is broken too)"
