// The handler finder reads whatever a window's source holds. The first byte
// picks a name from a small pool; the rest is the source. The line answered
// is -1 or one of the source's lines, and a declaration of the name appended
// on a line of its own is always found, at or before that line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "designcore/handlers.h"
#include "platform/text.h"

namespace {
const std::u16string kNames[] = {u"foo", u"按钮0_点击", u"a", u"foo_bar"};

int CountLines(const std::string& text) {
  int lines = 1;
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++lines;
  return lines;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::u16string& name = kNames[data[0] % std::size(kNames)];
  const std::string source(reinterpret_cast<const char*>(data + 1), size - 1);
  const int line = FindFunctionLine(source, name);
  if (line != -1 && (line < 1 || line > CountLines(source))) __builtin_trap();
  // A string or a comment left open by the source ends at its line's end, so
  // a declaration on a fresh line counts.
  const std::string extended = source + "\nfunction " + WideToUtf8(name) + "()\n";
  const int found = FindFunctionLine(extended, name);
  if (found < 1 || found > CountLines(source) + 1 || (line != -1 && found != line)) __builtin_trap();
  return 0;
}
