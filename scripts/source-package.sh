# SPDX-License-Identifier: MIT
# Sourced by the cross builds (windows.sh, web.sh): unpacking the upstream
# source of a Debian source package, for libraries built for another system.
# The caller sets deps (the folder the sources go under) and SUDO.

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
