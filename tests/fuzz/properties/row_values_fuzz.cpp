// The readers of typed row texts: numbers, truth texts, options, colours,
// fonts and the refusals of the window text, on any UTF-8 input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/text.h"
#include "propcore/value_parse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string text = Utf8ToWide(std::string(reinterpret_cast<const char*>(data), size));
  (void)ParseRowInteger(text);
  (void)ParseTruthText(text);
  (void)OptionIndex({u"左对齐", u"中间对齐", u"右对齐"}, text);
  if (auto c = ParseColourText(text)) (void)ColourText(*c);
  if (auto f = ParseFontText(text)) (void)LogFontToText(*f);
  for (TextField field : {TextField::Tip, TextField::PictureName, TextField::Url, TextField::Title, TextField::FaceName})
    (void)RefuseRowText(field, text);
  (void)TrimLower(text);
  return 0;
}
