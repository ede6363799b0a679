#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# VORN.exe by keyboard alone under Wine, in Wine's virtual desktop on the X
# display the caller gives (scripts/windows.sh starts an Xvfb), keys sent by
# xdotool:
#
#   Alt+Space, A opens the window menu's About entry, "关于 HELT", and R its
#   report, "密码分析报告" (each letter is one entry's own: Wine's About and
#   greyed Restore entries, which would take them, are not in the menu), and
#   Escape closes each; the key dialog refuses Alpha 9 with "警告";
#   the key 3 5 100 typed there, an image opened, encrypted and saved by
#   keyboard must be the cipher image vorn-cli.exe writes, byte for byte.
#
#   bash tests/win32/KeyboardRoad.sh VORN.exe vorn-cli.exe list-windows.exe SOURCE_DIR WORK_DIR
#
# The windows under a virtual desktop are not X windows: list-windows.exe
# tells which are open. A screenshot of each step goes to WORK_DIR.
set -euo pipefail

vorn=$(realpath "$1")
cli=$(realpath "$2")
lister=$(realpath "$3")
source=$(realpath "$4")
work=$5
gui="$source/cmake/wine-gui.sh"
rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")
vorn_pid=
cleanup() {
  [ -z "$vorn_pid" ] || kill "$vorn_pid" 2>/dev/null || true
}
trap cleanup EXIT
trap 'fail "a step failed (line $LINENO)"' ERR

shot() {
  command -v import >/dev/null && import -window root "$work/$1.png" 2>/dev/null || true
}

fail() {
  echo "keyboard road: $*" >&2
  echo "open windows:" >&2
  "$gui" "$lister" >&2 2>/dev/null || true
  tail -n 20 "$work/vorn.log" >&2 2>/dev/null || true
  shot failed
  exit 1
}

# Waits up to 60 s for the condition (each look at the windows starts a
# Wine program, so it is checked every half second).
wait_for() {
  local what=$1
  shift
  for _ in $(seq 120); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.5
  done
  fail "gave up waiting for $what"
}

# (the lines end in CR LF, as a Windows console program writes them)
windows() { "$gui" "$lister" 2>/dev/null | tr -d "\r"; }
shown() { windows | grep -qxF "$1"; }
gone() { ! shown "$1"; }
# A path as the Windows program sees it.
winpath() { WINEPREFIX="$source/build/wineprefix" winepath -w "$1" 2>/dev/null; }

cd "$work"
"$gui" "$vorn" >"$work/vorn.log" 2>&1 &
vorn_pid=$!
wait_for "VORN's window" shown HELT
desktop=$(xdotool search --name "HELT - Wine desktop" | head -n 1)
[ -n "$desktop" ] || fail "no Wine desktop window"
# Keys go to the desktop window, which hands them to the window that has the
# focus inside it (the desktop is given the keyboard again before each).
keys() {
  xdotool windowfocus --sync "$desktop" 2>/dev/null || true
  xdotool key "$@"
}
typed() {
  xdotool windowfocus --sync "$desktop" 2>/dev/null || true
  xdotool type --delay 20 "$1"
}
sleep 1
shot 1-start

# The window menu's entries by their letters: our About box, the report.
keys alt+space
sleep 0.5
keys a
wait_for "the About box" shown "关于 HELT"
shot 2-about
keys Escape
wait_for "the About box to close" gone "关于 HELT"
keys alt+space
sleep 0.5
keys r
wait_for "the report" shown "密码分析报告"
keys Escape
wait_for "the report to close" gone "密码分析报告"

# The focus is on the first button, "初始化密钥"; "设置密钥..." is the last tab stop.
keys shift+Tab space
wait_for "the key dialog" shown "直接设置密钥参数"
typed "9"
keys Tab
typed "5"
keys Tab
typed "100"
keys Return
wait_for "the warning" shown "警告"
shot 3-warning
keys Return
wait_for "the warning to close" gone "警告"
# Back on Alpha, all of it selected: the key typed again.
keys shift+Tab shift+Tab
typed "3"
keys Return
wait_for "the key dialog to close" gone "直接设置密钥参数"

# Tab to "打开图象..." (after "初始化密钥"), open, encrypt, then four tabs to "保存图象...".
keys Tab Tab space
wait_for "the open dialog" shown "打开"
typed "$(winpath "$source/samples/shapes.bmp")"
keys Return
wait_for "the open dialog to close" gone "打开"
keys Tab space
sleep 1
keys Tab Tab Tab Tab space
wait_for "the save dialog" shown "另存为"
typed "$(winpath "$work/cipher.bmp")"
keys Return
wait_for "the saved image" test -s "$work/cipher.bmp"
shot 4-saved
keys Escape
wait_for "VORN to end" gone HELT
wait "$vorn_pid" || true
vorn_pid=

"$source/cmake/wine-run.sh" "$cli" key 3 5 100 mode ieee open "$(winpath "$source/samples/shapes.bmp")" \
  encrypt save "$(winpath "$work/cli-cipher.bmp")" >/dev/null
cmp "$work/cipher.bmp" "$work/cli-cipher.bmp" ||
  fail "the window's cipher image differs from vorn-cli.exe's"
echo "keyboard road: About, the key warning, and a cipher image as vorn-cli.exe writes it"
