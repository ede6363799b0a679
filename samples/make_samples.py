#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws the two demo images of vorn-cli: 256 x 256 pixels, 8 bits per pixel,
grey ramp palette, bottom row first. Run from anywhere; writes next to itself.

  shapes.bmp  a smooth diagonal shading with a lit disc, a dark bar and a ring
  waves.bmp   concentric waves around an off-centre point, a triangle and stripes
"""
import math
import os
import struct

SIDE = 256


def bmp_bytes(pixel):
    """pixel(x, y) gives the grey level 0..255, y = 0 being the top row."""
    palette = b"".join(struct.pack("<4B", k, k, k, 0) for k in range(256))
    off_bits = 14 + 40 + len(palette)
    size = off_bits + SIDE * SIDE
    header = struct.pack("<2sIHHI", b"BM", size, 0, 0, off_bits)
    info = struct.pack("<IiiHHIIiiII", 40, SIDE, SIDE, 1, 8, 0, 0, 0, 0, 0, 0)
    rows = bytearray()
    for y in reversed(range(SIDE)):  # stored bottom row first
        rows += bytes(max(0, min(255, int(pixel(x, y)))) for x in range(SIDE))
    return header + info + palette + bytes(rows)


def shapes(x, y):
    level = 40 + (x + y) * 150 / (2 * SIDE - 2)          # diagonal shading
    d = math.hypot(x - 90, y - 100)
    if d < 50:                                            # a lit disc with a soft edge
        level = 235 - d * 1.2
    if 150 <= x < 230 and 40 <= y < 70:                   # a dark bar
        level = 25 + (x - 150) * 0.5
    r = math.hypot(x - 180, y - 180)
    if 30 <= r < 45:                                      # a ring, lighter towards the top
        level = 120 + (256 - y) * 0.4
    return level


def waves(x, y):
    r = math.hypot(x - 160, y - 90)
    level = 128 + 90 * math.cos(r / 9.0) * math.exp(-r / 300.0)
    if y > 150 and abs(x - 70) < (y - 150) * 0.6:         # a triangle pointing up
        level = 210 - (y - 150) * 0.8
    if 200 <= x < 250 and (y // 8) % 2 == 0:              # horizontal stripes at the right
        level = 15
    return level


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, pixel in (("shapes.bmp", shapes), ("waves.bmp", waves)):
        with open(os.path.join(here, name), "wb") as f:
            f.write(bmp_bytes(pixel))


if __name__ == "__main__":
    main()
