#!/usr/bin/env bash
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
cmake -S . -B "$dir" -G Ninja "${args[@]}" >/dev/null
cmake --build "$dir" -j"$(nproc)"
