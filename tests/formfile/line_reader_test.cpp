#include "formfile/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::u16string> Lines(std::u16string_view text) {
  LINE_READER r = InitLineReader(text);
  std::vector<std::u16string> out;
  std::u16string line;
  while (ReadNextLine(r, line)) out.push_back(line);
  FreeLineReader(r);
  return out;
}

// The same lines read over the text without a copy.
std::vector<std::u16string> ViewLines(std::u16string_view text) {
  LINE_VIEW_READER r = InitLineViewReader(text);
  std::vector<std::u16string> out;
  std::u16string_view line;
  while (ReadNextLine(r, line)) out.push_back(std::u16string(line));
  return out;
}

using L = std::vector<std::u16string>;

}  // namespace

TEST(LineReaderTest, LineEnds) {
  struct Case {
    std::u16string text;
    L lines;
  } cases[] = {
      {u"", {}},
      {u"a", {u"a"}},
      {u"a\n", {u"a"}},
      {u"a\nb", {u"a", u"b"}},
      {u"a\r\nb\r\n", {u"a", u"b"}},
      {u"a\rb", {u"a", u"b"}},
      {u"a\n\nb", {u"a", u"b"}},       // LF LF is one line end
      {u"a\r\r\nb", {u"a", u"", u"b"}},  // CR, then CR LF
      {u"\n", {u""}},
      {u"\n\n\n", {u"", u""}},
      {u" a\t b ", {u" a\t b "}},
      {std::u16string(u"a\0b", 3), {u"a"}},  // the text ends at its first NUL
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Lines(c.text), c.lines);
    EXPECT_EQ(ViewLines(c.text), c.lines);
  }
}

TEST(LineReaderTest, Takers) {
  std::u16string rest = u"  窗口 demo \"demo\" 0,0,1,1 | |  ";
  EXPECT_EQ(TakeWord(rest), u"窗口");
  EXPECT_EQ(TakeWordBeforeSpace(rest), u"demo");
  EXPECT_EQ(rest, u"\"demo\" 0,0,1,1 | |");  // every taker trims first

  std::u16string single = u" alone ";
  EXPECT_EQ(TakeWordBeforeSpace(single), u"");
  EXPECT_EQ(single, u"alone");
  EXPECT_EQ(TakeWord(single), u"alone");
  EXPECT_EQ(single, u"alone");

  std::u16string empty;
  EXPECT_EQ(TakeWord(empty), u"");
  EXPECT_EQ(TakeWordBeforeSpace(empty), u"");
}
