// Glyph cutting on any picture up to 256 x 256 from the bytes (two size
// bytes, then one bit per pixel): it ends, covers every white pixel once, and
// gives what the step-by-step procedure gives.
#include <cstddef>
#include <cstdint>

#include "dictcore/matrix.h"
#include "segment_reference.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int w = data[0] + 1, h = data[1] + 1;
  qk::image::RgbPicture p = qk::image::RgbPicture::Filled(w, h, 0);
  size_t white = 0;
  for (int i = 0; i < w * h; ++i) {
    const size_t byte = 2 + i / 8;
    if (byte < size && (data[byte] >> (i % 8) & 1)) {
      p.SetPixel(i % w, i / w, 0xFFFFFF);
      ++white;
    }
  }
  const std::vector<qk::dict::Glyph> glyphs = qk::dict::SegmentGlyphs(p);
  size_t points = 0;
  for (const qk::dict::Glyph& g : glyphs) {
    if (g.width <= 0 || g.height <= 0 || g.left < 0 || g.top < 0 || g.left + g.width > w || g.top + g.height > h)
      __builtin_trap();
    points += std::stoul(std::string(g.entry.points.begin() + 4, g.entry.points.end()));
  }
  if (points != white) __builtin_trap();
  // The reference crops the picture every round: keep it to small pictures.
  if (w * h <= 64 * 64) {
    const std::vector<qk::dict::DictEntry> ref = qk::dict::test::ReferenceSegment(p);
    if (ref.size() != glyphs.size()) __builtin_trap();
    for (size_t i = 0; i < ref.size(); ++i)
      if (!qk::dict::SameKey(ref[i], glyphs[i].entry)) __builtin_trap();
  }
  qk::dict::DictionaryPage page;
  qk::dict::ExtractMatrices(page, &p, true);
  qk::dict::ExtractMatrices(page, &p, false);
  return 0;
}
