#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The WebAssembly build against the Linux build, side by side from outside:
# each vorn-cli run once as a user runs it, a process of its own, on a 4096 x
# 4096 grey noise image (16 Mpx), alternating, 15 times:
#
#   vorn-cli key 3 5 100 open IMAGE                                  (the base)
#   vorn-cli key 3 5 100 open IMAGE encrypt decrypt analyse break    (the run)
#   ... the same with the four commands twice                         (again)
#
# The four commands cost the run's wall time beyond the base's, from the
# quickest of each (on a shared machine the other runs measure the
# neighbours too). The second time the four commands cost the time of
# "again" beyond the run's: the memory they write is no longer fresh, and the
# engine has optimised the loops by then.
#
#   bash bench/WebSpeed.sh [NATIVE-VORN-CLI [WEB-VORN-CLI.js]]
set -euo pipefail
cd "$(dirname "$0")/.."
native=${1:-build/release/cli/vorn-cli}
web=${2:-build/web/cli/vorn-cli.js}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# An 8-bit grey BMP of noise: the headers, the grey palette and the pixels.
le32() { printf '%08x' "$1" | sed -E 's/(..)(..)(..)(..)/\\x\4\\x\3\\x\2\\x\1/'; }
le16() { printf '%04x' "$1" | sed -E 's/(..)(..)/\\x\2\\x\1/'; }
side=4096
image=$dir/noise.bmp
{
  printf "BM$(le32 $((1078 + side * side)))$(le32 0)$(le32 1078)"
  printf "$(le32 40)$(le32 $side)$(le32 $side)$(le16 1)$(le16 8)$(le32 0)$(le32 $((side * side)))"
  printf "$(le32 2835)$(le32 2835)$(le32 256)$(le32 0)"
  for i in $(seq 0 255); do printf "$(le32 $((i * 65793)))"; done
  head -c $((side * side)) /dev/urandom
} >"$image"

declare -A times
for _ in $(seq 15); do
  for build in native web; do
    if [ $build = native ]; then program=("$native"); else program=(node "$web"); fi
    for run in base run again; do
      args=(key 3 5 100 open "$image")
      [ $run = base ] || args+=(encrypt decrypt analyse break)
      [ $run = again ] && args+=(encrypt decrypt analyse break)
      start=$(date +%s%N)
      "${program[@]}" "${args[@]}" >/dev/null
      times[$build$run]+="$((($(date +%s%N) - start) / 1000)) "
    done
  done
done
quickest() { tr ' ' '\n' <<<"${times[$1]}" | grep . | sort -n | head -n 1; }
for build in native web; do
  base=$(quickest ${build}base) run=$(quickest ${build}run) again=$(quickest ${build}again)
  printf '%-6s open %6.1f ms   the four commands %6.1f ms   a second time %6.1f ms\n' $build \
    "$(bc <<<"scale=1; $base / 1000")" "$(bc <<<"scale=1; ($run - $base) / 1000")" \
    "$(bc <<<"scale=1; ($again - $run) / 1000")"
  eval "${build}_four=$((run - base)) ${build}_again=$((again - run))"
done
echo "ratio, web / native: the four commands $(bc <<<"scale=2; $web_four / $native_four"), \
a second time $(bc <<<"scale=2; $web_again / $native_again")"
