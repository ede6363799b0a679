#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# vorn-cli writing to a full device: standard output that cannot be written
# ends the run with "vorn-cli: write error: REASON" and status 1, for a short
# line (found when the output is closed) and for a long listing alike.
# Usage: StdoutFull.sh [RUNNER] VORN-CLI; status 77 where there is no /dev/full.
set -u
cli=("$@") # the program, after the program that runs it (node) if any
[ -w /dev/full ] || exit 77
for args in "info" "keybits" "--help"; do
  # shellcheck disable=SC2086
  "${cli[@]}" $args >/dev/full 2>err
  status=$?
  if [ "$status" -ne 1 ]; then
    echo "vorn-cli $args > /dev/full: exit status $status, not 1"; exit 1
  fi
  if ! grep -qx "vorn-cli: write error: No space left on device" err; then
    echo "vorn-cli $args > /dev/full: standard error was:"; cat err; exit 1
  fi
done
rm -f err
# The same program writing to a file that takes the bytes succeeds.
"${cli[@]}" info >/dev/null || { echo "vorn-cli info > /dev/null failed"; exit 1; }
