#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures and builds one build tree: scripts/build.sh release|debug|sanitize
set -euo pipefail
cd "$(dirname "$0")/.."

kind=${1:-release}
case "$kind" in
  release)  args=(-DCMAKE_BUILD_TYPE=Release) ;;
  debug)    args=(-DCMAKE_BUILD_TYPE=Debug) ;;
  sanitize) args=(-DCMAKE_BUILD_TYPE=Debug -DHELT_SANITIZE=ON) ;;
  *) echo "usage: $0 release|debug|sanitize" >&2; exit 2 ;;
esac

dir="build/$kind"
# A compiler cache, where the machine has one, makes rebuilds of other trees quick.
command -v ccache >/dev/null && args+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$dir" -G Ninja "${args[@]}" >/dev/null
cmake --build "$dir" -j"$(nproc)"
