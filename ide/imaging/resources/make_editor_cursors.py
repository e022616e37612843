#!/usr/bin/env python3
"""Draws the picture editor's own tool cursors (32 x 32 RGBA, each with a thin
white edge so that it shows on dark and light pictures alike):
  data/images/assist_380.png  the paint bucket: a tilted pail pouring a drop;
                              hot spot (4, 29), the bottom of the drop
  data/images/assist_379.png  the colour picker: a pipette lying from the top
                              right to the bottom left; hot spot (2, 29), its tip
  data/images/assist_486.png  the magic wand while Shift adds: the capture cross
                              (assist_360.png) with a green plus badge; hot spot
                              in the middle (16, 16)
The hot spots are repeated where the program makes the cursors
(ide/imageassist/src/editimagedlg.cpp). Run it again after changing a picture;
the files are kept in the repository."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_capture_cursor import C, arms  # noqa: E402
from make_completion_images import encode  # noqa: E402
from make_tree_images import capsule, circle, draw, rect, ring, union  # noqa: E402

DARK = (20, 20, 30)
WHITE = (255, 255, 255)
RED = (220, 30, 30)
GREEN = (30, 160, 60)
GLASS = (170, 215, 245)
STEEL, STEEL_DARK = (150, 165, 185), (70, 85, 105)
PAINT = (30, 110, 220)


def polygon(points):
    def inside(x, y):
        hit = False
        for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                hit = not hit
        return hit
    return inside


def rotated(points, cx, cy, degrees):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


def pipette():
    # (shape, radius) pieces from the tip to the bulb; drawn as a white edge,
    # a dark outline and their own colours.
    pieces = [
        ((2.5, 29.5, 8.5, 23.5), 1.1, GLASS),
        ((7.5, 24.5, 16.5, 15.5), 2.3, GLASS),
        ((15.5, 16.5, 18.5, 13.5), 3.6, STEEL_DARK),
        ((18.5, 13.5, 25.0, 7.0), 3.0, RED),
    ]
    edge = union(*(capsule(*seg, r + 1.9) for seg, r, _ in pieces))
    outline = union(*(capsule(*seg, r + 0.9) for seg, r, _ in pieces))
    layers = [(edge, WHITE), (outline, DARK)]
    layers += [(capsule(*seg, r), colour) for seg, r, colour in pieces]
    # The liquid drawn up into the tube, and a highlight on the bulb.
    layers += [(capsule(4.0, 28.0, 11.0, 21.0, 0.9), PAINT), (circle(23.0, 8.0, 1.0), WHITE)]
    return layers


def turned(shape, cx, cy, degrees):
    """The shape turned by `degrees` (clockwise on the screen) round (cx, cy)."""
    a = math.radians(-degrees)
    c, s = math.cos(a), math.sin(a)
    return lambda x, y: shape(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c)


def bucket():
    cx, cy, tilt = 19.0, 16.0, -35
    # The upright pail: body, rim and the handle's arc above the rim.
    body = polygon([(11.5, 9), (26.5, 9), (24.5, 24), (13.5, 24)])
    body_edge = polygon([(10, 7.8), (28, 7.8), (25.7, 25.3), (12.3, 25.3)])
    rim = rect(10.5, 8, 27.5, 10.5)
    handle = lambda x, y: y < 9 and ring(19, 9, 8.5, 1.5)(x, y)
    handle_edge = lambda x, y: y < 9 and ring(19, 9, 9.5, 3.5)(x, y)
    lip = rotated([(10.8, 9.5)], cx, cy, tilt)[0]  # the rim's corner the paint runs over
    drop = (4.0, 26.8)
    layers = [
        (union(turned(body_edge, cx, cy, tilt), turned(handle_edge, cx, cy, tilt), capsule(*lip, *drop, 2.6),
               circle(*drop, 4.0)), WHITE),
        (union(turned(body_edge, cx, cy, tilt), turned(handle, cx, cy, tilt)), DARK),
        (turned(body, cx, cy, tilt), STEEL),
        (turned(rim, cx, cy, tilt), STEEL_DARK),
        (capsule(*lip, *drop, 1.7), DARK),
        (capsule(*lip, *drop, 0.9), PAINT),
        (circle(*drop, 3.0), DARK),
        (circle(*drop, 2.1), PAINT),
    ]
    return layers


def wand_adding():
    badge = (25.0, 25.0)
    plus = union(rect(badge[0] - 3.5, badge[1] - 1, badge[0] + 3.5, badge[1] + 1),
                 rect(badge[0] - 1, badge[1] - 3.5, badge[0] + 1, badge[1] + 3.5))
    return [(arms(1.5), WHITE), (arms(0.5), DARK), (ring(C, C, 7.5, 2.5), WHITE), (ring(C, C, 6.5, 1.2), RED),
            (circle(*badge, 6.8), WHITE), (circle(*badge, 5.6), GREEN), (plus, WHITE)]


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "data", "images")
    for name, layers in (("assist_380.png", bucket()), ("assist_379.png", pipette()),
                         ("assist_486.png", wand_adding())):
        with open(os.path.join(out, name), "wb") as f:
            f.write(encode(draw(layers, 32)))


if __name__ == "__main__":
    main()
