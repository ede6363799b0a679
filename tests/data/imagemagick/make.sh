#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the ImageMagick files of this folder again (README.md says what they
# are for): bash make.sh, with ImageMagick 6 installed (Debian's imagemagick).
set -euo pipefail
cd "$(dirname "$0")"
convert=/usr/bin/convert # not a stand-in of the same name earlier on the PATH
for w in 61 62 63 64 67 83; do
  "$convert" -seed 7 -size "${w}x16" plasma:fractal -colorspace Gray -type Palette "grey-$w.bmp"
  "$convert" "grey-$w.bmp" -depth 8 "gray:grey-$w.gray"
  "$convert" -seed 7 -size "${w}x16" plasma:fractal -type Palette "palette-$w.bmp"
  "$convert" "palette-$w.bmp" -depth 8 "rgb:palette-$w.rgb"
done
