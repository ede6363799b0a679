#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The checks that fail fast, before anything is built: every C++ file of the
# repository is formatted as .clang-format says.
set -euo pipefail
cd "$(dirname "$0")/.."

git ls-files -z '*.cpp' '*.h' '*.c' | xargs -0 -r clang-format --dry-run -Werror
echo "format: every C++ file as .clang-format says"
