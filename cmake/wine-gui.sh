#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a Windows program with windows under Wine, as a Chinese Windows would
# show it, in the project's own prefix (build/wineprefix of this source tree):
#   DISPLAY=:N cmake/wine-gui.sh build/windows/ui/VORN.exe
# - in Wine's virtual desktop "HELT" (1024x768), which gives reliable keyboard
#   focus; the program's exit status is passed on;
# - Chinese locale (zh_CN.UTF-8, made under build/locale when the machine has
#   not got it), so that Wine's own buttons and menus are Chinese;
# - 宋体 and SimSun replaced by Noto Serif CJK SC, so that Chinese text renders.
# The caller gives the X display (scripts/windows.sh starts an Xvfb).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${DISPLAY:-}" ]; then
  echo "wine-gui.sh: no X display (set DISPLAY, e.g. to an Xvfb's)" >&2
  exit 2
fi
export WINEPREFIX="$root/build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

if locale -a 2>/dev/null | grep -qx 'zh_CN.utf8'; then
  :
else
  export LOCPATH="$root/build/locale"
  [ -e "$LOCPATH/zh_CN.UTF-8/LC_CTYPE" ] || {
    mkdir -p "$LOCPATH"
    localedef -i zh_CN -f UTF-8 "$LOCPATH/zh_CN.UTF-8" 2>/dev/null || true
  }
fi
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8

# The prefix's settings, once per program name: the fonts, the desktop, and
# this program in it.
# (one program at a time: others may be starting beside it)
program=$(basename "$1")
stamp="$WINEPREFIX/.helt-gui-$program"
exec 9>"$WINEPREFIX/.helt-gui.lock"
flock 9
if [ ! -e "$stamp" ]; then
  # (regedit reads UTF-16 files whatever the locale, others in its code page)
  reg="$WINEPREFIX/helt-gui.reg"
  iconv -f UTF-8 -t UTF-16 >"$reg" <<REG
Windows Registry Editor Version 5.00

[-HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]

[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]
"SimSun"="Noto Serif CJK SC"
"宋体"="Noto Serif CJK SC"

[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]
"HELT"="1024x768"

[HKEY_CURRENT_USER\\Software\\Wine\\AppDefaults\\$program\\Explorer]
"Desktop"="HELT"
REG
  timeout 120 wine regedit /S "$reg"
  touch "$stamp"
fi
flock -u 9
exec 9>&-
exec wine "$@"
