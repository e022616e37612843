#include "imaging/pngdecoder.h"

#include <cstring>

namespace {

// ---------------------------------------------------------------------------
// Inflate (RFC 1950 / 1951)

// An extra error for a back reference that reaches before the start of the
// output: it must never read outside the buffer.
constexpr unsigned kDistanceTooFar = 94;

class BitReader {
 public:
  BitReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  // Reads `count` bits (at most 16), least significant first; false at the end.
  bool Bits(int count, unsigned& value) {
    value = 0;
    for (int i = 0; i < count; ++i) {
      if (pos_ >= size_ * 8) return false;
      unsigned bit = (data_[pos_ >> 3] >> (pos_ & 7)) & 1u;
      value |= bit << i;
      ++pos_;
    }
    return true;
  }
  void AlignToByte() { pos_ = (pos_ + 7) & ~static_cast<size_t>(7); }
  size_t BytePos() const { return pos_ >> 3; }
  void SkipBytes(size_t n) { pos_ += n * 8; }
  size_t BytesLeft() const { return pos_ >= size_ * 8 ? 0 : size_ - (pos_ >> 3); }
  const uint8_t* At(size_t byte) const { return data_ + byte; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// A canonical Huffman code: the number of codes of each length and the
// symbols in code order.
struct Huffman {
  uint16_t count[16] = {};
  uint16_t symbol[320] = {};
  int symbols = 0;
};

// Builds the code from the lengths; false when the lengths over-subscribe the
// code space (no valid tree). An incomplete code is allowed: a missing code is
// found when it is met.
bool BuildHuffman(Huffman& h, const uint8_t* lengths, int n) {
  std::memset(h.count, 0, sizeof h.count);
  for (int i = 0; i < n; ++i) h.count[lengths[i]]++;
  h.symbols = n;
  int left = 1;
  for (int len = 1; len < 16; ++len) {
    left <<= 1;
    left -= h.count[len];
    if (left < 0) return false;
  }
  uint16_t offsets[16];
  offsets[1] = 0;
  for (int len = 1; len < 15; ++len) offsets[len + 1] = offsets[len] + h.count[len];
  for (int i = 0; i < n; ++i)
    if (lengths[i] != 0) h.symbol[offsets[lengths[i]]++] = static_cast<uint16_t>(i);
  return true;
}

// Decodes one symbol; returns the error number.
unsigned DecodeSymbol(BitReader& in, const Huffman& h, unsigned& sym) {
  int code = 0, first = 0, index = 0;
  for (int len = 1; len < 16; ++len) {
    unsigned bit;
    if (!in.Bits(1, bit)) return kPngInflateEndOfInput;
    code |= static_cast<int>(bit);
    int count = h.count[len];
    if (code - count < first) {
      sym = h.symbol[index + (code - first)];
      return kPngOk;
    }
    index += count;
    first += count;
    first <<= 1;
    code <<= 1;
  }
  return kPngInflateBadCode;
}

constexpr uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                      31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t kDistBase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

unsigned InflateCodes(BitReader& in, std::vector<uint8_t>& out, const Huffman& lit, const Huffman& dist,
                      size_t limit) {
  for (;;) {
    unsigned sym;
    if (unsigned e = DecodeSymbol(in, lit, sym)) return e;
    if (sym < 256) {
      if (out.size() >= limit) return kPngImageTooLarge;
      out.push_back(static_cast<uint8_t>(sym));
      continue;
    }
    if (sym == 256) return kPngOk;
    sym -= 257;
    if (sym >= 29) return kPngInflateBadCode;  // 286 and 287 are not valid lengths
    unsigned extra;
    if (!in.Bits(kLengthExtra[sym], extra)) return kPngExtraBitsPastEnd;
    size_t length = kLengthBase[sym] + extra;
    unsigned dsym;
    if (unsigned e = DecodeSymbol(in, dist, dsym)) return e;
    if (dsym >= 30) return kPngBadDistanceCode;
    if (!in.Bits(kDistExtra[dsym], extra)) return kPngExtraBitsPastEnd;
    size_t distance = kDistBase[dsym] + extra;
    if (distance > out.size()) return kDistanceTooFar;
    if (out.size() + length > limit) return kPngImageTooLarge;
    size_t from = out.size() - distance;
    for (size_t i = 0; i < length; ++i) out.push_back(out[from + i]);
  }
}

unsigned InflateFixed(BitReader& in, std::vector<uint8_t>& out, size_t limit) {
  static const struct Fixed {
    Huffman lit, dist;
    Fixed() {
      uint8_t lengths[288];
      int i = 0;
      for (; i < 144; ++i) lengths[i] = 8;
      for (; i < 256; ++i) lengths[i] = 9;
      for (; i < 280; ++i) lengths[i] = 7;
      for (; i < 288; ++i) lengths[i] = 8;
      BuildHuffman(lit, lengths, 288);
      for (i = 0; i < 32; ++i) lengths[i] = 5;
      BuildHuffman(dist, lengths, 32);
    }
  } fixed;
  return InflateCodes(in, out, fixed.lit, fixed.dist, limit);
}

unsigned InflateDynamic(BitReader& in, std::vector<uint8_t>& out, size_t limit) {
  static constexpr uint8_t kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
  unsigned hlit, hdist, hclen;
  if (!in.Bits(5, hlit) || !in.Bits(5, hdist) || !in.Bits(4, hclen)) return kPngCodeLengthsPastEnd49;
  hlit += 257;
  hdist += 1;
  hclen += 4;
  uint8_t lengths[320] = {};
  for (unsigned i = 0; i < hclen; ++i) {
    unsigned v;
    if (!in.Bits(3, v)) return kPngCodeLengthsPastEnd49;
    lengths[kOrder[i]] = static_cast<uint8_t>(v);
  }
  Huffman clen;
  if (!BuildHuffman(clen, lengths, 19)) return kPngIncompleteTree;
  std::memset(lengths, 0, sizeof lengths);
  unsigned n = 0;
  while (n < hlit + hdist) {
    unsigned sym;
    unsigned e = DecodeSymbol(in, clen, sym);
    if (e == kPngInflateEndOfInput) return kPngCodeLengthsPastEnd50;
    if (e) return e;
    if (sym < 16) {
      lengths[n++] = static_cast<uint8_t>(sym);
      continue;
    }
    unsigned repeat, value = 0, extra;
    if (sym == 16) {
      if (n == 0) return kPngBadCodeLengthSymbol;  // nothing to repeat
      value = lengths[n - 1];
      if (!in.Bits(2, extra)) return kPngCodeLengthsPastEnd50;
      repeat = 3 + extra;
      if (n + repeat > hlit + hdist) return kPngRepeatPastEnd13;
    } else if (sym == 17) {
      if (!in.Bits(3, extra)) return kPngCodeLengthsPastEnd50;
      repeat = 3 + extra;
      if (n + repeat > hlit + hdist) return kPngRepeatPastEnd14;
    } else if (sym == 18) {
      if (!in.Bits(7, extra)) return kPngCodeLengthsPastEnd50;
      repeat = 11 + extra;
      if (n + repeat > hlit + hdist) return kPngRepeatPastEnd15;
    } else {
      return kPngBadCodeLengthSymbol;
    }
    while (repeat--) lengths[n++] = static_cast<uint8_t>(value);
  }
  if (lengths[256] == 0) return kPngNoEndOfBlockCode;
  Huffman lit, dist;
  if (!BuildHuffman(lit, lengths, static_cast<int>(hlit))) return kPngIncompleteTree;
  if (!BuildHuffman(dist, lengths + hlit, static_cast<int>(hdist))) return kPngIncompleteTree;
  return InflateCodes(in, out, lit, dist, limit);
}

unsigned InflateStored(BitReader& in, std::vector<uint8_t>& out, size_t limit) {
  in.AlignToByte();
  if (in.BytesLeft() < 4) return kPngStoredHeaderPastEnd;
  const uint8_t* p = in.At(in.BytePos());
  unsigned len = p[0] | (p[1] << 8);
  unsigned nlen = p[2] | (p[3] << 8);
  in.SkipBytes(4);
  if (len != (~nlen & 0xFFFFu)) return kPngStoredLengthMismatch;
  if (in.BytesLeft() < len) return kPngStoredDataPastEnd;
  if (out.size() + len > limit) return kPngImageTooLarge;
  const uint8_t* d = in.At(in.BytePos());
  out.insert(out.end(), d, d + len);
  in.SkipBytes(len);
  return kPngOk;
}

// ---------------------------------------------------------------------------
// PNG

uint32_t ReadBe32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

struct PngInfo {
  unsigned width = 0, height = 0;
  unsigned depth = 0, colourType = 0, interlace = 0;
  uint8_t palette[256 * 4] = {};
  unsigned paletteSize = 0;
  bool key = false;
  unsigned keyR = 0, keyG = 0, keyB = 0;  // grey uses keyR
};

unsigned Channels(unsigned colourType) {
  switch (colourType) {
    case 0: return 1;
    case 2: return 3;
    case 3: return 1;
    case 4: return 2;
    case 6: return 4;
    default: return 0;
  }
}

unsigned CheckColour(unsigned colourType, unsigned depth) {
  switch (colourType) {
    case 0:
      return (depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16) ? kPngOk : kPngBadBitDepth;
    case 2:
    case 4:
    case 6:
      return (depth == 8 || depth == 16) ? kPngOk : kPngBadBitDepth;
    case 3:
      return (depth == 1 || depth == 2 || depth == 4 || depth == 8) ? kPngOk : kPngBadBitDepth;
    default:
      return kPngBadColourType;
  }
}

// Bytes of one unfiltered scanline of `w` pixels, without the filter byte.
size_t LineBytes(uint64_t w, unsigned bpp) { return static_cast<size_t>((w * bpp + 7) / 8); }

uint8_t Paeth(int a, int b, int c) {
  int p = a + b - c;
  int pa = p > a ? p - a : a - p;
  int pb = p > b ? p - b : b - p;
  int pc = p > c ? p - c : c - p;
  if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
  if (pb <= pc) return static_cast<uint8_t>(b);
  return static_cast<uint8_t>(c);
}

// Undoes the filters of `h` scanlines of `lineBytes` bytes starting at `in`,
// writing the raw lines to `out`. `stride` is the filter's bytes per pixel.
unsigned Unfilter(uint8_t* out, const uint8_t* in, size_t lineBytes, unsigned h, size_t stride) {
  const uint8_t* prev = nullptr;
  for (unsigned y = 0; y < h; ++y) {
    const uint8_t* src = in + y * (lineBytes + 1);
    uint8_t type = src[0];
    ++src;
    uint8_t* dst = out + y * lineBytes;
    switch (type) {
      case 0:
        std::memcpy(dst, src, lineBytes);
        break;
      case 1:
        for (size_t i = 0; i < lineBytes; ++i) dst[i] = src[i] + (i >= stride ? dst[i - stride] : 0);
        break;
      case 2:
        for (size_t i = 0; i < lineBytes; ++i) dst[i] = src[i] + (prev ? prev[i] : 0);
        break;
      case 3:
        for (size_t i = 0; i < lineBytes; ++i) {
          unsigned left = i >= stride ? dst[i - stride] : 0;
          unsigned up = prev ? prev[i] : 0;
          dst[i] = static_cast<uint8_t>(src[i] + ((left + up) >> 1));
        }
        break;
      case 4:
        for (size_t i = 0; i < lineBytes; ++i) {
          int left = i >= stride ? dst[i - stride] : 0;
          int up = prev ? prev[i] : 0;
          int upLeft = (prev && i >= stride) ? prev[i - stride] : 0;
          dst[i] = static_cast<uint8_t>(src[i] + Paeth(left, up, upLeft));
        }
        break;
      default:
        return kPngBadFilterType;
    }
    prev = dst;
  }
  return kPngOk;
}

// The sample at pixel `x`, channel `c` of a raw line (depth bits per sample,
// most significant bits first below 8 bits).
unsigned Sample(const uint8_t* line, uint64_t x, unsigned c, unsigned channels, unsigned depth) {
  if (depth == 8) return line[x * channels + c];
  if (depth == 16) {
    const uint8_t* p = line + (x * channels + c) * 2;
    return (unsigned(p[0]) << 8) | p[1];
  }
  uint64_t bit = (x * channels + c) * depth;
  unsigned byte = line[bit >> 3];
  unsigned shift = 8 - depth - static_cast<unsigned>(bit & 7);
  return (byte >> shift) & ((1u << depth) - 1);
}

// Converts pixel `x` of a raw line into 8-bit RGBA at `dst`.
unsigned ConvertPixel(uint8_t* dst, const uint8_t* line, uint64_t x, const PngInfo& info) {
  const unsigned depth = info.depth;
  const unsigned channels = Channels(info.colourType);
  auto to8 = [depth](unsigned v) -> uint8_t {
    if (depth == 16) return static_cast<uint8_t>(v >> 8);
    if (depth == 8) return static_cast<uint8_t>(v);
    return static_cast<uint8_t>(v * 255 / ((1u << depth) - 1));
  };
  switch (info.colourType) {
    case 0: {
      unsigned v = Sample(line, x, 0, channels, depth);
      uint8_t g = to8(v);
      dst[0] = dst[1] = dst[2] = g;
      dst[3] = (info.key && v == info.keyR) ? 0 : 255;
      break;
    }
    case 2: {
      unsigned r = Sample(line, x, 0, channels, depth);
      unsigned g = Sample(line, x, 1, channels, depth);
      unsigned b = Sample(line, x, 2, channels, depth);
      dst[0] = to8(r);
      dst[1] = to8(g);
      dst[2] = to8(b);
      dst[3] = (info.key && r == info.keyR && g == info.keyG && b == info.keyB) ? 0 : 255;
      break;
    }
    case 3: {
      unsigned index = Sample(line, x, 0, channels, depth);
      if (index >= info.paletteSize) return depth == 8 ? kPngPaletteIndex8 : kPngPaletteIndexLow;
      std::memcpy(dst, info.palette + index * 4, 4);
      break;
    }
    case 4: {
      uint8_t g = to8(Sample(line, x, 0, channels, depth));
      dst[0] = dst[1] = dst[2] = g;
      dst[3] = to8(Sample(line, x, 1, channels, depth));
      break;
    }
    case 6:
      for (unsigned c = 0; c < 4; ++c) dst[c] = to8(Sample(line, x, c, channels, depth));
      break;
  }
  return kPngOk;
}

struct Pass {
  unsigned x0, y0, dx, dy;
};
constexpr Pass kAdam7[7] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                            {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

unsigned PassSize(unsigned full, unsigned start, unsigned step) {
  return full > start ? (full - start + step - 1) / step : 0;
}

// Total bytes of the filtered data the header asks for.
uint64_t ExpectedDataSize(const PngInfo& info, unsigned bpp) {
  if (!info.interlace) return uint64_t(info.height) * (LineBytes(info.width, bpp) + 1);
  uint64_t total = 0;
  for (const Pass& p : kAdam7) {
    unsigned w = PassSize(info.width, p.x0, p.dx), h = PassSize(info.height, p.y0, p.dy);
    if (w && h) total += uint64_t(h) * (LineBytes(w, bpp) + 1);
  }
  return total;
}

unsigned DecodeImage(std::vector<uint8_t>& out, const PngInfo& info, const std::vector<uint8_t>& data) {
  const unsigned bpp = Channels(info.colourType) * info.depth;
  const size_t stride = (bpp + 7) / 8;
  if (data.size() < ExpectedDataSize(info, bpp)) return kPngDataTooShort;
  out.assign(size_t(info.width) * info.height * 4, 0);
  std::vector<uint8_t> raw;
  size_t offset = 0;
  auto decodePass = [&](unsigned w, unsigned h, unsigned x0, unsigned y0, unsigned dx, unsigned dy) -> unsigned {
    if (!w || !h) return kPngOk;
    size_t lineBytes = LineBytes(w, bpp);
    raw.resize(lineBytes * h);
    if (unsigned e = Unfilter(raw.data(), data.data() + offset, lineBytes, h, stride)) return e;
    offset += (lineBytes + 1) * h;
    for (unsigned y = 0; y < h; ++y) {
      const uint8_t* line = raw.data() + y * lineBytes;
      for (unsigned x = 0; x < w; ++x) {
        size_t px = size_t(y0 + y * dy) * info.width + (x0 + x * dx);
        if (unsigned e = ConvertPixel(out.data() + px * 4, line, x, info)) return e;
      }
    }
    return kPngOk;
  };
  if (!info.interlace) return decodePass(info.width, info.height, 0, 0, 1, 1);
  for (const Pass& p : kAdam7) {
    unsigned e = decodePass(PassSize(info.width, p.x0, p.dx), PassSize(info.height, p.y0, p.dy), p.x0, p.y0, p.dx,
                            p.dy);
    if (e) return e;
  }
  return kPngOk;
}

}  // namespace

unsigned InflateZlib(std::vector<uint8_t>& out, const uint8_t* data, size_t size, size_t limit) {
  out.clear();
  if (size < 2) return kPngZlibTooShort;
  unsigned cmf = data[0], flg = data[1];
  if ((cmf * 256 + flg) % 31 != 0) return kPngZlibHeaderCheck;
  if ((cmf & 15) != 8 || (cmf >> 4) > 7) return kPngZlibMethod;
  if (flg & 0x20) return kPngZlibPresetDictionary;
  BitReader in(data + 2, size - 2);
  for (;;) {
    unsigned final, type;
    if (!in.Bits(1, final) || !in.Bits(2, type)) return kPngStoredHeaderPastEnd;
    unsigned e;
    if (type == 0) e = InflateStored(in, out, limit);
    else if (type == 1) e = InflateFixed(in, out, limit);
    else if (type == 2) e = InflateDynamic(in, out, limit);
    else return kPngBadBlockType;
    if (e) return e;
    if (final) return kPngOk;
  }
}

unsigned DecodePng(std::vector<uint8_t>& out, unsigned& width, unsigned& height, const uint8_t* data,
                   size_t size) {
  width = height = 0;
  out.clear();
  if (!data || size <= 28) return kPngTooShort;
  static constexpr uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
  if (std::memcmp(data, kSignature, 8) != 0) return kPngBadSignature;
  if (std::memcmp(data + 12, "IHDR", 4) != 0) return kPngNoHeader;
  PngInfo info;
  info.width = ReadBe32(data + 16);
  info.height = ReadBe32(data + 20);
  width = info.width;
  height = info.height;
  info.depth = data[24];
  info.colourType = data[25];
  if (data[26] != 0) return kPngBadCompressionMethod;
  if (data[27] != 0) return kPngBadFilterMethod;
  if (data[28] > 1) return kPngBadInterlaceMethod;
  info.interlace = data[28];
  if (unsigned e = CheckColour(info.colourType, info.depth)) return e;
  if (uint64_t(info.width) * info.height > kPngMaxPixels) return kPngImageTooLarge;

  std::vector<uint8_t> compressed;
  size_t pos = 33;
  for (;;) {
    if (pos + 8 > size) return kPngChunkHeaderPastEnd;
    uint32_t length = ReadBe32(data + pos);
    if (length & 0x80000000u) return kPngChunkLengthTooLarge;
    const uint8_t* type = data + pos + 4;
    const uint8_t* body = data + pos + 8;
    if (size - (pos + 8) < uint64_t(length) + 4) return kPngChunkDataPastEnd;
    if (std::memcmp(type, "IDAT", 4) == 0) {
      compressed.insert(compressed.end(), body, body + length);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      break;
    } else if (std::memcmp(type, "PLTE", 4) == 0) {
      unsigned entries = length / 3;
      if (entries > 256) return kPngPaletteTooLarge;
      info.paletteSize = entries;
      for (unsigned i = 0; i < entries; ++i) {
        std::memcpy(info.palette + i * 4, body + i * 3, 3);
        info.palette[i * 4 + 3] = 255;
      }
    } else if (std::memcmp(type, "tRNS", 4) == 0) {
      if (info.colourType == 3) {
        if (length > info.paletteSize) return kPngPaletteAlphaTooLong;
        for (uint32_t i = 0; i < length; ++i) info.palette[i * 4 + 3] = body[i];
      } else if (info.colourType == 0) {
        if (length != 2) return kPngGreyKeyLength;
        info.key = true;
        info.keyR = (unsigned(body[0]) << 8) | body[1];
      } else if (info.colourType == 2) {
        if (length != 6) return kPngRgbKeyLength;
        info.key = true;
        info.keyR = (unsigned(body[0]) << 8) | body[1];
        info.keyG = (unsigned(body[2]) << 8) | body[3];
        info.keyB = (unsigned(body[4]) << 8) | body[5];
      } else {
        return kPngTransparencyWithAlpha;
      }
    } else if (!(type[0] & 0x20)) {
      return kPngUnknownCriticalChunk;
    }
    pos += size_t(length) + 12;
  }

  const unsigned bpp = Channels(info.colourType) * info.depth;
  const uint64_t expected = ExpectedDataSize(info, bpp);
  // Trailing bytes after the last scanline are tolerated, within reason.
  std::vector<uint8_t> filtered;
  if (unsigned e = InflateZlib(filtered, compressed.data(), compressed.size(), expected + 65536)) return e;
  std::vector<uint8_t> pixels;
  if (unsigned e = DecodeImage(pixels, info, filtered)) return e;
  out.swap(pixels);
  return kPngOk;
}

std::array<std::vector<uint8_t>, 6> g_completionIcons;

void LoadCompletionIcons() {
  for (size_t i = 0; i < g_completionIcons.size(); ++i) {
    if (!g_completionIcons[i].empty()) continue;
    unsigned width = 0, height = 0;
    LoadPngResource(g_completionIcons[i], width, height, kCompletionIconResources[i]);
  }
}

void LoadPngResource(std::vector<uint8_t>& buffer, unsigned& width, unsigned& height, int id) {
  const std::vector<uint8_t>* bytes = FindPngResource(id);
  if (!bytes) return;
  DecodePng(buffer, width, height, bytes->data(), bytes->size());
}
