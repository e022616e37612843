// MyValidator, MyBreakPointInfo and MyConvertOut.
#include <algorithm>
#include <cstring>

#include "qlib/lexer.h"
#include "qlib/qlib.h"

namespace {

std::u16string_view ViewOf(const char16_t* text) {
  return text ? std::u16string_view(text) : std::u16string_view();
}

}  // namespace

bool MyValidator::validateNameNoException(const char16_t* name) noexcept {
  const std::u16string_view s = ViewOf(name);
  if (s.empty()) return false;
  for (size_t i = 0; i < s.size();) {
    size_t units = 1;
    const char32_t c = qlib::CodePointAt(s, i, &units);
    if (i == 0 ? !qlib::IsIdentStart(c) : !qlib::IsIdentPart(c)) return false;
    i += units;
  }
  return true;
}

TOKENS_INDEX MyValidator::testKeyword(const char16_t* name) {
  return qlib::LookupKeyword(ViewOf(name));
}

void MyBreakPointInfo::setFielName(const char16_t* path) {
  const std::u16string_view s = ViewOf(path);
  const size_t n = std::min(s.size(), kPathUnits - 1);
  std::copy_n(s.data(), n, m_path);
  std::fill(m_path + n, m_path + kPathUnits, u'\0');
}

void MyBreakPointInfo::setLineNum(int line) { m_line = line; }

const char16_t* MyBreakPointInfo::getDebugFileName() const { return m_path; }

int MyBreakPointInfo::getDebugLineNum() const { return m_line; }

std::u16string MyBreakPointInfo::debugFileNameCopy() const {
  const char16_t* end = std::find(m_path, m_path + kPathUnits, u'\0');
  return std::u16string(m_path, end);
}

MyConvertOut::MyConvertOut() = default;

bool MyConvertOut::conv(const char16_t* text, int /*platform*/, int direction) {
  m_result.clear();
  if (!text || (direction != 0 && direction != 1)) return false;
  const std::u16string_view src(text);
  const bool toChinese = direction == 0;
  std::u16string out;
  out.reserve(src.size() + src.size() / 4);
  qlib::Lexer lexer(src);
  size_t copied = 0;
  for (;;) {
    const qlib::Token t = lexer.Next();
    if (t.kind == qlib::TokenKind::EndOfText) break;
    if (t.kind == qlib::TokenKind::Invalid && t.error == qlib::LexError::UnclosedString)
      return false;
    if (t.kind != qlib::TokenKind::Keyword || t.chinese == toChinese) continue;
    out.append(src.substr(copied, t.begin - copied));
    out.append(toChinese ? qlib::ChineseKeyword(t.keyword) : qlib::EnglishKeyword(t.keyword));
    copied = t.end;
  }
  out.append(src.substr(copied));
  m_result = std::move(out);
  return true;
}

const char16_t* MyConvertOut::getRetSrc() const { return m_result.c_str(); }
