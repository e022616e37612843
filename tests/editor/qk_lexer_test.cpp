// The QK lexer without a display: the classes of every byte, folds that a
// later run from any changed line gives as a run over the whole text gives
// them, and inputs that must neither hang nor reach outside the text.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "editor/qk_lexer.h"

namespace {

// One letter per style: the expected classes are written one letter per
// character of the line (a character of several bytes gives each byte its
// letter).
char Letter(char style) {
  switch (style) {
    case kQkStyleDefault: return '.';
    case kQkStyleComment: return 'c';
    case kQkStyleNumber: return 'n';
    case kQkStyleLibrary: return 'l';
    case kQkStyleKeyword: return 'k';
    case kQkStyleHighlight: return 'h';
    case kQkStyleString: return 's';
    case kQkStyleOperator: return 'o';
    default: return '?';
  }
}

// The letters per character of a UTF-8 line, from the letters per byte.
std::string LettersPerCharacter(const std::string& line, const std::string& perByte) {
  std::string out;
  for (size_t i = 0; i < line.size(); ++i)
    if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) out += perByte[i];
  return out;
}

std::string Styled(const QkLexer& lexer, const std::string& line) {
  std::string styles(line.size(), '\xFF');
  lexer.StyleLine(line, styles.data());
  std::string letters;
  for (char s : styles) letters += Letter(s);
  return LettersPerCharacter(line, letters);
}

QkLexer MakeLexer() {
  QkLexer lexer;
  lexer.SetLibraryNames("print 输出 len 长度");
  return lexer;
}

TEST(QkLexer, ColoursEveryClassInBothSets) {
  QkLexer lexer = MakeLexer();
  lexer.SetHighlightWord("总数");
  struct Case {
    const char* line;
    const char* classes;
  };
  const Case cases[] = {
      {"如果(总数 > 1) // 结束", "kkohh.o.no.ccccc"},
      {"if (count >= 0x1F) print(\"a\\\"b\") end",
       "kk.o......oo.nnnno.lllllosssssso.kkk"},
      {"输出(长度(\"中文\"), 空值, null, 真)", "llollossssoo.kko.kkkko.ko"},
      // Case matters for keywords as for the compiler; library names are
      // looked up without case, as the catalogue does.
      {"If Print PRINT 否则如果x", "...lllll.lllll......"},
      {"x=1.5e+3;y2=3abc", ".onnnnnno..onnnn"},
      {"\"unclosed \\\" string", "sssssssssssssssssss"},
      {"a // \"not a string\"", "..ccccccccccccccccc"},
      {"“引号”，（括号）", "........."},
      {"变量 空值x = 假", "kk.....o.k"},
  };
  for (const Case& c : cases) EXPECT_EQ(Styled(lexer, c.line), c.classes) << c.line;
}

TEST(QkLexer, LineEndsAndBlanksTakeTheDefaultStyle) {
  QkLexer lexer = MakeLexer();
  EXPECT_EQ(Styled(lexer, "// x\r\n"), "cccc..");
  EXPECT_EQ(Styled(lexer, "\t end\r"), "..kkk.");
  EXPECT_EQ(Styled(lexer, "\"a\n"), "ss.");
}

std::vector<int> Levels(const MemoryLexerDocument& doc) {
  std::vector<int> out;
  for (int l = 0; l < doc.LineCount(); ++l) out.push_back(doc.FoldLevel(l));
  return out;
}

constexpr int H = kQkFoldHeaderFlag;
constexpr int W = kQkFoldWhiteFlag;
constexpr int B = kQkFoldBase;

TEST(QkLexer, FoldsByTheBlockKeywordsOfBothSets) {
  const std::string text =
      "function f(a)\n"      // header
      "  if (a) x() end\n"   // opened and closed on its line
      "  选择(a)\n"          // header
      "  条件 1\n"            // arm: header
      "    y = \"end\"\n"
      "  默认 // else\n"      // next arm
      "    z = 1\n"
      "  结束\n"              // closes the arm and the select
      "\n"
      "  如果(a) 否则\n"      // the else opens its branch
      "  end\n"
      "end\n"
      "end\n";               // nothing open: stays at the base
  MemoryLexerDocument doc(text);
  MakeLexer().Lex(doc, 0, doc.LineCount() - 1);
  const std::vector<int> want = {
      B | H,       B + 1,       (B + 1) | H, (B + 2) | H, B + 3, (B + 2) | H, B + 3,
      B + 1,       (B + 1) | W, (B + 1) | H, B + 1,       B,     B,           B | W,
  };
  EXPECT_EQ(Levels(doc), want);
  EXPECT_EQ(doc.styledBytes(), static_cast<long long>(text.size()));
}

// Lexing again from the first changed line, or in windows as the view asks
// for them, gives what one run over the new text gives.
TEST(QkLexer, LaterRunsAgreeWithAWholeRun) {
  std::string text;
  for (int i = 0; i < 700; ++i) {
    text += (i % 7 == 0) ? "function f()\n" : (i % 7 == 3) ? "select (x)\ncase 1\n" : "  if (a)\n  x = \"s\"\n";
    if (i % 7 == 6) text += "end\nend\nend\n";
  }
  MemoryLexerDocument doc(text);
  QkLexer lexer = MakeLexer();
  for (int first = 0; first < doc.LineCount(); first += 97) lexer.Lex(doc, first, first + 96);

  std::string changed = text;
  changed.insert(text.size() / 2, "while (b)\n");
  changed.replace(changed.size() / 3, 1, "结束\n");
  const int from = doc.SetText(changed);
  lexer.Lex(doc, from, from + 40);
  lexer.Lex(doc, from + 41, doc.LineCount() - 1);

  MemoryLexerDocument fresh(changed);
  MakeLexer().Lex(fresh, 0, fresh.LineCount() - 1);
  EXPECT_EQ(doc.styles(), fresh.styles());
  EXPECT_EQ(Levels(doc), Levels(fresh));
}

// A changed highlighted identifier colours lines again; their folds stay.
TEST(QkLexer, ColourChangesStylesOnly) {
  MemoryLexerDocument doc("if (n)\n  n = 1\nend\n");
  QkLexer lexer = MakeLexer();
  lexer.Lex(doc, 0, 3);
  const std::vector<int> levels = Levels(doc);
  EXPECT_TRUE(lexer.SetHighlightWord("n"));
  EXPECT_FALSE(lexer.SetHighlightWord("n"));
  lexer.Colour(doc, 0, 1);
  EXPECT_EQ(doc.styles().substr(0, 14), std::string("\5\5\0\10\6\10\0\0\0\6\0\10\0\3", 14));
  EXPECT_EQ(Levels(doc), levels);
}

TEST(QkLexer, BadInputNeitherHangsNorReadsOutside) {
  const auto started = std::chrono::steady_clock::now();
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "if (a)\n";
  std::string wide;
  for (int i = 0; i < 100000; ++i) wide += "while (x) ";
  const std::string inputs[] = {
      std::string(5 << 20, 'x') + " // " + std::string(1000, '"'),
      "//",
      std::string("\xE5\xA6\x82\xE6\x9E\x9C\xE5\xA6(\xFF\xC0\x80\xED\xA0\x80\"\\", 17),
      deep + std::string(100000, '\n') + "end",
      wide + "\nend\n",
      std::string("\0\r\0\n\r\r\n\"\\\r", 10),
  };
  for (const std::string& input : inputs) {
    MemoryLexerDocument doc(input);
    QkLexer lexer = MakeLexer();
    lexer.Lex(doc, 0, doc.LineCount() - 1);
    EXPECT_EQ(doc.styledBytes(), static_cast<long long>(input.size()));
    EXPECT_EQ(doc.styles().find('\xFF'), std::string::npos) << "a byte without a style";
    for (int l = 0; l < doc.LineCount(); ++l) {
      const int n = doc.FoldLevel(l) & kQkFoldNumberMask;
      ASSERT_GE(n, kQkFoldBase);
      ASSERT_LE(n, kQkFoldNumberMask);
    }
  }
  // Deep nesting keeps counting past the levels the component can show.
  MemoryLexerDocument doc(deep + "x\n");
  MakeLexer().Lex(doc, 0, doc.LineCount() - 1);
  EXPECT_EQ(doc.FoldLevel(doc.LineCount() - 2), kQkFoldNumberMask);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
}

}  // namespace
