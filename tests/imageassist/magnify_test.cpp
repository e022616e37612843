// The picker's magnifier drawn in one pass against the same picture built
// step by step (stretch, grid lines, marks), for sizes that repeat rows and
// columns differently, and into rows with padding between them.
#include <gtest/gtest.h>

#include <vector>

#include "imagecore/magnify.h"
#include "imagecore/picture.h"

namespace {

using qk::image::RgbPicture;

RgbPicture Square(int width, int height) {
  RgbPicture square = RgbPicture::Filled(width, height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) square.SetPixel(x, y, static_cast<uint32_t>(x * 0x0B0305 + y * 0x010907 + 0x102030));
  return square;
}

// The magnifier as its parts are laid one over the other.
RgbPicture StepByStep(const RgbPicture& square, int width, int height) {
  RgbPicture out = RgbPicture::Filled(width, height, 0);
  qk::image::StretchInto(square, 0, 0, 20, 20, out, 0, 0, width, height);
  const uint32_t grid = qk::image::kPickerGridColour;
  for (int x = 0; x < width; x += 9) qk::image::FillBox(out, x, 0, x + 1, height, grid);
  for (int y = 0; y < height; y += 9) qk::image::FillBox(out, 0, y, width, y + 1, grid);
  qk::image::DrawBox(out, 81, 90, 90, 99, grid, 0x0000FF);
  qk::image::DrawBox(out, 99, 90, 108, 99, grid, 0x0000FF);
  qk::image::DrawBox(out, 90, 81, 99, 90, grid, 0xFF0000);
  qk::image::DrawBox(out, 90, 99, 99, 108, grid, 0xFF0000);
  return out;
}

TEST(PickerMagnifier, OnePassDrawsWhatTheStepsDraw) {
  const struct {
    int squareW, squareH, width, height;
  } cases[] = {
      {20, 20, 180, 180}, {20, 20, 1, 1}, {20, 20, 37, 200}, {20, 20, 250, 90}, {12, 7, 180, 180}, {20, 20, 95, 95},
  };
  for (const auto& c : cases) {
    const RgbPicture square = Square(c.squareW, c.squareH);
    const RgbPicture drawn = qk::image::PickerMagnifier(square, c.width, c.height);
    const RgbPicture expected = StepByStep(square, c.width, c.height);
    ASSERT_EQ(drawn.width, c.width);
    ASSERT_EQ(drawn.height, c.height);
    EXPECT_EQ(drawn.rgb, expected.rgb) << c.squareW << "x" << c.squareH << " over " << c.width << "x" << c.height;
  }
}

TEST(PickerMagnifier, PaddedRowsKeepTheirPadding) {
  const RgbPicture square = Square(20, 20);
  const RgbPicture expected = StepByStep(square, 180, 180);
  const size_t stride = 180 * 3 + 5;
  std::vector<uint8_t> rows(stride * 180, 0xAB);
  qk::image::DrawPickerMagnifier(square, rows.data(), stride, 180, 180);
  for (int y = 0; y < 180; ++y) {
    const uint8_t* row = &rows[y * stride];
    ASSERT_TRUE(std::equal(row, row + 180 * 3, &expected.rgb[static_cast<size_t>(y) * 180 * 3])) << "row " << y;
    for (size_t k = 180 * 3; k < stride; ++k) ASSERT_EQ(row[k], 0xAB) << "padding of row " << y;
  }
}

}  // namespace

// ---- the screenshot dialog's magnifier ----

namespace spy {

RgbPicture Screen() {
  RgbPicture s = RgbPicture::Filled(200, 120, 0);
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) s.SetPixel(x, y, static_cast<uint32_t>(x | (y << 8) | (77u << 16)));
  return s;
}

// The colour of magnifier cell (cx, cy) away from its grid line.
uint32_t Cell(const RgbPicture& m, int cx, int cy) { return m.Pixel(cx * 6 + 3, cy * 6 + 3); }

}  // namespace spy

TEST(SpyMagnifier, SixPixelsPerScreenPixelWithGridFrameAndMarks) {
  const RgbPicture screen = spy::Screen();
  // No selection: the square round (50, 40) only.
  const RgbPicture m = qk::image::SpyMagnifier(screen, 0, 0, 0, 0, 50, 40);
  ASSERT_EQ(m.width, 180);
  ASSERT_EQ(m.height, 180);
  EXPECT_EQ(spy::Cell(m, 1, 1), screen.Pixel(36, 26)) << "cell (1, 1) is screen (x - 14, y - 14)";
  EXPECT_EQ(spy::Cell(m, 28, 20), screen.Pixel(63, 45));
  EXPECT_EQ(m.Pixel(6, 50), qk::image::kPickerGridColour) << "grid every 6 pixels";
  EXPECT_EQ(m.Pixel(50, 174), qk::image::kPickerGridColour);
  EXPECT_EQ(m.Pixel(0, 50), qk::image::kPickerGridColour) << "the grid over the left edge of the frame";
  EXPECT_EQ(m.Pixel(179, 50), 0u) << "the black frame on the right";
  EXPECT_EQ(m.Pixel(50, 179), 0u) << "and at the bottom";
  EXPECT_EQ(m.Pixel(93, 93), screen.Pixel(50, 40)) << "the centre cell is the pointer's pixel";
  EXPECT_EQ(m.Pixel(87, 93), 0x0000FFu) << "red left";
  EXPECT_EQ(m.Pixel(99, 93), 0x0000FFu) << "red right";
  EXPECT_EQ(m.Pixel(93, 87), 0xFF0000u) << "blue above";
  EXPECT_EQ(m.Pixel(93, 99), 0xFF0000u) << "blue below";
  EXPECT_EQ(m.Pixel(101, 93), 0u) << "outlined in black";
  EXPECT_EQ(m.Pixel(93, 101), 0u);
  // Off the screen the square is black.
  const RgbPicture corner = qk::image::SpyMagnifier(screen, 0, 0, 0, 0, 3, 2);
  EXPECT_EQ(spy::Cell(corner, 2, 2), 0u) << "screen (-10, -11)";
  EXPECT_EQ(spy::Cell(corner, 20, 20), screen.Pixel(8, 7));
}

TEST(SpyMagnifier, TheSelectionIsFramedWithAHatchedLine) {
  const RgbPicture screen = spy::Screen();
  // The selection (45, 30)-(60, 50), stored turned over: framed the same.
  for (const bool turned : {false, true}) {
    const RgbPicture m = turned ? qk::image::SpyMagnifier(screen, 60, 50, 45, 30, 50, 40)
                                : qk::image::SpyMagnifier(screen, 45, 30, 60, 50, 50, 40);
    // Square (0, 0) is screen (35, 25): the left edge x = 45 is column 10.
    const auto at = [&m](int sx, int sy) { return spy::Cell(m, sx - 35, sy - 25); };
    EXPECT_EQ(at(45, 34), 0xFFFFFFu) << "45 + 34 and 45 - 34 are no multiples of 8";
    EXPECT_EQ(at(45, 37), 0u) << "45 - 37 = 8: the hatch's line";
    EXPECT_EQ(at(45, 43), 0u) << "45 + 43 = 88";
    EXPECT_EQ(at(59, 36), 0xFFFFFFu) << "the right edge is the last column inside";
    EXPECT_EQ(at(59, 37), 0u) << "59 + 37 = 96";
    EXPECT_EQ(at(51, 30), 0xFFFFFFu) << "the top edge";
    EXPECT_EQ(at(50, 30), 0u) << "50 + 30 = 80";
    EXPECT_EQ(at(50, 49), 0xFFFFFFu) << "the bottom edge, 50 + 49 = 99";
    EXPECT_EQ(at(55, 49), 0u) << "55 + 49 = 104";
    EXPECT_EQ(at(57, 49), 0u) << "57 - 49 = 8";
    EXPECT_EQ(at(50, 40), screen.Pixel(50, 40)) << "inside untouched";
    EXPECT_EQ(at(44, 40), screen.Pixel(44, 40)) << "outside untouched";
    EXPECT_EQ(at(60, 40), screen.Pixel(60, 40)) << "right of it untouched";
  }
}
