# SPDX-License-Identifier: MIT
# Sourced by the cross builds (scripts/windows.sh, scripts/web.sh), from the
# project's folder, with their arguments: what they share. The option
# (mode), sudo and apt, the upstream sources of Debian's source packages for
# the libraries they build themselves (the caller sets deps first), the
# Linux vorn-cli their programs' output is compared with, and the archive.
# A caller with a mode of its own names it in own_mode before it sources
# this (scripts/web.sh: serve, for --serve).

mode=build
case "${1:-}" in
  "") ;;
  --test) mode=test ;;
  --package) mode=package ;;
  *)
    if [ -n "${own_mode:-}" ] && [ "$1" = "--$own_mode" ]; then
      mode=$own_mode
    else
      echo "usage: $0 [--test|--package${own_mode:+|--$own_mode}]" >&2
      exit 2
    fi
    ;;
esac

root=$(pwd)
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
jobs=$(($(nproc) < 2 ? $(nproc) : 2))
launcher=()
command -v ccache >/dev/null &&
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)

apt_updated=
apt_update() {
  [ -n "$apt_updated" ] || $SUDO apt-get update -qq
  apt_updated=1
}

# Unpacks the upstream source of a Debian source package into $deps/src and
# prints the folder it made (the one whose name matches the pattern given).
unpack_source() {
  local package=$1 folder=$2 orig mirror
  # The source package needs deb-src lines; a fresh Debian 12 has none, so a
  # list of its own names the mirror the machine already uses.
  if ! apt-get source --print-uris "$package" >/dev/null 2>&1; then
    mirror=$(grep -rhE '^[[:space:]]*(URIs:|deb )' /etc/apt/sources.list /etc/apt/sources.list.d/ \
      2>/dev/null | grep -oE 'https?://[^ ]+' | grep -E '/debian/?$' | head -n 1 || true)
    mirror=${mirror:-http://deb.debian.org/debian}
    cat <<LIST | $SUDO tee /etc/apt/sources.list.d/helt-deb-src.sources >/dev/null
# Source packages for scripts/windows.sh and scripts/web.sh (the libraries
# the Windows and the WebAssembly builds build themselves).
Types: deb-src
URIs: ${mirror%/}
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
LIST
    apt_updated=
    apt_update >&2
  fi
  mkdir -p "$deps/src"
  (cd "$deps/src" && apt-get source --download-only -qq "$package" >/dev/null 2>&1)
  orig=$(ls "$deps"/src/"$package"_*.orig.tar.* | grep -v '\.asc$' | head -n 1)
  tar -xf "$orig" -C "$deps/src"
  find "$deps/src" -maxdepth 1 -type d -name "$folder" | head -n 1
}

# Sets native to the Linux vorn-cli that the byte-for-byte comparison runs:
# the release build's when there is one, else one built for it alone in
# build/NAME-native.
find_native_cli() {
  native=$root/build/release/cli/vorn-cli
  if [ ! -x "$native" ]; then
    echo "== vorn-cli for Linux (to compare with)"
    cmake -S . -B "build/$1-native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHELT_WITH_QT=OFF \
      -DHELT_WITH_TESTS=OFF "${launcher[@]}" >/dev/null
    cmake --build "build/$1-native" -j"$jobs" --target vorn-cli
    native=$root/build/$1-native/cli/vorn-cli
  fi
}

# Writes build/BUILD/helt-VERSION-SUFFIX.zip and prints its path: the
# programs given, the README, docs/, LICENSE and, in licences/, the licence of
# every part built into them (zlib's from the file given), each of which asks
# for its text or notice to go with the programs.
package_zip() {
  local build=$1 suffix=$2 zlib=$3 version zip stage licences
  shift 3
  version=$(sed -n 's/^project(HELT VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
  zip=$root/build/$build/helt-$version-$suffix.zip
  stage=$root/build/$build/package
  rm -rf "$stage" "$zip"
  mkdir -p "$stage/licences"
  cp "$@" README.md LICENSE "$stage/"
  cp -r docs "$stage/"
  licences=$stage/licences
  cp "$zlib" "$licences/zlib.txt"
  cp "$deps"/src/libpng-*/LICENSE "$licences/libpng.txt"
  cp "$deps"/src/libjpeg-turbo-*/LICENSE.md "$licences/libjpeg-turbo.md"
  cp "$deps"/src/libjpeg-turbo-*/README.ijg "$licences/libjpeg-turbo-README.ijg.txt"
  cp /usr/share/doc/libstb-dev/copyright "$licences/stb_truetype.txt"
  cp /usr/share/doc/fonts-dejavu-core/copyright "$licences/dejavu-sans.txt"
  (cd "$stage" && cmake -E tar cf "$zip" --format=zip -- *)
  echo "$zip"
}
