// The PNG decoder: every colour type and depth against pixels worked out
// independently (fixtures/png, made by make_png_fixtures.py), and the error
// numbers of broken input.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "imaging/pngdecoder.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

const fs::path kFixtures = fs::path(QK_SOURCE_DIR) / "tests/frame/fixtures/png";

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

unsigned Decode(const std::vector<uint8_t>& png, std::vector<uint8_t>* out = nullptr, unsigned* w = nullptr,
                unsigned* h = nullptr) {
  std::vector<uint8_t> pixels;
  unsigned width = 99, height = 99;
  unsigned e = DecodePng(pixels, width, height, png.data(), png.size());
  if (out) *out = pixels;
  if (w) *w = width;
  if (h) *h = height;
  return e;
}

// --- Building PNGs by hand -------------------------------------------------

void Be32(std::vector<uint8_t>& v, uint32_t x) {
  for (int s = 24; s >= 0; s -= 8) v.push_back(static_cast<uint8_t>(x >> s));
}

void Chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
  Be32(png, static_cast<uint32_t>(data.size()));
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  Be32(png, 0xDEADBEEF);  // the CRC is not checked
}

std::vector<uint8_t> Ihdr(uint32_t w, uint32_t h, uint8_t depth, uint8_t colour, uint8_t interlace = 0) {
  std::vector<uint8_t> d;
  Be32(d, w);
  Be32(d, h);
  d.push_back(depth);
  d.push_back(colour);
  d.push_back(0);
  d.push_back(0);
  d.push_back(interlace);
  return d;
}

// A zlib stream of one stored block (with a wrong Adler-32, which is not checked).
std::vector<uint8_t> Stored(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> z{0x78, 0x01, 0x01};
  uint16_t len = static_cast<uint16_t>(raw.size());
  z.push_back(len & 0xFF);
  z.push_back(len >> 8);
  z.push_back(~len & 0xFF);
  z.push_back((~len >> 8) & 0xFF);
  z.insert(z.end(), raw.begin(), raw.end());
  Be32(z, 0x12345678);
  return z;
}

std::vector<uint8_t> Png(const std::vector<uint8_t>& ihdr, const std::vector<std::pair<std::string, std::vector<uint8_t>>>& chunks,
                         bool end = true) {
  std::vector<uint8_t> png{137, 80, 78, 71, 13, 10, 26, 10};
  Chunk(png, "IHDR", ihdr);
  for (auto& [type, data] : chunks) Chunk(png, type.c_str(), data);
  if (end) Chunk(png, "IEND", {});
  return png;
}

// A 2 x 2 8-bit RGBA picture, unfiltered.
std::vector<uint8_t> SmallRaw() {
  return {0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 9, 10, 11, 12, 13, 14, 15, 16};
}

std::vector<uint8_t> SmallPng() { return Png(Ihdr(2, 2, 8, 6), {{"IDAT", Stored(SmallRaw())}}); }

// Deflate bits, least significant first; Huffman codes most significant first.
class BitWriter {
 public:
  void Bits(unsigned value, int n) {
    for (int i = 0; i < n; ++i) Bit((value >> i) & 1);
  }
  void Code(unsigned code, int len) {
    for (int i = len - 1; i >= 0; --i) Bit((code >> i) & 1);
  }
  std::vector<uint8_t> Zlib() const {
    std::vector<uint8_t> z{0x78, 0x01};
    z.insert(z.end(), bytes_.begin(), bytes_.end());
    return z;
  }

 private:
  void Bit(unsigned b) {
    if (bit_ == 0) bytes_.push_back(0);
    bytes_.back() |= static_cast<uint8_t>(b << bit_);
    bit_ = (bit_ + 1) & 7;
  }
  std::vector<uint8_t> bytes_;
  int bit_ = 0;
};

// Fixed-code symbols: literals 0-143 are 8 bits from 0x30, 256-279 are 7 bits from 0.
void FixedLiteral(BitWriter& w, unsigned byte) { w.Code(0x30 + byte, 8); }
void FixedLength(BitWriter& w, unsigned symbol) { w.Code(symbol - 256, 7); }

unsigned Inflate(const std::vector<uint8_t>& z, std::vector<uint8_t>* out = nullptr) {
  std::vector<uint8_t> o;
  unsigned e = InflateZlib(o, z.data(), z.size(), 1 << 20);
  if (out) *out = o;
  return e;
}

}  // namespace

TEST(PngDecoder, FixturesDecodeToTheirPixels) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(kFixtures)) {
    if (entry.path().extension() != ".png") continue;
    ++count;
    std::vector<uint8_t> png = Bytes(qk::test::ReadBytes(entry.path()));
    std::string expected = qk::test::ReadBytes(fs::path(entry.path()).replace_extension(".rgba"));
    std::vector<uint8_t> pixels;
    unsigned w, h;
    ASSERT_EQ(Decode(png, &pixels, &w, &h), kPngOk) << entry.path();
    EXPECT_EQ(pixels.size(), size_t(w) * h * 4) << entry.path();
    EXPECT_EQ(std::string(pixels.begin(), pixels.end()), expected) << entry.path();
  }
  EXPECT_GE(count, 19);
}

TEST(PngDecoder, CompletionImagesAreEighteenSquareRgba) {
  for (int id : kCompletionIconResources) {
    const std::vector<uint8_t>* bytes = FindPngResource(id);
    ASSERT_NE(bytes, nullptr) << id;
    std::vector<uint8_t> pixels;
    unsigned w, h;
    EXPECT_EQ(Decode(*bytes, &pixels, &w, &h), kPngOk) << id;
    EXPECT_EQ(w, 18u);
    EXPECT_EQ(h, 18u);
    EXPECT_EQ(pixels.size(), 1296u) << id;
    // The pictures carry ancillary chunks beside IHDR, IDAT and IEND.
    std::string text(bytes->begin(), bytes->end());
    EXPECT_NE(text.find("pHYs"), std::string::npos);
    EXPECT_NE(text.find("sRGB"), std::string::npos);
  }
  EXPECT_EQ(FindPngResource(357), nullptr);
}

TEST(PngDecoder, LoadPngResourceFillsOrLeavesTheBuffer) {
  std::vector<uint8_t> buffer;
  unsigned w = 0, h = 0;
  LoadPngResource(buffer, w, h, 351);
  EXPECT_EQ(buffer.size(), 1296u);
  std::vector<uint8_t> untouched{1, 2, 3};
  LoadPngResource(untouched, w, h, 4711);
  EXPECT_EQ(untouched, (std::vector<uint8_t>{1, 2, 3}));
}

TEST(PngDecoder, SmallHandMadePicture) {
  std::vector<uint8_t> pixels;
  unsigned w, h;
  ASSERT_EQ(Decode(SmallPng(), &pixels, &w, &h), kPngOk);
  EXPECT_EQ(pixels, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
}

TEST(PngDecoder, ContainerErrors) {
  std::vector<uint8_t> good = SmallPng();
  struct Case {
    const char* what;
    std::vector<uint8_t> png;
    unsigned error;
  };
  auto with = [&](size_t at, uint8_t value) {
    std::vector<uint8_t> p = good;
    p[at] = value;
    return p;
  };
  std::vector<uint8_t> noEnd = Png(Ihdr(2, 2, 8, 6), {{"IDAT", Stored(SmallRaw())}}, false);
  std::vector<uint8_t> longChunk = good;
  longChunk[33] = 0x80;
  std::vector<uint8_t> truncated(good.begin(), good.begin() + 45);
  std::vector<uint8_t> badFilter = SmallRaw();
  badFilter[9] = 5;
  std::vector<uint8_t> bigPalette(257 * 3, 0);
  std::vector<Case> cases = {
      {"28 bytes", std::vector<uint8_t>(good.begin(), good.begin() + 28), kPngTooShort},
      {"empty", {}, kPngTooShort},
      {"signature", with(1, 'Q'), kPngBadSignature},
      {"no IHDR", with(15, 'X'), kPngNoHeader},
      {"compression method", with(26, 1), kPngBadCompressionMethod},
      {"filter method", with(27, 1), kPngBadFilterMethod},
      {"interlace method", with(28, 2), kPngBadInterlaceMethod},
      {"colour type", with(25, 5), kPngBadColourType},
      {"depth of RGBA", with(24, 4), kPngBadBitDepth},
      {"depth of grey", Png(Ihdr(2, 2, 3, 0), {}), kPngBadBitDepth},
      {"no IEND", noEnd, kPngChunkHeaderPastEnd},
      {"length top bit", longChunk, kPngChunkLengthTooLarge},
      {"data past end", truncated, kPngChunkDataPastEnd},
      {"critical chunk", Png(Ihdr(2, 2, 8, 6), {{"ABCD", {1, 2}}, {"IDAT", Stored(SmallRaw())}}),
       kPngUnknownCriticalChunk},
      {"filter type", Png(Ihdr(2, 2, 8, 6), {{"IDAT", Stored(badFilter)}}), kPngBadFilterType},
      {"palette too large", Png(Ihdr(1, 1, 8, 3), {{"PLTE", bigPalette}}), kPngPaletteTooLarge},
      {"palette alpha", Png(Ihdr(1, 1, 8, 3), {{"PLTE", {1, 2, 3}}, {"tRNS", {1, 2}}}), kPngPaletteAlphaTooLong},
      {"grey key", Png(Ihdr(1, 1, 8, 0), {{"tRNS", {1, 2, 3}}}), kPngGreyKeyLength},
      {"rgb key", Png(Ihdr(1, 1, 8, 2), {{"tRNS", {1, 2, 3, 4}}}), kPngRgbKeyLength},
      {"key with alpha", Png(Ihdr(1, 1, 8, 6), {{"tRNS", {1, 2}}}), kPngTransparencyWithAlpha},
      {"palette index 8 bit", Png(Ihdr(1, 1, 8, 3), {{"PLTE", {1, 2, 3}}, {"IDAT", Stored({0, 1})}}),
       kPngPaletteIndex8},
      {"palette index 2 bit", Png(Ihdr(1, 1, 2, 3), {{"PLTE", {1, 2, 3}}, {"IDAT", Stored({0, 0x40})}}),
       kPngPaletteIndexLow},
      {"too few scanlines", Png(Ihdr(2, 3, 8, 6), {{"IDAT", Stored(SmallRaw())}}), kPngDataTooShort},
      {"huge picture", Png(Ihdr(0x10000, 0x10000, 8, 6), {{"IDAT", Stored(SmallRaw())}}), kPngImageTooLarge},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.png), c.error) << c.what;
}

TEST(PngDecoder, HeaderSizeIsReportedEvenOnFailure) {
  unsigned w, h;
  std::vector<uint8_t> bad = Png(Ihdr(7, 9, 8, 6), {{"IDAT", {0x78}}});
  EXPECT_EQ(Decode(bad, nullptr, &w, &h), kPngZlibTooShort);
  EXPECT_EQ(w, 7u);
  EXPECT_EQ(h, 9u);
  EXPECT_EQ(Decode({1, 2, 3}, nullptr, &w, &h), kPngTooShort);
  EXPECT_EQ(w, 0u);
  EXPECT_EQ(h, 0u);
}

TEST(PngDecoder, AncillaryChunksAreSkipped) {
  std::vector<uint8_t> png = Png(Ihdr(2, 2, 8, 6), {{"zzZZ", {9, 9, 9}}, {"IDAT", Stored(SmallRaw())}, {"tIME", {}}});
  EXPECT_EQ(Decode(png), kPngOk);
}

TEST(Inflate, ZlibHeaderAndStoredBlockErrors) {
  struct Case {
    const char* what;
    std::vector<uint8_t> z;
    unsigned error;
  };
  std::vector<Case> cases = {
      {"one byte", {0x78}, kPngZlibTooShort},
      {"check bits", {0x78, 0x02}, kPngZlibHeaderCheck},
      {"method 7", {0x77, 0x85}, kPngZlibMethod},
      {"window 64K", {0x88, 0x98}, kPngZlibMethod},
      {"preset dictionary", {0x78, 0xBB, 0, 0, 0, 0}, kPngZlibPresetDictionary},
      {"block type 3", {0x78, 0x01, 0x07}, kPngBadBlockType},
      {"LEN and NLEN", {0x78, 0x01, 0x01, 2, 0, 0, 0, 'a', 'b'}, kPngStoredLengthMismatch},
      {"stored header cut", {0x78, 0x01, 0x01, 2, 0}, kPngStoredHeaderPastEnd},
      {"stored data cut", {0x78, 0x01, 0x01, 4, 0, 0xFB, 0xFF, 'a'}, kPngStoredDataPastEnd},
      {"no final block", {0x78, 0x01, 0x00, 1, 0, 0xFE, 0xFF, 'a'}, kPngStoredHeaderPastEnd},
  };
  for (const Case& c : cases) EXPECT_EQ(Inflate(c.z), c.error) << c.what;
}

TEST(Inflate, FixedCodeBlocks) {
  // "ab", then a copy of length 4 at distance 2: "ababab".
  BitWriter ok;
  ok.Bits(1, 1);
  ok.Bits(1, 2);
  FixedLiteral(ok, 'a');
  FixedLiteral(ok, 'b');
  FixedLength(ok, 258);  // length 4
  ok.Code(1, 5);         // distance 2
  FixedLength(ok, 256);
  std::vector<uint8_t> out;
  ASSERT_EQ(Inflate(ok.Zlib(), &out), kPngOk);
  EXPECT_EQ(std::string(out.begin(), out.end()), "ababab");

  BitWriter farDistance;  // distance 5 with one byte written
  farDistance.Bits(1, 1);
  farDistance.Bits(1, 2);
  FixedLiteral(farDistance, 'a');
  FixedLength(farDistance, 257);
  farDistance.Code(4, 5);
  farDistance.Bits(0, 1);
  FixedLength(farDistance, 256);
  EXPECT_NE(Inflate(farDistance.Zlib()), kPngOk);

  BitWriter distance30;
  distance30.Bits(1, 1);
  distance30.Bits(1, 2);
  FixedLiteral(distance30, 'a');
  FixedLength(distance30, 257);
  distance30.Code(30, 5);
  EXPECT_EQ(Inflate(distance30.Zlib()), kPngBadDistanceCode);

  BitWriter cut;  // a literal and then nothing: the input ends inside a code
  cut.Bits(1, 1);
  cut.Bits(1, 2);
  FixedLiteral(cut, 'a');
  EXPECT_EQ(Inflate(cut.Zlib()), kPngInflateEndOfInput);

  // Length 265 needs one extra bit, but the stream ends right after its code:
  // six 9-bit literals make the block end on a byte boundary.
  BitWriter extra;
  extra.Bits(1, 1);
  extra.Bits(1, 2);
  for (int i = 0; i < 6; ++i) extra.Code(0x190 + (200 - 144), 9);
  FixedLength(extra, 265);
  EXPECT_EQ(Inflate(extra.Zlib()), kPngExtraBitsPastEnd);
}

namespace {
// A dynamic block header whose code-length code gives symbols 1 and 18 one bit
// each (1 -> code 0, 18 -> code 1), for 257 literal and 1 distance lengths.
BitWriter DynamicHeader() {
  BitWriter w;
  w.Bits(1, 1);
  w.Bits(2, 2);
  w.Bits(0, 5);   // 257 literal/length codes
  w.Bits(0, 5);   // 1 distance code
  w.Bits(14, 4);  // 18 code-length code lengths
  const int order[18] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1};
  for (int symbol : order) w.Bits(symbol == 18 || symbol == 1 ? 1 : 0, 3);
  return w;
}
}  // namespace

TEST(Inflate, DynamicBlockErrors) {
  BitWriter header = DynamicHeader();
  std::vector<uint8_t> cutHeader = header.Zlib();
  cutHeader.resize(4);
  EXPECT_EQ(Inflate(cutHeader), kPngCodeLengthsPastEnd49);

  EXPECT_EQ(Inflate(DynamicHeader().Zlib()), kPngCodeLengthsPastEnd50);

  BitWriter noEnd = DynamicHeader();  // every length zero: no code for 256
  noEnd.Code(1, 1);
  noEnd.Bits(127, 7);  // 138 zeros
  noEnd.Code(1, 1);
  noEnd.Bits(109, 7);  // 120 zeros
  EXPECT_EQ(Inflate(noEnd.Zlib()), kPngNoEndOfBlockCode);

  BitWriter tooMany = DynamicHeader();
  tooMany.Code(1, 1);
  tooMany.Bits(127, 7);
  tooMany.Code(1, 1);
  tooMany.Bits(127, 7);  // 276 > 258
  EXPECT_EQ(Inflate(tooMany.Zlib()), kPngRepeatPastEnd15);

  BitWriter overfull;  // three code-length codes of one bit: no valid tree
  overfull.Bits(1, 1);
  overfull.Bits(2, 2);
  overfull.Bits(0, 5);
  overfull.Bits(0, 5);
  overfull.Bits(0, 4);
  for (int i = 0; i < 4; ++i) overfull.Bits(i < 3 ? 1 : 0, 3);
  EXPECT_EQ(Inflate(overfull.Zlib()), kPngIncompleteTree);
}

TEST(Inflate, OutputLimitStopsABomb) {
  // Thirteen zero bytes from back references, inflated under a limit of 5.
  BitWriter w;
  w.Bits(1, 1);
  w.Bits(1, 2);
  FixedLiteral(w, 0);
  for (int i = 0; i < 4; ++i) {
    FixedLength(w, 257);  // length 3 at distance 1
    w.Code(0, 5);
  }
  FixedLength(w, 256);
  std::vector<uint8_t> z = w.Zlib(), out;
  EXPECT_EQ(InflateZlib(out, z.data(), z.size(), 1 << 20), kPngOk);
  EXPECT_EQ(out.size(), 13u);
  EXPECT_EQ(InflateZlib(out, z.data(), z.size(), 5), kPngImageTooLarge);
}
