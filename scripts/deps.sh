#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages HELT needs; quick when they are all there
# already.
#
#   bash scripts/deps.sh           # everything: run, build, test and package
#   bash scripts/deps.sh runtime   # only what the installed programs need to run
#   bash scripts/deps.sh run       # what building and running the programs need (run.sh)
#   bash scripts/deps.sh windows   # what the Windows cross build and its Wine tests need
#   bash scripts/deps.sh web       # what the WebAssembly build and its tests under node need
set -euo pipefail

# What VORN and vorn-cli need at run time (the .deb's own dependencies come
# from the binaries; these are the ones no binary names).
runtime=(
  libqt6widgets6 libpng16-16 libjpeg62-turbo fonts-noto-cjk qt6-translations-l10n
)

# What building the programs needs (stb_truetype's header and DejaVu Sans
# are built into the figures).
compile=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev libpng-dev libjpeg62-turbo-dev
  libstb-dev fonts-dejavu-core
)

# What testing, the lint (scripts/lint.sh) and packaging need besides.
build=(
  "${compile[@]}"
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang-format clang-tidy eslint
  clang libclang-rt-14-dev
  dpkg-dev file lintian desktop-file-utils appstream
  xvfb openbox xdotool x11-utils
  libxml2-utils
)

# What the Windows cross build (scripts/windows.sh) and its tests under Wine need.
windows=(
  cmake ninja-build g++ xz-utils
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 libz-mingw-w64-dev
  libstb-dev fonts-dejavu-core
  wine wine64 googletest
  xvfb xdotool locales fonts-noto-cjk
)

# What the WebAssembly build (scripts/web.sh) and its tests under node need
# (emscripten brings node and the acorn its optimiser uses), and the browser
# the page's tests drive (with a font for the window's Chinese texts).
web=(
  cmake ninja-build g++ xz-utils
  emscripten nodejs
  libstb-dev fonts-dejavu-core
  googletest libxml2-utils
  chromium chromium-driver fonts-noto-cjk
)

case "${1:-all}" in
  all) packages=("${runtime[@]}" "${build[@]}") ;;
  runtime) packages=("${runtime[@]}") ;;
  run) packages=("${runtime[@]}" "${compile[@]}") ;;
  windows) packages=("${windows[@]}") ;;
  web) packages=("${web[@]}") ;;
  *) echo "usage: $0 [all|runtime|run|windows|web]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
