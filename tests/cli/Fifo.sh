#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# vorn-cli given a FIFO that the shell made: reading it and saving onto it
# (nothing reads from it) are refused at once, with the reason and status 1,
# and the FIFO stays. Usage: Fifo.sh [RUNNER] VORN-CLI.
set -u
cli=("$@") # the program, after the program that runs it (node) if any
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
mkfifo pipe.bmp || exit 1
"${cli[@]}" demo images >/dev/null || exit 1

fail=0
check() { # EXPECTED-ERROR ARGS...
  local expected=$1 status
  shift
  timeout 20 "${cli[@]}" "$@" >out 2>err
  status=$?
  [ "$status" = 124 ] && { echo "vorn-cli $*: still waiting after 20 s"; fail=1; return; }
  [ "$status" = 1 ] || { echo "vorn-cli $*: exit status $status, not 1"; fail=1; }
  grep -qx "vorn-cli: pipe.bmp: $expected" err ||
    { echo "vorn-cli $*: standard error was:"; cat err; fail=1; }
}
check "not a regular file" open pipe.bmp
check "no program reads from it" open images/first-plain.bmp save pipe.bmp
[ -p pipe.bmp ] || { echo "the FIFO is gone"; fail=1; }
exit $fail
