#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The analysis report's road by keyboard alone, on the real VORN under a real
# X server (Xvfb) with a window manager (openbox), keys sent by xdotool:
#
#   VORN starts with the demo's second cipher image; Shift+F10, R opens the
#   report; Space searches the key, Tab, Space uses it, Escape closes; three
#   Tabs and Space decrypt; three Tabs and Space save, and the saved image
#   must equal the demo's second plain image byte for byte.
#
#   bash tests/ui/KeyboardRoad.sh VORN vorn-cli [SHOTS_DIR]
#
# With SHOTS_DIR (and ImageMagick's import) it keeps a screenshot of each step.
set -euo pipefail

vorn=$(realpath "$1")
cli=$(realpath "$2")
shots=${3:-}
work=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "keyboard road: $*" >&2
  tail -n 20 "$work"/*.log >&2 2>/dev/null || true
  shot failed
  exit 1
}

shot() {
  if [ -n "$shots" ] && command -v import >/dev/null; then
    mkdir -p "$shots"
    import -window root "$shots/$1.png" 2>/dev/null || true
  fi
}

# Waits up to 20 s for the condition, checking every tenth of a second.
wait_for() {
  local what=$1
  shift
  for _ in $(seq 200); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  fail "gave up waiting for $what"
}

active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
# VORN's shown window of that caption (compared here: xdotool's patterns miss CJK text).
named() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$vorn_pid" 2>/dev/null); do
    [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && echo "$id" && return 0
  done
  return 0
}
shown() { [ -n "$(named "$1")" ]; }
gone() { [ -z "$(named "$1")" ]; }
# The window of that caption, once it is there and has the keyboard.
window() {
  wait_for "the window \"$1\"" shown "$1"
  local id
  id=$(named "$1")
  xdotool windowactivate "$id" 2>/dev/null || true
  wait_for "the window \"$1\" to be active" active_is "$id"
  echo "$id"
}

"$cli" demo "$work/demo" >/dev/null

# The server picks a free display and writes its number once it is ready.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
wait_for "the X server" test -s "$work/display"
export DISPLAY=:$(head -n1 "$work/display")
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
wait_for "the window manager" wm_ready

export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
"$vorn" "$work/demo/second-cipher.bmp" >"$work/vorn.log" 2>&1 &
vorn_pid=$!
pids+=("$vorn_pid")
wait_for "VORN's window" shown HELT
main=$(named HELT)
xdotool windowactivate "$main" 2>/dev/null || true
wait_for "VORN's window to be active" active_is "$main"
shot 1-start

# The window menu by Shift+F10, its report entry by R.
xdotool key shift+F10
sleep 0.3
xdotool key r
window "密码分析报告" >/dev/null
# The search button has the focus; the key to use is the next tab stop once found.
xdotool key space
xdotool key Tab space
shot 2-report-searched
xdotool key Escape
wait_for "the report to close" gone "密码分析报告"
wait_for "VORN's window to be active again" active_is "$main"
shot 3-key-used

# The focus is back on the first button: three tabs to "解密图象", three more to "保存图象...".
xdotool key Tab Tab Tab space
shot 4-decrypted
xdotool key Tab Tab Tab space
window "另存为" >/dev/null
xdotool type --delay 10 "$work/restored.bmp"
xdotool key Return
wait_for "the saved image" test -s "$work/restored.bmp"
wait_for "the save dialog to close" gone "另存为"
shot 5-saved

cmp "$work/restored.bmp" "$work/demo/second-plain.bmp" ||
  fail "the decrypted image differs from the demo's second plain image"
echo "keyboard road: the key found in the report decrypted the second image byte for byte"
