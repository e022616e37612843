// Completion lists: library functions, keywords and snippets, the word cuts,
// snippet expansion and the dispatch by document.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/api_catalogue.h"
#include "catalogue/completion.h"
#include "catalogue/symbol_index.h"

namespace {

class CompletionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitApiCatalogue();
    ClearSymbolIndex();
    // "Print" in two namespaces, "if" a library name too, "IfThen" capitalised,
    // "ifAndroid" on another platform.
    ASSERT_TRUE(ParseApiCatalogue(
        "<r><Platform name=\"windows\"><dll name=\"d\">"
        "<namespace name=\"a\"><function name=\"Print\"/><function name=\"if\"/><function name=\"IfThen\"/>"
        "<function name=\"ifx\"/><function name=\"打印\"/></namespace>"
        "<namespace name=\"b\"><function name=\"Print\"/></namespace></dll></Platform>"
        "<Platform name=\"android\"><dll><namespace><function name=\"ifAndroid\"/></namespace></dll></Platform></r>",
        g_apiCatalogue.platforms));
  }
  void TearDown() override {
    DestroyApiCatalogue();
    ClearSymbolIndex();
  }
};

TEST_F(CompletionTest, KeywordEntriesAreTheThirtyInOrder) {
  ASSERT_EQ(g_keywordSnippets.size(), 30u);
  EXPECT_EQ(g_keywordSnippets[0], "function()...end");
  EXPECT_EQ(g_keywordSnippets[15], "array");
  EXPECT_EQ(g_keywordSnippets[17], "如果().结束");
  EXPECT_EQ(g_keywordSnippets[29], "数组");
}

TEST_F(CompletionTest, KeywordListsTable) {
  struct Case {
    const char* word;
    const char* list;
    int result;
  } cases[] = {
      {"if", "if()...end?1 if()..else..end?1 if().elseif().else.end?1", 2},
      {"如果", "如果().结束?1 如果()..否则..结束?1 如果()...否则如果()...否则...结束?1", 2},
      {"结束", "", 2},
      {"  re", "return?1", 2},
      {"=var", "var?1", 3},
      {"==var", "", 4},  // one "=" stays
      {"!=var", "", 4},
      {",tr", "true?1", 2},
      {"", "", 0},
      {"=", "", 0},
  };
  for (const Case& c : cases) {
    std::string list;
    EXPECT_EQ(AddKeywordCompletions(list, c.word), c.result) << c.word;
    EXPECT_EQ(list, c.list) << c.word;
  }
}

TEST_F(CompletionTest, LibraryListsTable) {
  struct Case {
    const char* word;
    const char* list;
    int result;
  } cases[] = {
      {"Pr", "Print?2", 2},        // two namespaces, once
      {"(Pr", "Print?2", 2},       // one "(" cut
      {"((Pr", "", 3},             // two leave one
      {"(", "", 0},
      {"  \"Pr", "Print?2", 2},    // blanks, then the quote
      {"if", "if?2 ifx?2", 2},     // small letters: no "IfThen"; another platform's name absent
      {"If", "IfThen?2", 2},
      {"打", "打印?2", 1},          // characters, not bytes
      {"==if", "", 3},             // "=" is cut before "==" is tried
      {"&&if", "", 3},             // "&" is cut before "&&" is tried
      {"||if", "if?2 ifx?2", 2},
  };
  for (const Case& c : cases) {
    std::string list;
    EXPECT_EQ(AddApiCompletions(list, c.word, 0), c.result) << c.word;
    EXPECT_EQ(list, c.list) << c.word;
  }
  std::string list;
  AddApiCompletions(list, "if", 1);
  EXPECT_EQ(list, "ifAndroid?2");
}

TEST_F(CompletionTest, DispatchMergesSourcesForSourceFiles) {
  ParseSymbolBuffer("/p/a.q", "ifGlobal:3|####ifFun(a):7|");
  std::string list;
  EXPECT_EQ(BuildCompletionList(list, "if", "/p/FILE.Q", "", 0), 2);
  EXPECT_EQ(list,
            "if?2 ifx?2 if()...end?1 if()..else..end?1 if().elseif().else.end?1 ifGlobal?4 ifFun?3");
  // A keyword equal to a library name comes twice, once per digit.
  list.clear();
  BuildCompletionList(list, "var", "x.q", "", 0);
  EXPECT_EQ(list, "var?1");
  ParseSymbolBuffer("/p/b.q", "变量值:1|####");
  list.clear();
  EXPECT_EQ(BuildCompletionList(list, "变量", "x.q", "", 0), 6);
  EXPECT_EQ(list, "变量?1 变量值?4");
  // Layout files take the layout branch: no control of the (empty) control
  // catalogue begins with the word.
  list.clear();
  EXPECT_EQ(BuildCompletionList(list, "if", "/p/layout.xml", "", 0), 2);
  EXPECT_EQ(list, "");
  list.clear();
  EXPECT_EQ(BuildCompletionList(list, "if", "q", "", 0), 2);
  EXPECT_EQ(list, "");
}

TEST_F(CompletionTest, KeywordEqualToLibraryNameTwice) {
  InitApiCatalogue();
  ASSERT_TRUE(ParseApiCatalogue("<r><Platform name=\"windows\"><dll><namespace><function name=\"return\"/>"
                                "</namespace></dll></Platform></r>",
                                g_apiCatalogue.platforms));
  std::string list;
  BuildCompletionList(list, "ret", "a.q", "", 0);
  EXPECT_EQ(list, "return?2 return?1");
}

TEST_F(CompletionTest, SnippetExpansionTable) {
  struct Case {
    const char* entry;
    int indentation;
    const char* code;
    int caret;
  } cases[] = {
      {"for()...end", 4, "for(var i = 0; i < len; i++)\n    end", 4},
      {"for()...end", 1024, "for(var i = 0; i < len; i++)\nend", 4},
      {"for()...end", 1023, nullptr, 4},
      {"function()...end", 0, "function ()\nend", 9},
      {"if().elseif().else.end", 2, "if()\n  elseif()\n  else\n  end", 3},
      {"while()...end", 0, "while()\nend", 6},
      {"select()...end", 0, "select()\nend", 7},
      {"功能()...结束", 1, "功能 ()\n 结束", 7},
      {"如果()...否则如果()...否则...结束", 0, "如果()\n否则如果()\n否则\n结束", 7},
      {"遍历()...结束", 0, "遍历(变量 i = 0; i < len; i++)\n结束", 7},
  };
  for (const Case& c : cases) {
    std::string text = c.entry;
    int caret = -1;
    ASSERT_TRUE(ExpandKeywordSnippet(text, c.indentation, &caret)) << c.entry;
    if (c.code) EXPECT_EQ(text, c.code) << c.entry;
    else EXPECT_EQ(text.size(), std::string("for(var i = 0; i < len; i++)\nend").size() + 1023u);
    EXPECT_EQ(caret, c.caret) << c.entry;
  }
  for (const char* other : {"var", "如果", "if()...End", "", "true"}) {
    std::string text = other;
    int caret = 99;
    EXPECT_FALSE(ExpandKeywordSnippet(text, 4, &caret)) << other;
    EXPECT_EQ(text, other);
    EXPECT_EQ(caret, 99);
  }
}

}  // namespace
