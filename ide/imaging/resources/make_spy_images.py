#!/usr/bin/env python3
"""Draws the pictures of the assistant's PC screenshot dialog:
data/images/assist_371.png, the dimming mask (10 x 10, black at half opacity
in the 8 x 8 the dialog stretches, a darker rim beside it);
data/images/assist_369.png, a handle (5 x 5, a black square round a light
centre); data/images/assist_370.png, the two buttons (104 x 52: "保存" with a
disk in the left 53 columns, "取消" with a cross in the right 51, at rest in
the upper 26 rows and highlighted in the lower 26). The four characters are
our own 11 x 12 pixel drawings below. Run it again after changing a picture;
the files are kept in the repository."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_completion_images import encode  # noqa: E402

GLYPHS = {
    "bao": [
        "..#.######.",
        "..#.#....#.",
        ".#..#....#.",
        ".#..######.",
        "##.....#...",
        ".#.#######.",
        ".#.....#...",
        ".#....###..",
        ".#...#.#.#.",
        ".#..#..#..#",
        ".#.....#...",
        ".#.....#...",
    ],
    "cun": [
        "....#......",
        "###########",
        "...#.......",
        "..#.#####..",
        ".##.....#..",
        "#.#....#...",
        "..#.#######",
        "..#....#...",
        "..#....#...",
        "..#....#...",
        "..#..###...",
        "..#........",
    ],
    "qu": [
        "#####......",
        ".#.#.#####.",
        ".###..#..#.",
        ".#.#..#..#.",
        ".###..#.#..",
        ".#.#..#.#..",
        ".#.####.#..",
        "####...#...",
        "...#..#.#..",
        "...#.#...#.",
        "...##.....#",
        "...#.......",
    ],
    "xiao": [
        "#.....#....",
        ".#..#.#.#..",
        ".....###...",
        "#...######.",
        ".#..#....#.",
        "....######.",
        "..#.#....#.",
        ".#..######.",
        ".#..#....#.",
        "#...#....#.",
        "#...#...##.",
        "...........",
    ],
}

DISK = [
    "############",
    "#..######..#",
    "#..######..#",
    "#..####.#..#",
    "#..######..#",
    "#..........#",
    "#..........#",
    "#.########.#",
    "#.#......#.#",
    "#.#......#.#",
    "#.#......#.#",
    "############",
]

CROSS = [
    "##........##",
    "###......###",
    ".###....###.",
    "..###..###..",
    "...######...",
    "....####....",
    "....####....",
    "...######...",
    "..###..###..",
    ".###....###.",
    "###......###",
    "##........##",
]

INK = (30, 30, 30, 255)
NAVY = (24, 60, 120, 255)
RED = (200, 40, 40, 255)


def button(width, icon, icon_colour, glyphs, highlighted):
    face = (204, 228, 247, 255) if highlighted else (245, 245, 245, 255)
    edge = (0, 120, 215, 255) if highlighted else (170, 170, 170, 255)
    rows = []
    for y in range(26):
        row = []
        for x in range(width):
            if x == 0 or y == 0 or x == width - 1 or y == 25:
                row.append(edge)
            else:
                # A faint shade towards the bottom.
                k = y * 2 if not highlighted else y
                row.append((max(face[0] - k, 0), max(face[1] - k, 0), max(face[2] - k // 2, 0), 255))
        rows.append(row)

    def stamp(picture, left, top, colour):
        for dy, line in enumerate(picture):
            for dx, c in enumerate(line):
                if c == "#":
                    rows[top + dy][left + dx] = colour

    stamp(icon, 5, 7, icon_colour)
    x = 19
    for g in glyphs:
        stamp(GLYPHS[g], x, 7, INK)
        x += 13
    return rows


def buttons():
    picture = []
    for highlighted in (False, True):
        save = button(53, DISK, NAVY, ["bao", "cun"], highlighted)
        cancel = button(51, CROSS, RED, ["qu", "xiao"], highlighted)
        for a, b in zip(save, cancel):
            picture.append(a + b)
    return picture


def mask():
    rows = []
    for y in range(10):
        row = []
        for x in range(10):
            row.append((0, 0, 0, 128) if x < 8 and y < 8 else (0, 0, 0, 176))
        rows.append(row)
    return rows


def handle():
    rows = []
    for y in range(5):
        row = []
        for x in range(5):
            inner = 1 <= x <= 3 and 1 <= y <= 3
            centre = x == 2 and y == 2
            row.append((0, 0, 0, 255) if not inner else ((255, 255, 255, 255) if centre else (40, 40, 40, 255)))
        rows.append(row)
    return rows


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "data", "images")
    for rid, picture in ((369, handle()), (370, buttons()), (371, mask())):
        with open(os.path.join(out, "assist_%d.png" % rid), "wb") as f:
            f.write(encode(picture))


if __name__ == "__main__":
    main()
