// The user symbol index: parsing the compiler library's listing, the
// malformed listings, and the queries of completion, call tips and go to
// definition.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "catalogue/api_catalogue.h"
#include "catalogue/symbol_index.h"
#include "temp_dir.h"

namespace {

class SymbolIndexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearSymbolIndex();
    previous_ = SetCatalogueMessageSink([this](const std::string& text) { messages_.push_back(text); });
  }
  void TearDown() override {
    SetCatalogueMessageSink(previous_);
    DestroySymbolIndex();
  }
  std::string Touch(const std::string& name) {
    const std::string path = (dir_.path() / name).string();
    std::ofstream(path) << "x";
    return path;
  }

  qk::test::TempDir dir_;
  std::vector<std::string> messages_;
  CatalogueMessageSink previous_;
};

TEST_F(SymbolIndexTest, ListingsParseToRecords) {
  ParseSymbolBuffer("/p/a.q", "####foo(a):3|bar():9|");
  SYMBOL_FILE f = GetFileSymbols("/p/a.q");
  EXPECT_TRUE(f.globals.empty());
  ASSERT_EQ(f.functions.size(), 2u);
  EXPECT_EQ(f.functions[0].name, "foo");
  EXPECT_EQ(f.functions[0].prototype, "foo(a)");
  EXPECT_EQ(f.functions[0].line, "3");
  EXPECT_EQ(f.functions[1].name, "bar");

  // A colon in a global's name stays; only the last one separates. Empty
  // items are skipped; a last item without "|" is ignored in both parts.
  ParseSymbolBuffer("/p/b.q", "a:b:5||g:7|tail:8####f(\"x|y:z\", 'q'):12|h\\\"(\\|):4|last():5");
  f = GetFileSymbols("/p/b.q");
  ASSERT_EQ(f.globals.size(), 2u);
  EXPECT_EQ(f.globals[0].name, "a:b");
  EXPECT_EQ(f.globals[0].line, "5");
  EXPECT_EQ(f.globals[1].name, "g");
  ASSERT_EQ(f.functions.size(), 2u);
  EXPECT_EQ(f.functions[0].prototype, "f(\"x|y:z\", 'q')");
  EXPECT_EQ(f.functions[0].line, "12");
  // The escaped quote and "|" are kept and examine nothing.
  EXPECT_EQ(f.functions[1].prototype, "h\\\"(\\|)");
  EXPECT_EQ(f.functions[1].name, "h\\\"");
  EXPECT_TRUE(messages_.empty());
}

TEST_F(SymbolIndexTest, EmptyListingKeepsAndReparseMovesToTheEnd) {
  ParseSymbolBuffer("/p/A.q", "####a():1|");
  ParseSymbolBuffer("/p/b.q", "####b():1|");
  ParseSymbolBuffer("/p/b.q", "");
  ASSERT_EQ(g_symbolIndex.size(), 2u);
  ParseSymbolBuffer("/P/a.Q", "####a2():1|");
  ASSERT_EQ(g_symbolIndex.size(), 2u);
  EXPECT_EQ(g_symbolIndex[0].path, "/p/b.q");
  EXPECT_EQ(g_symbolIndex[1].path, "/P/a.Q");
  EXPECT_EQ(GetFileSymbols("/p/a.q").functions.at(0).name, "a2");
  EXPECT_TRUE(GetFileSymbols("/p/none.q").functions.empty());
  EXPECT_TRUE(GetFileSymbols("/p/none.q").path.empty());
}

TEST_F(SymbolIndexTest, MalformedListingsTable) {
  struct Case {
    const char* listing;
    const char* message;
  } cases[] = {
      {"g:1|f():2|", "出现异常数据:\ng:1|f():2|"},
      {"g|####", "全局变量数据出现异常"},
      {"####f()|", "自定义函数的数据出现异常"},
      {"####f:1|", "自定义函数的数据出现异常"},
      {"####\"f():1|", nullptr},  // the quote runs to the end: no item ends
  };
  for (const Case& c : cases) {
    ParseSymbolBuffer("/p/ok.q", "####ok():1|");
    messages_.clear();
    ParseSymbolBuffer("/p/ok.q", c.listing);
    if (c.message) {
      ASSERT_EQ(messages_.size(), 1u) << c.listing;
      EXPECT_EQ(messages_[0], c.message);
      EXPECT_TRUE(g_symbolIndex.empty()) << c.listing;
    } else {
      EXPECT_TRUE(messages_.empty());
      ASSERT_EQ(g_symbolIndex.size(), 1u);
      EXPECT_TRUE(g_symbolIndex[0].functions.empty());
    }
    ClearSymbolIndex();
  }
}

TEST_F(SymbolIndexTest, OverlongTextsAreCut) {
  const std::string longName(100, 'n'), longLine(40, '7'), longProto(2000, 'p');
  ParseSymbolBuffer("/p/a.q", longName + ":" + longLine + "|####" + longName + "(" + longProto + "):" + longLine + "|");
  ASSERT_EQ(g_symbolIndex.size(), 1u);
  const SYMBOL_FILE& f = g_symbolIndex[0];
  ASSERT_EQ(f.globals.size(), 1u);
  EXPECT_EQ(f.globals[0].name, std::string(63, 'n'));
  EXPECT_EQ(f.globals[0].line, std::string(11, '7'));
  ASSERT_EQ(f.functions.size(), 1u);
  EXPECT_EQ(f.functions[0].name, std::string(63, 'n'));
  EXPECT_EQ(f.functions[0].prototype.size(), 1023u);
  EXPECT_EQ(f.functions[0].line.size(), 11u);
  // A Chinese character counts as one character of the limit.
  ParseSymbolBuffer("/p/c.q", "函" + std::string(70, 'x') + ":1|####");
  EXPECT_EQ(GetFileSymbols("/p/c.q").globals.at(0).name, "函" + std::string(62, 'x'));
}

TEST_F(SymbolIndexTest, CompletionsAndPrototypes) {
  ParseSymbolBuffer("/p/a.q", "foo:1|函数:2|####foo(a, b):3|foobar():4|");
  ParseSymbolBuffer("/p/b.q", "####fooz(x):9|");
  std::string list;
  EXPECT_EQ(AddSymbolCompletions(list, "  (fo"), 2);
  EXPECT_EQ(list, "foo?4 foo?3 foobar?3 fooz?3");
  list.clear();
  EXPECT_EQ(AddSymbolCompletions(list, "函数"), 6);
  EXPECT_EQ(list, "函数?4");
  list.clear();
  EXPECT_EQ(AddSymbolCompletions(list, "\"fo"), 3);  // the quote is not cut here
  EXPECT_EQ(list, "");
  EXPECT_EQ(AddSymbolCompletions(list, "("), 0);

  std::string proto;
  EXPECT_TRUE(FindSymbolPrototype(proto, "  fooz"));
  EXPECT_EQ(proto, "fooz(x)");
  EXPECT_FALSE(FindSymbolPrototype(proto, ""));
  EXPECT_FALSE(FindSymbolPrototype(proto, "Foo"));

  EXPECT_TRUE(SymbolFunctionExists("  foo"));
  EXPECT_FALSE(SymbolFunctionExists(""));
  EXPECT_FALSE(SymbolFunctionExists("   "));
  EXPECT_FALSE(SymbolFunctionExists("函数"));  // a global does not count
}

TEST_F(SymbolIndexTest, DefinitionsPreferGlobalsAndStopAtDeletedFiles) {
  const std::string a = Touch("a.q"), b = Touch("b.q");
  ParseSymbolBuffer(a, "####same():8|");
  ParseSymbolBuffer(b, "same:5|####same():12|gone():3|");
  std::string path;
  EXPECT_EQ(FindSymbolDefinition(" same ", path), 8);
  EXPECT_EQ(path, a);
  ParseSymbolBuffer(a, "####other():1|");  // b is now first
  EXPECT_EQ(FindSymbolDefinition("same", path), 5);
  EXPECT_EQ(path, b);
  EXPECT_EQ(FindSymbolDefinition("", path), -1);
  ParseSymbolBuffer(a, "huge:99999999999|####");
  EXPECT_EQ(FindSymbolDefinition("huge", path), 2147483647);  // the line saturates
  EXPECT_EQ(FindSymbolDefinition("nothing", path), -1);

  const std::string c = Touch("c.q");
  ParseSymbolBuffer(c, "####gone():30|");
  std::filesystem::remove(b);
  EXPECT_EQ(FindSymbolDefinition("gone", path), -1);  // c defines it too, but b came first
  EXPECT_EQ(path, b);
}

TEST_F(SymbolIndexTest, EraseAppendAndClear) {
  ParseSymbolBuffer("/p/a.q", "####a():1|");
  ParseSymbolBuffer("/p/b.q", "####b():1|");
  SYMBOL_FILE extra;
  extra.path = "/p/c.q";
  AppendSymbolFile(extra);
  ASSERT_EQ(g_symbolIndex.size(), 3u);
  ForgetSymbolStamps("/p/a.q");
  EXPECT_EQ(g_symbolIndex.size(), 3u);
  EraseSymbolFiles(g_symbolIndex.begin(), g_symbolIndex.begin() + 1);
  EXPECT_EQ(g_symbolIndex[0].path, "/p/b.q");
  EraseSymbolFiles(g_symbolIndex.begin(), g_symbolIndex.end());
  EXPECT_TRUE(g_symbolIndex.empty());
}

}  // namespace
