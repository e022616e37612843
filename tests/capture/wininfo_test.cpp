// The window and colour pages' texts and the image page's BMP writer,
// without a window.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "capture/pickercore.h"
#include "capture/viewcore.h"
#include "capture/wininfo.h"
#include "imagecore/bitmapfile.h"
#include "temp_dir.h"

namespace {

wxString U(const char* s) { return wxString::FromUTF8(s); }

TEST(TreeItem, TextAndSplit) {
  EXPECT_EQ(lx::TreeItemText(0x4a0002, "Edit", U("名字")), U("句柄:4a0002 类名:Edit 标题:名字"));
  struct Case {
    const char* text;
    const char* handle;
    const char* className;
    const char* title;
  } cases[] = {
      {"句柄:4a0002 类名:Edit 标题:名字", "4a0002", "Edit", "名字"},
      {"句柄:1 类名: 标题:", "1", "", ""},
      {"句柄:2 类名:C 标题:a 标题:b", "2", "C", "a 标题:b"},  // the first mark splits
      {"句柄:3 类名:only", "3", "only", ""},
      {"句柄:4", "4", "", ""},
      {"句", "", "", ""},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    const lx::TreeItemParts parts = lx::SplitTreeItemText(U(c.text));
    EXPECT_EQ(parts.handle, U(c.handle)) << c.text;
    EXPECT_EQ(parts.className, U(c.className)) << c.text;
    EXPECT_EQ(parts.title, U(c.title)) << c.text;
  }
  EXPECT_EQ(lx::HexHandleToDecimal("4a0002"), "4849666");
  EXPECT_EQ(lx::DecimalHandleToHex("4849666"), "4a0002");
  EXPECT_EQ(lx::HexHandleToDecimal("zz"), "0");
}

TEST(Boxes, CutsAndCarets) {
  struct Case {
    int kind;  // 0 digits, 1 hexadecimal colour, 2 decimal colour
    const char* typed;
    const char* kept;
    long caret;
  } cases[] = {
      {0, "12a3", "12", 2},        {0, "123", "123", 3},          {0, "x", "", 0},
      {1, "12G456", "12", 2},      {1, "ff00aa", "FF00AA", 6},    {1, "1234567", "123456", 6},
      {1, "12345G7", "12345", 5},  {2, "99999999", "9999999", 7}, {2, "16777215", "16777215", 8},
      {2, "12a", "12", 2},         {2, "123456789012", "12345678", 8},  {2, "234567891", "2345678", 7},
  };
  for (const Case& c : cases) {
    const lx::BoxCut cut = c.kind == 0   ? lx::DigitsOnly(c.typed)
                           : c.kind == 1 ? lx::HexColourCut(c.typed)
                                         : lx::DecimalColourCut(c.typed);
    EXPECT_EQ(cut.text, c.kept) << c.typed;
    EXPECT_EQ(cut.caret, c.caret) << c.typed;
    EXPECT_EQ(cut.changed, cut.text != c.typed) << c.typed;
  }
}

TEST(Colours, HslOnThe240Scale) {
  struct Case {
    int r, g, b, h, s, l;
  } cases[] = {
      {255, 0, 0, 0, 240, 120},   {0, 0, 255, 160, 240, 120}, {255, 255, 255, 0, 0, 240}, {128, 128, 128, 0, 0, 120},
      {0, 0, 0, 0, 0, 0},         {0, 255, 0, 80, 240, 120},  {255, 0, 128, 219, 240, 120}, {10, 20, 30, 140, 119, 18},  // single precision: s = 0.49999997
  };
  for (const Case& c : cases) {
    const lx::Hsl240 hsl = lx::RgbToHsl240(c.r, c.g, c.b);
    EXPECT_EQ(hsl.h, c.h) << c.r << "," << c.g << "," << c.b;
    EXPECT_EQ(hsl.s, c.s) << c.r << "," << c.g << "," << c.b;
    EXPECT_EQ(hsl.l, c.l) << c.r << "," << c.g << "," << c.b;
  }
}

TEST(Colours, Generator) {
  struct Case {
    const char *r, *g, *b;
    int base;
    int wrong;
    uint32_t rrggbb;
  } cases[] = {
      {"1FF", "0", "0", lx::kBaseHex, 0, 0},       {"FF", "123", "0", lx::kBaseHex, 1, 0},
      {"ff", " 80 ", "0", lx::kBaseHex, -1, 0xFF8000}, {"255", "128", "0", lx::kBaseDecimal, -1, 0xFF8000},
      {"255", "300", "0", lx::kBaseDecimal, -1, 0xFF2C00}, {"x", "", "7", lx::kBaseDecimal, -1, 0x000007},
  };
  for (const Case& c : cases) {
    const lx::GeneratedColour made = lx::GenerateColour(c.r, c.g, c.b, c.base);
    EXPECT_EQ(made.wrong, c.wrong) << c.r << " " << c.g;
    if (c.wrong < 0) {
      EXPECT_EQ(made.rrggbb, c.rrggbb) << c.r << " " << c.g;
    }
  }
  EXPECT_EQ(lx::ChannelText(255, lx::kBaseHex), "FF");
  EXPECT_EQ(lx::ChannelText(5, lx::kBaseHex), "05");
  EXPECT_EQ(lx::ChannelText(255, lx::kBaseDecimal), "255");
  // The system value and RRGGBB.
  EXPECT_EQ(lx::ColorrefOf(0x0000FF), 16711680u);
  EXPECT_EQ(lx::RrggbbOf(9999999), 0x7F9698u);
}

uint32_t Le32(const std::string& s, size_t at) {
  uint32_t v;
  std::memcpy(&v, s.data() + at, 4);
  return v;
}

TEST(WriteBitmap24File, HeaderAndNoPartialFile) {
  qk::test::TempDir dir;
  for (int width : {1, 3, 4, 5, 31}) {
    const qk::image::RgbPicture p = qk::image::RgbPicture::Filled(width, 7, 0x123456);
    const std::string path = dir.str() + "/w.bmp";
    ASSERT_TRUE(lx::WriteBitmap24File(p, path));
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    const std::string bytes = all.str();
    const uint32_t image = 7u * static_cast<uint32_t>((width * 24 + 31) / 32 * 4);
    ASSERT_EQ(bytes.size(), 54 + image);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(Le32(bytes, 2), 54 + image);
    EXPECT_EQ(Le32(bytes, 6), 0u);
    EXPECT_EQ(Le32(bytes, 10), 54u);
    EXPECT_EQ(Le32(bytes, 14), 40u);
    EXPECT_EQ(Le32(bytes, 18), static_cast<uint32_t>(width));
    EXPECT_EQ(Le32(bytes, 22), 7u);
    EXPECT_EQ(bytes[28], 24);
    EXPECT_EQ(Le32(bytes, 30), 0u);
    EXPECT_EQ(Le32(bytes, 34), image);
  }
  // A write that fails midway leaves no file, and an old one as it was.
  const std::string fresh = dir.str() + "/fresh.bmp";
  qk::image::SetBitmapWriteLimitForTests(60);
  EXPECT_FALSE(lx::WriteBitmap24File(qk::image::RgbPicture::Filled(40, 40, 0), fresh));
  qk::image::SetBitmapWriteLimitForTests(SIZE_MAX);
  EXPECT_FALSE(std::filesystem::exists(fresh));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.str()), std::filesystem::directory_iterator()), 1);
  EXPECT_FALSE(lx::WriteBitmap24File(qk::image::RgbPicture(), fresh));
  EXPECT_FALSE(lx::WriteBitmap24File(qk::image::RgbPicture::Filled(2, 2, 0), dir.str() + "/missing/x.bmp"));
}

}  // namespace
