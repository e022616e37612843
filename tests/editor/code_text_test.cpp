#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "editor/code_text.h"
#include "platform/text.h"
#include "qlib/tokens.h"

namespace {

struct LineCase {
  const char16_t* line;
  bool closer, closerComment, opener, middle;
};

// Block keyword classes of one line, both keyword sets.
TEST(CodeText, BlockKeywordClasses) {
  const LineCase cases[] = {
      {u"end", true, false, false, false},
      {u"    end  ", true, false, false, false},
      {u"\tend\r\n", true, false, false, false},
      {u"end x", false, false, false, false},
      {u"endx", false, false, false, false},
      {u"结束", true, false, false, false},
      {u"else", true, false, true, true},
      {u"elseif (a)", true, false, true, true},
      {u"elsewhere", true, false, true, true},
      {u"否则", true, false, true, true},
      {u"否则如果 a", true, false, true, true},
      {u"end // done", false, true, false, false},
      {u"  else//x", true, true, true, true},
      {u"elseif //x", true, true, true, true},
      {u"结束 //", false, true, false, false},
      {u"否则如果//", true, true, true, true},
      {u"if (a)", false, false, true, false},
      {u"if a", false, false, true, false},
      {u"if(a)", false, false, true, false},
      {u"ifa", false, false, false, false},
      {u"if", false, false, false, false},
      {u"while (x)", false, false, true, false},
      {u"for i", false, false, true, false},
      {u"select(x)", false, false, true, false},
      {u"function f()", false, false, true, false},
      {u"function(", false, false, false, false},
      {u"function", false, false, false, false},
      {u"功能 f()", false, false, true, false},
      {u"功能(", false, false, false, false},
      {u"如果(a)", false, false, true, false},
      {u"循环 a", false, false, true, false},
      {u"遍历(i)", false, false, true, false},
      {u"选择 x", false, false, true, false},
      {u"x = 1", false, false, false, false},
      {u"", false, false, false, false},
  };
  for (const LineCase& c : cases) {
    std::u16string_view l(c.line);
    SCOPED_TRACE(std::string(l.begin(), l.end()));
    EXPECT_EQ(IsBlockCloserLine(l), c.closer);
    EXPECT_EQ(IsBlockCloserCommentLine(l), c.closerComment);
    EXPECT_EQ(IsBlockOpenerLine(l), c.opener);
    EXPECT_EQ(IsBlockMiddleLine(l), c.middle);
    // The byte forms the re-format uses agree with the UTF-16 ones.
    const std::string bytes = WideToUtf8(l);
    EXPECT_EQ(IsBlockCloserLine(std::string_view(bytes)), c.closer);
    EXPECT_EQ(IsBlockCloserCommentLine(std::string_view(bytes)), c.closerComment);
    EXPECT_EQ(IsBlockOpenerLine(std::string_view(bytes)), c.opener);
    EXPECT_EQ(IsBlockMiddleLine(std::string_view(bytes)), c.middle);
    const BlockLineKind kind = ClassifyBlockLine(bytes);
    EXPECT_EQ(kind.closer, c.closer || c.closerComment);
    EXPECT_EQ(kind.opener, c.opener);
  }
}

// The other blanks a line may be trimmed of, at either end, in both forms.
TEST(CodeText, BlockKeywordsBehindWideBlanks) {
  const std::u16string_view lines[] = {u"\u3000end\u3000", u"\u00A0end\u00A0", u"\v\fend\u3000\u00A0 \r\n",
                                       u"\u3000if (a)"};
  for (std::u16string_view l : lines) {
    const std::string bytes = WideToUtf8(l);
    EXPECT_EQ(IsBlockCloserLine(std::string_view(bytes)), IsBlockCloserLine(l)) << bytes;
    EXPECT_EQ(IsBlockOpenerLine(std::string_view(bytes)), IsBlockOpenerLine(l)) << bytes;
    EXPECT_EQ(ClassifyBlockLine(bytes).closer, IsBlockCloserLine(l) || IsBlockCloserCommentLine(l)) << bytes;
  }
  EXPECT_TRUE(IsBlockCloserLine(u"\u3000end\u3000"));
  EXPECT_TRUE(IsBlockOpenerLine(u"\u3000if (a)"));
  // A cut blank is no blank: the bytes stay part of the word.
  EXPECT_FALSE(IsBlockCloserLine(std::string_view("end\xE3\x80")));
  EXPECT_FALSE(IsBlockCloserLine(std::string_view("\xC2" "end")));
}

struct ColumnCase {
  const char* line;
  int column;
  bool inside;
};

TEST(CodeText, StringOrCommentColumns) {
  const char* printLine = "print(\"a//b\") //c";
  const ColumnCase cases[] = {
      {printLine, 0, false},  {printLine, 5, false}, {printLine, 6, true},   {printLine, 8, true},
      {printLine, 9, true},   {printLine, 11, false}, {printLine, 13, false}, {printLine, 14, true},
      {printLine, 15, true},  {printLine, 16, true},  {printLine, 17, true}, {printLine, 18, true},
      {"x(\"a\\\"b\")", 5, true}, {"x(\"a\\\"b\")", 7, false}, {"", 0, false}, {"", 1, true},
      {"abc", 3, false},      {"abc", 4, true},      {"a\\\"b", 3, false},
  };
  for (const ColumnCase& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " @" + std::to_string(c.column));
    EXPECT_EQ(IsInStringOrCommentA(c.line, c.column), c.inside);
    std::u16string wide(c.line, c.line + std::char_traits<char>::length(c.line));
    EXPECT_EQ(IsInStringOrComment(wide, c.column), c.inside);
  }
}

TEST(CodeText, StringWalkStopsAtNulAndBufferEnd) {
  std::string withNul("a\0\"b", 4);
  EXPECT_TRUE(IsInStringOrCommentA(withNul, 3));  // beyond the line, which ends at the NUL
  EXPECT_FALSE(IsInStringOrCommentA(std::string_view("x\\", 2), 1));
  EXPECT_FALSE(IsInStringOrCommentA("abc", -1));
}

TEST(CodeText, ByteClasses) {
  EXPECT_TRUE(IsNonAsciiByte(static_cast<signed char>(0x80)));
  EXPECT_TRUE(IsNonAsciiByte(static_cast<signed char>(0xE4)));
  EXPECT_FALSE(IsNonAsciiByte('a'));
  EXPECT_TRUE(IsAsciiLetter('Q'));
  EXPECT_TRUE(IsAsciiLetter('z'));
  EXPECT_FALSE(IsAsciiLetter('_'));
  EXPECT_FALSE(IsAsciiLetter('1'));
}

TEST(CodeText, XmlElementLines) {
  auto old = SetLayoutTagMatcher([](std::u16string_view text, size_t* n) {
    for (std::u16string_view tag : {std::u16string_view(u"线性布局"), std::u16string_view(u"按钮")}) {
      if (text.substr(0, tag.size()) == tag) {
        *n = tag.size();
        return tag == u"按钮" ? 2 : 1;
      }
    }
    return 0;
  });
  EXPECT_TRUE(IsXmlOpenTagLine(u"  <线性布局 宽度=\"1\""));
  EXPECT_TRUE(IsXmlOpenTagLine(u"<按钮>"));
  EXPECT_FALSE(IsXmlOpenTagLine(u"</线性布局>"));
  EXPECT_FALSE(IsXmlOpenTagLine(u"线性布局"));
  EXPECT_TRUE(IsXmlCloseTagLine(u"</线性布局>"));
  EXPECT_FALSE(IsXmlCloseTagLine(u"</线性布局 >"));
  EXPECT_FALSE(IsXmlCloseTagLine(u"</线性布局"));
  EXPECT_FALSE(IsXmlCloseTagLine(u"</其他>"));
  SetLayoutTagMatcher(old);
  EXPECT_TRUE(IsXmlOpenTagLine(u"<相对布局>"));  // the built-in matcher knows both layouts
}

// The colouring's keyword set is the compiler library's table: both
// spellings of every keyword token and nothing else, each followed by a blank.
TEST(CodeText, LanguageKeywordListIsTheCompilersTable) {
  const std::string list = LanguageKeywordList();
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list.back(), ' ');
  EXPECT_EQ(list.find("  "), std::string::npos);
  std::multiset<std::string> words;
  std::istringstream in(list);
  for (std::string w; in >> w;) words.insert(w);
  std::multiset<std::string> want;
  for (int k = 0; k < TK_KEYWORD_COUNT; ++k) {
    const auto token = static_cast<TOKENS_INDEX>(k);
    want.insert(WideToUtf8(qlib::EnglishKeyword(token)));
    want.insert(WideToUtf8(qlib::ChineseKeyword(token)));
  }
  EXPECT_EQ(words, want);
  // The words the editor coloured before it took them from the table.
  for (const char* w : {"var", "false", "true", "null", "array", "function", "end", "if", "elseif", "else", "for",
                        "while", "select", "case", "default", "return", "continue", "break", "变量", "假", "真", "数组",
                        "功能", "结束", "如果", "否则如果", "否则", "遍历", "循环", "选择", "条件", "默认", "返回",
                        "继续", "跳出", "空值"})
    EXPECT_EQ(words.count(w), 1u) << w;
}

}  // namespace
