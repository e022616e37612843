// The PNG decoder of the completion images must survive any bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "imaging/pngdecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> pixels;
  unsigned width = 0, height = 0;
  unsigned error = DecodePng(pixels, width, height, data, size);
  // A success always holds the whole picture.
  if (error == 0 && pixels.size() != size_t(width) * height * 4) __builtin_trap();
  // The inflater on its own, on the same bytes.
  std::vector<uint8_t> out;
  InflateZlib(out, data, size, 1 << 20);
  return 0;
}
