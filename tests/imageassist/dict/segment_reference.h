// The glyph cutting done step by step as the page describes it: crop the
// working picture every round, grow the box from the seed, extract, paint it
// black. The library's cutter must give the same glyphs.
#pragma once

#include <vector>

#include "dictcore/matrix.h"

namespace qk::dict::test {

inline std::vector<DictEntry> ReferenceSegment(image::RgbPicture work) {
  std::vector<DictEntry> out;
  auto white = [&](int x, int y) { return IsWhite(&work.rgb[(static_cast<size_t>(y) * work.width + x) * 3]); };
  for (;;) {
    std::optional<image::RgbPicture> crop = CropToWhiteBox(work);
    if (!crop) break;
    work = std::move(*crop);
    const int W = work.width, H = work.height;
    int x = -1, r = -1;
    for (int c = 0; c < W && x < 0; ++c)
      for (int y = 0; y < H; ++y)
        if (white(c, y)) {
          x = c, r = y;
          break;
        }
    int up = 0, down = 0, right = 0;
    bool gu = true, gr = true, gd = true;
    for (;;) {
      if (!gu && !gr && !gd) break;
      const int u0 = up, d0 = down, r0 = right;
      if (gu && !(r - (up + 1) < 0)) ++up;
      if (gd && !(r + down + 1 >= H)) ++down;
      if (gr && !(x + right + 1 >= W)) ++right;
      if (up == u0 && down == d0 && right == r0) break;
      if (gu && up != u0) {
        bool any = false;
        for (int c = x; c <= x + right - 1; ++c) any = any || white(c, r - up);
        gu = any;
      }
      if (gd && down != d0) {
        bool any = false;
        for (int c = x; c <= x + right - 1; ++c) any = any || white(c, r + down);
        gd = any;
      }
      if (!gu && white(x + right, r - up)) gu = true;
      if (!gd && white(x + right, r + down)) gd = true;
      bool any = false;
      for (int y = r - up; y <= r + down; ++y) any = any || white(x + right, y);
      gr = any;
    }
    const int left = x, top = r - up, boxW = right + 1, boxH = up + down + 1;
    image::RgbPicture glyph = image::RgbPicture::Filled(boxW, boxH, 0);
    for (int y = 0; y < boxH; ++y)
      for (int c = 0; c < boxW; ++c) glyph.SetPixel(c, y, work.Pixel(left + c, top + y));
    out.push_back(DotMatrixOf(*CropToWhiteBox(glyph)));
    for (int y = 0; y < boxH; ++y)
      for (int c = 0; c < boxW; ++c) work.SetPixel(left + c, top + y, 0);
  }
  return out;
}

}  // namespace qk::dict::test
