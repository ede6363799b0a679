#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# vorn-cli under ulimit -f: a save beyond the limit ends with the file and
# the system's reason ("vorn-cli: target.bmp: File too large") and status 1
# (not by SIGXFSZ), the old file keeps its bytes and no
# temporary file is left. Usage: FileSizeLimit.sh [RUNNER] VORN-CLI; status 77 when
# the limit cannot be set here.
set -u
cli=("$@") # the program, after the program that runs it (node) if any
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1

"${cli[@]}" demo images >/dev/null || exit 1
cp images/first-plain.bmp target.bmp
cp target.bmp before.bmp

# 8 KiB, well below the 65 KiB image.
(ulimit -f 8 2>/dev/null || exit 77; exec "${cli[@]}" open images/second-plain.bmp save target.bmp) \
    >out 2>err
status=$?
[ "$status" = 77 ] && { echo "the file size limit cannot be set here"; exit 77; }
echo "exit status $status; standard error:"; cat err

fail=0
[ "$status" = 1 ] || { echo "expected exit status 1"; fail=1; }
grep -qx "vorn-cli: target.bmp: File too large" err || { echo "expected the file and its reason"; fail=1; }
cmp -s target.bmp before.bmp || { echo "the old file changed"; fail=1; }
left=$(ls -A | grep '^\.vorn-' || true)
[ -z "$left" ] || { echo "temporary files left: $left"; fail=1; }
exit $fail
