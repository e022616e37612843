// The navigation history without a display: the line tracking of edits as
// one table of cases, the walking steps, the names of go to definition, and
// the references search over files of any bytes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/paths.h"
#include "editor/navigation_history.h"
#include "editor/find_in_files.h"
#include "editor/references.h"
#include "editor/text_model.h"
#include "platform/wxtext.h"
#include "temp_dir.h"

namespace {

const wxString kPath = "/p/Main.q";
const wxString kOther = "/p/Other.q";

// A text whose edits are told to the history as the editing component tells
// them: while the change happens, the caret stands where the change starts.
struct TrackedText {
  explicit TrackedText(const std::string& s) : text(s) { lineCount = text.LineCount(); }
  void Tell(int deleted) { TrackTextChange(text, kPath, deleted, lineCount, history); }
  // Types `s` at `pos`; the caret ends after it.
  void Type(int pos, const std::string& s) {
    text.GotoPos(pos);
    text.InsertText(pos, s);
    text.GotoPos(pos);
    Tell(0);
    text.GotoPos(pos + static_cast<int>(s.size()));
  }
  // Removes [from, to); the caret ends at from.
  void Remove(int from, int to) {
    text.SetSel(from, to);
    text.ReplaceSel("");
    text.GotoPos(from);
    Tell(1);
  }
  int Pos(int line, int column) const { return text.PositionFromLine(line) + column; }

  MemoryTextModel text;
  int lineCount = 0;
  NavigationHistory history;
};

std::string Lines(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "line" + std::to_string(i) + "\n";
  return s;
}

// (line, column) of every entry of a list, oldest first.
using Places = std::vector<std::pair<int, int>>;
Places PlacesOf(const NavigationList& l) {
  Places p;
  for (size_t i = 0; i < l.size(); ++i) p.emplace_back(l.lines[i], l.columns[i]);
  return p;
}

struct HistoryCase {
  const char* name;
  std::string text;
  Places back, forward;  // entries of Main.q before the edits
  std::function<void(TrackedText&)> edits;
  Places expectBack, expectForward;
};

void PrintTo(const HistoryCase& c, std::ostream* os) { *os << c.name; }

class HistoryTable : public ::testing::TestWithParam<HistoryCase> {};

TEST_P(HistoryTable, EditsMoveAndRecordPlaces) {
  const HistoryCase& c = GetParam();
  TrackedText t(c.text);
  for (auto [line, column] : c.back) t.history.back().Append({line, column, 5, kPath});
  for (auto [line, column] : c.forward) t.history.forward().Append({line, column, 5, kPath});
  c.edits(t);
  EXPECT_EQ(PlacesOf(t.history.back()), c.expectBack);
  EXPECT_EQ(PlacesOf(t.history.forward()), c.expectForward);
  for (const NavigationList* l : {&t.history.back(), &t.history.forward()})
    for (size_t i = 0; i < l->size(); ++i) EXPECT_LT(l->lines[i], t.text.LineCount());
}

const HistoryCase kHistoryCases[] = {
    {"TypingOnOneLineKeepsOneEntryWithTheNewestColumn", Lines(4), {}, {},
     [](TrackedText& t) {
       t.Type(t.Pos(1, 2), "a");
       t.Type(t.Pos(1, 3), "b");
       t.Type(t.Pos(1, 4), "c");
     },
     {{1, 4}}, {}},
    {"TypingOnAnotherLineAddsAnEntry", Lines(4), {}, {},
     [](TrackedText& t) {
       t.Type(t.Pos(1, 2), "a");
       t.Type(t.Pos(3, 0), "b");
     },
     {{1, 2}, {3, 0}}, {}},
    {"EnterRecordsNothingButMovesLaterEntries", Lines(4), {{2, 1}}, {{3, 1}},
     [](TrackedText& t) { t.Type(t.Pos(0, 3), "\n"); },
     {{3, 1}}, {{4, 1}}},
    {"CrLfEnterRecordsNothing", "ab\r\ncd\r\n", {}, {},
     [](TrackedText& t) { t.Type(t.Pos(0, 1), "\r\n"); },
     {}, {}},
    {"ACaretAtZeroRecordsNothing", Lines(4), {}, {},
     [](TrackedText& t) { t.Type(0, "x"); },
     {}, {}},
    {"ACaretAtZeroStillMovesTheEntries", Lines(6), {{4, 1}}, {{5, 1}},
     [](TrackedText& t) { t.Remove(0, t.Pos(2, 0)); },
     {{2, 1}}, {{3, 1}}},
    {"DeletingThreeLinesAboveMovesAnEntryUpByThree", Lines(10), {{7, 2}}, {{8, 2}},
     [](TrackedText& t) { t.Remove(t.Pos(2, 0), t.Pos(5, 0)); },
     {{4, 2}}, {{5, 2}}},
    {"DeletingTheLinesHoldingAnEntryRemovesIt", Lines(10), {{3, 1}, {4, 1}}, {{3, 1}, {4, 1}},
     [](TrackedText& t) { t.Remove(t.Pos(2, 2), t.Pos(5, 1)); },
     {{2, 1}}, {}},
    {"OnTheCaretLineTheBackListLosesItTheForwardListKeepsIt", Lines(10), {{2, 4}, {6, 0}}, {{2, 4}, {6, 0}},
     [](TrackedText& t) { t.Remove(t.Pos(2, 2), t.Pos(5, 1)); },
     {{3, 0}, {2, 1}}, {{2, 4}, {3, 0}}},
    {"AnOverlongLineRecordsNothingButEntriesFollow", std::string(1030, 'x') + "\n" + Lines(3), {{3, 0}}, {},
     [](TrackedText& t) { t.Type(5, "\n"); },
     {{4, 0}}, {}},
};

INSTANTIATE_TEST_SUITE_P(Navigation, HistoryTable, ::testing::ValuesIn(kHistoryCases),
                         [](const ::testing::TestParamInfo<HistoryCase>& info) { return std::string(info.param.name); });

TEST(NavigationHistory, EntriesOfOtherFilesStayWhereTheyAre) {
  TrackedText t(Lines(10));
  t.history.back().Append({7, 0, 5, kOther});
  t.history.forward().Append({3, 0, 5, kOther});
  t.Remove(t.Pos(2, 0), t.Pos(5, 0));
  EXPECT_EQ(PlacesOf(t.history.back()), (Places{{7, 0}}));
  EXPECT_EQ(PlacesOf(t.history.forward()), (Places{{3, 0}}));
}

// The cut: each list counted on its own, when an edit is recorded.
TEST(NavigationHistory, MoreThanAHundredEntriesAreCutToTheNewestFifty) {
  struct Case {
    size_t back, forward;      // entries before the edit (another file's)
    size_t afterBack, afterForward;
  } cases[] = {{101, 101, 50, 50}, {100, 30, 101, 30}, {30, 101, 31, 50}, {102, 0, 50, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.back << "/" << c.forward);
    TrackedText t(Lines(4));
    for (size_t i = 0; i < c.back; ++i) t.history.back().Append({static_cast<int>(i), 0, 0, kOther});
    for (size_t i = 0; i < c.forward; ++i) t.history.forward().Append({static_cast<int>(i), 1, 0, kOther});
    t.Type(t.Pos(2, 1), "z");
    ASSERT_EQ(t.history.back().size(), c.afterBack);
    ASSERT_EQ(t.history.forward().size(), c.afterForward);
    // The newest stay: the edit's own place last, the oldest gone.
    EXPECT_EQ(t.history.back().Newest().path, kPath);
    EXPECT_EQ(t.history.back().Newest().line, 2);
    if (c.afterForward) {
      EXPECT_EQ(t.history.forward().Newest().line, static_cast<int>(c.forward) - 1);
    }
    if (c.afterBack == 50) {
      EXPECT_EQ(t.history.back().lines.front(), static_cast<int>(c.back) - 49);
    }
  }
  // 100 become 101 on one edit and 50 on the next.
  TrackedText t(Lines(4));
  for (int i = 0; i < 100; ++i) t.history.back().Append({i, 0, 0, kOther});
  t.Type(t.Pos(1, 0), "a");
  EXPECT_EQ(t.history.back().size(), 101u);
  t.Type(t.Pos(1, 1), "b");
  EXPECT_EQ(t.history.back().size(), 50u);
}

TEST(NavigationHistory, ClosingAFileRemovesItsEntriesFromBothLists) {
  NavigationHistory h;
  h.back().Append({1, 0, 0, kPath});
  h.back().Append({2, 0, 0, kOther});
  h.back().Append({3, 0, 0, kPath});
  h.forward().Append({4, 0, 0, kPath});
  h.forward().Append({5, 0, 0, kOther});
  h.RemoveFile(kPath);
  EXPECT_EQ(PlacesOf(h.back()), (Places{{2, 0}}));
  EXPECT_EQ(PlacesOf(h.forward()), (Places{{5, 0}}));
  h.RemoveFile("/p/main.q");  // exact comparison
  EXPECT_EQ(h.back().size(), 1u);
  h.Clear();
  EXPECT_TRUE(h.back().empty());
  EXPECT_TRUE(h.forward().empty());
}

TEST(NavigationHistory, WalkingStepsOffTheCurrentPlaceFirst) {
  NavigationHistory h;
  h.back().Append({1, 0, 0, kPath});
  h.back().Append({3, 0, 0, kPath});
  h.StepOffCurrent(true, kPath, 2);  // not on it
  EXPECT_EQ(h.back().size(), 2u);
  h.StepOffCurrent(true, kOther, 3);  // another file
  EXPECT_EQ(h.back().size(), 2u);
  h.StepOffCurrent(true, kPath, 3);
  EXPECT_EQ(PlacesOf(h.back()), (Places{{1, 0}}));
  EXPECT_EQ(PlacesOf(h.forward()), (Places{{3, 0}}));
  h.MoveNewest(true);
  EXPECT_TRUE(h.back().empty());
  EXPECT_EQ(PlacesOf(h.forward()), (Places{{3, 0}, {1, 0}}));
  h.MoveNewest(true);  // nothing to move
  EXPECT_EQ(h.forward().size(), 2u);
  h.MoveNewest(false);
  EXPECT_EQ(PlacesOf(h.back()), (Places{{1, 0}}));
}

TEST(NavigationHistory, AnEntryPointsIntoItsLineAsTheLineChanged) {
  MemoryTextModel text("abc\n    hello world\n");
  // Recorded on "hello world" (11 bytes) at column 3; the line grew by four.
  const NavigationEntry e{1, 3, 11, kPath};
  EXPECT_EQ(EntryPosition(text, e), text.PositionFromLine(1) + 3 + 4 + 1);
}

TEST(NavigationNames, SelectionOrWordAtTheCaret) {
  struct Case {
    std::string text;
    int anchor, caret;
    bool ok;
    std::string name;
  } cases[] = {
      {"x = sum(total )", 7, 14, true, "(total "},
      {"x = sum(total )", 10, 10, true, "total"},
      {"x = sum(total )", 7, 7, true, "sum("},  // the runs left and right of the caret
      {std::string(1100, 'a'), 0, 1024, false, ""},   // a 1024-byte selection: the word is too long
      {std::string(1100, 'a') + " b", 1101, 1101, true, " b"},
      {"ab " + std::string(1023, 'c'), 0, 1023, true, "ab " + std::string(1020, 'c')},
  };
  for (const Case& c : cases) {
    MemoryTextModel text(c.text);
    text.SetSel(c.anchor, c.caret);
    std::string name;
    EXPECT_EQ(NameAtCaret(text, name), c.ok) << c.text.substr(0, 20);
    if (c.ok) {
      EXPECT_EQ(name, c.name);
    }
  }
}

TEST(NavigationNames, DefinitionNamesLoseALeadingOperatorAndBlanks) {
  const std::pair<const char*, const char*> cases[] = {
      {"(total ", "total"}, {" total\t", "total"}, {"total", "total"}, {"((a", "(a"}, {"==b", "=b"},
      {"&&c", "&c"},        {"+=d", "d"},         {"(", ""},          {"\r\nx", "x"}, {"名字", "名字"},
      {"[ 列表 ]", "列表 ]"}, {"", ""},
  };
  for (auto [in, out] : cases) EXPECT_EQ(DefinitionName(in), qk::FromUtf8(out)) << in;
}

// ---------------------------------------------------------------------------
// References

std::vector<std::string> Rows(const std::vector<FIND_RESULT>& hits) {
  std::vector<std::string> rows;
  for (const FIND_RESULT& h : hits)
    rows.push_back(qk::ToUtf8(FileNameOf(h.path)) + ":" + std::to_string(h.line) + ":" + std::to_string(h.start) + "-" +
                   std::to_string(h.end) + ":" + h.lineText);
  return rows;
}

TEST(References, EveryOccurrenceIncludingOverlapsStringsAndComments) {
  std::vector<FIND_RESULT> hits;
  FindReferencesInText("total = 1\n// total\nx = \"total\" + totals\naaaa", "total", "/s/a.q", hits);
  EXPECT_EQ(Rows(hits), (std::vector<std::string>{"a.q:0:0-5:total", "a.q:1:13-18:total", "a.q:2:24-29:total",
                                                  "a.q:2:33-38:total"}));
  hits.clear();
  FindReferencesInText("aaaa\naa", "aa", "/s/b.q", hits);
  EXPECT_EQ(Rows(hits), (std::vector<std::string>{"b.q:0:0-2:aa", "b.q:0:1-3:aa", "b.q:0:2-4:aa", "b.q:1:5-7:aa"}));
  hits.clear();
  FindReferencesInText("a", "ab", "/s/c.q", hits);
  FindReferencesInText("", "ab", "/s/c.q", hits);
  FindReferencesInText("abc", "", "/s/c.q", hits);
  EXPECT_TRUE(hits.empty());
  FIND_RESULT row{"/s/a.q", "total", 2, 25, 30};
  EXPECT_EQ(FormatFindRow(row), "行号:( 3 ) -- total -- /s/a.q");
}

TEST(References, SourcesDirectlyInTheFolderWithTheirEndings) {
  qk::test::TempDir dir;
  for (const char* name : {"a.q", "B.XML", "c.xml", "d.Q", "e.qq", "f.q.bak", " g.q ", "h.txt", "sub/i.q"})
    dir.Write(name, "x");
  std::filesystem::create_directory(dir / "dir.q");
  std::filesystem::create_symlink(dir / "missing", dir / "dangling.q");
  ASSERT_EQ(mkfifo((dir / "pipe.q").c_str(), 0600), 0);
  std::vector<std::string> names;
  for (const wxString& p : CollectSourceFilesForReferences(qk::FromUtf8(dir.str()))) {
    EXPECT_EQ(FolderOf(p), qk::FromUtf8(dir.str()));
    names.push_back(qk::ToUtf8(FileNameOf(p)));
  }
  EXPECT_EQ(names, (std::vector<std::string>{" g.q ", "B.XML", "a.q", "c.xml"}));
  EXPECT_TRUE(CollectSourceFilesForReferences(qk::FromUtf8((dir / "none").string())).empty());
  EXPECT_TRUE(CollectSourceFilesForReferences(wxString()).empty());
}

TEST(References, FilesOfAnyBytesMissingOrUnreadable) {
  qk::test::TempDir dir;
  const auto marked = dir.Write("marked.q", "\xEF\xBB\xBFname\nname");
  const auto bare = dir.Write("bare.xml", "<a>name</a>");
  const auto binary = dir.Write("bin.q", std::string("\x00\xFFname\x00\n\xC3name", 13));
  const auto shortFile = dir.Write("short.q", "\xEF\xBB");
  std::filesystem::create_directory(dir / "folder.q");
  std::vector<wxString> files;
  for (const auto& p : {marked, bare, binary, shortFile, dir / "missing.q", dir / "folder.q"})
    files.push_back(qk::FromUtf8(p.string()));
  EXPECT_EQ(Rows(FindReferencesInFile(files, "name")),
            (std::vector<std::string>{"marked.q:0:0-4:name", "marked.q:1:5-9:name", "bare.xml:0:3-7:name",
                                      "bin.q:0:2-6:name", "bin.q:1:9-13:name"}));
  EXPECT_TRUE(FindReferencesInFile(files, "").empty());
}

}  // namespace
