#include "capture/maker.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace lx {
namespace {

// Sixteen bytes as one value: the compiler's vector type, lowered to the
// machine's vector instructions (plain SSE2 on x86-64).
using Bytes16 = uint8_t __attribute__((vector_size(16)));

Bytes16 Load16(const uint8_t* p) {
  Bytes16 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// A channel is kept when its value lies in [low, low + span]: (v - low) as a
// byte is at most span. low = base - offset and low + span = base + offset,
// both held within 0..255.
struct ChannelRange {
  uint8_t low[3], span[3], back[3];
};

ChannelRange RangesOf(uint32_t base, uint32_t offset, uint32_t background) {
  ChannelRange r{};
  for (int c = 0; c < 3; ++c) {
    const int b = (base >> (8 * c)) & 0xFF, o = (offset >> (8 * c)) & 0xFF;
    const int low = std::max(0, b - o), high = std::min(255, b + o);
    r.low[c] = static_cast<uint8_t>(low);
    r.span[c] = static_cast<uint8_t>(high - low);
    r.back[c] = static_cast<uint8_t>((background >> (8 * c)) & 0xFF);
  }
  return r;
}

// One pixel at a time, for the ends of a row.
void MakePixels(const ChannelRange& r, const uint8_t* src, uint8_t* dst, int from, int to) {
  for (int x = from; x < to; ++x) {
    const uint8_t* s = src + 3 * x;
    uint8_t* d = dst + 3 * x;
    const bool keep = static_cast<uint8_t>(s[0] - r.low[0]) <= r.span[0] &&
                      static_cast<uint8_t>(s[1] - r.low[1]) <= r.span[1] &&
                      static_cast<uint8_t>(s[2] - r.low[2]) <= r.span[2];
    for (int c = 0; c < 3; ++c) d[c] = keep ? s[c] : r.back[c];
  }
}

// The middle of a row sixteen bytes at a time. A block starting at byte i of
// the row has the phase i % 3 (the channel of its first byte). Byte j of the
// block belongs to the pixel whose bytes lie at j - c, j - c + 1, j - c + 2
// (c its channel), so its pixel is kept when the bytes at the five shifts
// -2..2 that belong to that pixel are all in range: each shift is compared
// against the ranges of its channels, and a shift outside the pixel counts
// as in range.
struct BlockLanes {
  Bytes16 low[5], span[5], outside[5], back;
};

void MakeBlockLanes(const ChannelRange& r, BlockLanes lanes[3]) {
  for (int phase = 0; phase < 3; ++phase) {
    BlockLanes& l = lanes[phase];
    for (int j = 0; j < 16; ++j) {
      const int own = (phase + j) % 3;
      l.back[j] = r.back[own];
      for (int shift = -2; shift <= 2; ++shift) {
        const int channel = ((phase + j + shift) % 3 + 3) % 3;
        l.low[shift + 2][j] = r.low[channel];
        l.span[shift + 2][j] = r.span[channel];
        l.outside[shift + 2][j] = (shift >= -own && shift <= 2 - own) ? 0 : 0xFF;
      }
    }
  }
}

inline Bytes16 MakeBlock(const BlockLanes& l, const uint8_t* src) {
  Bytes16 keep = ~Bytes16{};
  for (int k = 0; k < 5; ++k) {
    const Bytes16 inRange = reinterpret_cast<Bytes16>(static_cast<Bytes16>(Load16(src + k - 2) - l.low[k]) <= l.span[k]);
    keep &= inRange | l.outside[k];
  }
  return (Load16(src) & keep) | (l.back & ~keep);
}

}  // namespace

// Pixel by pixel as written; the compiler may turn the inner loop into a
// block copy of each row, and the maker is held to that faster yardstick.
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
  const ChannelRange ranges = RangesOf(base, offset, background);
  BlockLanes lanes[3];
  MakeBlockLanes(ranges, lanes);
  const int rowBytes = 3 * out.width;
  for (int y = 0; y < out.height; ++y) {
    const uint8_t* src = source.rgb.data() + static_cast<size_t>(y) * source.width * 3;
    uint8_t* dst = out.rgb.data() + static_cast<size_t>(y) * out.width * 3;
    // The first six pixels one by one (the blocks read two bytes before
    // their start), then blocks from byte 16 while the two bytes after a
    // block lie in the row, then the rest one by one from the pixel the
    // blocks ended in. Bytes written twice get the same value.
    MakePixels(ranges, src, dst, 0, std::min(out.width, 6));
    int end = 16;
    for (int phase = 1; end + 18 <= rowBytes; end += 16, phase = phase == 2 ? 0 : phase + 1) {
      const Bytes16 made = MakeBlock(lanes[phase], src + end);
      std::memcpy(dst + end, &made, sizeof made);
    }
    MakePixels(ranges, src, dst, std::min(out.width, end / 3), out.width);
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
