#include "platform/text.h"

#include <gtest/gtest.h>

TEST(TextTest, Utf8AndWideRoundTrip) {
  EXPECT_EQ(WideToUtf8(u"中"), "\xE4\xB8\xAD");
  EXPECT_EQ(Utf8ToWide("\xE4\xB8\xAD"), u"中");
  EXPECT_EQ(WideToUtf8(u""), "");
  // A character outside the basic plane travels as a surrogate pair.
  EXPECT_EQ(Utf8ToWide("\xF0\x9F\x98\x80"), u"\U0001F600");
  EXPECT_EQ(WideToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
}

TEST(TextTest, MalformedInputIsReplacedNotCut) {
  EXPECT_EQ(Utf8ToWide("a\xFF" "b"), u"a\xFFFD" "b");
  EXPECT_EQ(Utf8ToWide("\xE4\xB8"), u"\xFFFD\xFFFD");  // truncated sequence
  EXPECT_EQ(Utf8ToWide("\xC0\x80"), u"\xFFFD\xFFFD");  // overlong NUL
  EXPECT_EQ(WideToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
  EXPECT_EQ(Utf8ToWide(std::string("a\0b", 3)), std::u16string(u"a\0b", 3));
  EXPECT_FALSE(IsValidUtf8("\xE4\xB8"));
  EXPECT_TRUE(IsValidUtf8("\xE4\xB8\xAD"));
}

TEST(TextTest, AnsiIsCodePage936) {
  EXPECT_EQ(WideToAnsi(u"中"), "\xD6\xD0");
  EXPECT_EQ(AnsiToWide("\xD6\xD0"), u"中");
  EXPECT_EQ(WideToAnsi(u"a\U0001F600b"), "a?b");  // not in GBK
  std::u16string bad = AnsiToWide("a\xFF" "b");
  ASSERT_FALSE(bad.empty());
  EXPECT_EQ(bad.front(), u'a');
  EXPECT_EQ(bad.back(), u'b');
}

TEST(TextTest, AnsiTextFullOfBadBytesConvertsInOnePass) {
  // One U+FFFD per byte that does not decode, however many there are.
  const std::u16string wide = AnsiToWide(std::string(20000, '\xFF') + "\xD6\xD0");
  ASSERT_EQ(wide.size(), 20001u);
  EXPECT_EQ(wide.find_first_not_of(u'\xFFFD'), 20000u);
  EXPECT_EQ(wide.back(), u'中');
  EXPECT_EQ(AnsiToWide("\xD6"), u"\xFFFD");          // cut short by the end
  EXPECT_EQ(AnsiToWide("\xD6\nA"), u"\xFFFD\nA");  // an LF is never part of a character
  // A character the code page lacks is one '?'; a lone surrogate takes
  // nothing after it along.
  EXPECT_EQ(WideToAnsi(std::u16string(10000, u'\x0E01') + u"中"), std::string(10000, '?') + "\xD6\xD0");
  EXPECT_EQ(WideToAnsi(std::u16string(u"\xD800") + u"b"), "?b");
}

TEST(Text, Utf8CutNeverEndsInsideACharacter) {
  struct {
    const char* text;
    size_t max;
    size_t expected;
  } cases[] = {
      {"abc", 5, 3},          {"abc", 2, 2},          {"a\xE4\xB8\xAD", 4, 4},   {"a\xE4\xB8\xAD", 3, 1},
      {"a\xE4\xB8\xAD", 2, 1}, {"a\xE4\xB8", 9, 1},    {"\xF0\x9F\x98\x80x", 4, 4}, {"\xF0\x9F\x98\x80", 3, 0},
      {"\xC3\xA9", 1, 0},      {"", 4, 0},             {"ab", 0, 0},              {"\x80\x80\x80\x80\x80", 3, 3},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8CutLength(c.text, c.max), c.expected) << c.text << " " << c.max;
}
