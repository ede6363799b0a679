#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the benchmarks in Release (build/bench) and runs them: every figure
# beside a reference measured in the same run, medians of repetitions taken in
# shuffled order, then the table of ratios and the peak resident memory of
# one road of the attack on a 64-megapixel image, and vorn-cli run once on it
# as a process of its own. The table also goes to
# build/bench/table.md. Extra arguments go to the benchmark program, e.g.
#   bash scripts/bench.sh --benchmark_filter=8192
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake --preset bench >/dev/null
cmake --build build/bench -j"$(nproc)" --target helt_bench helt_peak_memory helt_cli_oneshot

table=build/bench/table.md
build/bench/bench/helt_bench --benchmark_repetitions=9 --benchmark_min_time=0.5 \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
  --benchmark_color=false --table="$table" "$@"
build/bench/bench/helt_peak_memory | tee -a "$table"
build/bench/bench/helt_cli_oneshot | tee -a "$table"
