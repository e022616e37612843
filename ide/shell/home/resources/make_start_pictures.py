#!/usr/bin/env python3
"""Draws the start page's pictures and the alert's icon and writes them as
8-bit RGBA PNG files into data/images/. Run it again after changing a
picture; the PNG files are kept in the repository."""
import math
import os
import struct
import sys
import zlib

SS = 4  # supersampling per axis


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = 0.0 if dx == dy == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[(0.0, 0.0, 0.0, 0.0) for _ in range(w)] for _ in range(h)]

    def shape(self, inside, colour):
        """Paints colour (r, g, b[, a]) or colour(x, y) where inside(x, y) holds."""
        for y in range(self.h):
            for x in range(self.w):
                hits = 0
                for sy in range(SS):
                    for sx in range(SS):
                        if inside(x + (sx + 0.5) / SS, y + (sy + 0.5) / SS):
                            hits += 1
                if not hits:
                    continue
                c = colour(x + 0.5, y + 0.5) if callable(colour) else colour
                a = (c[3] if len(c) > 3 else 1.0) * hits / (SS * SS)
                r0, g0, b0, a0 = self.px[y][x]
                out = a + a0 * (1 - a)
                mix = lambda s, d: (s * a + d * a0 * (1 - a)) / out
                self.px[y][x] = (mix(c[0], r0), mix(c[1], g0), mix(c[2], b0), out)

    def png(self, path):
        raw = bytearray()
        for row in self.px:
            raw.append(0)
            for r, g, b, a in row:
                raw += bytes([round(r), round(g), round(b), round(a * 255)])
        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
        out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        out += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(out)


def rounded(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return math.hypot(x - cx, y - cy) <= r
    return inside


def stroke(points, width):
    half = width / 2
    def inside(x, y):
        return any(seg_dist(x, y, *points[i], *points[i + 1]) <= half for i in range(len(points) - 1))
    return inside


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) <= width / 2


def disc(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) <= r


def vertical(top, bottom, y0, y1):
    def colour(x, y):
        t = max(0.0, min(1.0, (y - y0) / (y1 - y0)))
        return tuple(top[i] + (bottom[i] - top[i]) * t for i in range(3))
    return colour


def logo():
    c = Canvas(168, 48)
    c.shape(rounded(1, 1, 167, 47, 10), vertical((78, 156, 215), (38, 96, 160), 0, 48))
    white = (255, 255, 255)
    c.shape(ring(24, 23, 12, 5), white)               # Q
    c.shape(stroke([(29, 28), (38, 38)], 5), white)
    c.shape(stroke([(50, 10), (50, 38)], 5), white)   # K
    c.shape(stroke([(66, 10), (52, 24), (66, 38)], 5), white)
    for i, h in enumerate((10, 16, 22, 28)):           # rising bars
        x = 90 + i * 18
        c.shape(rounded(x, 40 - h, x + 11, 40, 2), (255, 255, 255, 0.35 + 0.15 * i))
    return c


def recent():
    c = Canvas(24, 24)
    c.shape(disc(12, 12, 11), vertical((255, 196, 84), (235, 140, 30), 0, 24))
    c.shape(ring(12, 12, 8, 1.6), (255, 255, 255))
    c.shape(stroke([(12, 12), (12, 6.5)], 2), (255, 255, 255))
    c.shape(stroke([(12, 12), (16, 14)], 2), (255, 255, 255))
    return c


def examples():
    c = Canvas(24, 24)
    c.shape(rounded(3, 2, 18, 21, 2), (200, 214, 232))
    c.shape(rounded(6, 4, 21, 23, 2), vertical((110, 190, 110), (52, 140, 70), 4, 23))
    for y in (9, 13, 17):
        c.shape(stroke([(9, y), (18, y)], 1.6), (255, 255, 255))
    return c


def windows():
    c = Canvas(20, 20)
    colours = [(242, 80, 34), (127, 186, 0), (0, 164, 239), (255, 185, 0)]
    for i, (x, y) in enumerate(((2, 2), (11, 2), (2, 11), (11, 11))):
        c.shape(rounded(x, y, x + 7.5, y + 7.5, 1), colours[i])
    return c


def android():
    c = Canvas(20, 20)
    green = (120, 194, 87)
    c.shape(lambda x, y: y <= 9 and math.hypot(x - 10, y - 9) <= 7, green)
    c.shape(rounded(3, 10, 17, 18, 2), green)
    c.shape(disc(7.5, 6, 1), (255, 255, 255))
    c.shape(disc(12.5, 6, 1), (255, 255, 255))
    c.shape(stroke([(5, 1.5), (7, 3.5)], 1.2), green)
    c.shape(stroke([(15, 1.5), (13, 3.5)], 1.2), green)
    return c


def links():
    c = Canvas(24, 24)
    c.shape(disc(12, 12, 11), vertical((150, 120, 220), (90, 60, 170), 0, 24))
    c.shape(ring(12, 12, 7, 1.4), (255, 255, 255))
    c.shape(stroke([(5, 12), (19, 12)], 1.4), (255, 255, 255))
    c.shape(lambda x, y: abs(((x - 12) / 3.2) ** 2 + ((y - 12) / 7) ** 2 - 1) <= 0.22, (255, 255, 255))
    return c


def icon():
    c = Canvas(32, 32)
    c.shape(rounded(1, 1, 31, 31, 7), vertical((78, 156, 215), (38, 96, 160), 0, 32))
    c.shape(ring(14, 15, 8, 3.4), (255, 255, 255))
    c.shape(stroke([(17, 18), (25, 26)], 3.6), (255, 210, 80))
    return c


def main():
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../../data/images"))
    out = sys.argv[1] if len(sys.argv) > 1 else root
    for name, make in (("start_logo", logo), ("start_recent", recent), ("start_examples", examples),
                       ("start_windows", windows), ("start_android", android), ("start_links", links),
                       ("alert_icon", icon)):
        make().png(os.path.join(out, name + ".png"))


if __name__ == "__main__":
    main()
