#!/usr/bin/env python3
"""Draws LXPryx's pictures: the program icon (128), the strip of the six page
icons of the main window (132, 32 x 32 each), the drag-to-pick icon idle
(163) and held (164), its cursor (165), the magnifier's arrow (144), the
window-choice button's picture (139) and the child-window tree's item icon
(172), both 16 x 16. Run it again after changing a picture; the files are
kept in the repository."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "ide", "imaging", "resources"))
from make_completion_images import encode  # noqa: E402
from make_tree_images import circle, diamond, draw, minus, rect, ring, triangle, union  # noqa: E402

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


if __name__ == "__main__":
    main()
