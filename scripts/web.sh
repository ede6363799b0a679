#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The WebAssembly build of the core and vorn-cli, with Debian's emscripten,
# tested under node:
#
#   bash scripts/web.sh            # installs what it needs, builds build/web
#   bash scripts/web.sh --test     # ... then runs the tests under node
#   bash scripts/web.sh --package  # ... then writes build/web/helt-VERSION-web.zip
#   bash scripts/web.sh --serve    # ... then serves the page, build/web/site, on
#                                  #     http://127.0.0.1:8080/ (or port HELT_PORT)
#
# zlib, libpng and libjpeg-turbo (from Debian's source packages) and
# GoogleTest (from /usr/src/googletest) are built once into
# build/web-deps/prefix: emscripten's own ports would download them.
set -euo pipefail
cd "$(dirname "$0")/.."
own_mode=serve
# shellcheck source=scripts/cross-build.sh
source scripts/cross-build.sh "$@"

bash scripts/deps.sh web

deps=$root/build/web-deps
prefix=$deps/prefix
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
find_native_cli web

echo "== WebAssembly build"
emcmake cmake --preset web -DHELT_NATIVE_CLI="$native" "${launcher[@]}" >/dev/null
cmake --build build/web -j"$jobs"

case "$mode" in
  test)
    echo "== WebAssembly tests (under node)"
    ctest --test-dir build/web --output-on-failure -j"$jobs" --timeout 900
    ;;
  package)
    package_zip web web "$deps"/src/zlib-*/README build/web/cli/vorn-cli.js \
      build/web/cli/vorn-cli.wasm
    ;;
  serve)
    echo "== The page, until Ctrl+C"
    exec node scripts/web-serve.mjs build/web/site "${HELT_PORT:-8080}"
    ;;
esac
