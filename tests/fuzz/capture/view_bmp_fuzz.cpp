// The picture view's BMP loader must survive any bytes and never show a
// picture its bytes do not hold.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "capture/viewcore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const lx::ViewLoad load = lx::LoadViewBitmapBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  if (load.picture) {
    const auto& p = *load.picture;
    if (p.rgb.size() != static_cast<size_t>(p.width) * p.height * 3 || load.otherDepth) __builtin_trap();
  }
  return 0;
}
