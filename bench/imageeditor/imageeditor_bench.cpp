// The picture editor's tools, each against a baseline in the same run:
//  - the magic wand over a 2048 x 2048 picture, its outline marked over a
//    view-sized part, against one pass comparing every pixel with the
//    target: at most 3 times;
//  - the bucket filling that selection against writing the same mask into a
//    plain buffer: at most 2 times.
// Run: build-bench/bench/imageeditor/bench_imageeditor
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "../common/median_time.h"
#include "imagecore/editcore.h"

using qk::image::PictureEditCore;
using qk::image::RgbPicture;

int main() {
  constexpr int kSide = 2048;
  RgbPicture picture = RgbPicture::Filled(kSide, kSide, 0);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) picture.SetPixel(x, y, ((x * 7 + y * 13) % 97 < 40) ? 0xFFFFFF : 0x102030);
  PictureEditCore editor;
  editor.SetArea(1000, 700);
  editor.SetPicture(picture);
  editor.SelectWandTool();
  volatile int sink = 0;
  int failed = 0;

  const auto [wandMs, passMs] = qk::bench::MedianPairMs(
      [&] {
        editor.MagicWandSelect(0xFFFFFF, 10, false);
        // The outline the view marks over its visible part.
        int marked = 0;
        for (int vy = 0; vy < 700; ++vy)
          for (int vx = 0; vx < 1000; ++vx) marked += qk::image::OnOutline(*editor.WandSelection(), 1, vx, vy);
        sink = sink + marked;
      },
      [&] {
        std::vector<uint8_t> out(static_cast<size_t>(kSide) * kSide);
        const uint8_t* p = picture.rgb.data();
        for (size_t i = 0; i < out.size(); ++i, p += 3)
          out[i] = std::abs(p[0] - 255) <= 10 && std::abs(p[1] - 255) <= 10 && std::abs(p[2] - 255) <= 10;
        sink = sink + out[out.size() / 2];
      },
      11);
  failed += qk::bench::ReportRatio("wand with outline, 4 Mpx", wandMs, passMs, 3.0);

  const std::vector<uint8_t> mask = editor.WandSelection()->bits;
  const auto [bucketMs, writeMs] = qk::bench::MedianPairMs(
      [&] { editor.BucketFill(0x0000FF); },
      [&] {
        std::vector<uint8_t> plain(mask.size() * 3);
        for (size_t i = 0; i < mask.size(); ++i)
          if (mask[i]) {
            plain[i * 3] = 0xFF;
            plain[i * 3 + 1] = 0;
            plain[i * 3 + 2] = 0;
          }
        sink = sink + plain[plain.size() / 2];
      },
      11);
  failed += qk::bench::ReportRatio("bucket of the wand's selection, 4 Mpx", bucketMs, writeMs, 2.0);
  return failed;
}
