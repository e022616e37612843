#!/usr/bin/env python3
"""Draws the four launcher icons of the Android app template (data/appbak).

Each density gets a picture of its own size and ground colour: a rounded
square with a vertical gradient, a white ring and a play triangle inside it.
Run from the source root; writes data/appbak/res/drawable-*/ic_launcher.png.
"""
import math
import os
import struct
import zlib

DENSITIES = [  # folder, size, top colour, bottom colour
    ("drawable-mdpi", 48, (0x2e, 0x7d, 0x32), (0x1b, 0x5e, 0x20)),
    ("drawable-hdpi", 72, (0x15, 0x65, 0xc0), (0x0d, 0x47, 0xa1)),
    ("drawable-xhdpi", 96, (0xef, 0x6c, 0x00), (0xbf, 0x36, 0x0c)),
    ("drawable-xxhdpi", 144, (0x6a, 0x1b, 0x9a), (0x4a, 0x14, 0x8c)),
]


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + bytes(r) for r in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def inside_rounded(x, y, n, r):
    cx = min(max(x, r), n - 1 - r)
    cy = min(max(y, r), n - 1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def inside_triangle(x, y, n):
    # A play triangle pointing right, centred.
    left, right = n * 0.40, n * 0.68
    half = n * 0.16
    if x < left or x > right:
        return False
    t = (x - left) / (right - left)
    return abs(y - n / 2) <= half * (1 - t)


def draw(n, top, bottom):
    rows = []
    r = n * 0.18
    for y in range(n):
        row = []
        k = y / (n - 1)
        ground = [round(top[i] * (1 - k) + bottom[i] * k) for i in range(3)]
        for x in range(n):
            px, py = x + 0.5, y + 0.5
            if not inside_rounded(px, py, n, r):
                row += [0, 0, 0, 0]
                continue
            d = math.hypot(px - n / 2, py - n / 2)
            if n * 0.30 <= d <= n * 0.37 or inside_triangle(px, py, n):
                row += [255, 255, 255, 255]
            else:
                row += ground + [255]
        rows.append(row)
    return png(n, n, rows)


def main():
    for folder, size, top, bottom in DENSITIES:
        path = os.path.join("data", "appbak", "res", folder, "ic_launcher.png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(draw(size, top, bottom))


if __name__ == "__main__":
    main()
