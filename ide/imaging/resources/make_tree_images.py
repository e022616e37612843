#!/usr/bin/env python3
"""Draws the project tree's 19 pictures (16 x 16 each, side by side in one
RGBA strip, data/images/tree_333.png) and the three file-type icons of the
desktop (data/ico/QKproj.ico, QKDoc.ico, qll.ico: 32 x 32 PNG pictures in ICO
files). Each picture is a few flat layers with smooth edges. Run it again
after changing a picture; the files are kept in the repository."""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_completion_images import encode  # noqa: E402

SS = 4


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, w):
    return lambda x, y: (r - w) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def diamond(cx, cy, r):
    return lambda x, y: abs(x - cx) + abs(y - cy) <= r


def triangle(cx, top, bottom, half):
    def inside(x, y):
        if y < top or y > bottom:
            return False
        return abs(x - cx) <= (y - top) / (bottom - top) * half
    return inside


def capsule(x0, y0, x1, y1, r):
    """Points within r of the segment (x0, y0)-(x1, y1)."""
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        px, py = x0 + t * dx - x, y0 + t * dy - y
        return px * px + py * py <= r * r
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


def scaled(shape, k):
    return lambda x, y: shape(x / k, y / k)


# Colours
YELLOW, DARK_YELLOW = (240, 196, 64), (170, 120, 20)
ORANGE = (235, 130, 40)
WHITE, GREY, DARK = (250, 250, 250), (140, 140, 150), (60, 60, 70)
BLUE, NAVY, SKY = (52, 110, 210), (25, 50, 120), (140, 190, 240)
GREEN, DARK_GREEN = (60, 170, 80), (20, 100, 40)
PURPLE, TEAL, BROWN = (140, 70, 175), (20, 150, 160), (140, 90, 45)
RED, PINK, LIME, MAGENTA, OLIVE = (210, 50, 50), (235, 120, 170), (150, 210, 40), (200, 40, 170), (130, 130, 40)

PAGE = union(rect(3, 1, 11, 15), triangle(11, 1, 5, 2.5))
PAGE_EDGE = minus(rect(2.5, 0.5, 12.5, 15.5), rect(3.5, 1.5, 11.5, 14.5))
LINES = union(rect(5, 5, 10, 5.8), rect(5, 8, 10, 8.8), rect(5, 11, 9, 11.8))
FOLDER = union(rect(1, 4, 15, 14), rect(1, 2.5, 7, 4))

# Each picture: layers of (shape, colour), drawn in order.
TREE = [
    [(FOLDER, DARK_YELLOW), (rect(2, 5, 14, 13), YELLOW)],                               # 0 folder
    [(rect(2.5, 0.5, 12.5, 15.5), BLUE), (rect(3.5, 1.5, 11.5, 14.5), WHITE), (LINES, BLUE)],  # 1 source
    [(FOLDER, DARK_YELLOW), (rect(2, 7, 15, 13), ORANGE)],                               # 2 open folder
    [(rect(1, 2, 15, 14), NAVY), (rect(2, 5, 14, 13), WHITE), (rect(11, 3, 13.5, 4.2), RED)],  # 3 window
    [(rect(1, 3, 15, 14), DARK_GREEN), (rect(2, 6, 14, 13), GREEN), (rect(5, 1, 11, 4), DARK_GREEN)],  # 4 project
    [(rect(1, 2, 15, 14), GREY), (rect(2, 3, 14, 13), SKY), (triangle(6, 6, 13, 5), GREEN),
     (circle(11, 6, 1.8), YELLOW)],                                                      # 5 picture
    [(rect(2.5, 0.5, 12.5, 15.5), GREY), (rect(3.5, 1.5, 11.5, 14.5), WHITE),
     (ring(7.5, 9, 3, 1.3), DARK)],                                                      # 6 other resource
    [(circle(8, 8, 7), PURPLE), (union(rect(6, 4, 7.5, 12), rect(6, 4, 10.5, 5.5), rect(5, 7.5, 9.5, 9)), WHITE)],  # 7 function
    [(diamond(8, 8, 7.5), ORANGE), (circle(8, 8, 2.2), WHITE)],                          # 8 global variable
    [(union(rect(2, 4, 14, 12), diamond(8, 8, 7)), TEAL)],                                # 9
    [(rect(1, 3, 5, 15), BROWN), (rect(6, 2, 10, 15), RED), (rect(11, 4, 15, 15), NAVY)],  # 10 library file
    [(rect(2, 2, 14, 14), RED), (rect(5, 5, 11, 11), WHITE)],                            # 11
    [(triangle(8, 1, 15, 7), PINK)],                                                     # 12
    [(ring(8, 8, 7, 2.5), TEAL), (circle(8, 8, 2), NAVY)],                               # 13
    [(union(rect(6.5, 1, 9.5, 15), rect(1, 6.5, 15, 9.5)), LIME)],                        # 14
    [(rect(1, 5, 15, 11), MAGENTA), (rect(4, 7, 12, 9), WHITE)],                         # 15
    [(circle(8, 8, 7), OLIVE), (circle(5, 5, 2), WHITE)],                                # 16
    [(union(rect(1, 2, 15, 4), rect(1, 7, 15, 9), rect(1, 12, 15, 14)), NAVY)],           # 17
    [(PAGE, DARK), (minus(PAGE, PAGE_EDGE), YELLOW), (diamond(7.5, 9, 3), RED)],          # 18
]

ICONS = {
    "QKproj.ico": [(rect(2, 6, 30, 29), DARK_GREEN), (rect(4, 11, 28, 27), GREEN),
                   (rect(10, 2, 22, 8), DARK_GREEN), (ring(16, 19, 6, 2.2), WHITE),
                   (rect(18, 21, 23, 23.5), WHITE)],
    "QKDoc.ico": [(scaled(rect(2.5, 0.5, 12.5, 15.5), 2), BLUE), (scaled(rect(3.5, 1.5, 11.5, 14.5), 2), WHITE),
                  (ring(15, 17, 6, 2.2), BLUE), (rect(17, 19, 22, 21.5), BLUE)],
    "qll.ico": [(rect(2, 6, 10, 30), BROWN), (rect(12, 3, 20, 30), RED), (rect(22, 8, 30, 30), NAVY),
                (rect(13, 8, 19, 10), YELLOW)],
}


def draw(layers, size, x0=0.0):
    pixels = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    x = x0 + px + (sx + 0.5) / SS
                    y = py + (sy + 0.5) / SS
                    colour = None
                    for shape, c in layers:
                        if shape(x - x0, y):
                            colour = c
                    if colour:
                        acc[0] += colour[0]
                        acc[1] += colour[1]
                        acc[2] += colour[2]
                        acc[3] += 1
            n = acc[3]
            if n == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append((int(acc[0] / n), int(acc[1] / n), int(acc[2] / n), int(round(255 * n / (SS * SS)))))
        pixels.append(row)
    return pixels


def ico(png, size):
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(png), 6 + 16)
    return header + entry + png


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "data")
    strip = [[] for _ in range(16)]
    for layers in TREE:
        for y, row in enumerate(draw(layers, 16)):
            strip[y].extend(row)
    with open(os.path.join(root, "images", "tree_333.png"), "wb") as f:
        f.write(encode(strip))
    os.makedirs(os.path.join(root, "ico"), exist_ok=True)
    for name, layers in ICONS.items():
        with open(os.path.join(root, "ico", name), "wb") as f:
            f.write(ico(encode(draw(layers, 32)), 32))


if __name__ == "__main__":
    main()
