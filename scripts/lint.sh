#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The checks that fail fast, before anything is built:
#   - every C++ file of the repository is formatted as .clang-format says;
#   - the page's scripts (Dom.js, the service worker, the .mjs tools and
#     tests) pass eslint as .eslintrc.json configures it;
#   - the core, the window layer, the Qt back end and the hosts pass
#     clang-tidy as .clang-tidy configures it, with the release tree's
#     compile database (configured here, not built).
#
#   bash scripts/lint.sh                 # all three
#   bash scripts/lint.sh format|js|tidy  # one of them
#   bash scripts/lint.sh tidy FILE...    # clang-tidy on these sources only
#
# Any finding fails the run. The clang-tidy pass costs about 12 CPU-minutes
# (some 140 sources, 5 s each), so 6 to 7 minutes on CI's two cores: small
# beside the other stages (about 30 minutes), so it checks every source each
# time rather than only what changed since the last landed commit.
set -euo pipefail
cd "$(dirname "$0")/.."

what=${1:-all}
[ $# -gt 0 ] && shift

format() {
  git ls-files -z '*.cpp' '*.h' '*.c' | xargs -0 -r clang-format --dry-run -Werror
  echo "format: every C++ file as .clang-format says"
}

js() {
  # Debian's eslint finds its modules there; its parser (node-espree) reads
  # the modules' top-level await.
  git ls-files -z '*.js' '*.mjs' |
    NODE_PATH=/usr/share/nodejs xargs -0 -r eslint --max-warnings 0
  echo "js: the page's scripts and the .mjs files pass eslint"
}

# The rooms clang-tidy checks: their sources are the release tree's, so the
# Windows and browser back ends (not built there) stay out.
kTidyRooms=(platform/core platform/window platform/qt image cipher measure figure cli ui)

tidy() {
  local db=build/release
  cmake --preset release >/dev/null
  local files=("$@")
  if ((${#files[@]} == 0)); then
    mapfile -t files < <(git ls-files "${kTidyRooms[@]/%//*.cpp}")
  fi
  # Only the sources the compile database knows (a room's Windows-only file
  # is not in it).
  local known=()
  for f in "${files[@]}"; do
    grep -qF "\"$PWD/$f\"" "$db/compile_commands.json" && known+=("$f")
  done
  local start=$SECONDS
  # Each file's findings are printed together; the run fails if any file has one.
  printf '%s\0' "${known[@]}" | xargs -0 -r -n1 -P2 sh -c '
    out=$(clang-tidy -p "$0" --quiet --warnings-as-errors="*" "$1" 2>&1) && exit 0
    printf "%s\n" "$out" | grep -v "warnings\? generated\.$\|^Suppressed \|^Use -header-filter"
    exit 1' "$db"
  echo "tidy: ${#known[@]} sources pass clang-tidy ($((SECONDS - start)) s)"
}

case "$what" in
  all) format && js && tidy ;;
  format | js) "$what" ;;
  tidy) tidy "$@" ;;
  *) echo "usage: $0 [all|format|js|tidy [FILE...]]" >&2; exit 2 ;;
esac
