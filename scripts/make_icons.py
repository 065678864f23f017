#!/usr/bin/env python3
"""Draws the program's icon: a page with a folded corner and a blue "</>" on it, as an
SVG for the scalable size and as PNGs for the fixed sizes of the hicolor theme.

Standard library only; run from anywhere: python3 scripts/make_icons.py
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop", "icons")
SIZES = (16, 22, 24, 32, 48, 64, 128, 256)

# Geometry on a 0..1 square.
PAGE = (0.16, 0.06, 0.84, 0.94)  # left, top, right, bottom
FOLD = 0.20                      # size of the folded corner
PAPER, EDGE, INK = (0xFF, 0xFF, 0xFF), (0x5A, 0x6B, 0x7D), (0x1F, 0x6F, 0xC8)
STROKE = 0.065
# "</>": left chevron, slash, right chevron, as polylines.
GLYPH = [
    [(0.40, 0.42), (0.28, 0.56), (0.40, 0.70)],
    [(0.54, 0.38), (0.46, 0.74)],
    [(0.60, 0.42), (0.72, 0.56), (0.60, 0.70)],
]


def page_outline():
    l, t, r, b = PAGE
    return [(l, t), (r - FOLD, t), (r, t + FOLD), (r, b), (l, b)]


def inside(poly, x, y):
    result = False
    for (x1, y1), (x2, y2) in zip(poly, poly[1:] + poly[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            result = not result
    return result


def segment_distance(p, a, b):
    (px, py), (ax, ay), (bx, by) = p, a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def near_lines(lines, x, y, width):
    return any(segment_distance((x, y), a, b) <= width / 2
               for line in lines for a, b in zip(line, line[1:]))


def colour_at(x, y, size):
    """The colour of one sample, or None outside the icon."""
    edge = max(1.2 / size, 0.02)
    outline = page_outline()
    if near_lines(GLYPH, x, y, STROKE):
        return INK
    l, t, r, b = PAGE
    fold = [(r - FOLD, t), (r - FOLD, t + FOLD), (r, t + FOLD)]
    if near_lines([outline + outline[:1], fold], x, y, edge * 2):
        return EDGE
    if inside(outline, x, y):
        return PAPER
    return None


def raster(size, samples=4):
    rows = []
    for j in range(size):
        row = bytearray()
        for i in range(size):
            acc, covered = [0, 0, 0], 0
            for sj in range(samples):
                for si in range(samples):
                    c = colour_at((i + (si + 0.5) / samples) / size, (j + (sj + 0.5) / samples) / size, size)
                    if c:
                        covered += 1
                        for k in range(3):
                            acc[k] += c[k]
            if covered:
                row += bytes(a // covered for a in acc) + bytes([255 * covered // (samples * samples)])
            else:
                row += b"\0\0\0\0"
        rows.append(bytes(row))
    return rows


def png(size, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + row for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def svg():
    def pts(points):
        return " ".join(f"{x * 256:.1f},{y * 256:.1f}" for x, y in points)
    hexes = ["#%02X%02X%02X" % c for c in (PAPER, EDGE, INK)]
    l, t, r, b = PAGE
    lines = "\n".join(
        f'  <polyline points="{pts(line)}" fill="none" stroke="{hexes[2]}" stroke-width="{STROKE * 256:.1f}" '
        'stroke-linecap="round" stroke-linejoin="round"/>' for line in GLYPH)
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <polygon points="{pts(page_outline())}" fill="{hexes[0]}" stroke="{hexes[1]}" stroke-width="5"/>
  <polyline points="{pts([(r - FOLD, t), (r - FOLD, t + FOLD), (r, t + FOLD)])}" fill="none" stroke="{hexes[1]}" stroke-width="5"/>
{lines}
</svg>
"""


def main():
    for size in SIZES:
        folder = os.path.join(OUT, f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "com.halvorend.Quorvane.png"), "wb") as f:
            f.write(png(size, raster(size)))
    folder = os.path.join(OUT, "scalable", "apps")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "com.halvorend.Quorvane.svg"), "w") as f:
        f.write(svg())


if __name__ == "__main__":
    main()
