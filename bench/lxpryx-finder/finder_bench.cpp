// The picture finder on a 1920 x 1080 screen that does not hold a 40 x 40
// transparent template, against the plain scan (one pixel at a time, each
// value unpacked), and the transparent maker on 1920 x 1080 against a plain
// per-pixel copy of the same buffer. Prints both figures; fails when the
// results differ or a goal is missed.
#include <cstdio>

#include "capture/finder.h"
#include "capture/maker.h"
#include "median_time.h"

int main() {
  lx::FinderState s;
  s.screenWidth = 1920;
  s.screenHeight = 1080;
  s.screenPixels.resize(1920 * 1080);
  uint32_t seed = 7;
  for (uint32_t& p : s.screenPixels) {
    seed = seed * 1664525 + 1013904223;
    p = seed >> 8;
  }
  s.templateWidth = s.templateHeight = 40;
  s.templatePixels.assign(1600, 0xFFFFFF);
  for (int y = 5; y < 35; ++y)
    for (int x = 5; x < 35; ++x) s.templatePixels[y * 40 + x] = 0x00FF00 + static_cast<uint32_t>(x);
  s.firstColumn = s.firstRow = 0;
  s.lastColumn = 1919;
  s.lastRow = 1079;
  s.tolerance = lx::ToleranceForSimilarity(0.8);
  int fx = -1, fy = -1, px = -1, py = -1;
  bool fast = false, plain = false;
  const double fastMs = qk::bench::MedianMs([&] { fast = lx::ScanForTemplate(s, fx, fy); }, 9);
  const double plainMs = qk::bench::MedianMs([&] { plain = lx::ScanForTemplatePlain(s, px, py); }, 9);
  std::printf("finder: %.2f ms, plain scan %.2f ms, %.1fx faster, found %d/%d\n", fastMs, plainMs, plainMs / fastMs,
              fast, plain);

  qk::image::RgbPicture picture = qk::image::RgbPicture::Filled(1920, 1080, 0);
  for (size_t i = 0; i < picture.rgb.size(); ++i) picture.rgb[i] = static_cast<uint8_t>(i * 31);
  qk::image::RgbPicture made, copy;
  const double makeMs =
      qk::bench::MedianMs([&] { made = lx::MakeTransparentPicture(picture, 1920, 1080, 0x808080, 0x202020, 0); }, 9);
  const double copyMs = qk::bench::MedianMs([&] { copy = lx::CopyPicturePart(picture, 1920, 1080); }, 9);
  std::printf("maker: %.2f ms, plain copy %.2f ms, %.2fx the copy\n", makeMs, copyMs, makeMs / copyMs);
  const bool ok = fast == plain && fx == px && fy == py && plainMs >= 3 * fastMs && makeMs <= 2 * copyMs;
  return ok ? 0 : 1;
}
