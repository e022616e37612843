// Search and replace inside a view, and the XML view's twins, on a text model.
#include <gtest/gtest.h>

#include <string>

#include "editor/find_search.h"
#include "editor/find_view.h"
#include "editor/text_model.h"
#include "platform/wxtext.h"

namespace {

TEST(FindView, FindAllGivesLinesFromZeroWithTheirLineEnds) {
  MemoryTextModel text("x = 1\r\nab ab\nend ab");
  std::vector<FIND_RESULT> hits;
  EXPECT_TRUE(FindAllInText(text, "/p/a.q", "ab", kFindMatchCase, hits));
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].line, 1);
  EXPECT_EQ(hits[0].lineText, "ab ab\n");
  EXPECT_EQ(hits[0].start, 7);
  EXPECT_EQ(hits[0].end, 9);
  EXPECT_EQ(hits[1].start, 10);
  EXPECT_EQ(hits[2].line, 2);
  EXPECT_EQ(hits[2].lineText, "end ab");
  EXPECT_EQ(hits[2].path, "/p/a.q");
  hits.clear();
  EXPECT_TRUE(FindAllInText(text, "/p/a.q", "", 0, hits));
  EXPECT_TRUE(hits.empty());
}

TEST(FindView, AHitOnALongLineEndsTheSearchKeepingEarlierHits) {
  // Line 1 is 1024 bytes with its line feed; a line of 1023 is searched.
  const std::string ok(1021, 'x'), tooLong(1023, 'x');
  MemoryTextModel text("a\n" + tooLong + "\na\n");
  std::vector<FIND_RESULT> hits;
  EXPECT_FALSE(FindAllInText(text, "/a.q", "x", kFindMatchCase, hits));
  EXPECT_TRUE(hits.empty());
  MemoryTextModel text2("x\n" + tooLong + "\n");
  EXPECT_FALSE(FindAllInText(text2, "/a.q", "x", kFindMatchCase, hits));
  EXPECT_EQ(hits.size(), 1u);
  MemoryTextModel text3(ok + "y\n");
  hits.clear();
  EXPECT_TRUE(FindAllInText(text3, "/a.q", "y", kFindMatchCase, hits));
  EXPECT_EQ(hits.size(), 1u);
}

TEST(FindView, ReplaceNextReplacesTheSelectedMatchThenSelectsTheNext) {
  MemoryTextModel text("ab ab ab");
  ReplaceNextInText(text, "ab", "X", kFindMatchCase, false);  // nothing selected: selects the first
  EXPECT_EQ(text.Text(), "ab ab ab");
  EXPECT_EQ(text.SelectionStart(), 0);
  EXPECT_EQ(text.SelectionEnd(), 2);
  EXPECT_TRUE(ReplaceNextInText(text, "ab", "X", kFindMatchCase, false));
  EXPECT_EQ(text.Text(), "X ab ab");
  EXPECT_EQ(text.SelectionStart(), 2);
  EXPECT_EQ(text.SelectionEnd(), 4);
  ReplaceNextInText(text, "ab", "X", kFindMatchCase, false);
  ReplaceNextInText(text, "ab", "X", kFindMatchCase, false);
  EXPECT_EQ(text.Text(), "X X X");
  // After the last match: caret at the start, nothing selected.
  EXPECT_EQ(text.CurrentPos(), 0);
  EXPECT_EQ(text.SelectionStart(), text.SelectionEnd());
}

TEST(FindView, ReplaceNextComparesTheWholeSelection) {
  MemoryTextModel text("abc abc");
  text.SetSel(0, 3);
  EXPECT_FALSE(ReplaceNextInText(text, "ab", "X", kFindMatchCase, false));
  EXPECT_EQ(text.Text(), "abc abc");
  text.SetSel(0, 2);
  EXPECT_TRUE(ReplaceNextInText(text, "AB", "X", 0, false));  // ignoring case
  EXPECT_EQ(text.Text(), "Xc abc");
  text.SetSel(0, 0);
  EXPECT_FALSE(ReplaceNextInText(text, "", "X", 0, false));  // no find text: nothing
  EXPECT_EQ(text.Text(), "Xc abc");
}

TEST(FindView, ReplaceAllEndsWhenTheReplacementHoldsTheFindText) {
  struct Case {
    const char* text;
    const char* find;
    const char* replace;
    int flags;
    const char* after;
  };
  const Case cases[] = {
      {"a a a", "a", "ab", kFindMatchCase, "ab ab ab"},
      {"aaa", "a", "aa", kFindMatchCase, "aaaaaa"},
      {"Dog dog DOG", "dog", "cat", 0, "cat cat cat"},
      {"Dog dog DOG", "dog", "cat", kFindMatchCase, "Dog cat DOG"},
      {"go gone go", "go", "x", kFindWholeWord | kFindMatchCase, "x gone x"},
      {"xax", "a", "", kFindMatchCase, "xx"},
      {"aaa", "a", "a", kFindMatchCase, "aaa"},   // equal texts: nothing happens
      {"aaa", "", "b", kFindMatchCase, "aaa"},
      {"\xC3\x89t\xC3\xA9", "\xC3\xA9", "e", 0, "ete"},
  };
  for (const Case& c : cases) {
    MemoryTextModel text(c.text);
    ReplaceAllInText(text, qk::FromUtf8(c.find), qk::FromUtf8(c.replace), c.flags, false);
    EXPECT_EQ(text.Text(), c.after) << c.text << " / " << c.find;
  }
  MemoryTextModel same("aaa");
  ReplaceAllInText(same, "a", "a", kFindMatchCase, false);
  EXPECT_FALSE(same.CanUndo());
}

TEST(FindView, XmlTwinsCompareLetterCaseExactlyWhenReplacing) {
  // Match case off: the search finds "dog" for "Dog", the replacement refuses it.
  MemoryTextModel text("<a>dog</a>");
  xmlview::ReplaceNext(text, "Dog", "cat", 0);
  EXPECT_EQ(text.SelectionStart(), 3);
  EXPECT_EQ(text.SelectionEnd(), 6);
  EXPECT_FALSE(xmlview::ReplaceNext(text, "Dog", "cat", 0));
  EXPECT_EQ(text.Text(), "<a>dog</a>");
  // The code view replaces it.
  MemoryTextModel code("dog");
  code.SetSel(0, 3);
  EXPECT_TRUE(ReplaceNextInText(code, "Dog", "cat", 0, false));
  EXPECT_EQ(code.Text(), "cat");

  MemoryTextModel all("DOG dog Dog");
  xmlview::ReplaceAllInView(all, "dog", "cat", 0);
  EXPECT_EQ(all.Text(), "DOG cat Dog");
  // A find text equal to the replace text: each match replaced by itself.
  MemoryTextModel same("aXa");
  xmlview::ReplaceAllInView(same, "a", "a", kFindMatchCase);
  EXPECT_EQ(same.Text(), "aXa");
  EXPECT_TRUE(same.CanUndo());
  MemoryTextModel empty("aXa");
  xmlview::ReplaceAllInView(empty, "", "b", kFindMatchCase);
  EXPECT_EQ(empty.Text(), "aXa");

  std::vector<FIND_RESULT> hits;
  EXPECT_TRUE(xmlview::FindAllInView(all, "/p/data.xml", "cat", kFindMatchCase, hits));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].start, 4);
  xmlview::SetSelection(all, 4, 7);
  EXPECT_EQ(all.SelectionStart(), 4);
  EXPECT_EQ(all.SelectionEnd(), 7);
}

}  // namespace
