// Any bytes as a library description text and as an editor line: the call
// tip, the descriptions, the hover word at every column and the list choice,
// never a crash or a read past the line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "editor/code_tips.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  (void)ApiCallTipText(bytes);
  (void)ApiDescriptionText(bytes, true);
  (void)ApiDescriptionText(bytes, false);
  // The line on a heap copy of its own size, so that a read past it shows.
  const std::string line = bytes.substr(0, 2048);
  for (int column = -1; column <= static_cast<int>(line.size()) + 1; ++column) {
    const std::string word = HoverWordAt(line, column);
    if (word.size() > line.size()) std::abort();
  }
  (void)ChooseCompletionSource(line.substr(0, 64), line.empty() ? 0 : line[0]);
  return 0;
}
