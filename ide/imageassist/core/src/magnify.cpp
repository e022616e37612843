#include "imagecore/magnify.h"

#include <algorithm>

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
  for (int dy = y0; dy < y1; ++dy) {
    const int sy = srcY + static_cast<int>(static_cast<int64_t>(dy) * srcH / dstH);
    const bool rowIn = sy >= 0 && sy < src.height;
    uint8_t* out = &dst.rgb[(static_cast<size_t>(dstY + dy) * dst.width + dstX) * 3];
    for (int dx = x0; dx < x1; ++dx) {
      const int sx = srcX + static_cast<int>(static_cast<int64_t>(dx) * srcW / dstW);
      uint8_t* p = out + static_cast<size_t>(dx) * 3;
      if (rowIn && sx >= 0 && sx < src.width) {
        const uint8_t* s = &src.rgb[(static_cast<size_t>(sy) * src.width + sx) * 3];
        p[0] = s[0];
        p[1] = s[1];
        p[2] = s[2];
      } else {
        p[0] = p[1] = p[2] = 0;
      }
    }
  }
}

void FillBox(RgbPicture& picture, int left, int top, int right, int bottom, uint32_t colour) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, picture.width);
  bottom = std::min(bottom, picture.height);
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) picture.SetPixel(x, y, colour);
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
