#!/usr/bin/env bash
# Everything needed to run the program on a fresh Debian 12 machine: installs
# the packages, builds, and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
bash scripts/build.sh release

if [ -x build/release/cli/vorn-cli ]; then
  exec build/release/cli/vorn-cli demo "$@"
fi
echo "Built in build/release; there is no program to start yet."
