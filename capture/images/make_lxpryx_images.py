#!/usr/bin/env python3
"""Draws LXPryx's pictures: the program icon (128), the strip of the six page
icons of the main window (132, 32 x 32 each), the drag-to-pick icon idle
(163) and held (164), its cursor (165), the magnifier's arrow (144), the
window-choice button's picture (139) and the child-window tree's item icon
(172), both 16 x 16, the screenshot window's cursors (151 capture, 152
top-left/bottom-right, 153 top-right/bottom-left, 154 move, 155 left/right,
156 top/bottom; hot spot in the middle) and its help box background (157,
175 x 146). Run it again after changing a picture; the files are kept in the
repository."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "ide", "imaging", "resources"))
from make_completion_images import encode  # noqa: E402
from make_tree_images import capsule, circle, diamond, draw, minus, rect, ring, triangle, union  # noqa: E402

OUT = os.path.dirname(os.path.abspath(__file__))


def save(name, pixels):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(encode(pixels))


def crosshair(cx, cy, r, w):
    return union(ring(cx, cy, r, w), rect(cx - w / 2, cy - r - 3, cx + w / 2, cy - r + 3),
                 rect(cx - w / 2, cy + r - 3, cx + w / 2, cy + r + 3),
                 rect(cx - r - 3, cy - w / 2, cx - r + 3, cy + w / 2),
                 rect(cx + r - 3, cy - w / 2, cx + r + 3, cy + w / 2))


BLUE = (40, 96, 200)
DARK = (30, 40, 60)
RED = (210, 40, 40)
GREEN = (40, 160, 80)
YELLOW = (240, 190, 40)
WHITE = (250, 250, 250)
GREY = (150, 150, 160)

PAGES = [
    # colour: a palette of three drops
    [(circle(11, 12, 7), RED), (circle(21, 12, 7), GREEN), (circle(16, 21, 7), BLUE), (ring(16, 16, 15, 1.5), DARK)],
    # image: a framed landscape
    [(rect(3, 5, 29, 27), DARK), (rect(5, 7, 27, 25), (170, 210, 250)), (circle(22, 12, 3), YELLOW),
     (triangle(12, 12, 25, 9), GREEN)],
    # window handle: a window with a title bar and a crosshair
    [(rect(2, 4, 26, 26), DARK), (rect(4, 9, 24, 24), WHITE), (rect(4, 5, 24, 8), BLUE),
     (crosshair(23, 22, 5, 2), RED)],
    # mouse shape: an arrow cursor
    [(triangle(12, 3, 24, 9), DARK), (triangle(12, 6, 21, 6), WHITE), (rect(13, 20, 17, 29), DARK)],
    # transparent picture: a chequer with a diamond
    [(rect(3, 3, 15, 15), GREY), (rect(16, 16, 28, 28), GREY), (rect(16, 3, 28, 15), WHITE),
     (rect(3, 16, 15, 28), WHITE), (diamond(16, 16, 8), RED)],
    # web page: a globe
    [(circle(16, 16, 13), BLUE), (ring(16, 16, 13, 1.5), DARK), (rect(3, 15, 29, 17), WHITE),
     (rect(15, 3, 17, 29), WHITE), (ring(16, 16, 7, 1.5), WHITE)],
]


def arrow(grow):
    """The arrow pointer with its tip at (1, 1), grown by `grow` pixels."""
    def inside(x, y):
        x, y = x - 1, y - 1
        head = y >= -grow and y <= 16 + grow and x >= -grow and x <= y * 0.62 + grow * 1.6
        stem = y >= 10 - grow and y <= 22 + grow and x >= 4 - grow + (y - 10) * 0.35 and x <= 8 + grow + (y - 10) * 0.35
        return head or stem
    return inside


def line(x0, y0, x1, y1, w):
    """A thick segment from (x0, y0) to (x1, y1)."""
    return capsule(x0, y0, x1, y1, w / 2)


def head(tx, ty, ux, uy, length, half):
    """An arrow head with its tip at (tx, ty) pointing along (ux, uy)."""
    def inside(x, y):
        along = (tx - x) * ux + (ty - y) * uy
        across = abs(-(tx - x) * uy + (ty - y) * ux)
        return 0 <= along <= length and across <= along / length * half
    return inside


def double_arrow(x0, y0, x1, y1, grow):
    """A line with an arrow head at both ends, grown by `grow` for its outline."""
    dx, dy = x1 - x0, y1 - y0
    n = (dx * dx + dy * dy) ** 0.5
    ux, uy = dx / n, dy / n
    return union(line(x0 + ux * 4, y0 + uy * 4, x1 - ux * 4, y1 - uy * 4, 2 + 2 * grow),
                 head(x1 + ux * grow, y1 + uy * grow, ux, uy, 7 + 2 * grow, 5 + grow),
                 head(x0 - ux * grow, y0 - uy * grow, -ux, -uy, 7 + 2 * grow, 5 + grow))


def outlined(shape_of):
    return draw([(shape_of(1.2), DARK), (shape_of(0), WHITE)], 32)


def help_background():
    """175 x 146: a deep teal panel, lighter at the top, with a thin frame."""
    w, h = 175, 146
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            if x < 2 or y < 2 or x >= w - 2 or y >= h - 2:
                row.append((200, 220, 230, 255))
                continue
            t = y / h
            stripe = 8 if (x + y) % 24 < 2 else 0
            row.append((int(20 + 25 * (1 - t)) + stripe, int(70 + 40 * (1 - t)) + stripe, int(100 + 50 * (1 - t)) + stripe, 255))
        rows.append(row)
    return rows


def main():
    strip = [[] for _ in range(32)]
    for layers in PAGES:
        picture = draw(layers, 32)
        for y in range(32):
            strip[y].extend(picture[y])
    save("lxpryx_132.png", strip)
    save("lxpryx_128.png", draw([(circle(16, 16, 14), BLUE), (ring(16, 16, 14, 2), DARK),
                                 (crosshair(16, 16, 7, 2.5), WHITE), (circle(16, 16, 2), RED)], 32))
    save("lxpryx_163.png", draw([(rect(2, 2, 29, 29), DARK), (rect(4, 4, 27, 27), WHITE),
                                 (crosshair(16, 16, 7, 2.5), BLUE), (circle(16, 16, 2), RED)], 32))
    save("lxpryx_164.png", draw([(rect(2, 2, 29, 29), DARK), (rect(4, 4, 27, 27), WHITE)], 32))
    save("lxpryx_165.png", draw([(minus(crosshair(16, 16, 9, 2), circle(16, 16, 1)), DARK),
                                 (circle(16, 16, 1.2), RED)], 32))
    save("lxpryx_144.png", draw([(arrow(1.2), DARK), (arrow(0), WHITE)], 32))
    # A window and the list it is chosen from.
    save("lxpryx_139.png", draw([(rect(1, 2, 11, 12), DARK), (rect(2, 5, 10, 11), WHITE), (rect(2, 3, 10, 4), BLUE),
                                 (rect(9, 8, 15, 15), DARK), (rect(10, 9, 14, 10), WHITE),
                                 (rect(10, 11, 14, 12), WHITE), (rect(10, 13, 14, 14), WHITE)], 16))
    # A small window with its title bar.
    save("lxpryx_172.png", draw([(rect(1, 2, 15, 14), DARK), (rect(2, 5, 14, 13), WHITE), (rect(2, 3, 14, 4), BLUE)],
                                16))
    # The capture cursor: a thin cross with a gap and a red centre.
    save("lxpryx_151.png", draw([(minus(union(rect(15, 2, 17, 30), rect(2, 15, 30, 17)), rect(12, 12, 20, 20)), DARK),
                                 (minus(union(rect(15.5, 3, 16.5, 29), rect(3, 15.5, 29, 16.5)), rect(12, 12, 20, 20)),
                                  WHITE), (circle(16, 16, 1.5), RED)], 32))
    save("lxpryx_152.png", outlined(lambda g: double_arrow(6, 6, 26, 26, g)))
    save("lxpryx_153.png", outlined(lambda g: double_arrow(26, 6, 6, 26, g)))
    save("lxpryx_154.png", outlined(lambda g: union(double_arrow(16, 3, 16, 29, g), double_arrow(3, 16, 29, 16, g))))
    save("lxpryx_155.png", outlined(lambda g: double_arrow(3, 16, 29, 16, g)))
    save("lxpryx_156.png", outlined(lambda g: double_arrow(16, 3, 16, 29, g)))
    save("lxpryx_157.png", help_background())


if __name__ == "__main__":
    main()
