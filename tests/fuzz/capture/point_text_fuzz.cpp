// The magnifier reads colours back out of its point and offset texts, which
// come from the profile: any text must read as a 24-bit colour, and the
// colour read back from a text written for it must be that colour.
#include <cstddef>
#include <cstdint>

#include "capture/pickercore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const wxString text = wxString::FromUTF8(reinterpret_cast<const char*>(data), size);
  const uint32_t colour = lx::ColourOfPointText(text);
  if (colour > 0xFFFFFF) __builtin_trap();
  const uint32_t base = size >= 3 ? data[0] | (data[1] << 8) | (data[2] << 16) : 0;
  if (lx::ColourOfPointText(lx::PointText(static_cast<int>(size), -1, base)) != base) __builtin_trap();
  if (lx::OffsetColour(colour, base) > 0xFFFFFF || lx::OffsetColour(colour, colour) != 0) __builtin_trap();
  return 0;
}
