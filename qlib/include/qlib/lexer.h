// Lexer of the QK language: line comments "//", double-quoted strings with
// backslash escapes, numbers, identifiers (ASCII letters, "_", digits and
// Chinese characters), the keywords of both sets and the operators.
// Works on UTF-16 text and reports positions as offsets into it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "qlib/tokens.h"

namespace qlib {

enum class TokenKind : uint8_t {
  EndOfText,
  Identifier,
  Keyword,
  Integer,
  Float,
  String,
  Operator,
  Invalid,  // see Token::error
};

enum class Op : uint8_t {
  None,
  LParen, RParen, LBracket, RBracket, LBrace, RBrace,
  Comma, Semicolon, Colon, Dot,
  Plus, Minus, Star, Slash, Percent,
  Assign, Eq, Ne, Lt, Le, Gt, Ge,
  AndAnd, OrOr, Not, Amp, Pipe, Caret, Tilde,
  PlusAssign, MinusAssign, StarAssign, SlashAssign, PercentAssign, AmpAssign, PipeAssign,
  PlusPlus, MinusMinus,
};

enum class LexError : uint8_t {
  None,
  UnclosedString,  // a string without its closing quote before the line end
  BadCharacter,    // a character that starts no token
  BadNumber,       // a number run into letters, or too large
};

struct Token {
  TokenKind kind = TokenKind::EndOfText;
  TOKENS_INDEX keyword = TK_IDENTIFIER;  // for Keyword
  Op op = Op::None;                      // for Operator
  LexError error = LexError::None;       // for Invalid
  bool chinese = false;                  // a keyword spelled in the Chinese set
  bool lineBreakBefore = false;          // a line end lies between this token and the one before
  uint32_t begin = 0;                    // offset of the first unit
  uint32_t end = 0;                      // offset after the last unit
  uint32_t line = 1;                     // 1-based line of the first unit
};

// True for characters that may start an identifier: ASCII letters, "_" and
// Chinese characters (CJK ideographs, also those beyond the basic plane).
bool IsIdentStart(char32_t c);
bool IsIdentPart(char32_t c);
// Code point at text[i] (joining a surrogate pair) and its length in units.
char32_t CodePointAt(std::u16string_view text, size_t i, size_t* units);

class Lexer {
 public:
  explicit Lexer(std::u16string_view text);

  // The next token; EndOfText at the end and ever after.
  Token Next();

  std::u16string_view Text() const { return text_; }
  std::u16string_view TextOf(const Token& t) const { return text_.substr(t.begin, t.end - t.begin); }

 private:
  void SkipBlanksAndComments(bool& lineBreak);
  Token LexNumber(Token t);
  Token LexString(Token t);
  Token LexOperator(Token t);

  std::u16string_view text_;
  size_t pos_ = 0;
  uint32_t line_ = 1;
  bool first_ = true;
};

// Decodes the body of a string token (the text between the quotes) into its
// value. \n \r \t \0 \\ \" and \' are the escapes; false on any other one,
// with badOffset set to the offset of its backslash inside the body.
bool DecodeStringBody(std::u16string_view body, std::u16string& out, size_t* badOffset = nullptr);

}  // namespace qlib
