#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws icon 128 (VORN.ico: 32 x 32 and 16 x 16, 16 colours), the PNG copies
that Linux desktops use (vorn-N.png at 16 to 256 pixels) and the same design
as a scalable picture (vorn.svg). Run it from this folder after changing the
drawing; the outputs are kept in the repository."""
import math
import struct
import zlib

# The 16 colours of the classic VGA palette.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, NAVY, GREY, SILVER, WHITE, YELLOW, OLIVE, TEAL = 0, 4, 8, 7, 15, 11, 3, 6
CLEAR = None


def draw(n):
    """The picture at n x n: a tile whose left half is a grey ramp (the plain
    image) and whose right half is the same ramp with its bits rotated (the
    cipher image), crossed by a yellow key."""
    s = n / 32.0
    px = [[CLEAR] * n for _ in range(n)]
    greys = [BLACK, GREY, SILVER, WHITE]
    for y in range(n):
        for x in range(n):
            u, v = (x + 0.5) / s, (y + 0.5) / s
            if not (1 <= u < 31 and 1 <= v < 31):
                continue
            if u < 2 or u >= 30 or v < 2 or v >= 30:
                px[y][x] = NAVY
                continue
            level = min(3, int((v - 2) / 7))
            if u < 16:
                px[y][x] = greys[level]
            else:
                cell = int((u - 16) / 3.5) * 7 + int((v - 2) / 3.5)
                px[y][x] = greys[(level + cell * 5 + (cell >> 1)) % 4]
    # The key: a ring at the lower left, a shaft to the upper right, two teeth.
    for y in range(n):
        for x in range(n):
            u, v = (x + 0.5) / s, (y + 0.5) / s
            r = math.hypot(u - 10, v - 22)
            ring = 3.0 <= r <= 6.0
            t = ((u - 13.5) + (18.5 - v)) / 2  # along the shaft
            d = abs((u - 13.5) - (18.5 - v)) / math.sqrt(2)  # across it
            shaft = 0 <= t <= 12 and d <= 1.5
            tooth = any(abs(t - c) <= 1.2 and 0 <= ((u - 13.5) - (18.5 - v)) / math.sqrt(2) + 1.5 <= 5
                        for c in (8.5, 11))
            if ring or shaft or tooth:
                edge = (ring and (r < 3.8 or r > 5.2)) or (shaft and d > 0.9 and not ring)
                px[y][x] = OLIVE if edge and n >= 32 else YELLOW
    return px


def bmp_entry(px):
    """One ICO image: a 4-bit DIB (double height) with its AND mask."""
    n = len(px)
    header = struct.pack('<IiiHHIIiiII', 40, n, 2 * n, 1, 4, 0, 0, 0, 0, 16, 0)
    palette = b''.join(struct.pack('BBBB', b, g, r, 0) for (r, g, b) in PALETTE)
    xor_rows = []
    and_rows = []
    for y in reversed(range(n)):
        row = bytearray()
        for x in range(0, n, 2):
            a = px[y][x] or 0
            b = px[y][x + 1] or 0
            row.append((a << 4) | b)
        while len(row) % 4:
            row.append(0)
        xor_rows.append(bytes(row))
        bits = bytearray((n + 31) // 32 * 4)
        for x in range(n):
            if px[y][x] is CLEAR:
                bits[x // 8] |= 0x80 >> (x % 8)
        and_rows.append(bytes(bits))
    return header + palette + b''.join(xor_rows) + b''.join(and_rows)


def write_ico(path, pictures):
    images = [bmp_entry(p) for p in pictures]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for p, data in zip(pictures, images):
        n = len(p)
        out += struct.pack('<BBBBHHII', n, n, 16, 0, 1, 4, len(data), offset)
        offset += len(data)
    with open(path, 'wb') as f:
        f.write(out + b''.join(images))


def rgba(px, k=1):
    """The picture's rows of RGBA pixels, each the mean of k x k samples
    (k > 1 smooths the edges of the larger sizes)."""
    n = len(px) // k
    rows = []
    for y in range(n):
        row = []
        for x in range(n):
            r = g = b = a = 0
            for sy in range(k):
                for sx in range(k):
                    c = px[y * k + sy][x * k + sx]
                    if c is not CLEAR:
                        cr, cg, cb = PALETTE[c]
                        r, g, b, a = r + cr, g + cg, b + cb, a + 1
            row.append((0, 0, 0, 0) if a == 0 else
                       (round(r / a), round(g / a), round(b / a), round(255 * a / (k * k))))
        rows.append(row)
    return rows


def write_png(path, px, k=1):
    raw = bytearray()
    rows = rgba(px, k)
    n = len(rows)
    for row in rows:
        raw.append(0)
        for c in row:
            raw += bytes(c)

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body))

    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', n, n, 8, 6, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(png)


def hex_colour(c):
    return '#%02x%02x%02x' % PALETTE[c]


def write_svg(path):
    """The same drawing in the 32 x 32 units draw() works in."""
    greys = [BLACK, GREY, SILVER, WHITE]
    shapes = ['<rect x="1" y="1" width="30" height="30" fill="%s"/>' % hex_colour(NAVY)]
    for level in range(4):
        top, bottom = 2 + 7 * level, min(30, 9 + 7 * level)
        shapes.append('<rect x="2" y="%g" width="14" height="%g" fill="%s"/>'
                      % (top, bottom - top, hex_colour(greys[level])))
    for column in range(4):
        for row in range(8):
            cell = column * 7 + row
            level = min(3, int(row * 3.5 / 7))
            left, top = 16 + 3.5 * column, 2 + 3.5 * row
            shapes.append('<rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>'
                          % (left, top, min(3.5, 30 - left), min(3.5, 30 - top),
                             hex_colour(greys[(level + cell * 5 + (cell >> 1)) % 4])))
    olive, yellow = hex_colour(OLIVE), hex_colour(YELLOW)
    # The key's shaft runs from (13.5, 18.5) up and to the right at 45 degrees.
    length, tooth = 12 * math.sqrt(2), 1.2 * math.sqrt(2)
    # Painted in layers: the teeth, the shaft with its olive edges, then the
    # ring over the shaft's end.
    key = ['<g transform="translate(13.5 18.5) rotate(-45)">']
    for c in (8.5, 11):
        key.append('<rect x="%.3f" y="-1.5" width="%.3f" height="5" fill="%s"/>'
                   % (c * math.sqrt(2) - tooth, 2 * tooth, yellow))
    key += ['<rect x="0" y="-1.5" width="%.3f" height="3" fill="%s"/>' % (length, olive),
            '<rect x="0" y="-0.9" width="%.3f" height="1.8" fill="%s"/>' % (length, yellow),
            '</g>',
            '<circle cx="10" cy="22" r="4.5" fill="none" stroke="%s" stroke-width="3"/>' % olive,
            '<circle cx="10" cy="22" r="4.5" fill="none" stroke="%s" stroke-width="1.4"/>' % yellow]
    with open(path, 'w') as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<!-- SPDX-License-Identifier: MIT -->\n'
                '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" '
                'viewBox="0 0 32 32">\n')
        for shape in shapes + key:
            f.write('  ' + shape + '\n')
        f.write('</svg>\n')


if __name__ == '__main__':
    big, small = draw(32), draw(16)
    write_ico('VORN.ico', [big, small])
    write_png('vorn-32.png', big)
    write_png('vorn-16.png', small)
    # The other sizes are drawn four times over and averaged, for smooth edges.
    for n in (24, 48, 64, 128, 256):
        write_png('vorn-%d.png' % n, draw(4 * n), 4)
    write_svg('vorn.svg')
