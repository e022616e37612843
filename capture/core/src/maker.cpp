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
  // Which value of each channel lies within its offset, looked up per
  // pixel; a keep mask then chooses between the source and the background
  // bytes without a branch.
  uint8_t keepR[256], keepG[256], keepB[256];
  for (int v = 0; v < 256; ++v) {
    keepR[v] = (v > bR ? v - bR : bR - v) <= oR ? 0xFF : 0;
    keepG[v] = (v > bG ? v - bG : bG - v) <= oG ? 0xFF : 0;
    keepB[v] = (v > bB ? v - bB : bB - v) <= oB ? 0xFF : 0;
  }
  for (int y = 0; y < out.height; ++y) {
    const uint8_t* __restrict src = source.rgb.data() + static_cast<size_t>(y) * source.width * 3;
    uint8_t* __restrict dst = out.rgb.data() + static_cast<size_t>(y) * out.width * 3;
    for (int x = 0; x < out.width; ++x) {
      const uint8_t r = src[3 * x], g = src[3 * x + 1], b = src[3 * x + 2];
      const uint8_t keep = keepR[r] & keepG[g] & keepB[b];
      dst[3 * x] = static_cast<uint8_t>((r & keep) | (kR & ~keep));
      dst[3 * x + 1] = static_cast<uint8_t>((g & keep) | (kG & ~keep));
      dst[3 * x + 2] = static_cast<uint8_t>((b & keep) | (kB & ~keep));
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
