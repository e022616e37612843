// The texts of completion and tips without a display: which list a word asks
// for, call tips and descriptions of library texts, the word under the mouse.
#include <gtest/gtest.h>

#include <string>

#include "editor/code_tips.h"

namespace {

TEST(CodeTips, CompletionSourceTable) {
  struct Case {
    const char* word;
    char before;
    CompletionSource source;
  } cases[] = {
      {".ad", 'x', CompletionSource::PluginMembers},
      {"ad", '.', CompletionSource::PluginMembers},
      {"x.", ' ', CompletionSource::AllPluginMembers},
      {"对象.", ' ', CompletionSource::AllPluginMembers},
      {"3.", ' ', CompletionSource::General},
      {"x.ad", ' ', CompletionSource::PluginMembers},
      {"x.", '.', CompletionSource::PluginMembers},
      {"ab.", 0, CompletionSource::AllPluginMembers},
      {"abc", 0, CompletionSource::General},
      {"a.", 0, CompletionSource::AllPluginMembers},
      {"ab.c", 0, CompletionSource::General},  // the dot is not the second character
      {"", 0, CompletionSource::General},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseCompletionSource(c.word, c.before), c.source) << c.word;
}

TEST(CodeTips, CallTipTexts) {
  struct Case {
    const char* pram;
    const char* tip;
  } cases[] = {
      {"函数原型:|  Print(text, n)  \r\n函数说明:|x", "Print(text, n)"},
      {"Print(a)\r\nmore", "Print(a)"},      // no "|": all of it
      {"head|Print(a)|b\r\n", "Print(a)|b"},  // after the first "|"
      {"head|Print(a)\nmore", ""},             // no "\r\n": nothing
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ApiCallTipText(c.pram), c.tip) << c.pram;
}

TEST(CodeTips, DescriptionTexts) {
  const std::string pram =
      "函数原型:|Print(text)\r\n函数说明:|Prints a text.\r\n  Second line.  \r\n调用例子:|Print(\"a\")\r\n  x = 1\r\n";
  EXPECT_EQ(ApiDescriptionText(pram, true),
            "函数原型:Print(text)\n\n函数说明:Prints a text.\nSecond line.\n\n调用例子:Print(\"a\")\nx = 1");
  EXPECT_EQ(ApiDescriptionText(pram, false), "函数原型:Print(text)\n\n函数说明:Prints a text.\nSecond line.");
  // Without the labels: no head, no description, all of it as the example.
  EXPECT_EQ(ApiDescriptionText("just|text", true), "\n\n\n\njusttext");
  EXPECT_EQ(ApiDescriptionText("just|text", false), "\n\n");
  // Without an example the description is empty too.
  EXPECT_EQ(ApiDescriptionText("h|x函数说明:|d", false), "hx\n\n");
  EXPECT_EQ(ApiDescriptionText("", true), "\n\n\n\n");
}

TEST(CodeTips, HoverWordTable) {
  const std::string wide(300, ' ');
  struct Case {
    std::string line;
    int column;
    const char* word;
  } cases[] = {
      {"x = obj.Add(1)", 9, "obj.Add"},
      {"x = obj.Add(1)", 11, "obj.Add"},  // just after the word
      {"x = obj.Add(1)", 3, ""},
      {"  打印(1)", 3, "打印"},
      {"abc", 3, "abc"},
      {"abc", 4, ""},   // beyond the line
      {"abc", -1, ""},
      {"", 0, ""},
      {wide.substr(0, 255) + "name", 257, "name"},
      {wide.substr(0, 256) + "name", 258, ""},  // starts past byte 256
      {"\xFF\x80_9", 1, "\xFF\x80_9"},
  };
  for (const Case& c : cases) EXPECT_EQ(HoverWordAt(c.line, c.column), c.word) << c.line << " @" << c.column;
}

}  // namespace
