// The byte search with its options, the whole-word test, the project's file
// list and the searches of closed files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <set>

#include "editor/find_search.h"
#include "editor/find_view.h"
#include "editor/text_model.h"
#include "platform/wxtext.h"
#include "temp_dir.h"

namespace {

wxString W(const std::filesystem::path& p) { return qk::FromUtf8(p.string()); }

std::vector<long long> Starts(std::string_view text, const TextSearcher& s) {
  std::vector<long long> out;
  for (size_t p = 0;;) {
    TextMatch m = s.Next(text, p);
    if (!m.found()) break;
    out.push_back(m.start);
    p = static_cast<size_t>(m.start) + 1;
  }
  return out;
}

std::vector<long long> Starts(std::string_view text, std::string_view what, int flags) {
  return Starts(text, TextSearcher(what, flags));
}

TEST(FindSearch, MatchesWithTheOptions) {
  struct Case {
    const char* text;
    const char* what;
    int flags;
    std::vector<long long> starts;
  };
  const Case cases[] = {
      {"aaa", "aa", kFindMatchCase, {0, 1}},
      {"a dog", "Dog", 0, {2}},
      {"a dog", "Dog", kFindMatchCase, {}},
      {"DOG dog Dog", "dog", 0, {0, 4, 8}},
      {"\xC3\x89t\xC3\xA9", "\xC3\xA9", 0, {0, 3}},                 // é finds É and é
      {"\xC3\x89t\xC3\xA9", "\xC3\xA9", kFindMatchCase, {3}},
      {"\xD0\x94\xD0\xB0", "\xD0\xB4", 0, {0}},                     // Cyrillic Д for д
      {"中文中", "中", 0, {0, 6}},                                     // no case in Chinese
      {"\xE2\x84\xAA", "k", 0, {}},                                 // the Kelvin sign is no k
      {"a\xFF" "b\xFF", "\xFF", 0, {1, 3}},                         // bytes that are no UTF-8
      {"go on", "go", kFindWholeWord, {0}},
      {"gone", "go", kFindWholeWord, {}},
      {"(go)", "go", kFindWholeWord | kFindMatchCase, {1}},
      {"ago go_ go", "go", kFindWholeWord, {8}},
      {" go", " go", kFindWholeWord, {0}},                          // a blank first: only at the start
      {"x go", " go", kFindWholeWord, {}},
      {"a==b", "==", kFindWholeWord, {1}},                          // punctuation is a word of its own
      {"a===b", "==", kFindWholeWord, {}},
      {"", "a", 0, {}},
      {"abc", "", 0, {}},
      {"ab", "abc", 0, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Starts(c.text, c.what, c.flags), c.starts) << c.text << " / " << c.what;
}

TEST(FindSearch, RangeLimitsTheMatch) {
  const TextSearcher s("ab", kFindMatchCase);
  EXPECT_EQ(s.Next("xxab", 0, 3).start, -1);  // would end past the range
  EXPECT_EQ(s.Next("xxab", 0, 4).start, 2);
  EXPECT_EQ(s.Next("xxab", 3).start, -1);
  EXPECT_EQ(s.Next("xxab", 99).start, -1);
  // A match found ignoring case may be longer or shorter than the find text.
  const TextMatch m = TextSearcher("\xC3\xA9", 0).Next("x\xC3\x89y", 0);
  EXPECT_EQ(m.start, 1);
  EXPECT_EQ(m.end, 3);
}

TEST(FindSearch, TuningToASampleKeepsTheMatches) {
  const std::string text = "xwx handleWindow HANDLEWINDOW hand window wwww";
  for (int flags : {0, kFindMatchCase, kFindWholeWord}) {
    TextSearcher plain("handleWindow", flags), tuned("handleWindow", flags);
    tuned.TuneTo("wwwwwwwwww hhhh aaaa");
    const std::vector<long long> a = Starts(text, plain), b = Starts(text, tuned);
    EXPECT_EQ(a, b) << flags;
    EXPECT_EQ(a.size(), flags & kFindMatchCase ? 1u : 2u) << flags;
  }
}

TEST(FindSearch, CharacterClassesAndWholeWordTest) {
  const CharClassTable t = BuildCharClassTable();
  EXPECT_EQ(t['\r'], 1);
  EXPECT_EQ(t['\n'], 1);
  EXPECT_EQ(t[0], 0);
  EXPECT_EQ(t[' '], 0);
  EXPECT_EQ(t['\t'], 0);
  EXPECT_EQ(t['a'], 2);
  EXPECT_EQ(t['Z'], 2);
  EXPECT_EQ(t['7'], 2);
  EXPECT_EQ(t['_'], 2);
  EXPECT_EQ(t[0x80], 2);
  EXPECT_EQ(t[0xFF], 2);
  EXPECT_EQ(t['('], 3);
  EXPECT_EQ(t[127], 3);
  struct Case {
    const char* data;
    size_t p, e;
    bool whole;
  };
  const Case cases[] = {
      {"go on", 0, 2, true}, {"gone", 0, 2, false}, {"(go)", 1, 3, true}, {"a go", 1, 4, false},
      {"ago", 1, 3, false},  {"go\n", 0, 2, true},  {"go", 0, 2, true},   {"x\0go", 2, 4, true},
  };
  for (const Case& c : cases) {
    std::string_view data(c.data, std::char_traits<char>::length(c.data) + (c.data[1] == '\0' ? 3 : 0));
    EXPECT_EQ(IsWholeWordMatch(data, c.p, c.e, t), c.whole) << c.data;
  }
  // The data's real end counts, not its first zero byte.
  EXPECT_FALSE(IsWholeWordEnd(std::string_view("go\0go", 5), 5 - 1, t));
  EXPECT_TRUE(IsWholeWordEnd(std::string_view("go\0go", 5), 2, t));
}

TEST(FindSearch, EqualsIgnoringCase) {
  EXPECT_TRUE(EqualsIgnoringCase("Dog", "dOG"));
  EXPECT_TRUE(EqualsIgnoringCase("\xC3\x89", "\xC3\xA9"));
  EXPECT_TRUE(EqualsIgnoringCase("中", "中"));
  EXPECT_FALSE(EqualsIgnoringCase("dog", "dogs"));
  EXPECT_FALSE(EqualsIgnoringCase("dog", "dig"));
  EXPECT_TRUE(EqualsIgnoringCase("", ""));
}

TEST(FindSearch, HitsInBytesOverlapAndCarryTheirLines) {
  std::vector<FIND_RESULT> hits;
  FindHitsInBytes("aaaa", "/f.q", TextSearcher("aa", kFindMatchCase), 0, true, hits);
  ASSERT_EQ(hits.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(hits[i].start, i);
    EXPECT_EQ(hits[i].end, i + 2);
    EXPECT_EQ(hits[i].line, 0);
    EXPECT_EQ(hits[i].lineText, "aaaa");
  }
  hits.clear();
  FindHitsInBytes("x go\r\nsay go\nlast go", "/f.q", TextSearcher("go", kFindMatchCase), 0, true, hits);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].lineText, "x go\r\n");
  EXPECT_EQ(hits[1].lineText, "say go\n");
  EXPECT_EQ(hits[1].line, 1);
  EXPECT_EQ(hits[2].lineText, "last go");  // no line end on the last line
  EXPECT_EQ(hits[2].line, 2);
  // A hit that begins with a line feed counts on the line after it.
  hits.clear();
  FindHitsInBytes("a\nb\n", "/f.q", TextSearcher("\nb", kFindMatchCase), 1, true, hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].line, 2);
  EXPECT_EQ(hits[0].lineText, "b\n");
}

TEST(FindSearch, ReadsClosedFilesAsTheirEditorShowsThem) {
  qk::test::TempDir dir;
  std::string bytes;
  struct Case {
    const char* name;
    std::string content;
    bool readable;
    std::string text;
  };
  const Case cases[] = {
      {"mark.q", "\xEF\xBB\xBFxy", true, "xy"},
      {"nomark.q", "abcdef", true, "abcdef"},
      {"short.q", "ab", true, "ab"},
      {"onlymark.q", "\xEF\xBB\xBF", true, ""},
      {"empty.q", "", true, ""},
      {"halfmark.q", "\xEF\xBBx", true, "\xEF\xBBx"},
      {"binary.q", std::string("\0\xFF\xEF\0", 4), true, std::string("\0\xFF\xEF\0", 4)},
  };
  for (const Case& c : cases) {
    dir.Write(c.name, c.content);
    EXPECT_EQ(ReadFileForSearch(W(dir / c.name), bytes), c.readable) << c.name;
    EXPECT_EQ(bytes, c.text) << c.name;
  }
  EXPECT_FALSE(ReadFileForSearch(W(dir / "missing.q"), bytes));
  std::filesystem::create_directory(dir / "folder.q");
  EXPECT_FALSE(ReadFileForSearch(W(dir / "folder.q"), bytes));
  // A pipe named like a source is never opened (the read would wait forever).
  ASSERT_EQ(mkfifo((dir / "pipe.q").c_str(), 0600), 0);
  EXPECT_FALSE(ReadFileForSearch(W(dir / "pipe.q"), bytes));
}

TEST(FindSearch, DiskHitStartsAtTheTextsPositionInTheOpenedFile) {
  qk::test::TempDir dir;
  const std::string text = "var x = 1\n// 中文 aa\nend aa";
  for (const std::string& mark : {std::string("\xEF\xBB\xBF"), std::string()}) {
    const auto file = dir.Write("main.q", mark + text);
    std::vector<FIND_RESULT> disk, view;
    FindAllInFileOnDisk({W(file)}, "aa", kFindMatchCase, disk);
    MemoryTextModel model(text);
    FindAllInText(model, W(file), "aa", kFindMatchCase, view);
    ASSERT_EQ(disk.size(), 2u) << mark.size();
    ASSERT_EQ(view.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(disk[i].start, view[i].start);
      EXPECT_EQ(disk[i].end, view[i].end);
      EXPECT_EQ(disk[i].line, view[i].line + 1);  // disk lines count from 1
      EXPECT_TRUE(disk[i].lineText.empty());
      EXPECT_EQ(model.TextRange(disk[i].start, disk[i].end), "aa");
    }
    // A find text in the first three bytes of a file without mark is found.
    std::vector<FIND_RESULT> first;
    FindAllInFileOnDisk({W(file)}, "var", kFindMatchCase, first);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].start, 0);
  }
}

TEST(FindSearch, TwoEqualLettersGiveTwoDiskHitsAndOneViewHit) {
  qk::test::TempDir dir;
  const auto file = dir.Write("a.q", "\xEF\xBB\xBF" "aaa");
  std::vector<FIND_RESULT> disk, view;
  FindAllInFileOnDisk({W(file)}, "aa", 0, disk);
  ASSERT_EQ(disk.size(), 2u);
  EXPECT_EQ(disk[0].start, 0);
  EXPECT_EQ(disk[1].start, 1);
  EXPECT_EQ(disk[0].line, 1);
  MemoryTextModel model("aaa");
  FindAllInText(model, W(file), "aa", 0, view);
  ASSERT_EQ(view.size(), 1u);
  EXPECT_EQ(view[0].line, 0);
}

TEST(FindSearch, ClosedFileSearchesHonourBothOptions) {
  qk::test::TempDir dir;
  const auto file = dir.Write("a.q", "\xEF\xBB\xBF" "xDOGx\nDog gone\n\xC3\x89t\xC3\xA9\n");
  struct Case {
    const char* what;
    int flags;
    size_t hits;
  };
  const Case cases[] = {
      {"dog", 0, 2}, {"dog", kFindMatchCase, 0}, {"Dog", kFindWholeWord, 1}, {"go", kFindWholeWord, 0},
      {"\xC3\xA9", 0, 2},
  };
  for (const Case& c : cases) {
    std::vector<FIND_RESULT> disk, bytes;
    FindAllInFileOnDisk({W(file)}, qk::FromUtf8(c.what), c.flags, disk);
    FindAllInFileBytes(c.flags, BuildCharClassTable(), {W(file)}, qk::FromUtf8(c.what), bytes);
    EXPECT_EQ(disk.size(), c.hits) << c.what << " " << c.flags;
    EXPECT_EQ(bytes.size(), c.hits) << c.what << " " << c.flags;
  }
  // A hit found ignoring case shows its line as it stands.
  std::vector<FIND_RESULT> hits;
  FindAllInFileBytes(0, BuildCharClassTable(), {W(file)}, "dog", hits);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits[0].lineText, "xDOGx\n");
  EXPECT_EQ(hits[0].line, 0);
}

TEST(FindSearch, Utf16FileIsSearchedAsRawBytes) {
  qk::test::TempDir dir;
  const auto file = dir.Write("main.qwin", qk::test::Utf16File(u"abc"));
  std::vector<FIND_RESULT> hits;
  FindAllInFileBytes(kFindMatchCase, BuildCharClassTable(), {W(file)}, "ab", hits);
  EXPECT_TRUE(hits.empty());
  FindAllInFileBytes(kFindMatchCase, BuildCharClassTable(), {W(file)}, "b", hits);
  EXPECT_EQ(hits.size(), 1u);
}

TEST(FindSearch, MissingAndOddFilesAreSkipped) {
  qk::test::TempDir dir;
  const auto good = dir.Write("good.q", "\xEF\xBB\xBFgo");
  const auto tiny = dir.Write("tiny.q", "g");
  std::vector<FIND_RESULT> hits;
  EXPECT_TRUE(FindAllInFileBytes(0, BuildCharClassTable(),
                                 {W(dir / "gone.q"), W(tiny), W(dir.path()), W(good)}, "go", hits));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].path, W(good));
}

TEST(FindSearch, ProjectFileListTakesSourcesOfTheFolderOnly) {
  qk::test::TempDir dir;
  for (const char* name : {"main.q", "Util.Q", "data.XML", "main.qwin", "资源/x.q", "readme.txt", "a.qk"})
    dir.Write(name, "x");
  std::filesystem::create_directory(dir / "folder.q");
  std::vector<wxString> files;
  CollectProjectSourceFiles(W(dir.path()), files);
  std::set<wxString> got(files.begin(), files.end());
  EXPECT_EQ(got, (std::set<wxString>{W(dir / "main.q"), W(dir / "data.XML"), W(dir / "main.qwin")}));
  files.clear();
  CollectProjectSourceFiles(wxString(), files);
  EXPECT_TRUE(files.empty());
}

}  // namespace
