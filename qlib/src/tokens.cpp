#include "qlib/tokens.h"

namespace qlib {
namespace {

constexpr std::u16string_view kEnglish[TK_KEYWORD_COUNT] = {
    u"function", u"end", u"if", u"elseif", u"else", u"while", u"for", u"select", u"case",
    u"default", u"break", u"continue", u"return", u"var", u"array", u"true", u"false", u"null",
};

constexpr std::u16string_view kChinese[TK_KEYWORD_COUNT] = {
    u"功能", u"结束", u"如果", u"否则如果", u"否则", u"循环", u"遍历", u"选择", u"条件",
    u"默认", u"跳出", u"继续", u"返回", u"变量", u"数组", u"真", u"假", u"空值",
};

}  // namespace

std::u16string_view EnglishKeyword(TOKENS_INDEX token) {
  return token >= 0 && token < TK_KEYWORD_COUNT ? kEnglish[token] : std::u16string_view();
}

std::u16string_view ChineseKeyword(TOKENS_INDEX token) {
  return token >= 0 && token < TK_KEYWORD_COUNT ? kChinese[token] : std::u16string_view();
}

TOKENS_INDEX LookupKeyword(std::u16string_view word, bool* chinese) {
  if (word.empty() || word.size() > 8) return TK_IDENTIFIER;
  const bool ascii = word[0] < 0x80;
  const auto& table = ascii ? kEnglish : kChinese;
  for (int i = 0; i < TK_KEYWORD_COUNT; ++i) {
    if (table[i] == word) {
      if (chinese) *chinese = !ascii;
      return static_cast<TOKENS_INDEX>(i);
    }
  }
  return TK_IDENTIFIER;
}

}  // namespace qlib
