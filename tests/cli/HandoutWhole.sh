#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A handout appears whole or not at all: one that runs out of room or is
# interrupted (SIGINT, SIGTERM) half-way leaves no folder and no temporary one,
# and an earlier lab beside it keeps every byte. Usage: HandoutWhole.sh
# VORN-CLI; status 77 when the file size limit cannot be set here.
set -u
cli=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
fail=0

"$cli" handout --students 3 --seed 1 lab >/dev/null || exit 1
before=$(find lab -type f -exec sha256sum {} + | sort)

# Out of room half-way: a 300 KiB file system holds the first student's
# images, not all (as root); else a file size limit below one image's.
mkdir small
if mount -t tmpfs -o size=300k tmpfs small 2>/dev/null; then
  trap 'umount "$dir/small"; rm -rf "$dir"' EXIT
  "$cli" handout --students 5 small/lab >out 2>err
  status=$?
  [ -z "$(ls -A small)" ] || { echo "left on the full file system: $(ls -A small)"; fail=1; }
else
  (ulimit -f 32 2>/dev/null || exit 77; exec "$cli" handout --students 5 full) >out 2>err
  status=$?
  [ "$status" = 77 ] && { echo "neither a small file system nor a file size limit here"; exit 77; }
fi
echo "out of room: exit status $status; standard error:"; cat err
[ "$status" = 1 ] || { echo "expected exit status 1"; fail=1; }

# Interrupted: SIGINT, then SIGTERM, once the temporary folder holds a few
# students (with job control, so that the shell leaves SIGINT to the program).
set -m
for signal in INT TERM; do
  "$cli" handout --students 999 big >out 2>err &
  pid=$!
  for _ in $(seq 1 200); do
    [ -d .big.vorn-staged-0/student-003 ] && break
    sleep 0.05
  done
  [ -d .big.vorn-staged-0/student-003 ] || { echo "the handout never reached its third student"; fail=1; }
  kill -"$signal" "$pid"
  wait "$pid"
  status=$?
  echo "SIG$signal: exit status $status"
  expected=$((128 + $(kill -l "$signal")))
  [ "$status" = "$expected" ] || { echo "expected the end by SIG$signal ($expected)"; fail=1; }
done
set +m

left=$(ls -A | grep -v -x -e lab -e out -e err -e small || true)
[ -z "$left" ] || { echo "left behind: $left"; fail=1; }
[ "$(find lab -type f -exec sha256sum {} + | sort)" = "$before" ] ||
  { echo "the earlier lab changed"; fail=1; }
exit $fail
