// The BMP files of the assistant: the 54-byte layout written, the files read
// back, and the reader's refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "imagecore/bitmapfile.h"
#include "temp_dir.h"

namespace {

using qk::image::BitmapInfoHeader;
using qk::image::RgbPicture;

uint32_t U32(const std::string& b, size_t at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 | static_cast<uint8_t>(b[at + 2]) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

RgbPicture Pattern(int w, int h) {
  RgbPicture p = RgbPicture::Filled(w, h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.SetPixel(x, y, ((x * 37 + y * 11) & 0xFF) | ((x * 5) & 0xFF) << 8 | ((y * 3) & 0xFF) << 16);
  return p;
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Encoded(const RgbPicture& p) {
  BitmapInfoHeader h;
  EXPECT_TRUE(qk::image::MakeBitmapInfo24(p, h));
  return qk::image::EncodeBitmapFile(h, p);
}

TEST(BitmapFile, HeaderFieldsAndStrides) {
  struct {
    int w, h;
    uint32_t imageSize, fileSize, stride;
  } cases[] = {
      {1, 1, 4, 58, 4},      // 3 bytes of pixel and one of padding
      {10, 1, 32, 86, 32},   // 30 bytes and 2 of padding
      {10, 3, 96, 150, 32},
      {4, 2, 24, 78, 12},    // no padding
      {3, 5, 60, 114, 12},
  };
  for (const auto& c : cases) {
    const std::string file = Encoded(Pattern(c.w, c.h));
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_EQ(file.substr(0, 2), "BM");
    EXPECT_EQ(U32(file, 2), c.fileSize);
    EXPECT_EQ(file.size(), c.fileSize);
    EXPECT_EQ(U32(file, 6), 0u);
    EXPECT_EQ(U32(file, 10), 54u);
    EXPECT_EQ(U32(file, 14), 40u);
    EXPECT_EQ(U32(file, 18), static_cast<uint32_t>(c.w));
    EXPECT_EQ(U32(file, 22), static_cast<uint32_t>(c.h));
    EXPECT_EQ(U32(file, 26) & 0xFFFF, 1u);
    EXPECT_EQ(U32(file, 26) >> 16, 24u);
    EXPECT_EQ(U32(file, 30), 0u);
    EXPECT_EQ(U32(file, 34), c.imageSize);
    EXPECT_EQ(qk::image::BitmapStride24(c.w), c.stride);
    for (size_t at : {38, 42, 46, 50}) EXPECT_EQ(U32(file, at), 0u);
  }
}

TEST(BitmapFile, RowsAreStoredBottomFirstInBlueGreenRed) {
  RgbPicture p = RgbPicture::Filled(2, 2, 0);
  p.SetPixel(0, 0, 0x0000FF);  // top left red
  p.SetPixel(1, 1, 0xFF0000);  // bottom right blue
  const std::string file = Encoded(p);
  // The bottom row first: (0,1) black, (1,1) blue as B G R.
  EXPECT_EQ(static_cast<uint8_t>(file[54 + 3]), 0xFF);
  EXPECT_EQ(static_cast<uint8_t>(file[54 + 5]), 0x00);
  // The top row next, after 8 bytes of row: red's R byte is third.
  EXPECT_EQ(static_cast<uint8_t>(file[54 + 8 + 2]), 0xFF);
}

TEST(BitmapFile, WrittenFilesReadBackAndReplaceOldOnes) {
  qk::test::TempDir dir;
  const std::string path = dir.str() + "/pic.bmp";
  const RgbPicture big = Pattern(50, 40), small = Pattern(3, 2);
  BitmapInfoHeader h;
  ASSERT_TRUE(qk::image::MakeBitmapInfo24(big, h));
  ASSERT_TRUE(qk::image::WriteBitmapFile(h, path, big));
  ASSERT_TRUE(qk::image::MakeBitmapInfo24(small, h));
  ASSERT_TRUE(qk::image::WriteBitmapFile(h, path, small));
  const std::string bytes = ReadAll(path);
  EXPECT_EQ(bytes.size(), 54u + 12 * 2) << "the larger file is replaced whole";
  std::optional<RgbPicture> back = qk::image::ReadBitmap(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->height, 2);
  EXPECT_EQ(back->rgb, small.rgb);
  // Nothing but the file is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.str()), {}), 1);
}

TEST(BitmapFile, FailedWritesLeaveNothingAndKeepTheOldFile) {
  qk::test::TempDir dir;
  const RgbPicture p = Pattern(20, 20);
  BitmapInfoHeader h;
  ASSERT_TRUE(qk::image::MakeBitmapInfo24(p, h));
  EXPECT_FALSE(qk::image::WriteBitmapFile(h, dir.str() + "/missing/pic.bmp", p));
  EXPECT_FALSE(std::filesystem::exists(dir.str() + "/missing"));
  const std::string path = dir.str() + "/old.bmp";
  { std::ofstream(path) << "old picture"; }
  qk::image::SetBitmapWriteLimitForTests(100);
  EXPECT_FALSE(qk::image::WriteBitmapFile(h, path, p));
  qk::image::SetBitmapWriteLimitForTests(SIZE_MAX);
  EXPECT_EQ(ReadAll(path), "old picture");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.str()), {}), 1) << "no temporary file left";
  // An empty picture cannot be described.
  EXPECT_FALSE(qk::image::MakeBitmapInfo24(RgbPicture{}, h));
  // Pixels that do not fill the picture the header describes are refused.
  RgbPicture shortRows = p;
  shortRows.rgb.resize(shortRows.rgb.size() - 3);
  EXPECT_FALSE(qk::image::WriteBitmapFile(h, dir.str() + "/short.bmp", shortRows));
  EXPECT_FALSE(std::filesystem::exists(dir.str() + "/short.bmp"));
}

TEST(BitmapFile, ReplacingKeepsTheModeAndRefusesAReadOnlyFile) {
  qk::test::TempDir dir;
  const RgbPicture p = Pattern(6, 4);
  BitmapInfoHeader h;
  ASSERT_TRUE(qk::image::MakeBitmapInfo24(p, h));
  namespace fs = std::filesystem;
  const std::string kept = dir.str() + "/kept.bmp", locked = dir.str() + "/locked.bmp";
  { std::ofstream(kept) << "old"; }
  fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(qk::image::WriteBitmapFile(h, kept, p));
  EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_TRUE(qk::image::ReadBitmap(ReadAll(kept)));
  { std::ofstream(locked) << "old picture"; }
  fs::permissions(locked, fs::perms::owner_read);
  EXPECT_FALSE(qk::image::WriteBitmapFile(h, locked, p));
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadAll(locked), "old picture");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.str()), {}), 2) << "no temporary file left";
}

// A BMP of our own making with the fields a test changes.
std::string MakeBmp(int32_t w, int32_t h, int bits, uint32_t compression = 0, uint32_t headerSize = 40) {
  const int64_t stride = (static_cast<int64_t>(std::abs(w)) * bits + 31) / 32 * 4;
  std::string b(14 + headerSize + stride * std::abs(h), '\0');
  auto put = [&](size_t at, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  b[0] = 'B';
  b[1] = 'M';
  put(2, static_cast<uint32_t>(b.size()), 4);
  put(10, 14 + headerSize, 4);
  put(14, headerSize, 4);
  put(18, static_cast<uint32_t>(w), 4);
  put(22, static_cast<uint32_t>(h), 4);
  put(26, 1, 2);
  put(28, static_cast<uint32_t>(bits), 2);
  put(30, compression, 4);
  // First stored pixel: blue 0x11, green 0x22, red 0x33.
  const size_t data = 14 + headerSize;
  if (b.size() < data + 3) return b;
  b[data] = 0x11;
  b[data + 1] = 0x22;
  b[data + 2] = 0x33;
  return b;
}

TEST(BitmapFile, ReaderTakesUncompressed24And32BitFilesEitherWayUp) {
  struct {
    const char* what;
    std::string bytes;
    int firstStoredRow;  // the picture row the first stored row is
  } cases[] = {
      {"24 bottom-up", MakeBmp(3, 2, 24), 1},
      {"24 top-down", MakeBmp(3, -2, 24), 0},
      {"32 bottom-up", MakeBmp(3, 2, 32), 1},
      {"32 top-down", MakeBmp(3, -2, 32), 0},
      {"124-byte header", MakeBmp(3, 2, 24, 0, 124), 1},
  };
  for (const auto& c : cases) {
    std::optional<RgbPicture> p = qk::image::ReadBitmap(c.bytes);
    ASSERT_TRUE(p) << c.what;
    EXPECT_EQ(p->width, 3) << c.what;
    EXPECT_EQ(p->height, 2) << c.what;
    EXPECT_EQ(p->Pixel(0, c.firstStoredRow), 0x112233u) << c.what;
  }
}

// An indexed bottom-up BMP: `used` table entries (0: all), each pixel's
// index taken from `index(x, y)` with y counted from the top.
std::string MakeIndexedBmp(int32_t w, int32_t h, int bits, uint32_t used, int (*index)(int, int)) {
  const uint32_t entries = used == 0 ? 1u << bits : used;
  const int64_t stride = (static_cast<int64_t>(w) * bits + 31) / 32 * 4;
  const size_t data = 14 + 40 + 4 * entries;
  std::string b(data + stride * h, '\0');
  auto put = [&](size_t at, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  b[0] = 'B';
  b[1] = 'M';
  put(2, static_cast<uint32_t>(b.size()), 4);
  put(10, static_cast<uint32_t>(data), 4);
  put(14, 40, 4);
  put(18, static_cast<uint32_t>(w), 4);
  put(22, static_cast<uint32_t>(h), 4);
  put(26, 1, 2);
  put(28, static_cast<uint32_t>(bits), 2);
  put(46, used, 4);
  for (uint32_t i = 0; i < entries; ++i) put(54 + 4 * i, 0x102030u * (i + 1) & 0xFFFFFF, 4);  // blue, green, red
  for (int y = 0; y < h; ++y) {
    char* row = &b[data + stride * (h - 1 - y)];
    for (int x = 0; x < w; ++x) {
      const int shift = 8 - bits - (x * bits) % 8;
      row[x * bits / 8] = static_cast<char>(row[x * bits / 8] | index(x, y) << shift);
    }
  }
  return b;
}

TEST(BitmapFile, ReaderTakesIndexedFilesThroughTheirColourTable) {
  struct {
    const char* what;
    int bits;
    uint32_t used;
    int (*index)(int, int);
  } cases[] = {
      {"8-bit, full table", 8, 0, [](int x, int y) { return (x * 7 + y) % 256; }},
      {"8-bit, 5 entries", 8, 5, [](int x, int y) { return (x + y) % 5; }},
      {"4-bit", 4, 0, [](int x, int y) { return (x + 3 * y) % 16; }},
      {"1-bit", 1, 0, [](int x, int y) { return (x ^ y) & 1; }},
  };
  const int w = 13, h = 3;  // an odd width leaves a part byte and padding on each row
  for (const auto& c : cases) {
    std::optional<RgbPicture> p = qk::image::ReadBitmap(MakeIndexedBmp(w, h, c.bits, c.used, c.index));
    ASSERT_TRUE(p) << c.what;
    ASSERT_EQ(p->width, w);
    ASSERT_EQ(p->height, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint32_t colour = 0x102030u * (c.index(x, y) + 1) & 0xFFFFFF;
        const uint8_t* px = &p->rgb[(static_cast<size_t>(y) * w + x) * 3];
        EXPECT_EQ(px[0], (colour >> 16) & 0xFF) << c.what << " " << x << "," << y;
        EXPECT_EQ(px[1], (colour >> 8) & 0xFF) << c.what;
        EXPECT_EQ(px[2], colour & 0xFF) << c.what;
      }
  }
  // An index past a short table reads as black; a table longer than the bits allow is refused.
  std::optional<RgbPicture> past = qk::image::ReadBitmap(MakeIndexedBmp(2, 1, 8, 1, [](int x, int) { return x * 9; }));
  ASSERT_TRUE(past);
  EXPECT_EQ(past->rgb, (std::vector<uint8_t>{0x10, 0x20, 0x30, 0, 0, 0}));
  std::string tooLong = MakeIndexedBmp(2, 1, 1, 2, [](int, int) { return 0; });
  tooLong[46] = 3;
  EXPECT_FALSE(qk::image::ReadBitmap(tooLong));
}

TEST(BitmapFile, ReaderRefusesOtherKindsAndCutFiles) {
  std::string cut = MakeBmp(10, 10, 24);
  cut.resize(cut.size() - 40);
  // Width and height of 8193 x 8192 in a header with few bytes behind it.
  std::string huge = MakeBmp(1, 1, 24);
  huge[18] = 0x01, huge[19] = 0x20, huge[22] = 0x00, huge[23] = 0x20;
  std::string badOffset = MakeBmp(2, 2, 24);
  badOffset[10] = 20;
  struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"signature only", "BM"},
      {"8-bit without its colour table", MakeBmp(4, 4, 8)},
      {"16-bit", MakeBmp(4, 4, 16)},
      {"RLE", MakeBmp(4, 4, 24, 1)},
      {"bit fields", MakeBmp(4, 4, 32, 3)},
      {"OS/2 header", MakeBmp(4, 4, 24, 0, 12)},
      {"zero width", MakeBmp(0, 4, 24)},
      {"negative width", MakeBmp(-4, 4, 24)},
      {"zero height", MakeBmp(4, 0, 24)},
      {"truncated rows", cut},
      {"offset inside the header", badOffset},
      {"above 64 megapixels", huge},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(qk::image::ReadBitmap(c.bytes)) << c.what;
    EXPECT_EQ(qk::image::SniffPicture(c.bytes).format, qk::image::PictureFormat::Unknown) << c.what;
  }
}

TEST(BitmapFile, SniffingByContent) {
  using qk::image::PictureFormat;
  const std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x05\0\0\0\x07", 24) +
                          std::string(9, '\0') + std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12);
  const std::string pngCut = png.substr(0, png.size() - 4);
  const std::string gif = std::string("GIF89a\x06\0\x04\0", 10) + std::string(10, '\0') + ";";
  const std::string jpeg = std::string("\xff\xd8\xff\xc0\0\x11\x08\0\x09\0\x0c", 11) + std::string(12, '\0') +
                           std::string("\xff\xd9", 2);
  const std::string hugeGif = std::string("GIF89a\xff\xff\xff\xff", 10) + std::string(10, '\0') + ";";
  struct {
    const char* what;
    std::string bytes;
    PictureFormat format;
    int w, h;
  } cases[] = {
      {"bmp", MakeBmp(3, 2, 24), PictureFormat::Bmp, 3, 2},
      {"png", png, PictureFormat::Png, 5, 7},
      {"png without its end", pngCut, PictureFormat::Unknown, 0, 0},
      {"gif", gif, PictureFormat::Gif, 6, 4},
      {"gif without trailer", gif.substr(0, gif.size() - 1), PictureFormat::Unknown, 0, 0},
      {"gif of 4 gigapixels", hugeGif, PictureFormat::Unknown, 0, 0},
      {"jpeg", jpeg, PictureFormat::Jpeg, 12, 9},
      {"jpeg without end", jpeg.substr(0, jpeg.size() - 2), PictureFormat::Unknown, 0, 0},
      {"text", "hello, no picture", PictureFormat::Unknown, 0, 0},
  };
  for (const auto& c : cases) {
    const qk::image::PictureSniff s = qk::image::SniffPicture(c.bytes);
    EXPECT_EQ(s.format, c.format) << c.what;
    EXPECT_EQ(s.width, c.w) << c.what;
    EXPECT_EQ(s.height, c.h) << c.what;
  }
}

}  // namespace
