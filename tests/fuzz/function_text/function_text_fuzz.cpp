// Any text through the pram splitters and the description page's builder:
// labels missing or repeated, unclosed quotes, "//" at the end, a lone "#".
// Never a crash or a hang, and the coloured example is the example itself:
// without its markup and entities it reads as the text without line ends.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "catalogue/function_text.h"

namespace {

// The text a page fragment shows: tags dropped, the three entities read back.
std::string ShownText(std::string_view html) {
  std::string out;
  for (size_t i = 0; i < html.size(); ++i) {
    if (html[i] == '<') {
      const size_t close = html.find('>', i);
      if (close == std::string_view::npos) std::abort();  // a tag left open
      i = close;
    } else if (html.compare(i, 5, "&amp;") == 0) {
      out += '&';
      i += 4;
    } else if (html.compare(i, 4, "&lt;") == 0) {
      out += '<';
      i += 3;
    } else if (html.compare(i, 4, "&gt;") == 0) {
      out += '>';
      i += 3;
    } else {
      out += html[i];
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  LibraryFunctionText library = SplitLibraryPram(text);
  Win32FunctionText win32 = SplitWin32Pram(text);
  if (library.prototype.size() > size || win32.prototype.size() > size) std::abort();

  FunctionPage page = FillPage("", "", library.prototype, library.description, library.example);
  std::string html = FunctionPageHtml(page);
  (void)html;

  std::string withoutLineEnds;
  for (char c : text)
    if (c != '\r' && c != '\n') withoutLineEnds += c;
  if (ShownText(ColourExample(text)) != withoutLineEnds) std::abort();
  (void)FillPage("", "", text, text, text);
  return 0;
}
