#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Everything needed to run all the tests on a fresh Debian 12 machine:
# installs the packages, builds the normal and the sanitizer build, runs both.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh

status=0
for kind in release sanitize; do
  echo "== $kind build"
  bash scripts/build.sh "$kind"
  echo "== $kind tests"
  ctest --test-dir "build/$kind" --output-on-failure -j"$(nproc)" || status=1
done
exit $status
