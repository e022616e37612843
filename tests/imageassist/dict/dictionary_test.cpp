// The dictionary file read, normalised, written and converted; entries stored
// and extracted glyphs named.
#include <gtest/gtest.h>

#include <filesystem>

#include "dictcore/dictionary.h"
#include "temp_dir.h"

namespace {

using namespace qk::dict;
namespace fs = std::filesystem;

const std::string kBom = "\xEF\xBB\xBF";

template <typename Entries>
std::vector<std::u16string> ListOf(const Entries& d) {
  std::vector<std::u16string> out;
  for (const DictEntryView e : d) out.push_back(ListForm(e));
  return out;
}

DictEntry Entry(std::u16string name, std::u16string matrix, std::u16string points, std::u16string height) {
  return {std::move(name), std::move(matrix), std::move(points), std::move(height)};
}

class Dictionary : public ::testing::Test {
 protected:
  void TearDown() override {
    SetDictionaryReadFailsForTests(false);
    SetDictionaryWriteFailsForTests(false);
  }
  // A page on the file `bytes` (none: no file).
  DictionaryPage PageOn(const std::optional<std::string>& bytes) {
    DictionaryPage page;
    page.path = (dir / "qksoft.txt").string();
    if (bytes) dir.Write("qksoft.txt", *bytes);
    return page;
  }
  std::string File() const { return qk::test::ReadBytes(dir / "qksoft.txt"); }
  qk::test::TempDir dir;
};

struct ReadCase {
  const char* what;
  std::string bytes;
  std::vector<std::u16string> list;
  std::string rewritten;
};

TEST_F(Dictionary, LinesAreReadAndWrittenBackNormalised) {
  // 1023 and 1024 bytes before the LF.
  const std::string long1023 = "800$A$0.0.1$" + std::string(1010, '1') + "\r";
  const std::string long1024 = "800$A$0.0.1$" + std::string(1011, '1') + "\r";
  const ReadCase cases[] = {
      {"one glyph", "800$A$0.0.1$1\r\n", {u"A|0.0.1|1|800"}, "800$A$0.0.1$1\r\n"},
      {"six bytes before the LF", "12$GH\r\n", {}, ""},
      {"seven bytes before the LF", "123$GH\r\n", {u"||GH|123"}, "123$$$GH\r\n"},
      {"last line without LF", "800$A$0.0.1$1\r\n900$B$0.0.2$1", {u"A|0.0.1|1|800"}, "800$A$0.0.1$1\r\n"},
      {"matrix and height only", "7$G\r\r\r\r\n", {u"||G|7"}, "7$$$G\r\n"},
      {"height keeps further $", "7$G$0.0.1$4$5\r\n", {u"G|0.0.1|4$5|7"}, "7$G$0.0.1$4$5\r\n"},
      {"no $", "ABCDEFGH\r\n800$A$0.0.1$1\r\n", {u"A|0.0.1|1|800"}, "800$A$0.0.1$1\r\n"},
      {"CRs inside fields", "8\r00$A\r$0.0.1$1\r\n", {u"A|0.0.1|1|800"}, "800$A$0.0.1$1\r\n"},
      {"LF without CR", "800$A$0.0.1$1\n", {u"A|0.0.1|1|800"}, "800$A$0.0.1$1\r\n"},
      {"a 2,000-byte line", std::string(1995, 'F') + "$A$1\r\n800$B$0.0.1$1\r\n", {u"B|0.0.1|1|800"},
       "800$B$0.0.1$1\r\n"},
      {"1023 bytes kept", long1023 + "\n", {u"A|0.0.1|" + std::u16string(1010, u'1') + u"|800"},
       long1023 + "\n"},
      {"1024 bytes dropped", long1024 + "\n", {}, ""},
      {"a zero byte ends the line", std::string("800$A$0.0.1$1\0xyz\r\n", 19), {u"A|0.0.1|1|800"},
       "800$A$0.0.1$1\r\n"},
      {"equal entries both kept", "800$A$0.0.1$1\r\n800$a$0.0.1$1\r\n", {u"A|0.0.1|1|800", u"a|0.0.1|1|800"},
       "800$A$0.0.1$1\r\n800$a$0.0.1$1\r\n"},
      {"empty file", "", {}, ""},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.what);
    DictionaryPage page = PageOn(c.bytes);
    ASSERT_EQ(LoadDictionary(page, PlatformRadio::None), LoadResult::Loaded);
    EXPECT_EQ(ListOf(page.dictionary), c.list);
    EXPECT_EQ(page.platform, kPlatformPc);
    EXPECT_EQ(File(), c.rewritten);
  }
}

TEST_F(Dictionary, TheSevenByteLineSplitsIntoMatrixAndHeight) {
  DictionaryPage page = PageOn("123$GH\r\n");
  ASSERT_EQ(LoadDictionary(page, PlatformRadio::None), LoadResult::Loaded);
  ASSERT_EQ(page.dictionary.size(), 1u);
  EXPECT_EQ(page.dictionary[0].matrix(), u"123");
  EXPECT_EQ(page.dictionary[0].name(), u"");
  EXPECT_EQ(page.dictionary[0].points(), u"");
  EXPECT_EQ(page.dictionary[0].height(), u"GH");
}

TEST_F(Dictionary, AnEmptyPathDoesNothing) {
  DictionaryPage page;
  page.dictionary.push_back(Entry(u"A", u"800", u"0.0.1", u"1"));
  EXPECT_EQ(LoadDictionary(page, PlatformRadio::Android), LoadResult::NoPath);
  EXPECT_EQ(page.dictionary.size(), 1u);
  EXPECT_TRUE(SaveDictionary(page, PlatformRadio::Android));
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST_F(Dictionary, AMissingFileIsCreatedEmptyInTheRadiosForm) {
  DictionaryPage page = PageOn(std::nullopt);
  EXPECT_EQ(LoadDictionary(page, PlatformRadio::None), LoadResult::Loaded);
  EXPECT_TRUE(fs::exists(page.path));
  EXPECT_EQ(File(), "");
  EXPECT_TRUE(page.dictionary.empty());
  fs::remove(page.path);
  EXPECT_EQ(LoadDictionary(page, PlatformRadio::Android), LoadResult::Loaded);
  EXPECT_EQ(File(), kBom);
  EXPECT_EQ(page.platform, kPlatformAndroid);
}

TEST_F(Dictionary, AFileThatCannotBeReadGivesAnEmptyDictionaryAndKeepsItsBytes) {
  const std::string bytes = "800$A$0.0.1$1\r\n";
  DictionaryPage page = PageOn(bytes);
  page.dictionary.push_back(Entry(u"B", u"801", u"0.0.1", u"1"));
  page.extracted.push_back(Entry(u"C", u"802", u"0.0.1", u"1"));
  SetDictionaryReadFailsForTests(true);
  EXPECT_EQ(LoadDictionary(page, PlatformRadio::Android), LoadResult::Unreadable);
  EXPECT_TRUE(page.dictionary.empty());
  EXPECT_EQ(page.extracted.size(), 1u);  // kept across loads
  EXPECT_EQ(File(), bytes);
  // A missing file whose creation fails is unreadable too.
  page.path = (dir / "no-folder" / "x.txt").string();
  SetDictionaryReadFailsForTests(false);
  EXPECT_EQ(LoadDictionary(page, PlatformRadio::Android), LoadResult::Unreadable);
}

TEST_F(Dictionary, AGbkFileLoadedWhileAndroidIsChosenBecomesUtf8WithTheMarker) {
  DictionaryPage page = PageOn("800$\xD6\xD0$0.0.1$1\r\n");
  ASSERT_EQ(LoadDictionary(page, PlatformRadio::Android), LoadResult::Loaded);
  EXPECT_EQ(ListOf(page.dictionary), std::vector<std::u16string>{u"中|0.0.1|1|800"});
  EXPECT_EQ(page.platform, kPlatformAndroid);
  EXPECT_EQ(File(), kBom + "800$\xE4\xB8\xAD$0.0.1$1\r\n");
}

TEST_F(Dictionary, BytesThatDoNotDecodeStandAloneInTheirField) {
  // A byte that does not decode becomes U+FFFD and takes no "$", CR or LF
  // with it; CRs go after decoding, so they never join two bytes.
  struct {
    const char* what;
    std::string bytes;
    std::vector<std::u16string> list;
  } cases[] = {
      {"PC",
       "800$\xD6$0.0.1$1\r\n801$\x81\r\xD0$0.0.1$1\r\n802$\xD6\xD0$\xD6\r\n803$A\xD6\xD0$0.0.2$\xB0\r\n",
       {u"\xFFFD|0.0.1|1|800", u"\xFFFD\xFFFD|0.0.1|1|801", u"中||\xFFFD|802", u"A中|0.0.2|\xFFFD|803"}},
      {"Android",
       kBom + "800$\xE4\xB8$0.0.1$1\r\n801$\xE4\r\xB8\xAD$0.0.1$1\r\n802$\xE4\xB8\xAD$\xFF\r\n",
       {u"\xFFFD\xFFFD|0.0.1|1|800", u"\xFFFD\xFFFD\xFFFD|0.0.1|1|801", u"中||\xFFFD|802"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int platform = -1;
    EXPECT_EQ(ListOf(ParseDictionary(c.bytes, platform)), c.list);
  }
}

TEST_F(Dictionary, WithNeitherRadioTheFileKeepsItsEncodingAndTheFlagFollowsIt) {
  const std::string gbk = "800$\xD6\xD0$0.0.1$1\r\n", utf8 = kBom + "800$\xE4\xB8\xAD$0.0.1$1\r\n";
  DictionaryPage page = PageOn(gbk);
  page.platform = kPlatformAndroid;
  ASSERT_EQ(LoadDictionary(page, PlatformRadio::None), LoadResult::Loaded);
  EXPECT_EQ(page.platform, kPlatformPc);
  EXPECT_EQ(File(), gbk);
  page = PageOn(utf8);
  page.platform = kPlatformPc;
  ASSERT_EQ(LoadDictionary(page, PlatformRadio::None), LoadResult::Loaded);
  EXPECT_EQ(page.platform, kPlatformAndroid);
  EXPECT_EQ(File(), utf8);
  EXPECT_EQ(ListOf(page.dictionary), std::vector<std::u16string>{u"中|0.0.1|1|800"});
  // The PC radio writes it back in code page 936.
  ASSERT_EQ(LoadDictionary(page, PlatformRadio::Pc), LoadResult::Loaded);
  EXPECT_EQ(File(), gbk);
}

TEST_F(Dictionary, ACharacterTheCodePageLacksIsWrittenAsQuestionMark) {
  DictionaryPage page = PageOn(std::nullopt);
  page.dictionary.push_back(Entry(u"\U0001F600", u"800", u"0.0.1", u"1"));
  ASSERT_TRUE(SaveDictionary(page, PlatformRadio::Pc));
  EXPECT_EQ(File(), "800$?$0.0.1$1\r\n");
}

TEST_F(Dictionary, ConversionsRecodeTheWholeFile) {
  struct Case {
    const char* what;
    std::string before;
    std::string toAndroid;
    std::string toPc;
  };
  const std::string gbk = "800$\xD6\xD0$0.0.1$1\r\nno line end \xD6\xD0", utf8 = kBom + "800$\xE4\xB8\xAD$0.0.1$1\r\nno line end \xE4\xB8\xAD";
  const Case cases[] = {
      {"PC", gbk, utf8, gbk},
      {"Android", utf8, utf8, gbk},
      {"one byte", "A", "A", "A"},
      {"two bytes", "\xEF\xBB", "\xEF\xBB", "\xEF\xBB"},
      {"the marker alone", kBom, kBom, ""},
      {"three bytes", "ABC", kBom + "ABC", "ABC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DictionaryPage page = PageOn(c.before);
    ASSERT_TRUE(ConvertToAndroid(page.path));
    EXPECT_EQ(File(), c.toAndroid);
    dir.Write("qksoft.txt", c.before);
    ASSERT_TRUE(ConvertToPc(page.path));
    EXPECT_EQ(File(), c.toPc);
  }
  // A missing file stays missing.
  EXPECT_TRUE(ConvertToAndroid((dir / "none.txt").string()));
  EXPECT_TRUE(ConvertToPc((dir / "none.txt").string()));
  EXPECT_FALSE(fs::exists(dir / "none.txt"));
}

TEST_F(Dictionary, AFailedWriteKeepsTheOldFileAndReturnsFalse) {
  const std::string gbk = "800$\xD6\xD0$0.0.1$1\r\n";
  DictionaryPage page = PageOn(gbk);
  SetDictionaryWriteFailsForTests(true);
  EXPECT_EQ(LoadDictionary(page, PlatformRadio::Android), LoadResult::WriteFailed);
  EXPECT_EQ(page.dictionary.size(), 1u);  // the dictionary in memory stays
  EXPECT_EQ(File(), gbk);
  page.dictionary.push_back(Entry(u"B", u"801", u"0.0.1", u"1"));
  EXPECT_FALSE(SaveDictionary(page, PlatformRadio::Pc));
  EXPECT_EQ(page.dictionary.size(), 2u);
  EXPECT_FALSE(ConvertToAndroid(page.path));
  EXPECT_EQ(File(), gbk);
  EXPECT_FALSE(SaveDictionaryAs(page, PlatformRadio::Pc, (dir / "other.txt").string()));
  EXPECT_FALSE(fs::exists(dir / "other.txt"));
  // A folder that is not there fails the real writer the same way.
  SetDictionaryWriteFailsForTests(false);
  page.path = (dir / "no-folder" / "x.txt").string();
  EXPECT_FALSE(SaveDictionary(page, PlatformRadio::Pc));
}

TEST_F(Dictionary, SaveAsWritesTheChosenPathAndLeavesTheDictionaryPath) {
  DictionaryPage page = PageOn("800$\xD6\xD0$0.0.1$1\r\n");
  ASSERT_EQ(LoadDictionary(page, PlatformRadio::None), LoadResult::Loaded);
  const std::string path = page.path, other = (dir / "other.txt").string();
  ASSERT_TRUE(SaveDictionaryAs(page, PlatformRadio::Android, other));
  EXPECT_EQ(page.path, path);
  EXPECT_EQ(page.platform, kPlatformAndroid);
  EXPECT_EQ(qk::test::ReadBytes(other), kBom + "800$\xE4\xB8\xAD$0.0.1$1\r\n");
  EXPECT_EQ(File(), "800$\xD6\xD0$0.0.1$1\r\n");
}

TEST(DictionaryEntries, StoringKeepsOneEntryPerKey) {
  DictionaryPage page;
  StoreDictionaryEntry(page, Entry(u"a", u"800", u"0.0.1", u"1"));
  EXPECT_EQ(ListOf(page.dictionary), std::vector<std::u16string>{u"a|0.0.1|1|800"});
  // The key compares without case; a name differing only in case changes nothing.
  StoreDictionaryEntry(page, Entry(u"A", u"800", u"0.0.1", u"1"));
  StoreDictionaryEntry(page, Entry(u"A", u"800", u"0.0.1", u"1"));
  EXPECT_EQ(ListOf(page.dictionary), std::vector<std::u16string>{u"a|0.0.1|1|800"});
  StoreDictionaryEntry(page, Entry(u"b", u"FFE", u"0.0.11", u"11"));
  StoreDictionaryEntry(page, Entry(u"c", u"C01800", u"0.0.4", u"2"));
  // A new name on an equal key replaces the entry where it stands.
  StoreDictionaryEntry(page, Entry(u"l", u"ffe", u"0.0.11", u"11"));
  EXPECT_EQ(ListOf(page.dictionary),
            (std::vector<std::u16string>{u"a|0.0.1|1|800", u"l|0.0.11|11|ffe", u"c|0.0.4|2|C01800"}));
  // A different height or points make a new key.
  StoreDictionaryEntry(page, Entry(u"a", u"800", u"0.0.1", u"2"));
  StoreDictionaryEntry(page, Entry(u"a", u"800", u"0.0.2", u"1"));
  EXPECT_EQ(page.dictionary.size(), 5u);
  EXPECT_EQ(FindEntryName(page, u"C01800", u"2", u"0.0.4"), u"c");
  EXPECT_EQ(FindEntryName(page, u"c01800", u"2", u"0.0.4"), u"c");
  EXPECT_EQ(FindEntryName(page, u"C01800", u"3", u"0.0.4"), u"");
}

TEST(DictionaryEntries, FindEntryNameGivesTheFirstEqualEntry) {
  DictionaryPage page;
  page.dictionary = {Entry(u"x", u"801", u"0.0.1", u"1"), Entry(u"first", u"800", u"0.0.1", u"1"),
                     Entry(u"second", u"800", u"0.0.1", u"1")};
  EXPECT_EQ(FindEntryName(page, u"800", u"1", u"0.0.1"), u"first");
}

TEST(DictionaryEntries, AnEqualGlyphIsExtractedOnceAndNamedFromTheDictionary) {
  DictionaryPage page;
  page.dictionary = {Entry(u"i", u"F80", u"0.0.5", u"5")};
  AddExtracted(page, u"F80", u"5", u"0.0.5");
  AddExtracted(page, u"f80", u"5", u"0.0.5");
  AddExtracted(page, u"800", u"1", u"0.0.1");
  EXPECT_EQ(ListOf(page.extracted), (std::vector<std::u16string>{u"i|0.0.5|5|F80", u"|0.0.1|1|800"}));
}

TEST(DictionaryEntries, FieldsOutsideAsciiAnywhereInTheLineAreSplitWhereTheirBytesAre) {
  // "$" between, before and after characters outside ASCII, a 4-byte one
  // among them, in lines longer than the widening steps.
  const std::string bom = "\xEF\xBB\xBF", chars = "\xE4\xB8\xAD";
  const std::string bytes = bom + "0123456789ABCDEF0123$" + chars + "$" + chars + "x$" + chars + "\r\n" +
                            "800$\xF0\x9F\x98\x80$0.0.1$1$" + chars + "\r\n" + chars + "$n$p$h\n";
  int platform = -1;
  EXPECT_EQ(ListOf(ParseDictionary(bytes, platform)),
            (std::vector<std::u16string>{u"中|中x|中|0123456789ABCDEF0123", u"\U0001F600|0.0.1|1$中|800",
                                         u"n|p|h|中"}));
}

TEST(DictionaryEntries, AnEntryCopiedFromItsOwnDictionaryStaysWhole) {
  qk::dict::Dictionary d = {Entry(u"a", u"800", u"0.0.1", u"1"), Entry(u"b", u"FFE", u"0.0.11", u"11")};
  for (int i = 0; i < 100; ++i) d.push_back(d[i % 2]);
  d.Replace(0, d[1]);
  ASSERT_EQ(d.size(), 102u);
  EXPECT_EQ(ListForm(d[0]), u"b|0.0.11|11|FFE");
  EXPECT_EQ(ListForm(d[100]), u"a|0.0.1|1|800");
  EXPECT_EQ(ListForm(d[101]), u"b|0.0.11|11|FFE");
  EXPECT_EQ(d[101].ToEntry().name, u"b");
}

TEST(DictionaryEntries, CaseIsFoldedBeyondAscii) {
  EXPECT_TRUE(EqualNoCase(u"ÄBC", u"äbc"));
  EXPECT_FALSE(EqualNoCase(u"ABC", u"ABD"));
  EXPECT_FALSE(EqualNoCase(u"AB", u"ABC"));
  // The Kelvin sign is no ASCII K.
  EXPECT_FALSE(EqualNoCase(u"\u212A", u"k"));
}

}  // namespace
