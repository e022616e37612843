#include "qlib/lexer.h"

#include <gtest/gtest.h>

#include <vector>

#include "test_util.h"

using qlib::Lexer;
using qlib::LexError;
using qlib::Op;
using qlib::Token;
using qlib::TokenKind;

namespace {

std::vector<Token> Lex(std::u16string_view text) {
  Lexer lexer(text);
  std::vector<Token> out;
  for (Token t = lexer.Next(); t.kind != TokenKind::EndOfText; t = lexer.Next()) out.push_back(t);
  return out;
}

TEST(Lexer, TokensOfOneLine) {
  const std::u16string text = u"如果(窗口_1 >= 0x1F) 返回 \"a\\\"b\" // 注释 if";
  const auto tokens = Lex(text);
  ASSERT_EQ(tokens.size(), 8u);
  EXPECT_EQ(tokens[0].kind, TokenKind::Keyword);
  EXPECT_EQ(tokens[0].keyword, TK_IF);
  EXPECT_TRUE(tokens[0].chinese);
  EXPECT_EQ(tokens[1].op, Op::LParen);
  EXPECT_EQ(tokens[2].kind, TokenKind::Identifier);
  EXPECT_EQ(text.substr(tokens[2].begin, tokens[2].end - tokens[2].begin), u"窗口_1");
  EXPECT_EQ(tokens[3].op, Op::Ge);
  EXPECT_EQ(tokens[4].kind, TokenKind::Integer);
  EXPECT_EQ(tokens[5].op, Op::RParen);
  EXPECT_EQ(tokens[6].keyword, TK_RETURN);
  EXPECT_EQ(tokens[7].kind, TokenKind::String);
  EXPECT_EQ(tokens[7].end - tokens[7].begin, 6u);  // the escaped quote stays inside
}

TEST(Lexer, LinesAndLineBreaks) {
  const auto tokens = Lex(u"a\r\nb\nc\rd e");
  ASSERT_EQ(tokens.size(), 5u);
  const uint32_t lines[] = {1, 2, 3, 4, 4};
  const bool breaks[] = {true, true, true, true, false};
  for (size_t i = 0; i < tokens.size(); ++i) {
    EXPECT_EQ(tokens[i].line, lines[i]) << i;
    EXPECT_EQ(tokens[i].lineBreakBefore, breaks[i]) << i;
  }
}

TEST(Lexer, NumbersAndErrors) {
  struct Case {
    std::u16string text;
    TokenKind kind;
    LexError error;
  } cases[] = {
      {u"123", TokenKind::Integer, LexError::None},
      {u"1.5", TokenKind::Float, LexError::None},
      {u"2e10", TokenKind::Float, LexError::None},
      {u"0xFFFF", TokenKind::Integer, LexError::None},
      {u"1abc", TokenKind::Invalid, LexError::BadNumber},
      {u"0x", TokenKind::Invalid, LexError::BadNumber},
      {u"99999999999999999999", TokenKind::Invalid, LexError::BadNumber},
      {u"\"abc", TokenKind::Invalid, LexError::UnclosedString},
      {u"\"abc\\", TokenKind::Invalid, LexError::UnclosedString},
      {u"\"ab\nc\"", TokenKind::Invalid, LexError::UnclosedString},
      {u"＄", TokenKind::Invalid, LexError::BadCharacter},
      {u"@", TokenKind::Invalid, LexError::BadCharacter},
  };
  for (const Case& c : cases) {
    const auto tokens = Lex(c.text);
    ASSERT_FALSE(tokens.empty()) << U8(c.text);
    EXPECT_EQ(tokens[0].kind, c.kind) << U8(c.text);
    EXPECT_EQ(tokens[0].error, c.error) << U8(c.text);
  }
}

TEST(Lexer, LongestOperatorWins) {
  const auto tokens = Lex(u"a+=b++ - -c!=d&&e||f&=g");
  std::vector<Op> ops;
  for (const Token& t : tokens)
    if (t.kind == TokenKind::Operator) ops.push_back(t.op);
  const std::vector<Op> want = {Op::PlusAssign, Op::PlusPlus, Op::Minus, Op::Minus, Op::Ne,
                                Op::AndAnd, Op::OrOr, Op::AmpAssign};
  EXPECT_EQ(ops, want);
}

TEST(Lexer, ChineseKeywordRunIntoLettersIsAnIdentifier) {
  const auto tokens = Lex(u"否则如果 否则 如果a 返回1 if_ end");
  ASSERT_EQ(tokens.size(), 6u);
  EXPECT_EQ(tokens[0].keyword, TK_ELSEIF);
  EXPECT_EQ(tokens[1].keyword, TK_ELSE);
  EXPECT_EQ(tokens[2].kind, TokenKind::Identifier);
  EXPECT_EQ(tokens[3].kind, TokenKind::Identifier);
  EXPECT_EQ(tokens[4].kind, TokenKind::Identifier);
  EXPECT_EQ(tokens[5].keyword, TK_END);
}

TEST(Lexer, NullIsAKeywordInBothSets) {
  const auto tokens = Lex(u"null 空值 Null nullx 空值a");
  ASSERT_EQ(tokens.size(), 5u);
  EXPECT_EQ(tokens[0].kind, TokenKind::Keyword);
  EXPECT_EQ(tokens[0].keyword, TK_NULL);
  EXPECT_FALSE(tokens[0].chinese);
  EXPECT_EQ(tokens[1].kind, TokenKind::Keyword);
  EXPECT_EQ(tokens[1].keyword, TK_NULL);
  EXPECT_TRUE(tokens[1].chinese);
  for (size_t i = 2; i < tokens.size(); ++i) EXPECT_EQ(tokens[i].kind, TokenKind::Identifier) << i;
}

// The token numbers others rely on (the keyword test's answer, the tables
// indexed by token) stay put; new keywords come after the old ones.
TEST(Lexer, TokenNumbersStayPut) {
  const std::pair<TOKENS_INDEX, int> numbers[] = {
      {TK_FUNCTION, 0}, {TK_END, 1},     {TK_IF, 2},        {TK_ELSEIF, 3}, {TK_ELSE, 4},    {TK_WHILE, 5},
      {TK_FOR, 6},      {TK_SELECT, 7},  {TK_CASE, 8},      {TK_DEFAULT, 9}, {TK_BREAK, 10}, {TK_CONTINUE, 11},
      {TK_RETURN, 12},  {TK_VAR, 13},    {TK_ARRAY, 14},    {TK_TRUE, 15},  {TK_FALSE, 16},  {TK_NULL, 17},
      {TK_IDENTIFIER, 36},
  };
  for (auto [token, number] : numbers) EXPECT_EQ(static_cast<int>(token), number);
  EXPECT_LE(static_cast<int>(TK_KEYWORD_COUNT), static_cast<int>(TK_IDENTIFIER));
}

TEST(Lexer, CharactersBeyondTheBasicPlane) {
  const auto tokens = Lex(u"𠀀名 = 1");  // U+20000 is an ideograph of extension B
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_EQ(tokens[0].kind, TokenKind::Identifier);
  EXPECT_EQ(tokens[0].end, 3u);
}

TEST(Lexer, DecodeStringBody) {
  std::u16string out;
  EXPECT_TRUE(qlib::DecodeStringBody(u"a\\n\\t\\\\\\\"b", out));
  EXPECT_EQ(out, u"a\n\t\\\"b");
  size_t bad = 99;
  EXPECT_FALSE(qlib::DecodeStringBody(u"ab\\q", out, &bad));
  EXPECT_EQ(bad, 2u);
}

}  // namespace
