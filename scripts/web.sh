#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The WebAssembly build of the core and vorn-cli, with Debian's emscripten,
# tested under node:
#
#   bash scripts/web.sh            # installs what it needs, builds build/web
#   bash scripts/web.sh --test     # ... then runs the tests under node
#   bash scripts/web.sh --package  # ... then writes build/web/helt-VERSION-web.zip
#
# zlib, libpng and libjpeg-turbo (from Debian's source packages) and
# GoogleTest (from /usr/src/googletest) are built once into
# build/web-deps/prefix: emscripten's own ports would download them.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

mode=build
case "${1:-}" in
  "") ;;
  --test) mode=test ;;
  --package) mode=package ;;
  *) echo "usage: $0 [--test|--package]" >&2; exit 2 ;;
esac

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"

bash scripts/deps.sh web

deps=$root/build/web-deps
# shellcheck source=scripts/source-package.sh
source scripts/source-package.sh
prefix=$deps/prefix
jobs=$(($(nproc) < 2 ? $(nproc) : 2))
launcher=()
command -v ccache >/dev/null &&
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
# emscripten's JavaScript optimiser needs Debian's acorn, which a node from
# elsewhere does not look for.
export NODE_PATH=/usr/share/nodejs

# --- zlib, libpng, libjpeg-turbo and GoogleTest, built once ------------------
compiler=$(emcc -dumpversion)
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_FIND_ROOT_PATH="$prefix" "${launcher[@]}")
stamp=$prefix/.built-$compiler
if [ ! -e "$stamp" ]; then
  rm -rf "$deps"
  zsrc=$(unpack_source zlib 'zlib-*')
  pngsrc=$(unpack_source libpng1.6 'libpng-*')
  jpegsrc=$(unpack_source libjpeg-turbo 'libjpeg-turbo-*')
  # zlib's own CMake list does not run on Debian's trimmed tarball; what
  # libpng needs of it is these files (no gzip files).
  echo "== zlib for WebAssembly ($(basename "$zsrc"))"
  mkdir -p "$deps/zlib" "$prefix/lib" "$prefix/include"
  for c in adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil; do
    emcc -O2 -c "$zsrc/$c.c" -o "$deps/zlib/$c.o"
  done
  emar rcs "$prefix/lib/libz.a" "$deps"/zlib/*.o
  cp "$zsrc/zlib.h" "$zsrc/zconf.h" "$prefix/include/"
  echo "== libpng for WebAssembly ($(basename "$pngsrc"))"
  emcmake cmake -S "$pngsrc" -B "$deps/libpng" "${common[@]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON \
    -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_EXECUTABLES=ON \
    -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=ON \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" >/dev/null
  cmake --build "$deps/libpng" -j"$jobs" --target install >/dev/null
  # Its SIMD code is x86 and Arm assembly; the C code decodes the same pixels.
  # Its test of size_t's size runs a program, which cannot run here.
  echo "== libjpeg-turbo for WebAssembly ($(basename "$jpegsrc"))"
  emcmake cmake -S "$jpegsrc" -B "$deps/libjpeg-turbo" "${common[@]}" -DENABLE_SHARED=OFF \
    -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DSIZE_T=4 \
    -Wno-dev >/dev/null
  cmake --build "$deps/libjpeg-turbo" -j"$jobs" --target install >/dev/null
  echo "== GoogleTest for WebAssembly"
  emcmake cmake -S /usr/src/googletest -B "$deps/googletest" "${common[@]}" -DBUILD_GMOCK=ON \
    -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=ON -DCMAKE_CXX_FLAGS=-fexceptions >/dev/null
  cmake --build "$deps/googletest" -j"$jobs" --target install >/dev/null
  touch "$stamp"
fi

# --- The programs and their tests ---------------------------------------------
# The byte-for-byte comparison with the Linux build needs a Linux vorn-cli:
# the release build's when there is one, else one built for it alone.
native=$root/build/release/cli/vorn-cli
if [ ! -x "$native" ]; then
  echo "== vorn-cli for Linux (to compare with)"
  cmake -S . -B build/web-native -G Ninja -DCMAKE_BUILD_TYPE=Release -DHELT_WITH_QT=OFF \
    -DHELT_WITH_TESTS=OFF "${launcher[@]}" >/dev/null
  cmake --build build/web-native -j"$jobs" --target vorn-cli
  native=$root/build/web-native/cli/vorn-cli
fi

echo "== WebAssembly build"
emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
  -DHELT_WITH_QT=OFF -DHELT_NATIVE_CLI="$native" "${launcher[@]}" >/dev/null
cmake --build build/web -j"$jobs"

case "$mode" in
  test)
    echo "== WebAssembly tests (under node)"
    ctest --test-dir build/web --output-on-failure -j"$jobs" --timeout 900
    ;;
  package)
    version=$(sed -n 's/^project(HELT VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
    zip=$root/build/web/helt-$version-web.zip
    stage=$root/build/web/package
    rm -rf "$stage" "$zip"
    mkdir -p "$stage"
    cp build/web/cli/vorn-cli.js build/web/cli/vorn-cli.wasm README.md LICENSE "$stage/"
    # The module has these parts built in; each licence asks for its text
    # (or its notice) to go with it.
    licences=$stage/licences
    mkdir -p "$licences"
    cp "$deps"/src/zlib-*/README "$licences/zlib.txt"
    cp "$deps"/src/libpng-*/LICENSE "$licences/libpng.txt"
    cp "$deps"/src/libjpeg-turbo-*/LICENSE.md "$licences/libjpeg-turbo.md"
    cp "$deps"/src/libjpeg-turbo-*/README.ijg "$licences/libjpeg-turbo-README.ijg.txt"
    cp /usr/share/doc/libstb-dev/copyright "$licences/stb_truetype.txt"
    cp /usr/share/doc/fonts-dejavu-core/copyright "$licences/dejavu-sans.txt"
    (cd "$stage" && cmake -E tar cf "$zip" --format=zip vorn-cli.js vorn-cli.wasm README.md \
      LICENSE licences)
    echo "$zip"
    ;;
esac
