#!/usr/bin/env python3
"""Draws cursor 360 of the assistant's full-screen capture dialogs
(data/images/assist_360.png, 32 x 32 RGBA, hot spot in the middle): a thin
dark cross with a white edge, open round the centre pixel, with a red ring.
Run it again after changing the picture; the file is kept in the repository."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_completion_images import encode  # noqa: E402
from make_tree_images import draw, minus, rect, ring, union  # noqa: E402

DARK = (20, 20, 30)
WHITE = (255, 255, 255)
RED = (220, 30, 30)
C = 16


def arms(w):
    return minus(union(rect(C - w, 1, C + w, 31), rect(1, C - w, 31, C + w)), rect(C - 4, C - 4, C + 4, C + 4))


def main():
    layers = [(arms(1.5), WHITE), (arms(0.5), DARK), (ring(C, C, 7.5, 2.5), WHITE), (ring(C, C, 6.5, 1.2), RED)]
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "data", "images", "assist_360.png")
    with open(out, "wb") as f:
        f.write(encode(draw(layers, 32)))


if __name__ == "__main__":
    main()
