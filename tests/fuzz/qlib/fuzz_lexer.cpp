// Lexer, keyword conversion and symbol listing over any bytes: the bytes are
// read as UTF-8 text and, separately, as raw UTF-16 units.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/text.h"
#include "qlib/lexer.h"
#include "qlib/qlib.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

void RunText(const std::u16string& text) {
  qlib::Lexer lexer(text);
  uint32_t last = 0;
  for (;;) {
    const qlib::Token t = lexer.Next();
    Check(t.begin >= last && t.end >= t.begin && t.end <= text.size());
    if (t.kind == qlib::TokenKind::EndOfText) break;
    Check(t.end > t.begin);
    last = t.end;
  }
  MyConvertOut toChinese;
  if (toChinese.conv(text.c_str(), 0, 0)) {
    // After the conversion no English keyword is left outside strings and comments.
    const std::u16string cn = toChinese.getRetSrc();
    qlib::Lexer again(cn);
    for (qlib::Token t = again.Next(); t.kind != qlib::TokenKind::EndOfText; t = again.Next())
      Check(t.kind != qlib::TokenKind::Keyword || t.chinese);
    MyConvertOut toEnglish;
    Check(toEnglish.conv(cn.c_str(), 0, 1));
  }
  (void)QGetFunAndGlobalvarInfo::ListSymbols(text);
  (void)MyValidator::validateNameNoException(text.c_str());
  (void)MyValidator::testKeyword(text.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  RunText(Utf8ToWide(bytes));
  std::u16string units(size / 2, u'\0');
  for (size_t i = 0; i + 1 < size; i += 2) units[i / 2] = char16_t(data[i] | (data[i + 1] << 8));
  RunText(units);
  return 0;
}
