// The transparent maker and the picture view's rules without a window.
#include <gtest/gtest.h>
#include <wx/init.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "capture/folders.h"
#include "capture/maker.h"
#include "capture/profile.h"
#include "capture/viewcore.h"
#include "imagecore/bitmapfile.h"
#include "temp_dir.h"

namespace {

using qk::image::RgbPicture;

RgbPicture Gradient(int w, int h) {
  RgbPicture p = RgbPicture::Filled(w, h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.SetPixel(x, y, static_cast<uint32_t>((x * 7) | ((y * 5) << 8) | (((x + y) & 0xFF) << 16)));
  return p;
}

TEST(Maker, OffsetsDecideWhichPixelsStay) {
  RgbPicture p = RgbPicture::Filled(4, 1, 0x102030);
  p.SetPixel(1, 0, 0x102031);  // red off by one
  p.SetPixel(2, 0, 0x112030);  // blue off by one
  p.SetPixel(3, 0, 0xFFFFFF);
  const uint32_t base = 0x102030, back = 0x00FF00;
  const RgbPicture exact = lx::MakeTransparentPicture(p, 4, 1, base, lx::ParseRrggbb("000000"), back);
  EXPECT_EQ(exact.Pixel(0, 0), base);
  EXPECT_EQ(exact.Pixel(1, 0), back);
  EXPECT_EQ(exact.Pixel(2, 0), back);
  EXPECT_EQ(exact.Pixel(3, 0), back);
  // "010000" is a red offset of 1 (RRGGBB as typed).
  const RgbPicture red = lx::MakeTransparentPicture(p, 4, 1, base, lx::ParseRrggbb("010000"), back);
  EXPECT_EQ(red.Pixel(1, 0), 0x102031u);
  EXPECT_EQ(red.Pixel(2, 0), back);
  const RgbPicture all = lx::MakeTransparentPicture(p, 4, 1, base, lx::ParseRrggbb("FFFFFF"), back);
  EXPECT_EQ(all.rgb, p.rgb);
}

TEST(Maker, LargerPictureIsMadeFromItsTopLeft) {
  const RgbPicture p = Gradient(300, 250);
  const RgbPicture made = lx::MakeTransparentPicture(p, 200, 200, 0, 0xFFFFFF, 0);
  ASSERT_EQ(made.width, 200);
  ASSERT_EQ(made.height, 200);
  EXPECT_EQ(made.Pixel(199, 199), p.Pixel(199, 199));
  EXPECT_EQ(made.Pixel(0, 0), p.Pixel(0, 0));
}

TEST(Maker, FivePixelRowsAreSixteenBytes) {
  qk::test::TempDir dir;
  const RgbPicture made = lx::MakeTransparentPicture(Gradient(5, 3), 5, 3, 0, 0xFFFFFF, 0);
  qk::image::BitmapInfoHeader header;
  ASSERT_TRUE(qk::image::MakeBitmapInfo24(made, header));
  const std::string path = dir.str() + "/qktemp.bmp";
  ASSERT_TRUE(qk::image::WriteBitmapFile(header, path, made));
  const std::string bytes = qk::test::ReadBytes(path);
  ASSERT_EQ(bytes.size(), 54u + 3 * 16);
  const uint32_t size = static_cast<uint8_t>(bytes[2]) | static_cast<uint8_t>(bytes[3]) << 8 |
                        static_cast<uint8_t>(bytes[4]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(bytes[5])) << 24;
  EXPECT_EQ(size, 54u + 48u);
}

// The maker works on blocks of a row; every width, cut and colour gives what
// the rule gives pixel by pixel.
TEST(Maker, BlocksGiveThePlainRule) {
  uint32_t seed = 11;
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  struct Case {
    uint32_t base, offset;
  };
  const Case cases[] = {{0x808080, 0x202020}, {0x000000, 0x000000}, {0xFFFFFF, 0x0000FF}, {0x10F005, 0x307F09},
                        {0x7F7F7F, 0xFFFFFF}, {0x00FF00, 0x010203}};
  for (const int sourceWidth : {1, 2, 5, 6, 7, 11, 16, 17, 22, 23, 33, 64, 97}) {
    RgbPicture p = RgbPicture::Filled(sourceWidth, 3, 0);
    // Values near the base colours, so both sides of each range are hit.
    for (uint8_t& v : p.rgb) v = static_cast<uint8_t>(next());
    for (const Case& c : cases) {
      for (size_t i = 0; i < p.rgb.size(); i += 7) p.rgb[i] = static_cast<uint8_t>(c.base >> (8 * (i % 3)));
      for (const int width : {sourceWidth, sourceWidth - 1, sourceWidth / 2}) {
        const uint32_t back = 0x3C2A19;
        const RgbPicture made = lx::MakeTransparentPicture(p, width, 2, c.base, c.offset, back);
        ASSERT_EQ(made.width, std::max(0, width));
        for (int y = 0; y < made.height; ++y)
          for (int x = 0; x < made.width; ++x) {
            const uint32_t v = p.Pixel(x, y);
            bool keep = true;
            for (int ch = 0; ch < 3; ++ch) {
              const int a = (v >> (8 * ch)) & 0xFF, b = (c.base >> (8 * ch)) & 0xFF;
              keep = keep && std::abs(a - b) <= static_cast<int>((c.offset >> (8 * ch)) & 0xFF);
            }
            ASSERT_EQ(made.Pixel(x, y), keep ? v : back)
                << "width " << width << " of " << sourceWidth << " at " << x << "," << y << " base " << c.base;
          }
      }
    }
  }
}

TEST(Maker, ColourTexts) {
  EXPECT_EQ(lx::ParseRrggbb("FF0000"), 0x0000FFu);
  EXPECT_EQ(lx::ParseRrggbb("0000ff"), 0xFF0000u);
  EXPECT_EQ(lx::ParseRrggbb(""), 0u);
  EXPECT_EQ(lx::FormatRrggbb(0x0000FF), "FF0000");
  EXPECT_EQ(lx::FormatRrggbb(0x327906), "067932");
}

std::string Header(int width, int height, int bits, uint32_t fileSize = 54) {
  std::string h(54, '\0');
  auto put = [&](size_t at, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) h[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  h[0] = 'B';
  h[1] = 'M';
  put(2, fileSize, 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, static_cast<uint32_t>(width), 4);
  put(22, static_cast<uint32_t>(height), 4);
  put(26, 1, 2);
  put(28, static_cast<uint32_t>(bits), 2);
  return h;
}

TEST(ViewLoader, HeaderChecks) {
  struct Case {
    std::string bytes;
    bool shown;
    bool otherDepth;
    int bits;
  } cases[] = {
      {Header(2, 2, 24) + std::string(16, '\x7f'), true, false, 0},
      {Header(2, 2, 32) + std::string(16, '\x7f'), false, true, 32},
      {Header(2, 2, 8), false, true, 8},
      {Header(100000, 100000, 24), false, false, 0},  // refused before any allocation
      {Header(2, 2, 24) + std::string(15, '\x7f'), false, false, 0},  // one byte short
      {"BM", false, false, 0},
      {"XX" + Header(2, 2, 24).substr(2) + std::string(16, '\0'), false, false, 0},
      {Header(-2, 2, 24) + std::string(16, '\0'), false, false, 0},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const lx::ViewLoad load = lx::LoadViewBitmapBytes(cases[i].bytes);
    EXPECT_EQ(load.picture.has_value(), cases[i].shown) << i;
    EXPECT_EQ(load.otherDepth, cases[i].otherDepth) << i;
    if (cases[i].otherDepth) EXPECT_EQ(load.otherBitCount, cases[i].bits) << i;
  }
}

TEST(ViewLoader, FileAndLog) {
  qk::test::TempDir dir;
  const std::string big = dir.Write("big.bmp", Header(100000, 100000, 24)).string();
  EXPECT_FALSE(lx::LoadViewBitmapFile(big).picture);
  const std::string deep = dir.Write("deep.bmp", Header(2, 2, 32) + std::string(16, '\0')).string();
  const lx::ViewLoad load = lx::LoadViewBitmapFile(deep);
  ASSERT_TRUE(load.otherDepth);
  const std::string log = dir.str() + "/LxLog.txt";
  ASSERT_TRUE(lx::WriteBitCountLog(log, load.otherBitCount));
  EXPECT_EQ(qk::test::ReadBytes(log), std::string("3\0" "2\0", 4));
  const std::string ok = dir.Write("ok.bmp", Header(2, 2, 24) + std::string(16, '\x10')).string();
  EXPECT_TRUE(lx::LoadViewBitmapFile(ok).picture);
}

TEST(ViewRules, ScrollSelectionAndName) {
  EXPECT_EQ(lx::ViewScrollMax(540, 540), 5);
  EXPECT_EQ(lx::ViewScrollMax(539, 540), 0);
  EXPECT_EQ(lx::ViewScrollMax(1000, 540), 235);
  EXPECT_EQ(lx::NormalisedRect(50, 40, 10, 5), lx::NormalisedRect(10, 5, 50, 40));
  EXPECT_EQ(lx::NormalisedRect(10, 40, 50, 5), lx::NormalisedRect(50, 5, 10, 40));
  EXPECT_FALSE(lx::InnerSelection(lx::NormalisedRect(0, 0, 2, 2)));
  EXPECT_FALSE(lx::InnerSelection(lx::NormalisedRect(0, 0, 1, 9)));
  const auto inner = lx::InnerSelection(lx::NormalisedRect(10, 10, 13, 14));
  ASSERT_TRUE(inner);
  EXPECT_EQ(inner->width(), 1);
  EXPECT_EQ(inner->height(), 2);
  std::tm t{};
  t.tm_year = 113;
  t.tm_mon = 7;
  t.tm_mday = 5;
  t.tm_hour = 9;
  t.tm_min = 7;
  t.tm_sec = 3;
  EXPECT_EQ(lx::DefaultSaveName(t), "QK截图20138590703");
  // Minutes and seconds keep two digits: 2024-03-05 09:07:08.
  t.tm_year = 124;
  t.tm_mon = 2;
  t.tm_sec = 8;
  EXPECT_EQ(lx::DefaultSaveName(t), "QK截图20243590708");
}

TEST(Folders, ProgramAndHandOffFolders) {
  EXPECT_EQ(lx::FolderOfProgram("/lxpryx"), "/");
  EXPECT_EQ(lx::FolderOfProgram("/opt/qk/lxpryx"), "/opt/qk/");
  qk::test::TempDir dir;
  const std::string runtime = dir.str() + "/run";
  ASSERT_EQ(::mkdir(runtime.c_str(), 0700), 0);
  ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  const std::string folder = lx::HandOffFolder();
  EXPECT_EQ(folder, runtime + "/lxpryx/");
  struct stat st{};
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(lx::HandOffFile("qktemp.bmp"), runtime + "/lxpryx/qktemp.bmp");
  // Without a runtime folder: the user's cache folder.
  ::unsetenv("XDG_RUNTIME_DIR");
  ::setenv("XDG_CACHE_HOME", (dir.str() + "/cache").c_str(), 1);
  EXPECT_EQ(lx::HandOffFolder(), dir.str() + "/cache/lxpryx/");
  // A file where the folder should be: no folder.
  dir.Write("cache2/lxpryx", "x");
  ::setenv("XDG_CACHE_HOME", (dir.str() + "/cache2").c_str(), 1);
  EXPECT_EQ(lx::HandOffFolder(), "");
  ::unsetenv("XDG_CACHE_HOME");
}

TEST(Profile, ValuesOfAnyKindReadAsDefaults) {
  wxInitializer toolkit;  // the profile of a running program: the toolkit is up
  qk::test::TempDir dir;
  ::setenv("HOME", dir.str().c_str(), 1);
  EXPECT_EQ(lx::GetProfileInt("LXDATA", "INDEX", 1), 1);
  ASSERT_TRUE(lx::WriteProfileInt("LXDATA", "INDEX", 4));
  EXPECT_EQ(lx::GetProfileInt("LXDATA", "INDEX", 1), 4);
  const char* bad[] = {"abc", "4x", "99999999999999999999", "", "  ", "1.5"};
  for (const char* text : bad) {
    dir.Write(".LXPryx", std::string("[LXDATA]\nINDEX=") + text + "\n");
    EXPECT_EQ(lx::GetProfileInt("LXDATA", "INDEX", 1), 1) << text;
  }
  dir.Write(".LXPryx", "[LXDATA]\nINDEX=" + std::string(100000, '7') + "\n");
  EXPECT_EQ(lx::GetProfileInt("LXDATA", "INDEX", 1), 1);
}

}  // namespace
