#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures and builds one build tree: scripts/build.sh release|debug|sanitize
# (everything, tests included), or scripts/build.sh programs (only VORN,
# vorn-cli and vorn-snapshot, in the release tree: what run.sh needs).
set -euo pipefail
cd "$(dirname "$0")/.."

kind=${1:-release}
# The kinds of build are the presets of CMakePresets.json.
dir="build/$kind"
targets=()
args=()
case "$kind" in
  release | debug | sanitize) ;;
  programs)
    dir=build/release
    targets=(--target VORN vorn-cli vorn-snapshot)
    ;;
  *) echo "usage: $0 release|debug|sanitize|programs" >&2; exit 2 ;;
esac

# A compiler cache, where the machine has one, makes rebuilds of other trees quick.
command -v ccache >/dev/null && args+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake --preset "$kind" "${args[@]}" >/dev/null
cmake --build "$dir" -j"$(nproc)" "${targets[@]}"
