#include "imagecore/bitmapfile.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "platform/fileio.h"

namespace qk::image {
namespace {

std::atomic<size_t> g_writeLimit{SIZE_MAX};

void Put16(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
uint32_t Get16(std::string_view b, size_t at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8;
}
uint32_t Get32(std::string_view b, size_t at) { return Get16(b, at) | Get16(b, at + 2) << 16; }
uint32_t Get16Be(std::string_view b, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) << 8 | static_cast<uint8_t>(b[at + 1]);
}
uint32_t Get32Be(std::string_view b, size_t at) { return Get16Be(b, at) << 16 | Get16Be(b, at + 2); }

// A BMP's layout as its headers give it, checked against the bytes there are.
struct BmpLayout {
  int64_t width = 0, height = 0;  // height > 0
  bool topDown = false;
  int bits = 0;  // 1, 4, 8 (through the colour table), 24 or 32
  int64_t stride = 0;
  size_t dataOffset = 0;
  size_t paletteOffset = 0;  // colour table of 4-byte blue, green, red, unused
  uint32_t paletteSize = 0;
};

bool ParseBmp(std::string_view b, BmpLayout& out) {
  if (b.size() < kBitmapFileHeaderBytes + 40 || b[0] != 'B' || b[1] != 'M') return false;
  const uint32_t headerSize = Get32(b, 14);
  // The Windows headers of 40 bytes and their longer successors; not the
  // 12-byte OS/2 one.
  if (headerSize < 40 || headerSize > 124 || kBitmapFileHeaderBytes + headerSize > b.size()) return false;
  const int32_t width = static_cast<int32_t>(Get32(b, 18));
  const int32_t height = static_cast<int32_t>(Get32(b, 22));
  const uint32_t planes = Get16(b, 26), bits = Get16(b, 28), compression = Get32(b, 30);
  if (planes != 1 || compression != 0) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
  if (width <= 0 || height == 0 || height == INT32_MIN) return false;
  out.width = width;
  out.height = height < 0 ? -static_cast<int64_t>(height) : height;
  out.topDown = height < 0;
  if (out.width * out.height > kMaxPicturePixels) return false;
  out.bits = static_cast<int>(bits);
  out.stride = (out.width * bits + 31) / 32 * 4;
  const uint32_t offset = Get32(b, 10);
  if (offset < kBitmapFileHeaderBytes + headerSize || offset > b.size()) return false;
  out.dataOffset = offset;
  if (bits <= 8) {
    // A colour table of clrUsed entries (all 2^bits when 0) between the headers and the pixels.
    const uint32_t used = Get32(b, 46);
    const uint32_t all = 1u << bits;
    if (used > all) return false;
    out.paletteSize = used == 0 ? all : used;
    out.paletteOffset = kBitmapFileHeaderBytes + headerSize;
    if (out.paletteOffset + 4 * static_cast<size_t>(out.paletteSize) > offset) return false;
  }
  // The last row needs its pixels, not its padding.
  const int64_t needed = out.stride * (out.height - 1) + (out.width * bits + 7) / 8;
  return static_cast<int64_t>(b.size() - offset) >= needed;
}

// Bytes before the end after trailing zero bytes (some writers pad files).
size_t TrimmedEnd(std::string_view b) {
  size_t end = b.size();
  while (end > 0 && b[end - 1] == 0) --end;
  return end;
}

PictureSniff Checked(PictureFormat format, int64_t width, int64_t height) {
  if (width <= 0 || height <= 0 || width * height > kMaxPicturePixels) return {};
  return {format, width, height};
}

PictureSniff SniffJpeg(std::string_view b) {
  const size_t end = TrimmedEnd(b);
  if (end < 4 || static_cast<uint8_t>(b[end - 2]) != 0xFF || static_cast<uint8_t>(b[end - 1]) != 0xD9) return {};
  size_t at = 2;
  while (at + 4 <= b.size()) {
    if (static_cast<uint8_t>(b[at]) != 0xFF) return {};
    while (at < b.size() && static_cast<uint8_t>(b[at]) == 0xFF) ++at;
    if (at >= b.size()) return {};
    const uint8_t marker = static_cast<uint8_t>(b[at++]);
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;
    if (marker == 0xD9 || marker == 0xDA) return {};  // no frame header before the data
    if (at + 2 > b.size()) return {};
    const uint32_t length = Get16Be(b, at);
    if (length < 2 || at + length > b.size()) return {};
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (length < 7) return {};
      return Checked(PictureFormat::Jpeg, Get16Be(b, at + 5), Get16Be(b, at + 3));
    }
    at += length;
  }
  return {};
}

}  // namespace

bool MakeBitmapInfo24(const RgbPicture& picture, BitmapInfoHeader& header) {
  if (picture.empty() || picture.rgb.size() != static_cast<size_t>(picture.width) * picture.height * 3) return false;
  header = BitmapInfoHeader{};
  header.width = picture.width;
  header.height = picture.height;
  header.sizeImage = static_cast<uint32_t>(BitmapStride24(picture.width) * picture.height);
  return true;
}

namespace {

// The file header, the info header and the (zero) colour table.
std::string EncodeHeaders(const BitmapInfoHeader& header) {
  const uint32_t offset = static_cast<uint32_t>(kBitmapFileHeaderBytes + header.size + 4 * header.clrUsed);
  std::string out;
  out.reserve(offset);
  out += "BM";
  Put32(out, offset + header.sizeImage);
  Put16(out, 0);
  Put16(out, 0);
  Put32(out, offset);
  Put32(out, header.size);
  Put32(out, static_cast<uint32_t>(header.width));
  Put32(out, static_cast<uint32_t>(header.height));
  Put16(out, header.planes);
  Put16(out, header.bitCount);
  Put32(out, header.compression);
  Put32(out, header.sizeImage);
  Put32(out, static_cast<uint32_t>(header.xPelsPerMeter));
  Put32(out, static_cast<uint32_t>(header.yPelsPerMeter));
  Put32(out, header.clrUsed);
  Put32(out, header.clrImportant);
  out.resize(offset, '\0');  // a colour table (never made here) stays zero
  return out;
}

// One row's pixels from red-green-blue to blue-green-red, `bytes` a
// multiple of 3.
void SwapRow(const uint8_t* src, uint8_t* out, size_t bytes, size_t x = 0) {
  // Four bytes at a time, byte-swapped: red, green, blue and the next red
  // become blue, green, red (the fourth byte is written over by the next
  // pixel). The last pixel goes byte by byte, so nothing is read or written
  // past the row.
  for (; x + 3 < bytes; x += 3) {
    uint32_t v;
    std::memcpy(&v, src + x, 4);
    v = __builtin_bswap32(v) >> 8;
    std::memcpy(out + x, &v, 4);
  }
  for (; x < bytes; x += 3) {
    out[x] = src[x + 2];
    out[x + 1] = src[x + 1];
    out[x + 2] = src[x];
  }
}

#if defined(__x86_64__) || defined(__i386__)
// Five pixels per byte shuffle where the processor has one (SSSE3); the
// sixteenth byte is written over by the next step or the tail.
__attribute__((target("ssse3"))) void SwapRowShuffled(const uint8_t* src, uint8_t* out, size_t bytes) {
  const __m128i order = _mm_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 15);
  size_t x = 0;
  for (; x + 16 <= bytes; x += 15) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_shuffle_epi8(v, order));
  }
  SwapRow(src, out, bytes, x);
}
const bool kHaveShuffle = __builtin_cpu_supports("ssse3");
#else
const bool kHaveShuffle = false;
void SwapRowShuffled(const uint8_t* src, uint8_t* out, size_t bytes) { SwapRow(src, out, bytes); }
#endif

// Stored rows [first, first + count) (bottom row first) into `dst`, each
// `stride` bytes: blue, green, red, then zero padding.
void EncodeRows(const RgbPicture& picture, int first, int count, size_t stride, char* dst) {
  const size_t rowBytes = static_cast<size_t>(picture.width) * 3;
  for (int y = first; y < first + count; ++y, dst += stride) {
    const uint8_t* src = &picture.rgb[static_cast<size_t>(picture.height - 1 - y) * rowBytes];
    uint8_t* out = reinterpret_cast<uint8_t*>(dst);
    if (kHaveShuffle) SwapRowShuffled(src, out, rowBytes);
    else SwapRow(src, out, rowBytes);
    std::memset(out + rowBytes, 0, stride - rowBytes);
  }
}

}  // namespace

std::string EncodeBitmapFile(const BitmapInfoHeader& header, const RgbPicture& picture) {
  std::string out = EncodeHeaders(header);
  const size_t offset = out.size();
  const size_t stride = static_cast<size_t>(BitmapStride24(picture.width));
  out.resize(offset + stride * picture.height);
  EncodeRows(picture, 0, picture.height, stride, out.data() + offset);
  return out;
}

bool WriteBitmapFile24(const std::string& path, const RgbPicture& picture) {
  BitmapInfoHeader header;
  return !path.empty() && MakeBitmapInfo24(picture, header) && WriteBitmapFile(header, path, picture);
}

void SetBitmapWriteLimitForTests(size_t bytes) { g_writeLimit = bytes; }

bool WriteBitmapFile(const BitmapInfoHeader& header, const std::string& path, const RgbPicture& picture) {
  if (picture.empty() || static_cast<int64_t>(header.width) != picture.width ||
      static_cast<int64_t>(header.height) != picture.height ||
      picture.rgb.size() != static_cast<size_t>(picture.width) * picture.height * 3)
    return false;
  const size_t limit = g_writeLimit.load();
  // Headers, then the rows a block at a time: the file is never held whole
  // in memory a second time.
  auto write = [&](int fd) {
    size_t written = 0;
    auto put = [&](const char* bytes, size_t size) {
      if (written + size > limit) return false;  // the test seam: a write failing midway
      written += size;
      return qk::WriteAllToFd(fd, std::string_view(bytes, size));
    };
    const std::string headers = EncodeHeaders(header);
    if (!put(headers.data(), headers.size())) return false;
    const size_t stride = static_cast<size_t>(BitmapStride24(picture.width));
    const int rowsPerBlock = static_cast<int>(std::max<size_t>(1, (256 * 1024) / stride));
    std::vector<char> block(stride * static_cast<size_t>(std::min(rowsPerBlock, picture.height)));
    for (int y = 0; y < picture.height; y += rowsPerBlock) {
      const int count = std::min(rowsPerBlock, picture.height - y);
      EncodeRows(picture, y, count, stride, block.data());
      if (!put(block.data(), stride * static_cast<size_t>(count))) return false;
    }
    return true;
  };
  // Not flushed to disk: a picture a crash loses is taken or saved again.
  return qk::WriteFileReplacingStatus(path, write, false) == qk::WriteStatus::Written;
}

std::optional<RgbPicture> ReadBitmap(std::string_view b) {
  BmpLayout layout;
  if (!ParseBmp(b, layout)) return std::nullopt;
  RgbPicture picture;
  picture.width = static_cast<int>(layout.width);
  picture.height = static_cast<int>(layout.height);
  picture.rgb.resize(static_cast<size_t>(layout.width * layout.height * 3));
  uint8_t* dst = picture.rgb.data();
  for (int64_t y = 0; y < layout.height; ++y) {
    const int64_t stored = layout.topDown ? y : layout.height - 1 - y;
    const char* src = b.data() + layout.dataOffset + layout.stride * stored;
    if (layout.bits >= 24) {
      const int step = layout.bits / 8;
      for (int64_t x = 0; x < layout.width; ++x, src += step, dst += 3) {
        dst[0] = static_cast<uint8_t>(src[2]);
        dst[1] = static_cast<uint8_t>(src[1]);
        dst[2] = static_cast<uint8_t>(src[0]);
      }
      continue;
    }
    // Indexed rows: the leftmost pixel in the highest bits of each byte.
    const int perByte = 8 / layout.bits;
    const unsigned mask = (1u << layout.bits) - 1;
    for (int64_t x = 0; x < layout.width; ++x, dst += 3) {
      const unsigned byte = static_cast<uint8_t>(src[x / perByte]);
      const unsigned index = (byte >> ((perByte - 1 - x % perByte) * layout.bits)) & mask;
      if (index >= layout.paletteSize) {
        dst[0] = dst[1] = dst[2] = 0;  // an index past a short table reads as black
        continue;
      }
      const char* entry = b.data() + layout.paletteOffset + 4 * index;
      dst[0] = static_cast<uint8_t>(entry[2]);
      dst[1] = static_cast<uint8_t>(entry[1]);
      dst[2] = static_cast<uint8_t>(entry[0]);
    }
  }
  return picture;
}

PictureSniff SniffPicture(std::string_view b) {
  if (b.size() >= 2 && b[0] == 'B' && b[1] == 'M') {
    BmpLayout layout;
    if (!ParseBmp(b, layout)) return {};
    return Checked(PictureFormat::Bmp, layout.width, layout.height);
  }
  static const char kPng[] = "\x89PNG\r\n\x1a\n";
  if (b.size() >= 8 && b.substr(0, 8) == std::string_view(kPng, 8)) {
    static const char kEnd[] = "IEND\xae\x42\x60\x82";
    if (b.size() < 33 || b.substr(12, 4) != "IHDR" || b.substr(b.size() - 8) != std::string_view(kEnd, 8))
      return {};
    return Checked(PictureFormat::Png, Get32Be(b, 16), Get32Be(b, 20));
  }
  if (b.size() >= 3 && static_cast<uint8_t>(b[0]) == 0xFF && static_cast<uint8_t>(b[1]) == 0xD8 &&
      static_cast<uint8_t>(b[2]) == 0xFF)
    return SniffJpeg(b);
  if (b.size() >= 13 && (b.substr(0, 6) == "GIF87a" || b.substr(0, 6) == "GIF89a")) {
    const size_t end = TrimmedEnd(b);
    if (end == 0 || b[end - 1] != 0x3B) return {};
    return Checked(PictureFormat::Gif, Get16(b, 6), Get16(b, 8));
  }
  return {};
}

}  // namespace qk::image
