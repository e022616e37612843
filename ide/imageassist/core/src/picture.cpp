#include "imagecore/picture.h"

#include <algorithm>

#include "platform/screen.h"

namespace qk::image {

RgbPicture RgbPicture::Filled(int width, int height, uint32_t colour) {
  RgbPicture picture;
  picture.width = width;
  picture.height = height;
  picture.rgb.resize(static_cast<size_t>(width) * height * 3);
  for (size_t i = 0; i < picture.rgb.size(); i += 3) {
    picture.rgb[i] = colour & 0xFF;
    picture.rgb[i + 1] = (colour >> 8) & 0xFF;
    picture.rgb[i + 2] = (colour >> 16) & 0xFF;
  }
  return picture;
}

void RgbPicture::SetPixel(int x, int y, uint32_t colour) {
  uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
  p[0] = colour & 0xFF;
  p[1] = (colour >> 8) & 0xFF;
  p[2] = (colour >> 16) & 0xFF;
}

std::optional<RgbPicture> CropPicture(const RgbPicture& picture, int left, int top, int right, int bottom) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, picture.width);
  bottom = std::min(bottom, picture.height);
  if (right <= left || bottom <= top) return std::nullopt;
  RgbPicture out;
  out.width = right - left;
  out.height = bottom - top;
  out.rgb.resize(static_cast<size_t>(out.width) * out.height * 3);
  for (int y = 0; y < out.height; ++y)
    std::copy_n(&picture.rgb[(static_cast<size_t>(top + y) * picture.width + left) * 3], out.width * 3,
                &out.rgb[static_cast<size_t>(y) * out.width * 3]);
  return out;
}

std::optional<RgbPicture> CaptureScreenRect(int left, int top, int right, int bottom) {
  std::optional<qk::screen::ScreenPixels> pixels = qk::screen::CaptureScreenRect(left, top, right, bottom);
  if (!pixels) return std::nullopt;
  RgbPicture picture;
  picture.width = pixels->width;
  picture.height = pixels->height;
  picture.rgb = std::move(pixels->rgb);
  return picture;
}

}  // namespace qk::image
