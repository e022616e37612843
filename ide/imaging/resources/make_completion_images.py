#!/usr/bin/env python3
"""Draws the six 18 x 18 completion-list pictures of the code editor and writes
them as 8-bit RGBA PNG files (not interlaced, with a few ancillary chunks) into
data/images/. Run it again after changing a picture; the PNG files are kept in
the repository."""
import math
import os
import struct
import sys
import zlib

SIZE = 18
SS = 4  # supersampling per axis for smooth edges


def inside_diamond(x, y):
    return abs(x - 9) + abs(y - 9) <= 7.5


def inside_hexagon(x, y):
    dx, dy = abs(x - 9), abs(y - 9)
    return dy <= 7.5 and dx <= 7 and dx * 0.5 + dy * 0.866 <= 7.5


def inside_circle(x, y):
    return (x - 9) ** 2 + (y - 9) ** 2 <= 7.2 ** 2


def inside_square(x, y):
    return 2.5 <= x <= 15.5 and 2.5 <= y <= 15.5


def inside_triangle(x, y):
    if y < 2.5 or y > 15.5:
        return False
    half = (y - 2.5) / 13.0 * 7.0
    return abs(x - 9) <= half


def inside_bar(x, y):
    return 2.5 <= x <= 15.5 and 6 <= y <= 12


# (resource id, shape, fill colour, edge colour)
PICTURES = [
    (356, inside_diamond, (46, 110, 214), (20, 60, 140)),    # keyword snippets
    (355, inside_hexagon, (142, 68, 173), (90, 30, 120)),    # library functions
    (352, inside_circle, (39, 174, 96), (20, 110, 55)),      # user functions
    (353, inside_square, (230, 126, 34), (160, 80, 10)),     # globals
    (354, inside_triangle, (22, 160, 170), (10, 100, 110)),  # resources
    (351, inside_bar, (127, 140, 141), (80, 90, 90)),        # properties
]


def draw(shape, fill, edge):
    pixels = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            hits = inner = 0
            for sy in range(SS):
                for sx in range(SS):
                    x = px + (sx + 0.5) / SS
                    y = py + (sy + 0.5) / SS
                    if shape(x, y):
                        hits += 1
                        # A one-pixel rim in the edge colour.
                        if all(shape(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                            inner += 1
            if hits == 0:
                row.append((0, 0, 0, 0))
                continue
            t = inner / hits
            colour = tuple(int(round(e + (f - e) * t)) for f, e in zip(fill, edge))
            row.append(colour + (int(round(255 * hits / (SS * SS))),))
        pixels.append(row)
    return pixels


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def encode(pixels):
    height, width = len(pixels), len(pixels[0])
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for p in row:
            raw.extend(p)
    out = b"\x89PNG\r\n\x1a\n"
    out += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    out += chunk(b"sRGB", b"\x00")
    out += chunk(b"gAMA", struct.pack(">I", 45455))
    out += chunk(b"cHRM", struct.pack(">8I", 31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000))
    out += chunk(b"pHYs", struct.pack(">IIB", 3780, 3780, 1))
    out += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    out += chunk(b"IEND", b"")
    return out


def main():
    root = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "..", "..", "..", "data", "images")
    os.makedirs(target, exist_ok=True)
    for rid, shape, fill, edge in PICTURES:
        with open(os.path.join(target, "completion_%d.png" % rid), "wb") as f:
            f.write(encode(draw(shape, fill, edge)))


if __name__ == "__main__":
    main()
