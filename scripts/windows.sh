#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows build of the core, vorn-cli and the Win32 window back end,
# cross-compiled with MinGW-w64 on Debian 12 and tested under Wine (the tests
# with windows on an Xvfb display of their own):
#
#   bash scripts/windows.sh            # installs what it needs, builds build/windows
#   bash scripts/windows.sh --test     # ... then runs the tests under Wine
#   bash scripts/windows.sh --package  # ... then writes build/windows/helt-VERSION-win64.zip
#
# GoogleTest (from /usr/src/googletest), libpng (from Debian's source
# package, with MinGW's zlib) and libjpeg-turbo (from Debian's source package)
# are built once into build/windows-deps/prefix.
# Wine runs in a prefix of its own, build/wineprefix, made here once.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/cross-build.sh
source scripts/cross-build.sh "$@"

bash scripts/deps.sh windows

toolchain=$root/cmake/mingw-w64-x86_64.cmake
deps=$root/build/windows-deps
prefix=$deps/prefix

# --- GoogleTest, libpng and libjpeg-turbo, built once ------------------------
compiler=$(x86_64-w64-mingw32-g++-posix -dumpfullversion)
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain"
  -DCMAKE_INSTALL_PREFIX="$prefix" "${launcher[@]}")

stamp=$prefix/.built-$compiler
if [ ! -e "$stamp" ]; then
  rm -rf "$deps"
  pngsrc=$(unpack_source libpng1.6 'libpng-*')
  echo "== GoogleTest for Windows"
  cmake -S /usr/src/googletest -B "$deps/googletest" "${common[@]}" -DBUILD_GMOCK=ON \
    -DINSTALL_GTEST=ON >/dev/null
  cmake --build "$deps/googletest" -j"$jobs" --target install >/dev/null
  echo "== libpng for Windows ($(basename "$pngsrc"))"
  cmake -S "$pngsrc" -B "$deps/libpng" "${common[@]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON \
    -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_EXECUTABLES=ON \
    -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=ON \
    -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a \
    -DZLIB_INCLUDE_DIR=/usr/x86_64-w64-mingw32/include >/dev/null
  cmake --build "$deps/libpng" -j"$jobs" --target install >/dev/null
  touch "$stamp"
fi

# libjpeg-turbo has a stamp of its own, so that a prefix made before it was
# needed keeps what it holds. Its SIMD code needs NASM; the C code decodes
# the same pixels.
jpegstamp=$prefix/.built-jpeg-$compiler
if [ ! -e "$jpegstamp" ]; then
  rm -rf "$deps/libjpeg-turbo"
  jpegsrc=$(unpack_source libjpeg-turbo 'libjpeg-turbo-*')
  echo "== libjpeg-turbo for Windows ($(basename "$jpegsrc"))"
  cmake -S "$jpegsrc" -B "$deps/libjpeg-turbo" "${common[@]}" -DENABLE_SHARED=OFF \
    -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -Wno-dev >/dev/null
  cmake --build "$deps/libjpeg-turbo" -j"$jobs" --target install >/dev/null
  touch "$jpegstamp"
fi

# --- The program and its tests -----------------------------------------------
find_native_cli windows

# Wine's prefix is made before anything runs in it (the build lists the tests
# through Wine), quietly and with a bound on the time it may take.
export WINEPREFIX=$root/build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
  LC_ALL=C.UTF-8
if [ ! -e "$WINEPREFIX/system.reg" ]; then
  echo "== Wine prefix $WINEPREFIX"
  rm -rf "$WINEPREFIX"
  DISPLAY= timeout 300 wineboot -i >/dev/null 2>&1
  timeout 60 wineserver -w
fi
# One wineserver for the whole run, started before any test: services first
# started inside a test can stall it.
# (It stays 10 minutes after the last program ends; one already running is fine.)
timeout 60 wineserver -p 600 2>/dev/null || true
# Wine's services start with the first program: here, not inside a test,
# where they would keep the test's output open and ctest waiting.
timeout 120 wine cmd /c exit 0 </dev/null >/dev/null 2>&1 || true
xvfb_pid=
trap 'wineserver -k >/dev/null 2>&1 || true; [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true' EXIT
# The tests with windows need an X display: a virtual one of our own, on the
# first free number.
if [ "$mode" = test ]; then
  displays=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displays" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$displays" ] && break
    sleep 0.1
  done
  export DISPLAY=:$(head -n 1 "$displays")
  rm -f "$displays"
fi

echo "== Windows build"
cmake --preset windows -DHELT_NATIVE_CLI="$native" "${launcher[@]}" >/dev/null
cmake --build build/windows -j"$jobs"

case "$mode" in
  test)
    echo "== Windows tests (under Wine)"
    ctest --test-dir build/windows --output-on-failure -j"$jobs" --timeout 600
    ;;
  package)
    package_zip windows win64 /usr/share/doc/libz-mingw-w64-dev/copyright \
      build/windows/ui/VORN.exe build/windows/cli/vorn-cli.exe
    ;;
esac
