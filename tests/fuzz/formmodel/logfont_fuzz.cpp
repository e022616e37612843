// The font text of the multiple selection must read any text, and a font
// read from it writes a text that reads back to the same font.
#include <cstddef>
#include <cstdint>
#include <string>

#include "formmodel/logfont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text;
  for (size_t i = 0; i + 1 < size; i += 2) text += char16_t(data[i] | data[i + 1] << 8);
  const LOGFONTW font = TextToLogFont(text);
  // At most 31 units of face name, then the terminating zero.
  if (font.lfFaceName[31] != 0) __builtin_trap();
  // Every font read comes back whole through its text.
  if (!(TextToLogFont(LogFontToText(font)) == font)) __builtin_trap();
  return 0;
}
