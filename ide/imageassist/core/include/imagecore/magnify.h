// The enlarged squares of the colour picker and the full-screen colour
// catcher, drawn into pictures without a window: nearest-pixel stretching,
// filled and outlined boxes, the picker's grid and the marks round the
// centre cell. Toolkit-free.
#pragma once

#include <cstddef>
#include <cstdint>

#include "imagecore/picture.h"

namespace qk::image {

// Stretches the part (srcX, srcY, srcW, srcH) of `src` onto the part (dstX,
// dstY, dstW, dstH) of `dst`: each destination pixel takes the source pixel
// its place maps to; source pixels outside `src` are black, destination
// pixels outside `dst` are left out.
void StretchInto(const RgbPicture& src, int srcX, int srcY, int srcW, int srcH, RgbPicture& dst, int dstX, int dstY,
                 int dstW, int dstH);
// Fills (left, top) to (right, bottom), right and bottom exclusive, clipped.
void FillBox(RgbPicture& picture, int left, int top, int right, int bottom, uint32_t colour);
// A box as the platform's rectangle draws it: a one-pixel outline on the
// edges of (left, top) to (right, bottom) exclusive, filled inside.
void DrawBox(RgbPicture& picture, int left, int top, int right, int bottom, uint32_t outline, uint32_t fill);

// The colour picker's magnifier: the 20 x 20 square stretched over width x
// height, grid lines in 0x505050 at x and y = 0, 9, 18, ..., and the centre
// cell (90, 90)-(99, 99) marked by red boxes left and right of it and blue
// boxes above and below it, outlined in the grid colour.
constexpr uint32_t kPickerGridColour = 0x505050;
RgbPicture PickerMagnifier(const RgbPicture& square, int width, int height);
// The same drawn straight into packed RGB rows (red first) `stride` bytes
// apart, width x height pixels, for a caller that keeps its buffer.
void DrawPickerMagnifier(const RgbPicture& square, uint8_t* rgb, size_t stride, int width, int height);

// The PC screenshot dialog's magnifier: 180 x 180, the 30 x 30 square of
// `frozen` whose top-left corner is (x - 15, y - 15), with the selection
// (left, top) to (right, bottom) framed in it by a one-pixel line of the
// black diagonal-cross hatch (black where screen x + y or x - y is a
// multiple of 8, white between), each pixel 6 x 6; framed in black, a grid
// in 0x505050 every 6 pixels from 0, and the centre cell (90, 90)-(96, 96)
// marked by red boxes left and right of it and blue boxes above and below
// it, outlined in black.
constexpr int kSpyMagnifierSize = 180;
RgbPicture SpyMagnifier(const RgbPicture& frozen, int left, int top, int right, int bottom, int x, int y);

// The colour catcher's magnifier without its text: 192 x 210, black, the
// 19 x 19 square of `frozen` round (x, y) stretched to (1, 1, 190, 170) and
// the centre cell framed by two red and two blue boxes outlined in black.
constexpr int kCatcherWidth = 192;
constexpr int kCatcherHeight = 210;
RgbPicture CatcherMagnifier(const RgbPicture& frozen, int x, int y);

}  // namespace qk::image
