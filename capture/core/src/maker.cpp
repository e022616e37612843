#include "capture/maker.h"

#include <algorithm>
#include <cstdio>

namespace lx {

qk::image::RgbPicture CopyPicturePart(const qk::image::RgbPicture& source, int width, int height) {
  qk::image::RgbPicture out;
  out.width = std::max(0, std::min(width, source.width));
  out.height = std::max(0, std::min(height, source.height));
  out.rgb.resize(static_cast<size_t>(out.width) * out.height * 3);
  for (int y = 0; y < out.height; ++y) {
    const uint8_t* src = source.rgb.data() + static_cast<size_t>(y) * source.width * 3;
    uint8_t* dst = out.rgb.data() + static_cast<size_t>(y) * out.width * 3;
    for (int x = 0; x < out.width; ++x, src += 3, dst += 3) {
      dst[0] = src[0];
      dst[1] = src[1];
      dst[2] = src[2];
    }
  }
  return out;
}

qk::image::RgbPicture MakeTransparentPicture(const qk::image::RgbPicture& source, int width, int height,
                                             uint32_t base, uint32_t offset, uint32_t background) {
  qk::image::RgbPicture out;
  out.width = std::max(0, std::min(width, source.width));
  out.height = std::max(0, std::min(height, source.height));
  out.rgb.resize(static_cast<size_t>(out.width) * out.height * 3);
  const int bR = base & 0xFF, bG = (base >> 8) & 0xFF, bB = (base >> 16) & 0xFF;
  const int oR = offset & 0xFF, oG = (offset >> 8) & 0xFF, oB = (offset >> 16) & 0xFF;
  const uint8_t kR = background & 0xFF, kG = (background >> 8) & 0xFF, kB = (background >> 16) & 0xFF;
  for (int y = 0; y < out.height; ++y) {
    const uint8_t* src = source.rgb.data() + static_cast<size_t>(y) * source.width * 3;
    uint8_t* dst = out.rgb.data() + static_cast<size_t>(y) * out.width * 3;
    for (int x = 0; x < out.width; ++x, src += 3, dst += 3) {
      const int dR = src[0] > bR ? src[0] - bR : bR - src[0];
      const int dG = src[1] > bG ? src[1] - bG : bG - src[1];
      const int dB = src[2] > bB ? src[2] - bB : bB - src[2];
      const bool keep = dR <= oR && dG <= oG && dB <= oB;
      dst[0] = keep ? src[0] : kR;
      dst[1] = keep ? src[1] : kG;
      dst[2] = keep ? src[2] : kB;
    }
  }
  return out;
}

uint32_t ParseRrggbb(const std::string& text) {
  uint32_t v = 0;
  for (char c : text) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else break;
    v = (v << 4) | static_cast<uint32_t>(d);
  }
  v &= 0xFFFFFF;
  // RRGGBB to red in the low byte.
  return ((v >> 16) & 0xFF) | (v & 0xFF00) | ((v & 0xFF) << 16);
}

std::string FormatRrggbb(uint32_t colour) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
  return text;
}

}  // namespace lx
