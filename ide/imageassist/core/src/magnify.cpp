#include "imagecore/magnify.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace qk::image {
namespace {

constexpr uint32_t kRed = 0x0000FF;   // COLORREF
constexpr uint32_t kBlue = 0xFF0000;  // COLORREF

}  // namespace

void StretchInto(const RgbPicture& src, int srcX, int srcY, int srcW, int srcH, RgbPicture& dst, int dstX, int dstY,
                 int dstW, int dstH) {
  if (srcW <= 0 || srcH <= 0 || dstW <= 0 || dstH <= 0) return;
  const int x0 = std::max(0, -dstX), x1 = std::min(dstW, dst.width - dstX);
  const int y0 = std::max(0, -dstY), y1 = std::min(dstH, dst.height - dstY);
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
    uint8_t* out = &dst.rgb[(static_cast<size_t>(dstY + dy) * dst.width + dstX + x0) * 3];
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

void FillBox(RgbPicture& picture, int left, int top, int right, int bottom, uint32_t colour) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, picture.width);
  bottom = std::min(bottom, picture.height);
  if (right <= left) return;
  const uint8_t r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
  for (int y = top; y < bottom; ++y) {
    uint8_t* p = &picture.rgb[(static_cast<size_t>(y) * picture.width + left) * 3];
    for (int x = left; x < right; ++x, p += 3) {
      p[0] = r;
      p[1] = g;
      p[2] = b;
    }
  }
}

void DrawBox(RgbPicture& picture, int left, int top, int right, int bottom, uint32_t outline, uint32_t fill) {
  FillBox(picture, left, top, right, bottom, outline);
  FillBox(picture, left + 1, top + 1, right - 1, bottom - 1, fill);
}

RgbPicture PickerMagnifier(const RgbPicture& square, int width, int height) {
  RgbPicture out = RgbPicture::Filled(std::max(width, 1), std::max(height, 1), 0);
  StretchInto(square, 0, 0, 20, 20, out, 0, 0, out.width, out.height);
  // The grid colour reads the same in either byte order.
  for (int x = 0; x < out.width; x += 9) FillBox(out, x, 0, x + 1, out.height, kPickerGridColour);
  for (int y = 0; y < out.height; y += 9) FillBox(out, 0, y, out.width, y + 1, kPickerGridColour);
  DrawBox(out, 81, 90, 90, 99, kPickerGridColour, kRed);
  DrawBox(out, 99, 90, 108, 99, kPickerGridColour, kRed);
  DrawBox(out, 90, 81, 99, 90, kPickerGridColour, kBlue);
  DrawBox(out, 90, 99, 99, 108, kPickerGridColour, kBlue);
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
