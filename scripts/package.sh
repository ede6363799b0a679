#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package from the Release build:
#   build/package/helt_<version>_amd64.deb
# and checks it with lintian (errors fail the script). Install it with
#   apt-get install ./build/package/helt_*_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
bash scripts/build.sh release

rm -rf build/package
cpack --config build/release/CPackConfig.cmake -B build/package >/dev/null
rm -rf build/package/_CPack_Packages
deb=$(ls build/package/helt_*.deb)
echo "$deb"
dpkg-deb --field "$deb" Package Version Section Depends

# lintian refuses to run as root unless told it may.
lintian --allow-root --fail-on error --info "$deb"
