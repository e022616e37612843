// Screen rectangles copied from an X server of the program's own, whose root
// window the test paints with a known pattern.
#include <gtest/gtest.h>
// After the test framework: Xlib defines None.
#include <X11/Xlib.h>

#include <vector>

#include "imagecore/picture.h"
#include "platform/screen.h"

namespace {

// The colour the pattern has at (x, y): it changes with every pixel.
uint32_t PatternAt(int x, int y) { return (x & 0xFF) | ((y & 0xFF) << 8) | (((x + y) & 0x7F) << 16); }

class Capture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr) << "the program needs its X server";
    const int s = DefaultScreen(d);
    w_ = DisplayWidth(d, s);
    h_ = DisplayHeight(d, s);
    const Window root = RootWindow(d, s);
    GC gc = XCreateGC(d, root, 0, nullptr);
    // The pattern near the four corners (the whole screen would take long).
    for (auto [x0, y0] : {std::pair{0, 0}, std::pair{w_ - 40, h_ - 40}, std::pair{w_ - 40, 0}, std::pair{0, h_ - 40}})
      for (int y = y0; y < y0 + 40; ++y)
        for (int x = x0; x < x0 + 40; ++x) {
          const uint32_t c = PatternAt(x, y);
          XSetForeground(d, gc, ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF));
          XDrawPoint(d, root, gc, x, y);
        }
    XFreeGC(d, gc);
    XSync(d, False);
    XCloseDisplay(d);
  }
  static int w_, h_;
};
int Capture::w_ = 0;
int Capture::h_ = 0;

void ExpectPattern(const qk::image::RgbPicture& p, int left, int top) {
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) ASSERT_EQ(p.Pixel(x, y), PatternAt(left + x, top + y)) << x << "," << y;
}

TEST_F(Capture, ARectangleInsideIsCopiedPixelForPixel) {
  std::optional<qk::image::RgbPicture> p = qk::image::CaptureScreenRect(3, 4, 33, 24);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->width, 30);
  EXPECT_EQ(p->height, 20);
  ExpectPattern(*p, 3, 4);
  // The plain read gives the same pixels.
  std::optional<qk::screen::ScreenPixels> plain = qk::screen::CaptureScreenRectPlain(3, 4, 33, 24);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->rgb, p->rgb);
}

TEST_F(Capture, ARectanglePastTheEdgesIsClipped) {
  std::optional<qk::image::RgbPicture> p = qk::image::CaptureScreenRect(w_ - 10, h_ - 6, w_ + 50, h_ + 50);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->width, 10);
  EXPECT_EQ(p->height, 6);
  ExpectPattern(*p, w_ - 10, h_ - 6);
  p = qk::image::CaptureScreenRect(-10, -10, 15, 12);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->width, 15);
  EXPECT_EQ(p->height, 12);
  ExpectPattern(*p, 0, 0);
}

TEST_F(Capture, ARectangleThatClipsToNothingGivesNoPicture) {
  EXPECT_FALSE(qk::image::CaptureScreenRect(w_, 0, w_ + 10, 10));
  EXPECT_FALSE(qk::image::CaptureScreenRect(-20, -20, -1, -1));
  EXPECT_FALSE(qk::image::CaptureScreenRect(10, 10, 10, 20));
  EXPECT_FALSE(qk::image::CaptureScreenRect(10, 10, 5, 5));
}

TEST_F(Capture, ThePointerMovesByOnePixel) {
  int x0, y0, x1, y1;
  ASSERT_TRUE(qk::screen::GetPointerPosition(x0, y0));
  // Away from the edges first.
  ASSERT_TRUE(qk::screen::MovePointerBy(200 - x0, 200 - y0));
  ASSERT_TRUE(qk::screen::GetPointerPosition(x0, y0));
  EXPECT_EQ(x0, 200);
  ASSERT_TRUE(qk::screen::MovePointerBy(1, 0));
  ASSERT_TRUE(qk::screen::MovePointerBy(0, -1));
  ASSERT_TRUE(qk::screen::GetPointerPosition(x1, y1));
  EXPECT_EQ(x1, x0 + 1);
  EXPECT_EQ(y1, y0 - 1);
  const qk::screen::ScreenSize size = qk::screen::GetScreenSize();
  EXPECT_EQ(size.width, w_);
  EXPECT_EQ(size.height, h_);
}

TEST_F(Capture, ThePointerAndAPixelComeTogether) {
  int px, py;
  ASSERT_TRUE(qk::screen::GetPointerPosition(px, py));
  // A pixel of each corner's pattern, the screen's last one, and places off
  // the screen (black).
  const struct {
    int x, y;
    uint32_t pixel;
  } cases[] = {{0, 0, PatternAt(0, 0)},
               {17, 29, PatternAt(17, 29)},
               {w_ - 1, h_ - 1, PatternAt(w_ - 1, h_ - 1)},
               {w_ - 3, 5, PatternAt(w_ - 3, 5)},
               {-1, -1, 0},
               {w_, 3, 0},
               {3, h_, 0}};
  for (const auto& c : cases) {
    int x = -7, y = -7;
    uint32_t pixel = 0xDEADBEEF;
    ASSERT_TRUE(qk::screen::GetPointerAndPixel(c.x, c.y, x, y, pixel)) << c.x << "," << c.y;
    EXPECT_EQ(x, px);
    EXPECT_EQ(y, py);
    EXPECT_EQ(pixel, c.pixel) << c.x << "," << c.y;
  }
}

TEST_F(Capture, TheWholeScreenReadsInThePaintsLayout) {
  const int stride = w_ * 4 + 16;  // rows wider than the screen: the gap stays as it was
  std::vector<uint8_t> rows(static_cast<size_t>(stride) * h_, 0xAB);
  ASSERT_TRUE(qk::screen::CaptureScreenXrgb(w_, h_, rows.data(), static_cast<size_t>(stride)));
  for (auto [x0, y0] : {std::pair{0, 0}, std::pair{w_ - 40, h_ - 40}, std::pair{w_ - 40, 0}, std::pair{0, h_ - 40}})
    for (int y = y0; y < y0 + 40; ++y)
      for (int x = x0; x < x0 + 40; ++x) {
        const uint32_t xrgb = *reinterpret_cast<const uint32_t*>(&rows[static_cast<size_t>(y) * stride + x * 4]);
        const uint32_t c = PatternAt(x, y);
        ASSERT_EQ(xrgb & 0xFFFFFF, ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF)) << x << "," << y;
      }
  EXPECT_EQ(rows[static_cast<size_t>(w_) * 4], 0xAB);
  // More than the screen is refused.
  EXPECT_FALSE(qk::screen::CaptureScreenXrgb(w_ + 1, h_, rows.data(), static_cast<size_t>(stride)));
}

}  // namespace
