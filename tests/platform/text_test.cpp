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
