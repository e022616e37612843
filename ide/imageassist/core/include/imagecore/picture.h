// The assistant's picture: 24-bit RGB, rows top to bottom, and the pixel as
// the scripts name a colour (COLORREF: red in the low byte). Toolkit-free.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace qk::image {

// The most pixels any picture may have, whatever it is read from.
constexpr int64_t kMaxPicturePixels = 64LL * 1024 * 1024;

struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // 3 bytes per pixel, red first, no row padding

  bool empty() const { return width <= 0 || height <= 0; }
  // A picture of the size in one colour (COLORREF).
  static RgbPicture Filled(int width, int height, uint32_t colour);
  // The pixel as COLORREF; the caller keeps (x, y) inside the picture.
  uint32_t Pixel(int x, int y) const {
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return p[0] | (p[1] << 8) | (static_cast<uint32_t>(p[2]) << 16);
  }
  void SetPixel(int x, int y, uint32_t colour);
};

// The part (left, top) to (right, bottom), right and bottom exclusive,
// clipped to the picture; nothing when it clips to nothing.
std::optional<RgbPicture> CropPicture(const RgbPicture& picture, int left, int top, int right, int bottom);

// A copy of the screen rectangle (left, top) to (right, bottom), clipped to
// the screen; nothing when it clips to nothing or no screen can be read.
std::optional<RgbPicture> CaptureScreenRect(int left, int top, int right, int bottom);

}  // namespace qk::image
