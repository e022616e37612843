// Keyword conversion on a text model: replacement and re-format as one undo
// step, the caret at the end of its line, a refused text left alone.
#include <gtest/gtest.h>

#include <string>

#include "editor/conversion.h"
#include "editor/editing.h"
#include "editor/text_model.h"
#include "qlib/qlib.h"
#include "recording_host.h"

namespace {

using qk::test::RecordingHost;

// Formatted English source; line 10 (index 9) changes its length in Chinese.
const char kEnglish[] =
    "var total = 0\n"
    "function add(var a, var b)\n"
    "    return a + b\n"
    "end\n"
    "if total == 0\n"
    "    total = add(1, 2)\n"
    "else\n"
    "    total = 0\n"
    "end\n"
    "while total < 10\n"
    "    total = total + 1\n"
    "end\n";

struct Converted {
  bool replaced;
  std::string text;
};

Converted Convert(MemoryTextModel& m, KeywordDirection d, RecordingHost& host) {
  int reformats = 0;
  const bool replaced = ConvertKeywords(m, d, Q_PLATFORM_WINDOWS, [&] {
    ++reformats;
    ReformatAll(m, ReformatOptions{}, "/p/main.q", "/p/main.q", host);
  });
  EXPECT_EQ(reformats, replaced ? 1 : 0);
  return {replaced, m.Text()};
}

TEST(KeywordConversion, EnglishToChineseAndBackGivesTheSourceBack) {
  RecordingHost host;
  MemoryTextModel m(kEnglish);
  Converted cn = Convert(m, KeywordDirection::EnglishToChinese, host);
  ASSERT_TRUE(cn.replaced);
  EXPECT_NE(cn.text.find("变量 total = 0\n功能 add(变量 a, 变量 b)\n"), std::string::npos) << cn.text;
  EXPECT_EQ(cn.text.find("while"), std::string::npos);
  Converted en = Convert(m, KeywordDirection::ChineseToEnglish, host);
  ASSERT_TRUE(en.replaced);
  EXPECT_EQ(en.text, kEnglish);
}

TEST(KeywordConversion, CaretEndsAtTheEndOfItsLineNumber) {
  RecordingHost host;
  MemoryTextModel m(kEnglish);
  m.GotoPos(m.PositionFromLine(9) + 2);  // line 10, "while ..."
  Convert(m, KeywordDirection::EnglishToChinese, host);
  EXPECT_EQ(m.Line(9).substr(0, std::string("循环").size()), "循环");
  EXPECT_EQ(m.CurrentPos(), m.LineEndPosition(9));
  EXPECT_NE(m.LineEndPosition(9) - m.PositionFromLine(9), static_cast<int>(std::string("while total < 10").size()));
}

TEST(KeywordConversion, OneUndoRestoresTheOldText) {
  RecordingHost host;
  // Unformatted: the re-format changes the converted text as well.
  const std::string source = "if a\nb = 1\nend\n";
  MemoryTextModel m(source);
  Converted cn = Convert(m, KeywordDirection::EnglishToChinese, host);
  ASSERT_TRUE(cn.replaced);
  EXPECT_EQ(cn.text, "如果 a\n    b = 1\n结束\n");
  ASSERT_TRUE(m.Undo());
  EXPECT_EQ(m.Text(), source);
  EXPECT_FALSE(m.CanUndo());
}

TEST(KeywordConversion, ARefusedTextStaysAndTheCaretStillMoves) {
  RecordingHost host;
  const std::string source = "var s = \"open\nend\n";
  MemoryTextModel m(source);
  m.GotoPos(1);
  Converted r = Convert(m, KeywordDirection::EnglishToChinese, host);
  EXPECT_FALSE(r.replaced);
  EXPECT_EQ(r.text, source);
  EXPECT_FALSE(m.CanUndo());
  EXPECT_EQ(m.CurrentPos(), m.LineEndPosition(0));
}

TEST(KeywordConversion, AnEmptyTextConverts) {
  RecordingHost host;
  MemoryTextModel empty("");
  EXPECT_TRUE(Convert(empty, KeywordDirection::ChineseToEnglish, host).replaced);
  EXPECT_EQ(empty.Text(), "");
  EXPECT_EQ(empty.CurrentPos(), 0);
}

}  // namespace
