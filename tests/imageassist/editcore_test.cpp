// The picture editor's tools headless: zoom and view mapping, rectangle and
// wand selections, outlines and ants, pen, bucket, colour picker and the
// automatic crop, on small pixel buffers.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "imagecore/editcore.h"

// Every allocation of this program passes here, so that a test can tell the
// largest one made while it watches.
namespace {
std::atomic<bool> g_watching{false};
std::atomic<size_t> g_largest{0};
}  // namespace

void* operator new(size_t n) {
  if (g_watching.load(std::memory_order_relaxed)) {
    size_t seen = g_largest.load();
    while (n > seen && !g_largest.compare_exchange_weak(seen, n)) {
    }
  }
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

using qk::image::PictureEditCore;
using qk::image::PixelMask;
using qk::image::RgbPicture;
using qk::image::ViewRect;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0, kRed = 0x0000FF, kBlue = 0xFF0000;

PictureEditCore Editor(RgbPicture picture, int areaW = 400, int areaH = 300) {
  PictureEditCore e;
  e.SetArea(areaW, areaH);
  e.SetPicture(std::move(picture));
  return e;
}

// A rectangle chosen with the tool, pressed at one area point and dragged to the other.
void DrawRectangle(PictureEditCore& e, int x0, int y0, int x1, int y1) {
  e.SelectRectangleTool();
  e.BeginRectangle(x0, y0);
  e.DragRectangle(x1, y1);
}

// The editor at zoom factor 4.
PictureEditCore EditorAtFactor4(int w, int h) {
  PictureEditCore e = Editor(RgbPicture::Filled(w, h, kWhite));
  e.ZoomIn();
  e.ZoomIn();
  return e;
}

int CountColour(const RgbPicture& p, uint32_t colour) {
  int n = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) n += p.Pixel(x, y) == colour;
  return n;
}

TEST(EditCore, LevelsGiveTheFactorsAndTheLabel) {
  const int factors[] = {1, 2, 4, 6, 8, 10, 12, 14};
  PictureEditCore e = Editor(RgbPicture::Filled(10, 10, kWhite));
  for (int level = 1; level <= 8; ++level) {
    EXPECT_EQ(qk::image::ZoomFactorForLevel(level), factors[level - 1]);
    EXPECT_EQ(e.Level(), level);
    EXPECT_EQ(e.Factor(), factors[level - 1]);
    if (level < 8) e.ZoomIn();
  }
  for (int level = 8; level > 1; --level) e.ZoomOut();
  EXPECT_EQ(e.Factor(), 1);
  e.ZoomIn();
  e.ZoomIn();
  EXPECT_EQ(e.Level(), 3);
  EXPECT_EQ(e.Factor(), 4);
  EXPECT_EQ(e.ZoomLabel(), "当前放大倍数: 400 %");
  e.ZoomReset();
  EXPECT_EQ(e.Factor(), 1);
  EXPECT_EQ(e.ZoomLabel(), "当前放大倍数: 100 %");
}

TEST(EditCore, ViewMappingShowsEachPixelAsABlock) {
  RgbPicture p = RgbPicture::Filled(10, 10, kWhite);
  p.SetPixel(2, 3, kRed);
  PictureEditCore e = Editor(p);
  e.ZoomIn();
  e.ZoomIn();  // factor 4
  EXPECT_EQ(e.View(), (ViewRect{0, 0, 40, 40}));
  for (int dy = 0; dy < 4; ++dy)
    for (int dx = 0; dx < 4; ++dx) EXPECT_EQ(e.ColourAt(8 + dx, 12 + dy), kRed);
  EXPECT_EQ(e.ColourAt(7, 12), kWhite);
  EXPECT_EQ(e.ColourAt(12, 12), kWhite);
  // The grey area right of the small picture is no part of the view.
  EXPECT_FALSE(e.InView(40, 5));
  EXPECT_FALSE(e.ColourAt(41, 5).has_value());
}

TEST(EditCore, ScrollingIsLimitedAndTheLineStepIsAtLeastOne) {
  PictureEditCore e = Editor(RgbPicture::Filled(100, 50, kWhite), 120, 80);
  EXPECT_EQ(e.HLineStep(), 1);  // 1 x 100 / 70
  for (int i = 0; i < 3; ++i) e.ZoomIn();  // factor 6
  EXPECT_EQ(e.HMax(), 600 - 120);
  EXPECT_EQ(e.VMax(), 300 - 80);
  EXPECT_EQ(e.HLineStep(), 8);  // 600 / 70
  EXPECT_EQ(e.VLineStep(), 4);  // 300 / 70
  e.SetScroll(1000, -5);
  EXPECT_EQ(e.HPos(), 480);
  EXPECT_EQ(e.VPos(), 0);
  int x = 0, y = 0;
  e.SetScroll(10, 20);
  e.PicturePointAt(3, 5, &x, &y);  // (13, 25) / 6
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 4);
  // The move tool pushes the view against the mouse.
  EXPECT_TRUE(e.MoveBy(-5, 0));
  EXPECT_EQ(e.HPos(), 15);
  EXPECT_FALSE(e.MoveBy(100, 100));  // both would leave their ranges
  EXPECT_EQ(e.HPos(), 15);
  e.ZoomReset();
  EXPECT_EQ(e.HPos(), 0);
}

// A picture whose every pixel differs from its neighbours.
RgbPicture Gradient(int w, int h) {
  RgbPicture p = RgbPicture::Filled(w, h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.SetPixel(x, y, static_cast<uint32_t>(x * 7 + (y * 13 << 8) + ((x + y) << 16)) & 0xFFFFFF);
  return p;
}

TEST(EditCore, TheViewShowsItsVisiblePartEnlargedAndGreyBeyondThePicture) {
  struct Case {
    int w, h, areaW, areaH, level, hpos, vpos;
  } cases[] = {
      {30, 20, 64, 48, 1, 0, 0},    // smaller than the area
      {100, 90, 64, 48, 1, 17, 9},  // scrolled at factor 1
      {30, 20, 64, 48, 3, 5, 3},    // factor 4, runs cut by the scroll
      {12, 50, 64, 48, 8, 33, 101}, // factor 14, narrower than the area
      {40, 40, 64, 48, 6, 399, 413},// factor 10 at the far corner
  };
  for (const Case& c : cases) {
    const RgbPicture p = Gradient(c.w, c.h);
    PictureEditCore e = Editor(p, c.areaW, c.areaH);
    for (int l = 1; l < c.level; ++l) e.ZoomIn();
    e.SetScroll(c.hpos, c.vpos);
    RgbPicture area;
    e.ComposeView(RgbPicture::Filled(8, 8, kWhite), 1, -1, -1, &area);
    ASSERT_EQ(area.width, c.areaW);
    ASSERT_EQ(area.height, c.areaH);
    const int f = e.Factor();
    int wrong = 0;
    for (int ay = 0; ay < c.areaH; ++ay)
      for (int ax = 0; ax < c.areaW; ++ax) {
        const int px = (ax + e.HPos()) / f, py = (ay + e.VPos()) / f;
        const bool inside = e.InView(ax, ay) && px < c.w && py < c.h;
        wrong += area.Pixel(ax, ay) != (inside ? p.Pixel(px, py) : 0x808080u);
      }
    EXPECT_EQ(wrong, 0) << c.w << "x" << c.h << " level " << c.level;
  }
}

TEST(EditCore, ThePenSquareIsOutlinedInBlueOrItsOnePixelInverted) {
  PictureEditCore e = Editor(RgbPicture::Filled(20, 20, kWhite), 64, 48);
  e.SetTool(PictureEditCore::kPen);
  RgbPicture area;
  const RgbPicture phase = RgbPicture::Filled(8, 8, kBlack);
  // Factor 1, size 1: the pixel under the pointer inverted, nothing else.
  e.ComposeView(phase, 1, 5, 6, &area);
  EXPECT_EQ(area.Pixel(5, 6), kBlack);
  EXPECT_EQ(CountColour(area, kBlack), 1);
  // Factor 4, size 2: the 8 x 8 square of the picture pixel (1, 1) outlined.
  e.ZoomIn();
  e.ZoomIn();
  e.ComposeView(phase, 2, 6, 7, &area);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(area.Pixel(4 + i, 4), kBlue);
    EXPECT_EQ(area.Pixel(4 + i, 11), kBlue);
    EXPECT_EQ(area.Pixel(4, 4 + i), kBlue);
    EXPECT_EQ(area.Pixel(11, 4 + i), kBlue);
  }
  EXPECT_EQ(CountColour(area, kBlue), 28);
  EXPECT_EQ(area.Pixel(6, 6), kWhite);
  // No square beside the picture, nor for another tool.
  e.ComposeView(phase, 2, 100, 7, &area);
  EXPECT_EQ(CountColour(area, kBlue), 0);
  e.SetTool(PictureEditCore::kMove);
  e.ComposeView(phase, 2, 6, 7, &area);
  EXPECT_EQ(CountColour(area, kBlue), 0);
}

TEST(EditCore, TheLargestPictureIsZoomedShownAndCroppedWithoutItsEnlargement) {
  // 64 megapixels, the loader's cap: white with a black block.
  constexpr int kSide = 8192;
  RgbPicture p = RgbPicture::Filled(kSide, kSide, kWhite);
  for (int y = 4000; y < 4100; ++y)
    for (int x = 3000; x < 3300; ++x) p.SetPixel(x, y, kBlack);
  const size_t pictureBytes = p.rgb.size();
  PictureEditCore e = Editor(std::move(p), 1000, 700);
  RgbPicture area;
  const RgbPicture phase = RgbPicture::Filled(8, 8, kBlack);
  g_largest = 0;
  g_watching = true;
  for (int l = 1; l < 8; ++l) e.ZoomIn();
  e.SetScroll(14 * 3000 - 10, 14 * 4000 - 10);
  e.ComposeView(phase, 1, -1, -1, &area);
  DrawRectangle(e, 5, 5, 300, 200);
  e.ComposeView(phase, 1, -1, -1, &area);
  const PictureEditCore::CropResult crop = e.CheckCornersAndCrop();
  e.ComposeView(phase, 1, -1, -1, &area);
  g_watching = false;
  EXPECT_EQ(e.Factor(), 14);
  EXPECT_EQ(area.Pixel(20, 20), kBlack);
  EXPECT_EQ(crop, PictureEditCore::CropResult::kCropped);
  EXPECT_EQ(e.Picture().width, 300);
  EXPECT_EQ(e.Picture().height, 100);
  // The enlarged picture would take 196 times the picture.
  EXPECT_LE(g_largest.load(), pictureBytes);
}

TEST(EditCore, RectangleCornersSnapAndFollowTheZoom) {
  PictureEditCore e = EditorAtFactor4(20, 20);
  DrawRectangle(e, 9, 13, 30, 23);
  EXPECT_EQ(e.RectangleSelection(), (ViewRect{8, 12, 28, 20}));
  e.DragRectangle(500, 500);  // limited to the view
  EXPECT_EQ(e.RectangleSelection(), (ViewRect{8, 12, 80, 80}));
  e.DragRectangle(30, 23);
  e.ZoomIn();  // factor 6: the same picture pixels
  EXPECT_EQ(e.RectangleSelection(), (ViewRect{12, 18, 42, 30}));
  e.BucketFill(kRed);
  EXPECT_EQ(CountColour(e.Picture(), kRed), 5 * 2);
  EXPECT_EQ(e.Picture().Pixel(2, 3), kRed);
  EXPECT_EQ(e.Picture().Pixel(6, 4), kRed);
  EXPECT_EQ(e.Picture().Pixel(7, 4), kWhite);
}

TEST(EditCore, ZoomResetKeepsTheRectanglesPixels) {
  PictureEditCore e = EditorAtFactor4(20, 20);
  DrawRectangle(e, 8, 12, 28, 20);
  e.ZoomReset();
  EXPECT_EQ(e.RectangleSelection(), (ViewRect{2, 3, 7, 5}));
}

TEST(EditCore, ARectangleDrawnBackwardsFillsTheSamePixels) {
  PictureEditCore e = Editor(RgbPicture::Filled(10, 10, kWhite));
  DrawRectangle(e, 7, 6, 2, 1);
  EXPECT_EQ(e.BucketFill(kRed), PictureEditCore::BucketResult::kFilled);
  EXPECT_EQ(CountColour(e.Picture(), kRed), 25);
  EXPECT_EQ(e.Picture().Pixel(2, 1), kRed);
  EXPECT_EQ(e.Picture().Pixel(7, 6), kWhite);
}

TEST(EditCore, ARectangleEndingOnePixelShortFillsExactlyItsPixels) {
  PictureEditCore e = Editor(RgbPicture::Filled(10, 8, kWhite));
  DrawRectangle(e, 2, 2, 9, 7);
  e.BucketFill(kRed);
  EXPECT_EQ(CountColour(e.Picture(), kRed), 7 * 5);
  for (int y = 0; y < 8; ++y) EXPECT_EQ(e.Picture().Pixel(9, y), kWhite) << y;
  // Dragging to the edge reaches it.
  e.BeginRectangle(0, 0);
  e.DragRectangle(10, 8);
  e.BucketFill(kBlue);
  EXPECT_EQ(CountColour(e.Picture(), kBlue), 80);
}

RgbPicture Stripes() {
  // White, grey and black columns, a pure white pixel apart from the others.
  RgbPicture p = RgbPicture::Filled(6, 4, 0x808080);
  for (int y = 0; y < 4; ++y) {
    p.SetPixel(0, y, kWhite);
    p.SetPixel(5, y, kBlack);
  }
  p.SetPixel(3, 2, kWhite);
  return p;
}

TEST(EditCore, WandSelectsEveryMatchingPixelConnectedOrNot) {
  PictureEditCore e = Editor(Stripes());
  e.SelectWandTool();
  EXPECT_TRUE(e.HasWandSelection());
  EXPECT_FALSE(e.WandSelection()->Any());
  EXPECT_EQ(e.WandAt(0, 0, 0, false), PictureEditCore::WandResult::kSelected);
  const PixelMask& s = *e.WandSelection();
  EXPECT_TRUE(s.At(0, 3));
  EXPECT_TRUE(s.At(3, 2));
  EXPECT_FALSE(s.At(1, 0));
  EXPECT_FALSE(s.At(5, 0));
  EXPECT_EQ(e.TargetColour(), kWhite);
}

TEST(EditCore, WandToleranceTable) {
  struct Case {
    uint32_t pixel;
    bool matches;
  } cases[] = {
      {0x808080, true},  {0x1C1C1C, true},  {0xE4E4E4, true},  {0x80801B, false}, {0xE58080, false},
      {0x801C80, true},  {0x80E580, false}, {0x1CE41C, true},  {0x000000, false}, {0xFFFFFF, false},
  };
  RgbPicture p = RgbPicture::Filled(10, 1, 0);
  for (int i = 0; i < 10; ++i) p.SetPixel(i, 0, cases[i].pixel);
  PictureEditCore e = Editor(p);
  e.SelectWandTool();
  e.MagicWandSelect(0x808080, 100, false);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(e.WandSelection()->At(i, 0), cases[i].matches) << std::hex << cases[i].pixel;
}

TEST(EditCore, ShiftAddsWithoutShiftReplacesAndABadToleranceChangesNothing) {
  PictureEditCore e = Editor(Stripes());
  e.SelectWandTool();
  e.WandAt(0, 0, 0, false);  // white
  e.WandAt(5, 0, 0, true);   // black added
  EXPECT_TRUE(e.WandSelection()->At(0, 0));
  EXPECT_TRUE(e.WandSelection()->At(5, 1));
  e.WandAt(5, 0, 0, false);  // black alone
  EXPECT_FALSE(e.WandSelection()->At(0, 0));
  EXPECT_TRUE(e.WandSelection()->At(5, 1));
  const std::vector<uint8_t> before = e.WandSelection()->bits;
  EXPECT_EQ(e.WandAt(2, 0, 101, false), PictureEditCore::WandResult::kBadTolerance);
  EXPECT_EQ(e.MagicWandSelect(kWhite, -1, false), PictureEditCore::WandResult::kBadTolerance);
  EXPECT_EQ(e.WandSelection()->bits, before);
  EXPECT_EQ(qk::image::ParseTolerance("101"), 101);
  EXPECT_EQ(qk::image::ParseTolerance(""), 0);
  EXPECT_EQ(qk::image::ParseTolerance("12ab"), 12);
  EXPECT_GT(qk::image::ParseTolerance("99999999999999999999"), 100);
}

TEST(EditCore, OutlineIsTheSelectedPixelsWithADiagonalNeighbourOutside) {
  // A 3 x 3 block at (1, 1): at factor 1 only its centre has both diagonal
  // neighbours inside.
  PixelMask m = PixelMask::Empty(5, 5);
  for (int y = 1; y < 4; ++y)
    for (int x = 1; x < 4; ++x) m.bits[y * 5 + x] = 1;
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) {
      const bool inside = m.At(x, y);
      const bool expected = inside && !(x == 2 && y == 2);
      EXPECT_EQ(qk::image::OnOutline(m, 1, x, y), expected) << x << "," << y;
    }
  // At factor 2 the block is 6 x 6 view pixels from (2, 2); its outline is
  // the one-pixel ring, the inner 4 x 4 is not marked.
  int marked = 0;
  for (int vy = 0; vy < 10; ++vy)
    for (int vx = 0; vx < 10; ++vx) marked += qk::image::OnOutline(m, 2, vx, vy);
  EXPECT_EQ(marked, 36 - 16);
  EXPECT_TRUE(qk::image::OnOutline(m, 2, 2, 5));
  EXPECT_FALSE(qk::image::OnOutline(m, 2, 3, 5));
  EXPECT_TRUE(qk::image::OnOutline(m, 2, 7, 7));
}

TEST(EditCore, AntsPhaseIsTheSquareAtKOfTheTiledPattern) {
  RgbPicture pattern = RgbPicture::Filled(8, 8, kWhite);
  for (int r = 0; r < 8; ++r)
    for (int c = r; c < r + 4; ++c) pattern.SetPixel(c % 8, r, kBlack);
  for (int k = 0; k < 8; ++k) {
    const RgbPicture phase = qk::image::AntsPhase(pattern, k);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        // The 16 x 16 tile repeats the pattern, so (x + k, y) of the tile is
        // the pattern's ((x + k) mod 8, y).
        EXPECT_EQ(phase.Pixel(x, y), pattern.Pixel((x + k) % 8, y)) << k;
      }
  }
  const RgbPicture phase0 = qk::image::AntsPhase(pattern, 0);
  EXPECT_EQ(qk::image::AntsColourAt(phase0, 3, 2, 3, 2), phase0.Pixel(0, 0));
  EXPECT_EQ(qk::image::AntsColourAt(phase0, 3, 2, 2, 1), phase0.Pixel(7, 7));
}

TEST(EditCore, InvertFillsEverythingButTheSelection) {
  PictureEditCore e = Editor(Stripes());
  e.SelectWandTool();
  e.WandAt(0, 0, 0, false);
  e.ToggleInverted();
  e.BucketFill(kRed);
  EXPECT_EQ(e.Picture().Pixel(0, 0), kWhite);
  EXPECT_EQ(e.Picture().Pixel(3, 2), kWhite);
  EXPECT_EQ(CountColour(e.Picture(), kRed), 24 - 5);
  // An inverted rectangle.
  PictureEditCore r = Editor(RgbPicture::Filled(6, 6, kWhite));
  DrawRectangle(r, 1, 1, 3, 3);
  r.ToggleInverted();
  r.BucketFill(kBlue);
  EXPECT_EQ(CountColour(r.Picture(), kWhite), 4);
  EXPECT_EQ(r.Picture().Pixel(2, 2), kWhite);
}

TEST(EditCore, BucketWithoutSelectionAndAfterThePen) {
  PictureEditCore e = Editor(RgbPicture::Filled(6, 6, kWhite));
  EXPECT_EQ(e.BucketFill(kRed), PictureEditCore::BucketResult::kNoSelection);
  EXPECT_EQ(CountColour(e.Picture(), kRed), 0);
  DrawRectangle(e, 0, 0, 2, 2);
  e.SetTool(PictureEditCore::kPen);
  e.SetTool(PictureEditCore::kBucket);
  EXPECT_EQ(e.BucketFill(kRed), PictureEditCore::BucketResult::kFilled);
  EXPECT_EQ(CountColour(e.Picture(), kRed), 4);
  // Choosing the rectangle removes the wand's selection and the other way round.
  e.SelectWandTool();
  EXPECT_EQ(e.RectangleSelection(), ViewRect{});
  e.SelectRectangleTool();
  EXPECT_FALSE(e.HasWandSelection());
  EXPECT_EQ(e.BucketFill(kRed), PictureEditCore::BucketResult::kNoSelection);
}

TEST(EditCore, PenPaintsOnlyInsideThePicture) {
  struct Case {
    int x, y, size, painted;
  } cases[] = {{0, 0, 1, 1}, {2, 2, 2, 4}, {1, 1, 3, 9}, {4, 1, 3, 3}, {4, 4, 3, 1}, {-1, -1, 3, 4}};
  for (const Case& c : cases) {
    PictureEditCore e = Editor(RgbPicture::Filled(5, 5, kWhite));
    e.PaintPen(c.x, c.y, c.size, kRed);
    EXPECT_EQ(CountColour(e.Picture(), kRed), c.painted) << c.x << "," << c.y << " size " << c.size;
  }
}

TEST(EditCore, ColourPickerReadsThePictureThroughTheScrolledView) {
  RgbPicture p = RgbPicture::Filled(50, 50, kWhite);
  p.SetPixel(12, 7, kBlue);
  PictureEditCore e = Editor(p, 40, 40);
  e.ZoomIn();  // factor 2
  e.SetScroll(20, 10);
  EXPECT_EQ(e.ColourAt(4, 4), kBlue);  // (24, 14) / 2
  EXPECT_EQ(e.ColourAt(6, 4), kWhite);
}

RgbPicture Glyph(int w, int h, int left, int top, int right, int bottom) {
  RgbPicture p = RgbPicture::Filled(w, h, kWhite);
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) p.SetPixel(x, y, kBlack);
  p.SetPixel(left, top, kRed);
  return p;
}

TEST(EditCore, CropTable) {
  using R = PictureEditCore::CropResult;
  struct Case {
    RgbPicture picture;
    R result;
    int width, height;
  } cases[] = {
      {Glyph(20, 10, 3, 2, 9, 7), R::kCropped, 6, 5},
      {Glyph(10, 10, 1, 1, 10, 10), R::kCornersDiffer, 10, 10},
      {RgbPicture::Filled(7, 5, kRed), R::kSolidColour, 7, 5},
      {Glyph(10, 10, 0, 1, 9, 9), R::kCropped, 9, 8},  // a single column on the right
      {Glyph(10, 10, 1, 0, 9, 9), R::kCropped, 8, 9},
      {Glyph(1, 1, 0, 0, 1, 1), R::kSolidColour, 1, 1},
  };
  for (Case& c : cases) {
    PictureEditCore e = Editor(c.picture);
    e.SetTool(PictureEditCore::kWand);
    EXPECT_EQ(e.CheckCornersAndCrop(), c.result);
    EXPECT_EQ(e.Picture().width, c.width);
    EXPECT_EQ(e.Picture().height, c.height);
    if (c.result == R::kCropped) {
      EXPECT_EQ(e.Picture().Pixel(0, 0), kRed);
      EXPECT_EQ(e.CurrentTool(), PictureEditCore::kMove);
      EXPECT_EQ(e.PreviousTool(), PictureEditCore::kMove);
    } else {
      EXPECT_EQ(e.CurrentTool(), PictureEditCore::kWand);
    }
  }
}

TEST(EditCore, CropClearsTheRectangleAndTheInversion) {
  PictureEditCore e = Editor(Glyph(20, 10, 3, 2, 9, 7));
  DrawRectangle(e, 1, 1, 5, 5);
  e.ToggleInverted();
  EXPECT_EQ(e.CheckCornersAndCrop(), PictureEditCore::CropResult::kCropped);
  EXPECT_EQ(e.RectangleSelection(), ViewRect{});
  EXPECT_FALSE(e.Inverted());
}

class FailingCrop : public PictureEditCore {
 protected:
  std::optional<RgbPicture> MakeCroppedPicture(int, int, int, int) override { return std::nullopt; }
};

TEST(EditCore, ACropThatCannotBeMadeLeavesNoPicture) {
  FailingCrop e;
  e.SetArea(100, 100);
  e.SetPicture(Glyph(20, 10, 3, 2, 9, 7));
  EXPECT_EQ(e.CheckCornersAndCrop(), PictureEditCore::CropResult::kFailed);
  EXPECT_FALSE(e.HasPicture());
  EXPECT_EQ(e.BucketFill(kRed), PictureEditCore::BucketResult::kNoPicture);
}

TEST(EditCore, FillColourAndToleranceTexts) {
  struct Case {
    const char* text;
    const char* six;
    uint32_t colour;
  } cases[] = {
      {"ff", "ff0000", kRed},         {"123456789", "123456", 0x563412}, {"  00ff00 ", "00ff00", 0x00FF00},
      {"", "000000", 0},              {"zz", "zz0000", 0},                {"0000FF", "0000FF", kBlue},
      {"f?", "f?0000", 0x0F0000},     {"红a绿色蓝白黑", "红a绿色蓝白", 0}, {"a红", "a红0000", 0x0A0000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(qk::image::FillColourDigits(c.text), c.six) << c.text;
    EXPECT_EQ(qk::image::FillColourFromDigits(c.six), c.colour) << c.text;
  }
}

}  // namespace
