// The language's keywords. Every keyword has an English and a Chinese
// spelling; both sets are always active and mean the same token.
#pragma once

#include <cstddef>
#include <string_view>

// Token index of a word. The keyword tokens come first; TK_IDENTIFIER (36)
// is the answer for every word that is not a keyword. No token number is
// stored (compiled blocks hold op codes, breakpoint records file and line),
// yet a new keyword goes last, before TK_KEYWORD_COUNT, so that no existing
// number moves; TK_IDENTIFIER stays 36.
enum TOKENS_INDEX : int {
  TK_FUNCTION = 0,  // function  功能
  TK_END,           // end       结束
  TK_IF,            // if        如果
  TK_ELSEIF,        // elseif    否则如果
  TK_ELSE,          // else      否则
  TK_WHILE,         // while     循环
  TK_FOR,           // for       遍历
  TK_SELECT,        // select    选择
  TK_CASE,          // case      条件
  TK_DEFAULT,       // default   默认
  TK_BREAK,         // break     跳出
  TK_CONTINUE,      // continue  继续
  TK_RETURN,        // return    返回
  TK_VAR,           // var       变量
  TK_ARRAY,         // array     数组
  TK_TRUE,          // true      真
  TK_FALSE,         // false     假
  TK_NULL,          // null      空值   (the empty value)
  TK_KEYWORD_COUNT,
  TK_IDENTIFIER = 36,
};

namespace qlib {

// Spelling of a keyword token in one set; empty for a value that is no keyword.
std::u16string_view EnglishKeyword(TOKENS_INDEX token);
std::u16string_view ChineseKeyword(TOKENS_INDEX token);

// The keyword a whole word spells (either set, case matters), or TK_IDENTIFIER.
// chinese, when given, tells which set the word belongs to.
TOKENS_INDEX LookupKeyword(std::u16string_view word, bool* chinese = nullptr);

}  // namespace qlib
