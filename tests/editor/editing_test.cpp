#include <gtest/gtest.h>

#include "editor/editing.h"
#include "editor/text_model.h"
#include "recording_host.h"

namespace {

// --- full-width punctuation ----------------------------------------------

TEST(Editing, FullWidthPunctuationTable) {
  const std::pair<int, int> cases[] = {
      {0x201C, '"'}, {0x201D, '"'}, {0x3002, '.'}, {0x300A, '<'}, {0x300B, '>'}, {0x3010, '['},
      {0x3011, ']'}, {0xFF01, '!'}, {0xFF08, '('}, {0xFF09, ')'}, {0xFF0C, ','}, {0xFF1A, ':'},
      {0xFF1B, ';'}, {0xFFE5, '%'}, {0xFF1F, 0xFF1F}, {0x300C, 0x300C}, {'a', 'a'},
  };
  for (auto [in, out] : cases) EXPECT_EQ(MapFullWidthPunctuation(in), out) << std::hex << in;
  EXPECT_EQ(MapFullWidthPunctuation(0x3001, false), '\\');
  EXPECT_EQ(MapFullWidthPunctuation(0x3001, true), '/');
}

// --- smart layout ----------------------------------------------------------

TEST(Editing, SmartLayoutRules) {
  const std::pair<const char*, const char*> cases[] = {
      {"a=b+1", "a = b + 1"},
      {"f( x ,y )", "f(x, y)"},
      {"x=-1", "x = -1"},
      {"return -1", "return -1"},
      {"返回 -1", "返回 -1"},
      {"case -2", "case -2"},
      {"if (a)", "if(a)"},
      {"if (!a)", "if(!a)"},
      {"a==b", "a == b"},
      {"a!=b&&c||d", "a != b && c || d"},
      {"i++", "i++"},
      {"i--", "i--"},
      {"a-b", "a - b"},
      {"f(a,-b)", "f(a, -b)"},
      {"f(-b)", "f(-b)"},
      {"x = (a+b)*c", "x = (a + b) * c"},
      {"a[ 1 ]", "a[1]"},
      {"s = \"a=b, c\" // x=y", "s = \"a=b, c\" // x=y"},
      {"s=\"a\\\"=\"", "s = \"a\\\"=\""},
      {"s=\"open", "s = \"open"},
      {"a+=1", "a += 1"},
      {"f(&x)", "f(&x)"},
      {"f(a,&x)", "f(a, &x)"},
      {"a&b", "a & b"},
      {"a;b", "a; b"},
      {"中文=1", "中文 = 1"},
      {"x=1\r\n", "x = 1\r\n"},
  };
  for (auto [in, want] : cases) {
    std::string line = in;
    ApplySmartLayout(line);
    EXPECT_EQ(line, want) << in;
    // Running the rules again changes nothing.
    std::string again = line;
    ApplySmartLayout(again);
    EXPECT_EQ(again, line) << in;
  }
  std::u16string wide = u"变量 a=b*2";
  ApplySmartLayout(wide);
  EXPECT_EQ(wide, u"变量 a = b * 2");
}

// --- re-format -------------------------------------------------------------

TEST(Editing, ReformatIndentsByBlocks) {
  const char* in =
      "function f()\r\n"
      "if (a)\r\n"
      "x = 1\r\n"
      "else\r\n"
      "y = 2\r\n"
      "end\r\n"
      "end\r\n"
      "end\r\n"
      "z";
  const char* want =
      "function f()\r\n"
      "    if (a)\r\n"
      "        x = 1\r\n"
      "    else\r\n"
      "        y = 2\r\n"
      "    end\r\n"
      "end\r\n"
      "end\r\n"
      "z";
  ReformatResult r = ReformatText(in, {});
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.text, want);
  EXPECT_EQ(ReformatText(r.text, {}).text, r.text);
}

TEST(Editing, ReformatChineseAndTabs) {
  ReformatOptions o;
  o.tabWidth = 2;
  ReformatResult r = ReformatText("如果 (a)\n\t\tb()\n否则如果 c\n\td()\n结束\n", o);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.text, "如果 (a)\n  b()\n否则如果 c\n  d()\n结束\n");
}

TEST(Editing, ReformatRemovesBlankLines) {
  ReformatOptions o;
  o.removeBlankLines = true;
  // LF line ends: only the line end goes with a trailing blank line.
  ReformatResult r = ReformatText("a\n  \nb\n \t", o);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.text, "a\nb");
  EXPECT_EQ(r.lineMap, (std::vector<int>{0, -1, 1, -1}));
  r = ReformatText("a\r\n\r\nb\r\n", o);
  EXPECT_EQ(r.text, "a\r\nb");
  EXPECT_EQ(ReformatText("   ", o).text, "");
}

TEST(Editing, ReformatSmartLayoutAndLineLimit) {
  ReformatOptions o;
  o.smartLayout = true;
  EXPECT_EQ(ReformatText("if (a)\nx=-1\nend", o).text, "if(a)\n    x = -1\nend");
  EXPECT_TRUE(ReformatText(std::string(1021, 'x') + "\r\n", o).ok);  // 1023 with its line end
  ReformatResult r = ReformatText("a\n" + std::string(1022, 'x') + "\r\nb", o);
  EXPECT_FALSE(r.ok);  // 1024 reaches the limit
  EXPECT_EQ(r.errorLine, 2);
  // Deep nesting never pushes a line to the limit.
  std::string deep;
  for (int i = 0; i < 400; ++i) deep += "if (a)\n";
  r = ReformatText(deep, {});
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(ReformatText(r.text, {}).ok);
}

TEST(Editing, ReformatKeepsBytesItDoesNotUnderstand) {
  std::string in("x = \xFF\xFE\0 y\n\x80if (a)\n", 16);
  ReformatResult r = ReformatText(in, {});
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.text, in);
}

// The re-format the open path runs on the editor's own buffer: an unchanged
// text gives nothing to copy; a changed one the same result as ReformatText,
// wherever the first change falls (first line, inside, last line, a dropped
// blank line only, behind the line-end forms and odd control bytes).
template <size_t N>
std::string Bytes(const char (&s)[N]) {
  return std::string(s, N - 1);
}

struct ChangeCase {
  std::string text;
  bool removeBlankLines, smartLayout;
  bool changed;
};

TEST(Editing, ReformatChangesOnlyCopiesChangedTexts) {
  const std::string formatted = "function f(a)\r\n    if (a)\r\n        x = 1\r\n    end\r\nend\r\n";
  const ChangeCase cases[] = {
      {formatted, false, false, false},
      {formatted + "x", false, false, false},
      {"", false, false, false},
      {"\r\r\n\n\r", false, false, false},
      {Bytes("a\x01\x0B\x0C\t\x00" "b\rc\r\nd\ne"), false, false, false},
      {Bytes("if (a)\n    x\x0D\x0A" "y\x00z\x0E\nend"), false, false, true},
      {"  " + formatted, false, false, true},
      {formatted + "if (a)\nb\nend", false, false, true},
      {formatted + "  ", false, false, true},
      {formatted + "  ", true, false, true},
      {formatted + "\r\n", true, false, true},
      {formatted + "\r\n", false, false, false},
      {"if (a)\r    b\rend\r", false, false, false},
      {"if (a)\r\tb\rend\r", false, false, true},
      {"if (a)\n     b\nend", false, false, true},
      {formatted, false, true, true},
      {"a = 1\nb=2\n", false, true, true},
      {"a = 1\nb = 2\n", false, true, false},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.text);
    ReformatOptions o;
    o.removeBlankLines = c.removeBlankLines;
    o.smartLayout = c.smartLayout;
    const ReformatResult whole = ReformatText(c.text, o);
    const ReformatResult changes = ReformatTextChanges(c.text, o);
    ASSERT_TRUE(whole.ok);
    ASSERT_TRUE(changes.ok);
    EXPECT_EQ(changes.changed, c.changed);
    EXPECT_EQ(whole.changed, c.changed);
    EXPECT_EQ(whole.lineMap.size(), static_cast<size_t>(MemoryTextModel(c.text).LineCount()));
    if (c.changed) {
      EXPECT_NE(whole.text, c.text);
      EXPECT_EQ(changes.text, whole.text);
      EXPECT_EQ(changes.lineMap, whole.lineMap);
    } else {
      EXPECT_EQ(whole.text, c.text);
      EXPECT_TRUE(changes.text.empty());
      EXPECT_TRUE(changes.lineMap.empty());
      for (size_t i = 0; i < whole.lineMap.size(); ++i) EXPECT_EQ(whole.lineMap[i], static_cast<int>(i));
    }
  }
  // A change after many unchanged lines keeps them all and maps every line.
  std::string big;
  for (int i = 0; i < 500; ++i) big += "if (a)\n    x = " + std::to_string(i) + "\nend\n";
  ReformatResult r = ReformatTextChanges(big + "if (b)\ny\nend\n", {});
  ASSERT_TRUE(r.changed);
  EXPECT_EQ(r.text, big + "if (b)\n    y\nend\n");
  ASSERT_EQ(r.lineMap.size(), 1504u);
  for (int i = 0; i < 1504; ++i) EXPECT_EQ(r.lineMap[i], i);
  // An over-long line stops it, changed or not.
  r = ReformatTextChanges(big + std::string(1030, 'y'), {});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.errorLine, 1501);
}

TEST(Editing, ReformatAllIsOneUndoAndMovesMarkers) {
  qk::test::RecordingHost host;
  MemoryTextModel m("a\n\nif (x)\nb\nend\n", 4);
  m.MarkerAdd(3, 1);  // breakpoint on "b"
  m.MarkerAdd(3, 2);  // the program stopped there too
  m.GotoPos(0);
  ReformatOptions o;
  o.removeBlankLines = true;
  ASSERT_TRUE(ReformatAll(m, o, "/p/A.q", "/p/a.q", host));
  // The empty last line went with the line end before it.
  EXPECT_EQ(m.Text(), "a\nif (x)\n    b\nend");
  EXPECT_EQ(m.MarkerGet(2), 6);
  EXPECT_EQ(m.MarkerGet(3), 0);
  EXPECT_EQ(host.LinesOf("/p/a.q"), std::vector<int>{3});
  EXPECT_EQ(m.CurrentPos(), 1);  // end of the old caret line
  ASSERT_TRUE(m.Undo());
  EXPECT_EQ(m.Text(), "a\n\nif (x)\nb\nend\n");
  EXPECT_FALSE(m.Undo());
}

TEST(Editing, ReformatAllLeavesFormattedTextAlone) {
  qk::test::RecordingHost host;
  MemoryTextModel m("if (x)\n    b\nend", 4);
  ASSERT_TRUE(ReformatAll(m, {}, "/p/a.q", "/p/a.q", host));
  EXPECT_FALSE(m.CanUndo());
}

TEST(Editing, ReformatAllStopsAtOverlongLine) {
  qk::test::RecordingHost host;
  std::string text = "if (x)\n" + std::string(1100, 'y') + "\nend";
  MemoryTextModel m(text, 4);
  EXPECT_FALSE(ReformatAll(m, {}, "/p/中.q", "/p/中.q", host));
  EXPECT_EQ(m.Text(), text);
  ASSERT_EQ(host.output.size(), 1u);
  EXPECT_EQ(host.output[0], ">错误:/p/中.q 行号:2 错误信息:单行的代码长度超过QK限制的代码长度(1024).");
}

TEST(Editing, ReformatAllRecollapsesFolds) {
  qk::test::RecordingHost host;
  MemoryTextModel m("if (x)\nb\nend\n", 4);
  m.SetFoldLevel(0, 0x2400);
  m.SetLineVisible(1, false);
  ASSERT_TRUE(ReformatAll(m, {}, "/a.q", "/a.q", host));
  EXPECT_EQ(m.FoldLevel(0), 0x2400);
  EXPECT_EQ(m.toggledFolds(), std::vector<int>{0});
}

// --- automatic indentation --------------------------------------------------

struct IndentCase {
  const char* before;  // text with the caret at "|"
  const char* after;
  int caretLine, caretColumn;
};

TEST(Editing, AutoIndentAfterEnter) {
  const IndentCase cases[] = {
      {"if (x)\n|", "if (x)\n    ", 1, 4},
      {"    a = 1\n|", "    a = 1\n    ", 1, 4},
      {"            x\n            end\n|", "            x\n        end\n        ", 2, 8},
      {"            x\n            else\n|", "            x\n        else\n            ", 2, 12},
      {"        x\n        else\n|", "        x\n    else\n        ", 2, 8},
      {"        x\n    end\n|", "        x\n    end\n    ", 2, 4},
      {"        x\n    else\n|", "        x\n    else\n        ", 2, 8},
      {"    x\n    end\n|", "    x\n    end\n", 2, 0},
      {"    x\n    else\n|", "    x\n    else\n        ", 2, 8},
      {"x\nend\n|", "x\nend\n", 2, 0},
      {"if (x)\n  foo  |", "if (x)\n    foo", 1, 7},
  };
  for (const IndentCase& c : cases) {
    std::string text = c.before;
    size_t caret = text.find('|');
    text.erase(caret, 1);
    MemoryTextModel m(text, 4);
    m.GotoPos(static_cast<int>(caret));
    EXPECT_TRUE(AutoIndentAfterEnter(m, 4));
    EXPECT_EQ(m.Text(), c.after) << c.before;
    EXPECT_EQ(m.LineFromPosition(m.CurrentPos()), c.caretLine) << c.before;
    EXPECT_EQ(m.CurrentPos() - m.PositionFromLine(c.caretLine), c.caretColumn) << c.before;
  }
  MemoryTextModel m(std::string(1030, 'x') + "\n", 4);
  m.GotoPos(m.Length());
  EXPECT_FALSE(AutoIndentAfterEnter(m, 4));
}

// --- braces and identifier ----------------------------------------------------

TEST(Editing, BraceHighlight) {
  struct Case {
    const char* text;
    int caret, back, a, b;
  };
  const Case cases[] = {
      {"f(a(b)c)", 1, 0, 1, 7}, {"f(a(b)c)", 6, 0, 1, 7}, {"f(a(b)c)", 4, 0, 3, 5},
      {"f(a(b)c)", 6, 1, 3, 5}, {"(a)", 1, 0, 0, 2},      {"s(\"(\")", 3, 0, 1, 5},
      {"x // (a)", 6, 0, -2, -2}, {"abc", 1, 0, -2, -2},
  };
  for (const Case& c : cases) {
    MemoryTextModel m(c.text);
    m.GotoPos(c.caret);
    HighlightBraces(m, c.back);
    EXPECT_EQ(m.braceA(), c.a) << c.text << " @" << c.caret;
    EXPECT_EQ(m.braceB(), c.b) << c.text << " @" << c.caret;
  }
}

TEST(Editing, IdentifierToHighlight) {
  struct Case {
    const char* text;
    int caret;
    const char* word;
  };
  const Case cases[] = {
      {"abc = 1", 2, "abc"}, {"x >= y", 4, ""}, {"print(\"abc\")", 8, ""},
      {"a // abc", 7, ""},   {"a b", 2, ""},    {"变量 中文 = 1", 9, "中文"},
  };
  for (const Case& c : cases) {
    MemoryTextModel m(c.text);
    m.GotoPos(c.caret);
    EXPECT_EQ(IdentifierToHighlight(m), c.word) << c.text;
  }
}

// --- call tips, resource names ----------------------------------------------

TEST(Editing, CallTipParameters) {
  int s = 0, e = 0;
  ASSERT_TRUE(CallTipParameter("f(a, b)", 0, &s, &e));
  EXPECT_EQ(std::make_pair(s, e), std::make_pair(2, 3));
  ASSERT_TRUE(CallTipParameter("f(a, b)", 1, &s, &e));
  EXPECT_EQ(std::make_pair(s, e), std::make_pair(4, 6));
  EXPECT_FALSE(CallTipParameter("f(a, b)", 2, &s, &e));
  EXPECT_FALSE(CallTipParameter("none", 0, &s, &e));

  MemoryTextModel m("f(a, g(b),");
  int open = 0, commas = 0;
  ASSERT_TRUE(FindCallArgument(m, m.Length(), &open, &commas));
  EXPECT_EQ(open, 1);
  EXPECT_EQ(commas, 2);
  MemoryTextModel inString("f(\"a,\",");
  ASSERT_TRUE(FindCallArgument(inString, inString.Length(), &open, &commas));
  EXPECT_EQ(commas, 1);
  MemoryTextModel none("abc,");
  EXPECT_FALSE(FindCallArgument(none, none.Length(), &open, &commas));
}

TEST(Editing, ResourceNameQueries) {
  auto q = ResourceNameQuery("x = \"", "rc:");
  ASSERT_TRUE(q);
  EXPECT_EQ(q->prefix, "");
  EXPECT_EQ(q->entered, 0);
  q = ResourceNameQuery("x = \"rc", ":ab");
  ASSERT_TRUE(q);
  EXPECT_EQ(q->prefix, "ab");
  EXPECT_EQ(q->entered, 2);
  q = ResourceNameQuery("x = \"rc:", "pic");
  ASSERT_TRUE(q);
  EXPECT_EQ(q->prefix, "pic");
  EXPECT_EQ(q->entered, 3);
  EXPECT_FALSE(ResourceNameQuery("x = \"", "abc"));
}

// --- comment and uncomment ----------------------------------------------------

TEST(Editing, CommentAndUncomment) {
  MemoryTextModel m("a\n\nb\nc\n");
  m.SetSel(0, m.PositionFromLine(3));  // ends at column 0 of "c": that line stays
  ASSERT_TRUE(CommentSelection(m));
  EXPECT_EQ(m.Text(), "//a\n\n//b\nc\n");
  EXPECT_EQ(m.SelectionStart(), 2);
  ASSERT_TRUE(m.Undo());
  EXPECT_EQ(m.Text(), "a\n\nb\nc\n");

  MemoryTextModel u("  //a\n\t//b\n//c");
  u.SetSel(0, u.Length());
  ASSERT_TRUE(UncommentSelection(u));
  EXPECT_EQ(u.Text(), "  a\n\t//b\nc");
  EXPECT_EQ(u.SelectionStart(), 0);

  MemoryTextModel longLine("a\n" + std::string(1024, 'x') + "\nb");
  longLine.SetSel(0, longLine.Length());
  EXPECT_FALSE(CommentSelection(longLine));
  EXPECT_EQ(longLine.Text().substr(0, 4), "//a\n");
}

TEST(Editing, MemoryModelMovesMarkersLikeTheComponent) {
  MemoryTextModel m("a\nb\nc");
  m.MarkerAdd(1, 1);
  m.InsertText(m.PositionFromLine(1), "x\n");  // at the start of the line: marker moves down
  EXPECT_EQ(m.MarkerGet(2), 2);
  m.SetSel(m.PositionFromLine(1), m.PositionFromLine(3));  // delete "x\nb\n"
  m.ReplaceSel("");
  EXPECT_EQ(m.MarkerGet(1), 2);
  EXPECT_EQ(m.Text(), "a\nc");
}

}  // namespace
