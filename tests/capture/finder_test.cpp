// The picture finder on pixel arrays: tolerances, the transparent rule, the
// search area and the list of templates.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "capture/finder.h"
#include "imagecore/bitmapfile.h"
#include "platform/msgbox.h"
#include "temp_dir.h"

namespace {

using qk::image::RgbPicture;

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;

std::string WriteBmp(const std::string& path, const RgbPicture& picture) {
  qk::image::BitmapInfoHeader header;
  EXPECT_TRUE(qk::image::MakeBitmapInfo24(picture, header));
  EXPECT_TRUE(qk::image::WriteBitmapFile(header, path, picture));
  return path;
}

lx::FinderState Screen(int w, int h, uint32_t colour) {
  lx::FinderState s;
  s.screenWidth = w;
  s.screenHeight = h;
  s.screenPixels.assign(static_cast<size_t>(w) * h, colour);
  return s;
}

void Put(lx::FinderState& s, int x, int y, uint32_t c) { s.screenPixels[static_cast<size_t>(y) * s.screenWidth + x] = c; }

// A transparent template: white corners and border, `inner` inside.
RgbPicture Framed(int w, int h, uint32_t inner) {
  RgbPicture p = RgbPicture::Filled(w, h, kWhite);
  for (int y = 1; y < h - 1; ++y)
    for (int x = 1; x < w - 1; ++x) p.SetPixel(x, y, inner);
  return p;
}

class FinderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMessageBoxHandler([this](const wxString& text, const wxString& caption, long) {
      boxes.push_back(text + "|" + caption);
      return wxOK;
    });
  }
  void TearDown() override { SetMessageBoxHandler({}); }
  qk::test::TempDir dir;
  std::vector<wxString> boxes;
};

TEST_F(FinderTest, SimilarityGivesTolerance) {
  const std::pair<double, int> table[] = {{0.5, 49}, {0.6, 38}, {0.7, 29}, {0.8, 18}, {0.9, 9}, {0.85, 0}, {1.0, 0}};
  for (auto [similarity, tolerance] : table) EXPECT_EQ(lx::ToleranceForSimilarity(similarity), tolerance) << similarity;
}

TEST_F(FinderTest, SumOfDifferencesAgainstTolerance) {
  // Inner pixel 100,100,100 on the template; the screen differs by the row's amounts.
  struct Case {
    int dR, dG, dB;
    double similarity;
    bool found;
  } cases[] = {{6, 6, 6, 0.8, true}, {10, 5, 4, 0.8, false}, {6, 6, 6, 0.85, false}, {0, 0, 0, 0.85, true},
               {16, 16, 16, 0.5, true}, {17, 16, 17, 0.5, false}};
  const std::string path = WriteBmp(dir.str() + "/t.bmp", Framed(3, 3, 0x646464));
  for (const Case& c : cases) {
    lx::FinderState s = Screen(20, 20, kBlack);
    Put(s, 8, 9, static_cast<uint32_t>((100 + c.dR) | ((100 + c.dG) << 8) | ((100 + c.dB) << 16)));
    int x = -7, y = -7;
    const int r = lx::FindPictureOnScreen(x, y, s, path, 0x000000, c.similarity);
    EXPECT_EQ(r == 0, c.found) << c.dR << "," << c.dG << "," << c.dB << " at " << c.similarity;
    if (c.found) {
      EXPECT_EQ(x, 7);
      EXPECT_EQ(y, 8);
    } else {
      EXPECT_EQ(x, -7);  // left unchanged
    }
  }
  EXPECT_TRUE(boxes.empty());
}

TEST_F(FinderTest, OneColourTemplateMatchesAtOrigin) {
  const std::string path = WriteBmp(dir.str() + "/one.bmp", RgbPicture::Filled(4, 4, 0x123456));
  lx::FinderState s = Screen(30, 30, 0xABCDEF);
  int x = -1, y = -1;
  EXPECT_EQ(lx::FindPictureOnScreen(x, y, s, path, 0, 0.8), 0);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
}

TEST_F(FinderTest, SecondPathOfTheList) {
  const std::string absent = WriteBmp(dir.str() + "/a.bmp", Framed(3, 3, 0x0000FF));
  const std::string present = WriteBmp(dir.str() + "/b b.bmp", Framed(3, 3, 0x00FF00));
  lx::FinderState s = Screen(50, 40, kBlack);
  Put(s, 20, 30, 0x00FF00);
  int x = 0, y = 0;
  EXPECT_EQ(lx::FindPictureOnScreen(x, y, s, absent + "|" + present, 0, 0.9), 1);
  EXPECT_EQ(x, 19);
  EXPECT_EQ(y, 29);
  EXPECT_EQ(lx::FindPictureOnScreen(x, y, s, absent, 0, 0.9), -1);
  EXPECT_EQ(lx::FindPictureOnScreen(x, y, s, dir.str() + "/missing.bmp|" + absent, 0, 0.9), -1);
}

TEST_F(FinderTest, LongPathsAreTried) {
  const std::string folder = dir.str() + "/" + std::string(200, 'd');
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  const std::string path = WriteBmp(folder + "/" + std::string(200, 'p') + ".bmp", Framed(3, 3, 0x00FF00));
  lx::FinderState s = Screen(10, 10, kBlack);
  Put(s, 5, 5, 0x00FF00);
  int x = 0, y = 0;
  EXPECT_EQ(lx::FindPictureOnScreen(x, y, s, path, 0, 0.9), 0);
}

TEST_F(FinderTest, SearchAreaEndsAtColumnAndRow2000) {
  const std::string path = WriteBmp(dir.str() + "/c.bmp", Framed(3, 3, 0x0000FF));
  {
    lx::FinderState s = Screen(2001, 2001, kBlack);
    Put(s, 1999, 1999, 0x0000FF);  // the template's inner pixel; its frame ends at 2000
    int x = 0, y = 0;
    EXPECT_EQ(lx::FindPictureOnScreen(x, y, s, path, 0, 0.8), 0);
    EXPECT_EQ(x, 1998);
    EXPECT_EQ(y, 1998);
  }
  {
    lx::FinderState s = Screen(2100, 100, kBlack);
    Put(s, 2050, 50, 0x0000FF);
    int x = 0, y = 0;
    EXPECT_EQ(lx::FindPictureOnScreen(x, y, s, path, 0, 0.8), -1);
  }
}

TEST_F(FinderTest, CornersThatDifferAreToldThenMatchedOpaque) {
  RgbPicture t = RgbPicture::Filled(3, 2, 0x101010);
  t.SetPixel(0, 0, 0x202020);
  const std::string path = WriteBmp(dir.str() + "/opaque.bmp", t);
  lx::FinderState s = Screen(20, 20, kBlack);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) Put(s, 10 + x, 5 + y, 0x101010);
  Put(s, 10, 5, 0x202020);
  int x = 0, y = 0;
  EXPECT_EQ(lx::FindPictureOnScreen(x, y, s, path, 0, 0.8), 0);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 5);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], wxString::FromUTF8("目标图片不是透明图，请检查图片四个定点颜色是否一致！|"));
  // Opaque matching ignores the tolerance: a difference of 1 in one channel fails without an offset.
  Put(s, 11, 6, 0x101011);
  EXPECT_EQ(lx::FindPictureOnScreen(x, y, s, path, 0, 0.5), -1);
  EXPECT_EQ(lx::FindPictureOnScreen(x, y, s, path, 0x000001, 0.5), 0);
}

TEST_F(FinderTest, FastScanAgreesWithThePlainScan) {
  // A noisy screen, several templates cut from it and some absent.
  lx::FinderState s = Screen(120, 90, 0);
  uint32_t seed = 12345;
  for (uint32_t& p : s.screenPixels) {
    seed = seed * 1103515245 + 12345;
    p = (seed >> 8) & 0x0F0F0F;
  }
  s.firstColumn = s.firstRow = 0;
  s.lastColumn = 119;
  s.lastRow = 89;
  s.offsetRed = 2;
  s.tolerance = 9;
  for (int k = 0; k < 6; ++k) {
    s.templateWidth = 5;
    s.templateHeight = 4;
    s.templatePixels.assign(20, 0xFFFFFF);
    const int ox = 13 * k, oy = 11 * k;
    for (int y = 1; y < 3; ++y)
      for (int x = 1; x < 4; ++x)
        s.templatePixels[y * 5 + x] = s.screenPixels[(oy + y) * 120 + ox + x] + (k % 2 ? 0x000300 : 0);
    int fx = -1, fy = -1, px = -1, py = -1;
    const bool fast = lx::ScanForTemplate(s, fx, fy);
    const bool plain = lx::ScanForTemplatePlain(s, px, py);
    EXPECT_EQ(fast, plain) << k;
    EXPECT_EQ(fx, px) << k;
    EXPECT_EQ(fy, py) << k;
  }
}

}  // namespace
