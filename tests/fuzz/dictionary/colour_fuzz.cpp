// The colour-description parser on any text, and binarising by what it gives.
#include <cstddef>
#include <cstdint>
#include <string>

#include "dictcore/matrix.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text;
  for (size_t i = 0; i + 1 < size; i += 2) text += static_cast<char16_t>(data[i] | data[i + 1] << 8);
  const std::u16string ascii(data, data + size);
  for (const std::u16string& t : {text, ascii}) {
    const std::vector<qk::dict::ColourPair> pairs = qk::dict::ParseColourDescription(t);
    if (t.empty() && pairs.size() != 1) __builtin_trap();
    qk::image::RgbPicture p = qk::image::RgbPicture::Filled(16, 4, 0);
    for (size_t i = 0; i < p.rgb.size(); ++i) p.rgb[i] = static_cast<uint8_t>(i * 37);
    const qk::image::RgbPicture out = qk::dict::Binarize(p, pairs, 16, 4);
    for (size_t i = 0; i < out.rgb.size(); ++i)
      if (out.rgb[i] != 0 && out.rgb[i] != 255) __builtin_trap();
  }
  return 0;
}
