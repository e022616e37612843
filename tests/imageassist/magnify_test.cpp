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
