#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build/fuzz and runs each for a while.
#
#   bash scripts/fuzz.sh              # each target 60 seconds (what CI runs)
#   bash scripts/fuzz.sh 3600 2       # the long campaign: an hour each, 2 jobs
#   HELT_FUZZ_TARGETS=png bash scripts/fuzz.sh 600   # one target only
#
# The corpora grow in build/fuzz/corpus/<target> from run to run, seeded with
# our own small files of every bit count and the BMP Suite (tests/data/bmpsuite). A finding is written to
# build/fuzz/findings/ and fails the run: reproduce it with
#   build/fuzz/fuzz/fuzz_<target> build/fuzz/findings/<file>
# then keep it as a regression file in tests/data/fuzz/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
jobs=${2:-1}
root=$(pwd)
build=$root/build/fuzz

bash scripts/deps.sh
cmake --preset fuzz >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz_load fuzz_png fuzz_jpeg fuzz_workbench helt-fuzz-seeds

# The targets write their scratch files under TMPDIR, in memory where the
# machine has /dev/shm (every save syncs its file); nothing goes into the tree.
scratch=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch

seeds=$scratch/seeds
suite=$root/tests/data/bmpsuite
"$build/fuzz/helt-fuzz-seeds" "$seeds" "$suite"
mkdir -p "$build/findings"

# With several jobs libFuzzer writes one log per job into the current folder
# (the scratch folder here).
parallel=()
[ "$jobs" -gt 1 ] && parallel=(-jobs="$jobs" -workers="$jobs")

status=0
total=0
for target in ${HELT_FUZZ_TARGETS:-load png jpeg workbench}; do
  corpus=$build/corpus/$target
  mkdir -p "$corpus"
  regressions=()
  [ -d "$root/tests/data/fuzz/$target" ] && regressions=("$root/tests/data/fuzz/$target")
  log=$scratch/$target.log
  echo "== fuzz_$target: ${seconds}s, $jobs job(s)"
  if ! (cd "$scratch" && ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
    UBSAN_OPTIONS=print_stacktrace=1 \
    "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 \
    -max_len=70000 -print_final_stats=1 "${parallel[@]}" \
    -artifact_prefix="$build/findings/$target-" \
    "$corpus" "$seeds/$target" "${regressions[@]}" >"$log" 2>&1); then
    status=1
  fi
  # (libFuzzer copies each job's log into its own output when the job ends.)
  rm -f "$scratch"/fuzz-*.log
  [ "$status" -ne 0 ] && tail -n 80 "$log"
  runs=$(grep -h '^stat::number_of_executed_units' "$log" | awk '{s += $2} END {print s + 0}')
  total=$((total + runs))
  echo "fuzz_$target: $runs executions, corpus $(find "$corpus" -type f | wc -l) files"
done
echo "fuzzing: $total executions in total"
if [ "$status" -ne 0 ]; then
  echo "fuzzing found a fault; see $build/findings/" >&2
fi
exit $status
