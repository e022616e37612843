#!/usr/bin/env python3
"""Draws the pictures of the docking-pane tabs and of the library trees and
writes them as 8-bit RGBA PNG files into data/images/:

  pane_<id>.png   16 x 16, the tab icon of a pane: output 165, project tree
                  335, library 339, function description and toolbox 342,
                  properties 453; id + 1 is the high-colour twin.
  tree_337.png    80 x 16, the five tree pictures of the library pane and the
  tree_338.png    Win32 browser side by side: library, namespace, root,
                  function, entry. 337 is the plain set in flat colours, 338
                  the high-colour one with shading.

Every picture is drawn from shapes with 4 x 4 supersampling; run the script
again after changing one. The PNG files are kept in the repository."""
import os
import struct
import sys
import zlib

SS = 4


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def diamond(cx, cy, r):
    return lambda x, y: abs(x - cx) + abs(y - cy) <= r


def poly(points):
    def inside(x, y):
        n, hit = len(points), False
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                hit = not hit
        return hit
    return inside


def flat(colour):
    return lambda x, y: colour


def shaded(top, bottom, y0=0.0, y1=16.0):
    """A vertical gradient from `top` to `bottom` between y0 and y1."""
    def paint(x, y):
        t = min(1.0, max(0.0, (y - y0) / (y1 - y0)))
        return tuple(int(round(a + (b - a) * t)) for a, b in zip(top, bottom))
    return paint


def draw(layers, width=16, height=16):
    """layers: (shape, paint) pairs, later ones on top; returns RGBA rows."""
    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    x, y = px + (sx + 0.5) / SS, py + (sy + 0.5) / SS
                    colour = None
                    for shape, paint in layers:
                        if shape(x, y):
                            colour = paint(x, y)
                    if colour is not None:
                        for i in range(3):
                            acc[i] += colour[i]
                        acc[3] += 1
            if acc[3] == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(int(round(acc[i] / acc[3])) for i in range(3)) +
                           (int(round(255 * acc[3] / (SS * SS))),))
        rows.append(row)
    return rows


def side_by_side(pictures):
    return [sum((p[y] for p in pictures), []) for y in range(len(pictures[0]))]


# The PNG chunk writer of the completion pictures' script.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "imaging", "resources"))
from make_completion_images import chunk  # noqa: E402


def encode(rows):
    """RGBA rows as an 8-bit RGBA PNG of their own size."""
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# ---- The pictures; `hi` picks the shaded set ----

def paint(hi, light, dark, y0=0, y1=16):
    return shaded(light, dark, y0, y1) if hi else flat(dark if not hi else light)


def output_pane(hi):  # a console window with text rows
    frame = (40, 60, 90) if hi else (0, 0, 128)
    return draw([
        (rect(1, 2, 15, 14), flat(frame)),
        (rect(2, 4.5, 14, 13), paint(hi, (50, 50, 55), (10, 10, 12), 4, 13) if hi else flat((0, 0, 0))),
        (rect(3.5, 6, 9, 7), flat((120, 230, 120) if hi else (0, 255, 0))),
        (rect(3.5, 8.5, 12, 9.5), flat((200, 200, 200) if hi else (192, 192, 192))),
        (rect(3.5, 11, 7, 12), flat((200, 200, 200) if hi else (192, 192, 192))),
    ])


def project_pane(hi):  # a folder with a page in it
    return draw([
        (poly([(1, 4), (6, 4), (7.5, 5.5), (15, 5.5), (15, 14), (1, 14)]),
         paint(hi, (250, 215, 120), (205, 150, 40), 4, 14) if hi else flat((128, 128, 0))),
        (rect(4, 3, 12, 9), flat((255, 255, 255))),
        (rect(5, 4.5, 11, 5.2), flat((90, 120, 200) if hi else (0, 0, 255))),
        (poly([(1, 8), (15, 8), (14, 14), (2, 14)]),
         paint(hi, (255, 225, 140), (230, 170, 50), 8, 14) if hi else flat((255, 255, 0))),
    ])


def library_pane(hi):  # three books on a shelf
    colours = [((230, 90, 80), (150, 30, 25)), ((80, 150, 230), (25, 70, 150)), ((100, 190, 100), (30, 110, 40))]
    low = [(128, 0, 0), (0, 0, 128), (0, 128, 0)]
    layers = [(rect(0.5, 13.5, 15.5, 15), flat((120, 90, 60) if hi else (128, 128, 128)))]
    for i, (x0, top) in enumerate([(1.5, 3), (6, 1.5), (10.5, 4)]):
        layers.append((rect(x0, top, x0 + 3.5, 13.5), paint(hi, colours[i][0], colours[i][1], top, 13.5)
                       if hi else flat(low[i])))
        layers.append((rect(x0 + 0.8, top + 2, x0 + 2.7, top + 3), flat((255, 240, 200) if hi else (255, 255, 255))))
    return draw(layers)


def description_pane(hi):  # a page with a blue "i" badge
    return draw([
        (poly([(2.5, 1), (10, 1), (13.5, 4.5), (13.5, 15), (2.5, 15)]),
         paint(hi, (255, 255, 255), (220, 225, 235), 1, 15) if hi else flat((255, 255, 255))),
        (poly([(10, 1), (13.5, 4.5), (10, 4.5)]), flat((180, 185, 200) if hi else (128, 128, 128))),
        (rect(4, 6, 8, 6.8), flat((130, 130, 140) if hi else (128, 128, 128))),
        (rect(4, 8.5, 7, 9.3), flat((130, 130, 140) if hi else (128, 128, 128))),
        (circle(10.5, 11.5, 4.2), paint(hi, (90, 170, 240), (20, 90, 190), 7, 16) if hi else flat((0, 0, 255))),
        (rect(10, 10.5, 11, 14), flat((255, 255, 255))),
        (circle(10.5, 9, 0.7), flat((255, 255, 255))),
    ])


def properties_pane(hi):  # a property list with a pen
    layers = [(rect(1, 1.5, 14, 14.5), flat((255, 255, 255) if hi else (255, 255, 255))),
              (rect(1, 1.5, 14, 3.5), paint(hi, (150, 180, 230), (70, 100, 170), 1.5, 3.5) if hi else flat((0, 0, 128)))]
    for y in (5, 8, 11):
        layers.append((rect(2.5, y, 6, y + 1.5), flat((150, 150, 160) if hi else (128, 128, 128))))
        layers.append((rect(7.5, y, 12.5, y + 1.5), flat((80, 80, 90) if hi else (0, 0, 0))))
    layers.append((poly([(15.5, 6), (16, 6.5), (9, 14), (7.5, 14.8), (8.3, 13.2)]),
                   paint(hi, (255, 190, 60), (200, 110, 0), 6, 15) if hi else flat((255, 0, 0))))
    return draw(layers)


def tree_library(hi):  # a closed book
    return draw([
        (rect(3, 1.5, 13, 14.5), paint(hi, (120, 140, 230), (40, 50, 150), 1.5, 14.5) if hi else flat((0, 0, 128))),
        (rect(3, 12, 13, 14.5), flat((245, 245, 235) if hi else (255, 255, 255))),
        (rect(5.5, 4, 10.5, 6), flat((250, 220, 110) if hi else (255, 255, 0))),
    ])


def tree_namespace(hi):  # curly braces
    c = paint(hi, (60, 160, 210), (20, 90, 140)) if hi else flat((0, 128, 128))
    return draw([
        (poly([(6, 2), (4, 2), (3.5, 3), (3.5, 7), (2, 8), (3.5, 9), (3.5, 13), (4, 14), (6, 14), (6, 12.7),
               (5, 12.5), (5, 8.7), (4, 8), (5, 7.3), (5, 3.5), (6, 3.3)]), c),
        (poly([(10, 2), (12, 2), (12.5, 3), (12.5, 7), (14, 8), (12.5, 9), (12.5, 13), (12, 14), (10, 14),
               (10, 12.7), (11, 12.5), (11, 8.7), (12, 8), (11, 7.3), (11, 3.5), (10, 3.3)]), c),
        (circle(8, 8, 1.4), flat((220, 80, 60) if hi else (255, 0, 0))),
    ])


def tree_root(hi):  # a package cube
    return draw([
        (poly([(8, 1), (15, 4.5), (8, 8), (1, 4.5)]), paint(hi, (255, 225, 150), (235, 185, 90), 1, 8)
         if hi else flat((255, 255, 0))),
        (poly([(1, 4.5), (8, 8), (8, 15.5), (1, 12)]), paint(hi, (225, 165, 70), (170, 110, 30), 4.5, 15.5)
         if hi else flat((128, 128, 0))),
        (poly([(15, 4.5), (8, 8), (8, 15.5), (15, 12)]), paint(hi, (200, 140, 50), (140, 85, 20), 4.5, 15.5)
         if hi else flat((128, 64, 0))),
    ])


def tree_function(hi):  # a violet box with a bar of an "f"
    return draw([
        (diamond(8, 8, 7), paint(hi, (190, 120, 230), (110, 40, 160)) if hi else flat((128, 0, 128))),
        (rect(7.2, 4.5, 9, 11.5), flat((255, 255, 255))),
        (rect(5.5, 6.5, 10.5, 8), flat((255, 255, 255))),
        (rect(8, 4.5, 11, 5.5), flat((255, 255, 255))),
    ])


def tree_entry(hi):  # a small green leaf dot
    return draw([
        (circle(8, 8, 4.5), paint(hi, (140, 220, 120), (40, 140, 50), 3.5, 12.5) if hi else flat((0, 128, 0))),
        (circle(6.8, 6.8, 1.3), flat((230, 255, 225) if hi else (192, 192, 192))),
    ])


PANES = [(165, output_pane), (335, project_pane), (339, library_pane), (342, description_pane),
         (453, properties_pane)]
TREE = [tree_library, tree_namespace, tree_root, tree_function, tree_entry]


def main():
    root = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "..", "..", "..", "..", "data", "images")
    os.makedirs(target, exist_ok=True)
    for rid, picture in PANES:
        for hi in (False, True):
            with open(os.path.join(target, "pane_%d.png" % (rid + hi)), "wb") as f:
                f.write(encode(picture(hi)))
    for rid, hi in ((337, False), (338, True)):
        with open(os.path.join(target, "tree_%d.png" % rid), "wb") as f:
            f.write(encode(side_by_side([p(hi) for p in TREE])))


if __name__ == "__main__":
    main()
