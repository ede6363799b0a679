#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# vorn-cli saving onto a full disk: every image writer says
# "vorn-cli: FILE: No space left on device" (the file and the system's
# reason, not the window's box), exits with status 1 and leaves no
# temporary file. A full tmpfs where one can be mounted (as root), and
# /dev/full everywhere (written in place, as a device is).
# Usage: DiskFull.sh [RUNNER] VORN-CLI; status 77 when neither is at hand.
set -u
cli=("$@") # the program, after the program that runs it (node) if any
dir=$(mktemp -d)
full="$dir/full"
mkdir "$full"
cleanup() { mountpoint -q "$full" && umount "$full"; rm -rf "$dir"; }
trap cleanup EXIT
cd "$dir" || exit 1
"${cli[@]}" demo images >/dev/null || exit 1

fail=0
tested=0
# expect NAME TARGET ARGS...: the run fails with the one line for TARGET.
expect() {
  local name=$1 target=$2
  shift 2
  "${cli[@]}" "$@" >out 2>err
  local status=$?
  if [ "$status" != 1 ] || ! grep -qxF "vorn-cli: $target: No space left on device" err ||
     grep -q "VORN\|write error" err; then
    echo "$name: exit status $status, standard error:"; cat err; fail=1
  fi
  tested=1
}

if mount -t tmpfs -o size=64k tmpfs "$full" 2>/dev/null; then
  # A little room left, less than any image takes.
  head -c 40000 /dev/zero >"$full/filler" 2>/dev/null
  open=(open images/first-plain.bmp)
  expect "save BMP" "$full/a.bmp" "${open[@]}" save "$full/a.bmp"
  expect "save PNG" "$full/a.png" "${open[@]}" encrypt show cipher save "$full/a.png"
  expect "leak" "$full/leak.bmp" leak images/first-cipher.bmp "$full/leak.bmp"
  expect "handout" "$full/class/student-001/known-plain.bmp" handout "$full/class" --students 1 --seed 1
  left=$(ls -A "$full" | grep '^\.vorn-' || true)
  [ -z "$left" ] || { echo "temporary files left: $left"; fail=1; }
  umount "$full"
else
  echo "no tmpfs can be mounted here; /dev/full only"
fi

if [ -w /dev/full ]; then
  ln -s /dev/full full.png
  expect "save BMP to /dev/full" /dev/full open images/first-plain.bmp save /dev/full
  expect "save PNG to /dev/full" full.png open images/first-plain.bmp save full.png
fi
[ "$tested" = 1 ] || exit 77
exit $fail
