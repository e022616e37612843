// The XML view's editing algorithms on the text model, with a fixture
// control catalogue: the enclosing element, when typing asks for the list,
// the indentation after Enter, the re-format, the tag highlight and the
// full-width marks.
#include <gtest/gtest.h>

#include "catalogue/control_catalogue.h"
#include "editor/text_model.h"
#include "editor/xml_editing.h"

namespace {

class XmlEditingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_controlCatalogue.controls = {{"按钮", {"宽度", "标题"}, {"宽度=\"1\""}}, {"标签", {"文本"}, {}}};
  }
  void TearDown() override { InitControlCatalogue(); }
};

// The text with "|" standing for the caret.
MemoryTextModel WithCaret(std::string text, int tabWidth = 4) {
  const size_t at = text.find('|');
  if (at != std::string::npos) text.erase(at, 1);
  MemoryTextModel m(text, tabWidth);
  if (at != std::string::npos) m.GotoPos(static_cast<int>(at));
  return m;
}

TEST_F(XmlEditingTest, EnclosingElementTable) {
  struct Case {
    const char* text;
    int line;
    const char* name;
  } cases[] = {
      {"<?xml?>\n<线性布局\n  宽度=\"1\">\n  x", 3, "线性布局>"},
      {"<?xml?>\n<线性布局\n  宽度=\"1\"", 2, "线性布局"},
      {"<?xml?>\n<按钮 宽度=\"1\"", 1, "按钮"},
      {"<?xml?>\n<按钮>\n", 2, "按钮>"},
      {"<?xml?>\n<线性布局>\n</按钮>\n  ", 3, ""},
      {"<?xml?>\n<其他>\nx", 2, ""},
      {"<按钮>\nx", 1, ""},  // line 0 is not examined
      {"<按钮>", 0, ""},
      {"\n<相对布局\n>\n\n", 4, "相对布局>"},
  };
  for (const Case& c : cases) {
    MemoryTextModel m(c.text);
    EXPECT_EQ(FindEnclosingElement(m, c.line), c.name) << c.text;
  }
}

TEST_F(XmlEditingTest, CompletionRequestTable) {
  struct Case {
    const char* text;
    XmlCompletionQuery::Kind kind;
    const char* word;
    const char* context;
  } cases[] = {
      // The word runs back over the blanks before "<" (the component's word
      // bounds); "<" takes no context all the same.
      {"<?xml?>\n<按钮>\n  <|", XmlCompletionQuery::kAsk, "  <", ""},
      {"<?xml?>\n<线性布局>\n<|", XmlCompletionQuery::kAsk, "\n<", ""},
      {"<?xml?>\n<按钮 宽|", XmlCompletionQuery::kAsk, " 宽", "按钮"},
      {"<?xml?>\n<按钮 宽|度", XmlCompletionQuery::kAsk, " 宽度", "按钮"},  // the word runs to its end
      {"<?xml?>\n<按钮 <|宽", XmlCompletionQuery::kCancel, "", ""},  // a letter after the word
      {"<?xml?>\n<按钮 宽|=\"\"", XmlCompletionQuery::kAsk, " 宽", "按钮"},
      {"<?xml?>\n<按钮 标题=\"a 宽| b\"", XmlCompletionQuery::kCancel, "", ""},  // inside a string
      {"<?xml?>\n<|\nx", XmlCompletionQuery::kAsk, "\n<", ""},
      {"x\n<|a\n", XmlCompletionQuery::kCancel, "", ""},
      {"x\n按|\n", XmlCompletionQuery::kAsk, "\n按", ""},
  };
  for (const Case& c : cases) {
    MemoryTextModel m = WithCaret(c.text);
    const XmlCompletionQuery q = XmlCompletionRequest(m);
    EXPECT_EQ(q.kind, c.kind) << c.text;
    EXPECT_EQ(q.word, c.word) << c.text;
    EXPECT_EQ(q.context, c.context) << c.text;
  }
}

TEST_F(XmlEditingTest, CompletionInsideAWordWhenTheLineIsTwoBytes) {
  MemoryTextModel m = WithCaret("x\n<|a");  // the caret line holds "<a": two bytes
  EXPECT_EQ(XmlCompletionRequest(m).kind, XmlCompletionQuery::kAsk);
}

TEST_F(XmlEditingTest, CompletionStopsAtLongLines) {
  MemoryTextModel m = WithCaret("x\n<" + std::string(1030, 'a') + "|");
  EXPECT_EQ(XmlCompletionRequest(m).kind, XmlCompletionQuery::kLimit);
}

TEST_F(XmlEditingTest, ShownListsTable) {
  EXPECT_TRUE(ShowsXmlCompletion("按钮?1 标签?1", 0));
  EXPECT_FALSE(ShowsXmlCompletion("", 0));
  EXPECT_FALSE(ShowsXmlCompletion("按钮?1", 6)) << "the only item is what was typed";
  EXPECT_TRUE(ShowsXmlCompletion("按钮?1", 3));
}

TEST_F(XmlEditingTest, IndentAfterEnterTable) {
  struct Case {
    const char* before;
    const char* after;
    int caretFromEnd;
  } cases[] = {
      {"<线性布局 宽度=\"1\"\n|", "<线性布局 宽度=\"1\"\n    ", 0},
      {"  <按钮>\n  x  |", "  <按钮>\n      x", 1},
      {"  宽度=\"1\"\n|", "  宽度=\"1\"\n  ", 0},
      {"  </按钮>\n|", "  </按钮>\n  ", 0},
      {"|<按钮>", "<按钮>", 8},  // line 0
  };
  for (const Case& c : cases) {
    MemoryTextModel m = WithCaret(c.before);
    EXPECT_TRUE(XmlAutoIndentAfterEnter(m, 4)) << c.before;
    EXPECT_EQ(m.Text(), c.after) << c.before;
    EXPECT_EQ(m.CurrentPos(), m.Length() - c.caretFromEnd) << c.before;
  }
  MemoryTextModel longLine = WithCaret(std::string(1030, 'a') + "\n|");
  EXPECT_FALSE(XmlAutoIndentAfterEnter(longLine, 4));
  EXPECT_EQ(longLine.Text(), std::string(1030, 'a') + "\n");
}

TEST_F(XmlEditingTest, ReformatTable) {
  struct Case {
    const char* before;
    bool removeBlank;
    const char* after;
  } cases[] = {
      {"<?xml?>\n<线性布局\n宽度=\"1\">\n<按钮\n>\n</按钮>\n</线性布局>\n",
       false, "<?xml?>\n<线性布局\n    宽度=\"1\">\n    <按钮\n        >\n    </按钮>\n</线性布局>\n"},
      // "/>" ends the element on its line: the siblings stay level.
      {"<线性布局>\n<按钮 宽度=\"1\"/>\n<标签/>\n</线性布局>", false,
       "<线性布局>\n    <按钮 宽度=\"1\"/>\n    <标签/>\n</线性布局>"},
      // Unknown tags leave the depth alone; closers never go below 0.
      {"<其他>\n<按钮>\nx\n</其他>\n</按钮>\n</按钮>\ny", false,
       "<其他>\n<按钮>\n    x\n    </其他>\n</按钮>\n</按钮>\ny"},
      {"<按钮>\r\n\r\n  \r\nx\r\n</按钮>\r\n  ", true, "<按钮>\r\n    x\r\n</按钮>"},
      {"<按钮>\n\nx\n</按钮>\n\t", true, "<按钮>\n    x\n</按钮>"},
      {"<按钮>\n  \n</按钮>", false, "<按钮>\n    \n</按钮>"},
      // A lone CR keeps the blank after it: CR and LF would join the lines.
      {"x\r\t\ny", false, "x\r\t\ny"},
  };
  for (const Case& c : cases) {
    MemoryTextModel m(c.before);
    EXPECT_TRUE(XmlReformatAll(m, 4, c.removeBlank)) << c.before;
    EXPECT_EQ(m.Text(), c.after) << c.before;
  }
}

TEST_F(XmlEditingTest, ReformatPutsTheCaretAtTheEndOfItsOldLine) {
  MemoryTextModel m = WithCaret("<按钮>\nx|y\n</按钮>\n");
  ASSERT_TRUE(XmlReformatAll(m, 4, false));
  EXPECT_EQ(m.CurrentPos(), m.LineEndPosition(1));
  EXPECT_TRUE(m.CanUndo());
  ASSERT_TRUE(m.Undo());
  EXPECT_EQ(m.Text(), "<按钮>\nxy\n</按钮>\n") << "one undo step";
}

TEST_F(XmlEditingTest, ReformatLeavesLongLinesAndFormattedTextsAlone) {
  const std::string longText = "<按钮>\n" + std::string(1024, 'a') + "\n</按钮>";
  MemoryTextModel m(longText);
  EXPECT_FALSE(XmlReformatAll(m, 4, true));
  EXPECT_EQ(m.Text(), longText);
  EXPECT_FALSE(m.CanUndo());
  MemoryTextModel formatted("<按钮>\n    x\n</按钮>\n");
  EXPECT_TRUE(XmlReformatAll(formatted, 4, false));
  EXPECT_FALSE(formatted.CanUndo());
}

TEST_F(XmlEditingTest, ReformatKeepsCollapsedElementsCollapsed) {
  MemoryTextModel m("<线性布局>\n<按钮>\nx\n</按钮>\n</线性布局>\n");
  m.SetFoldLevel(1, 0x2401);
  m.SetLineVisible(2, false);
  m.SetLineVisible(3, false);
  ASSERT_TRUE(XmlReformatAll(m, 4, false));
  EXPECT_EQ(m.FoldLevel(1), 0x2401);
  EXPECT_EQ(m.toggledFolds(), std::vector<int>{1});
}

TEST_F(XmlEditingTest, TagHighlight) {
  MemoryTextModel m = WithCaret("<按钮 a=\"<\">|");
  HighlightTags(m, 1);
  EXPECT_EQ(m.braceA(), 0);
  EXPECT_EQ(m.braceB(), 13) << "the \"<\" inside the string does not count";
  MemoryTextModel none = WithCaret("ab|");
  HighlightTags(none, 1);
  EXPECT_EQ(none.badBrace(), -1);
  EXPECT_EQ(none.braceA(), -2);
}

TEST_F(XmlEditingTest, FullWidthMarksTable) {
  EXPECT_EQ(XmlMapFullWidthPunctuation(0x3001, true), '/');
  EXPECT_EQ(XmlMapFullWidthPunctuation(0x3001, false), '\\');
  EXPECT_EQ(XmlMapFullWidthPunctuation(0x300A, false), '<');
  for (int other : {0x300B, 0xFF0C, 0x201C, int('a'), 0xA1A3})
    EXPECT_EQ(XmlMapFullWidthPunctuation(other, false), other) << other;
}

}  // namespace
