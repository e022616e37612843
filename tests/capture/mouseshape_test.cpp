// The mouse-shape code of drawings and cursor images, headless.
#include <gtest/gtest.h>

#include <vector>

#include "capture/mouseshape.h"

namespace {

TEST(MouseShapeTest, CountsPixelsUnlikeTheBottomLeftOne) {
  lx::ShapeDrawing d{};
  EXPECT_EQ(lx::MouseShapeCode(d), 0);
  for (int i = 0; i < 100; ++i) d[static_cast<size_t>(i)] = 0xFF000000u | static_cast<uint32_t>(i + 1);
  EXPECT_EQ(lx::MouseShapeCode(d), 6553500);
  // Alpha alone is not compared.
  lx::ShapeDrawing a{};
  for (size_t i = 0; i < a.size(); i += 3) a[i] = 0x80000000u;
  EXPECT_EQ(lx::MouseShapeCode(a), 0);
  // The background is the bottom-left pixel, whatever its colour.
  lx::ShapeDrawing w{};
  w.fill(0x00FFFFFFu);
  w[0] = 0;
  w[31] = 0xFF0000FFu;
  EXPECT_EQ(lx::MouseShapeCode(w), 2 * 65535);
  w[static_cast<size_t>(31 * 32)] = 0;
  EXPECT_EQ(lx::MouseShapeCode(w), (1024 - 2) * 65535) << "each of B, G and R is compared";
}

TEST(MouseShapeTest, DrawsTheTopLeftSquareOverBlack) {
  // 40 x 36: everything outside the top-left 32 x 32 is cut away.
  std::vector<uint32_t> big(40 * 36, 0xFFFFFFFFu);
  const lx::ShapeDrawing d = lx::DrawCursorShape(big.data(), 40, 36);
  EXPECT_EQ(d[0], 0xFFFFFFFFu);
  EXPECT_EQ(d[31 * 32 + 31], 0xFFFFFFFFu);
  EXPECT_EQ(lx::MouseShapeCode(d), 0);
  big[5] = 0xFF00FF00u;       // inside the square
  big[35] = 0xFF00FF00u;      // right of it
  big[33 * 40] = 0xFF00FF00u; // below it
  EXPECT_EQ(lx::MouseShapeCode(lx::DrawCursorShape(big.data(), 40, 36)), 65535);
  // A small image leaves the rest of the drawing black.
  const std::vector<uint32_t> small(4 * 2, 0xFF102030u);
  const lx::ShapeDrawing s = lx::DrawCursorShape(small.data(), 4, 2);
  EXPECT_EQ(s[3], 0xFF102030u);
  EXPECT_EQ(s[4], 0u);
  EXPECT_EQ(s[32], 0xFF102030u);
  EXPECT_EQ(lx::MouseShapeCode(s), 8 * 65535);
  // Nothing read: the empty drawing.
  EXPECT_EQ(lx::DrawCursorShape(nullptr, 10, 10), lx::ShapeDrawing{});
  EXPECT_EQ(lx::DrawCursorShape(small.data(), 0, 2), lx::ShapeDrawing{});
}

}  // namespace
