#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a Windows program under Wine in the project's own Wine prefix,
# build/wineprefix of this source tree (scripts/windows.sh makes it), quietly:
#   cmake/wine-run.sh build/windows/cli/vorn-cli.exe info
root=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX="$root/build/wineprefix"
export WINEDEBUG=-all
# No installer for Mono or Gecko is offered: the programs need neither.
export WINEDLLOVERRIDES="mscoree,mshtml="
# Wine reads the command line in the locale's encoding: UTF-8, whatever the
# caller's locale.
export LC_ALL=C.UTF-8
exec wine "$@"
