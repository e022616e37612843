#include "imagecore/magnify.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace qk::image {
namespace {

constexpr uint32_t kRed = 0x0000FF;   // COLORREF
constexpr uint32_t kBlue = 0xFF0000;  // COLORREF

}  // namespace

namespace {

// StretchInto on packed RGB rows `stride` bytes apart, width x height.
void StretchRows(const RgbPicture& src, int srcX, int srcY, int srcW, int srcH, uint8_t* rgb, size_t stride, int width,
                 int height, int dstX, int dstY, int dstW, int dstH) {
  if (srcW <= 0 || srcH <= 0 || dstW <= 0 || dstH <= 0) return;
  const int x0 = std::max(0, -dstX), x1 = std::min(dstW, width - dstX);
  const int y0 = std::max(0, -dstY), y1 = std::min(dstH, height - dstY);
  if (x0 >= x1 || y0 >= y1) return;
  // The source column of every destination column, -1 outside the source.
  std::vector<int> columns(static_cast<size_t>(x1 - x0));
  for (int dx = x0; dx < x1; ++dx) {
    const int sx = srcX + static_cast<int>(static_cast<int64_t>(dx) * srcW / dstW);
    columns[static_cast<size_t>(dx - x0)] = sx >= 0 && sx < src.width ? sx : -1;
  }
  const size_t rowBytes = static_cast<size_t>(x1 - x0) * 3;
  int lastRow = INT32_MIN;
  const uint8_t* lastOut = nullptr;
  for (int dy = y0; dy < y1; ++dy) {
    const int sy = srcY + static_cast<int>(static_cast<int64_t>(dy) * srcH / dstH);
    uint8_t* out = rgb + static_cast<size_t>(dstY + dy) * stride + static_cast<size_t>(dstX + x0) * 3;
    if (sy == lastRow) {
      // The same source row again: a copy of the row just written.
      std::copy_n(lastOut, rowBytes, out);
      continue;
    }
    const bool rowIn = sy >= 0 && sy < src.height;
    const uint8_t* srcRow = rowIn ? &src.rgb[static_cast<size_t>(sy) * src.width * 3] : nullptr;
    uint8_t* p = out;
    for (int sx : columns) {
      if (srcRow && sx >= 0) {
        const uint8_t* s = srcRow + static_cast<size_t>(sx) * 3;
        p[0] = s[0];
        p[1] = s[1];
        p[2] = s[2];
      } else {
        p[0] = p[1] = p[2] = 0;
      }
      p += 3;
    }
    lastRow = sy;
    lastOut = out;
  }
}

// Fills (left, top) to (right, bottom) of packed RGB rows, clipped.
void FillRows(uint8_t* rgb, size_t stride, int width, int height, int left, int top, int right, int bottom,
              uint32_t colour) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, width);
  bottom = std::min(bottom, height);
  if (right <= left) return;
  const uint8_t r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
  for (int y = top; y < bottom; ++y) {
    uint8_t* p = rgb + static_cast<size_t>(y) * stride + static_cast<size_t>(left) * 3;
    for (int x = left; x < right; ++x, p += 3) {
      p[0] = r;
      p[1] = g;
      p[2] = b;
    }
  }
}

void DrawRowsBox(uint8_t* rgb, size_t stride, int width, int height, int left, int top, int right, int bottom,
                 uint32_t outline, uint32_t fill) {
  FillRows(rgb, stride, width, height, left, top, right, bottom, outline);
  FillRows(rgb, stride, width, height, left + 1, top + 1, right - 1, bottom - 1, fill);
}

// The grid every `cell` pixels in the picker's grid colour (the same in
// either byte order), then the four boxes round the centre cell at (90, 90),
// red left and right of it, blue above and below it.
void DrawGridAndMarks(uint8_t* rgb, size_t stride, int width, int height, int cell, uint32_t outline) {
  for (int x = 0; x < width; x += cell) FillRows(rgb, stride, width, height, x, 0, x + 1, height, kPickerGridColour);
  for (int y = 0; y < height; y += cell) FillRows(rgb, stride, width, height, 0, y, width, y + 1, kPickerGridColour);
  constexpr int c = 90;
  DrawRowsBox(rgb, stride, width, height, c - cell, c, c, c + cell, outline, kRed);
  DrawRowsBox(rgb, stride, width, height, c + cell, c, c + 2 * cell, c + cell, outline, kRed);
  DrawRowsBox(rgb, stride, width, height, c, c - cell, c + cell, c, outline, kBlue);
  DrawRowsBox(rgb, stride, width, height, c, c + cell, c + cell, c + 2 * cell, outline, kBlue);
}

// The hatched one-pixel frame of (left, top) to (right, bottom) of the
// screen, drawn into `square`, whose top-left pixel is screen (ox, oy).
void HatchFrame(RgbPicture& square, int ox, int oy, int left, int top, int right, int bottom) {
  if (right <= left || bottom <= top) return;
  auto put = [&](int sx, int sy) {
    const int x = sx - ox, y = sy - oy;
    if (x < 0 || y < 0 || x >= square.width || y >= square.height) return;
    const bool line = ((sx + sy) & 7) == 0 || ((sx - sy) & 7) == 0;
    square.SetPixel(x, y, line ? 0 : 0xFFFFFF);
  };
  // Only the part of the frame inside the square.
  const int x0 = std::max(left, ox), x1 = std::min(right, ox + square.width);
  for (int sx = x0; sx < x1; ++sx) {
    put(sx, top);
    put(sx, bottom - 1);
  }
  const int y0 = std::max(top, oy), y1 = std::min(bottom, oy + square.height);
  for (int sy = y0; sy < y1; ++sy) {
    put(left, sy);
    put(right - 1, sy);
  }
}

}  // namespace

void StretchInto(const RgbPicture& src, int srcX, int srcY, int srcW, int srcH, RgbPicture& dst, int dstX, int dstY,
                 int dstW, int dstH) {
  StretchRows(src, srcX, srcY, srcW, srcH, dst.rgb.data(), static_cast<size_t>(dst.width) * 3, dst.width, dst.height,
              dstX, dstY, dstW, dstH);
}

void FillBox(RgbPicture& picture, int left, int top, int right, int bottom, uint32_t colour) {
  FillRows(picture.rgb.data(), static_cast<size_t>(picture.width) * 3, picture.width, picture.height, left, top, right,
           bottom, colour);
}

void DrawBox(RgbPicture& picture, int left, int top, int right, int bottom, uint32_t outline, uint32_t fill) {
  DrawRowsBox(picture.rgb.data(), static_cast<size_t>(picture.width) * 3, picture.width, picture.height, left, top,
              right, bottom, outline, fill);
}

void DrawPickerMagnifier(const RgbPicture& square, uint8_t* rgb, size_t stride, int width, int height) {
  if (width <= 0 || height <= 0) return;
  StretchRows(square, 0, 0, 20, 20, rgb, stride, width, height, 0, 0, width, height);
  DrawGridAndMarks(rgb, stride, width, height, 9, kPickerGridColour);
}

RgbPicture PickerMagnifier(const RgbPicture& square, int width, int height) {
  RgbPicture out;
  out.width = std::max(width, 1);
  out.height = std::max(height, 1);
  out.rgb.resize(static_cast<size_t>(out.width) * out.height * 3);
  DrawPickerMagnifier(square, out.rgb.data(), static_cast<size_t>(out.width) * 3, out.width, out.height);
  return out;
}

RgbPicture SpyMagnifier(const RgbPicture& frozen, int left, int top, int right, int bottom, int x, int y) {
  constexpr int kSide = 30, kCell = kSpyMagnifierSize / kSide;
  const int ox = x - kSide / 2, oy = y - kSide / 2;
  // The square as a copy of the frozen screen with the frame would show it.
  RgbPicture square = RgbPicture::Filled(kSide, kSide, 0);
  StretchInto(frozen, ox, oy, kSide, kSide, square, 0, 0, kSide, kSide);
  HatchFrame(square, ox, oy, std::min(left, right), std::min(top, bottom), std::max(left, right),
             std::max(top, bottom));
  RgbPicture out = RgbPicture::Filled(kSpyMagnifierSize, kSpyMagnifierSize, 0);
  const size_t stride = static_cast<size_t>(out.width) * 3;
  const int w = out.width, h = out.height;
  StretchRows(square, 0, 0, kSide, kSide, out.rgb.data(), stride, w, h, 0, 0, w, h);
  // The black frame, then the grid over it.
  FillRows(out.rgb.data(), stride, w, h, 0, 0, w, 1, 0);
  FillRows(out.rgb.data(), stride, w, h, 0, h - 1, w, h, 0);
  FillRows(out.rgb.data(), stride, w, h, 0, 0, 1, h, 0);
  FillRows(out.rgb.data(), stride, w, h, w - 1, 0, w, h, 0);
  DrawGridAndMarks(out.rgb.data(), stride, out.width, out.height, kCell, 0);
  return out;
}

RgbPicture CatcherMagnifier(const RgbPicture& frozen, int x, int y) {
  RgbPicture out = RgbPicture::Filled(kCatcherWidth, kCatcherHeight, 0);
  StretchInto(frozen, x - 9, y - 9, 19, 19, out, 1, 1, 190, 170);
  DrawBox(out, 81, 81, 91, 90, 0, kRed);
  DrawBox(out, 101, 81, 111, 90, 0, kRed);
  DrawBox(out, 91, 72, 101, 81, 0, kBlue);
  DrawBox(out, 91, 90, 101, 99, 0, kBlue);
  return out;
}

}  // namespace qk::image
