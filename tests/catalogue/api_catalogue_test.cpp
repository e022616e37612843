// The API catalogue: loading api.xml and win32api.xml into g_apiCatalogue and
// the queries the editor, the library pane and the Win32 browser make.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/api_catalogue.h"
#include "temp_dir.h"

namespace {

// A catalogue text of one function per (platform, dll, namespace, name, pram).
struct Fn {
  const char* platform;
  const char* dll;
  const char* ns;
  const char* name;
  const char* pram;
};

std::string CatalogueOf(const std::vector<Fn>& fns) {
  std::string xml = "<catalogue>";
  for (const Fn& f : fns) {
    xml += std::string("<Platform name=\"") + f.platform + "\"><dll name=\"" + f.dll + "\"><namespace name=\"" +
           f.ns + "\"><function name=\"" + f.name + "\"><pram>" + f.pram + "</pram></function></namespace></dll></Platform>";
  }
  return xml + "</catalogue>";
}

// The one function of a catalogue whose function element holds `body`.
API_FUNCTION OnlyFunction(const std::string& body) {
  std::vector<API_PLATFORM> p;
  EXPECT_TRUE(ParseApiCatalogue("<r><Platform><dll><namespace><function>" + body +
                                    "</function></namespace></dll></Platform></r>",
                                p))
      << body;
  if (p.empty() || p[0].dlls.empty() || p[0].dlls[0].namespaces.empty() || p[0].dlls[0].namespaces[0].functions.empty())
    return {};
  return p[0].dlls[0].namespaces[0].functions[0];
}

class ApiCatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitApiCatalogue();
    previous_ = SetCatalogueMessageSink([this](const std::string& text) { messages_.push_back(text); });
  }
  void TearDown() override {
    SetCatalogueMessageSink(previous_);
    DestroyApiCatalogue();
  }
  void Use(const std::vector<Fn>& fns) {
    InitApiCatalogue();
    ASSERT_TRUE(ParseApiCatalogue(CatalogueOf(fns), g_apiCatalogue.platforms));
  }

  qk::test::TempDir dir_;
  std::vector<std::string> messages_;
  CatalogueMessageSink previous_;
};

TEST_F(ApiCatalogueTest, ReadsTheTreeInFileOrder) {
  const std::string xml =
      "<anything>"
      "<Platform name=\"windows\">"
      "<dll name=\"核心库\"><namespace name=\"字符串\">"
      "<function name=\"字符串长度\"><pram>函数原型:|变量 长度 = 字符串长度(变量 文本)</pram><example>输出(1)</example></function>"
      "<function name=\"字符串截取\"/>"
      "</namespace><namespace name=\"数学\"/></dll>"
      "<dll/>"
      "</Platform>"
      "<Platform name=\"android\"/>"
      "</anything>";
  std::vector<API_PLATFORM> p;
  ASSERT_TRUE(ParseApiCatalogue(xml, p));
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].name, "windows");
  EXPECT_EQ(p[1].name, "android");
  ASSERT_EQ(p[0].dlls.size(), 2u);
  EXPECT_EQ(p[0].dlls[0].name, "核心库");
  EXPECT_EQ(p[0].dlls[1].name, "") << "a missing name attribute gives an empty name";
  ASSERT_EQ(p[0].dlls[0].namespaces.size(), 2u);
  const auto& fns = p[0].dlls[0].namespaces[0].functions;
  ASSERT_EQ(fns.size(), 2u);
  EXPECT_EQ(fns[0].name, "字符串长度");
  EXPECT_EQ(fns[0].pram, "函数原型:|变量 长度 = 字符串长度(变量 文本)");
  EXPECT_EQ(fns[0].example, "输出(1)");
  EXPECT_EQ(fns[1].pram, "");
  EXPECT_EQ(fns[1].example, "");
}

TEST_F(ApiCatalogueTest, SkipsElementsOfOtherNamesAndDeeperPlatforms) {
  const std::string xml =
      "<root>"
      "<group><Platform name=\"nested\"/></group>"
      "<platform name=\"lower-case\"/>"
      "<Platform name=\"windows\"><DLL name=\"x\"/><note/><dll name=\"d\"><namespace name=\"n\">"
      "<Function name=\"skipped\"/><function name=\"kept\"/></namespace></dll></Platform>"
      "</root>";
  std::vector<API_PLATFORM> p;
  ASSERT_TRUE(ParseApiCatalogue(xml, p));
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].name, "windows");
  ASSERT_EQ(p[0].dlls.size(), 1u);
  ASSERT_EQ(p[0].dlls[0].namespaces[0].functions.size(), 1u);
  EXPECT_EQ(p[0].dlls[0].namespaces[0].functions[0].name, "kept");
}

TEST_F(ApiCatalogueTest, PramAndExampleOrderRules) {
  const struct {
    const char* body;
    const char* pram;
    const char* example;
  } cases[] = {
      {"<pram>P</pram><example>E</example>", "P", "E"},
      {"<example>E</example><pram>P</pram>", "P", ""},  // an example before its pram is not read
      {"<example>E</example>", "", "E"},                 // an example without a pram is read
      {"<pram>P1</pram><pram>P2</pram><example>E1</example><example>E2</example>", "P1", "E1"},
      {"<example>E0</example><pram>P</pram><other/><example>E1</example>", "P", "E1"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    const API_FUNCTION f = OnlyFunction(c.body);
    EXPECT_EQ(f.pram, c.pram) << c.body;
    EXPECT_EQ(f.example, c.example) << c.body;
  }
}

TEST_F(ApiCatalogueTest, TextsEndTheirLinesInCrLf) {
  const struct {
    std::string raw;
    std::string stored;
  } cases[] = {
      {"a\nb", "a\r\nb"},
      {"a\r\nb", "a\r\nb"},
      {"a\rb", "a\r\nb"},
      {"a&#13;&#10;b", "a\r\nb"},
      {"<![CDATA[if(a<b)\n  x]]>", "if(a<b)\r\n  x"},
      {"函数原型:|f(x)\n\n函数说明:|y\n", "函数原型:|f(x)\r\n\r\n函数说明:|y\r\n"},
      {"a &lt; b &amp; c", "a < b & c"},
      {"one<b>two</b>three", "onetwothree"},
  };
  for (const auto& c : cases) {
    const API_FUNCTION f = OnlyFunction("<pram>" + c.raw + "</pram><example>" + c.raw + "</example>");
    EXPECT_EQ(f.pram, c.stored) << c.raw;
    EXPECT_EQ(f.example, c.stored) << c.raw;
  }
}

TEST_F(ApiCatalogueTest, PlatformNamesOfProjectPlatforms) {
  const struct {
    int platform;
    std::string name;
  } cases[] = {{0, "windows"}, {1, "android"}, {2, "windows"}, {3, "windows"}, {4, "云应用"}, {-1, "windows"}, {99, "windows"}};
  for (const auto& c : cases) EXPECT_EQ(ApiPlatformName(c.platform), c.name) << c.platform;
}

TEST_F(ApiCatalogueTest, GetApiFunctionTextIgnoresCaseAndLibraries) {
  Use({{"win32", "user32.dll", "消息", "MessageBoxA", "A"},
       {"WIN32", "other.dll", "Window", "FindWindowW", "F"},
       {"windows", "core", "Window", "FindWindowW", "wrong platform"}});
  EXPECT_EQ(GetApiFunctionText("消息", "messageboxa", "win32"), "A");
  EXPECT_EQ(GetApiFunctionText("window", "FINDWINDOWW", "Win32"), "F");
  EXPECT_EQ(GetApiFunctionText("Window", "FindWindowW", "windows"), "wrong platform");
  EXPECT_EQ(GetApiFunctionText("消息", "FindWindowW", "win32"), "") << "the namespace must match";
  EXPECT_EQ(GetApiFunctionText("消息", "MessageBoxA", "android"), "");
  EXPECT_EQ(GetApiFunctionText("", "", ""), "");
}

TEST_F(ApiCatalogueTest, GetPlatformApiTextSearchesEveryRecordOfThePlatformInOrder) {
  // Two "windows" platforms, as api.xml and win32api.xml could each bring one.
  Use({{"windows", "a", "n", "first", "1"},
       {"android", "a", "n", "only", "android"},
       {"Windows", "b", "m", "second", "2"},
       {"windows", "c", "k", "First", "later duplicate"}});
  EXPECT_EQ(GetPlatformApiText("first", 0), "1");
  EXPECT_EQ(GetPlatformApiText("SECOND", 0), "2");
  EXPECT_EQ(GetPlatformApiText("second", 2), "2") << "platform 2 is windows";
  EXPECT_EQ(GetPlatformApiText("second", 3), "2") << "platform 3 is windows";
  EXPECT_EQ(GetPlatformApiText("only", 0), "");
  EXPECT_EQ(GetPlatformApiText("only", 1), "android");
  EXPECT_EQ(GetPlatformApiText("only", 4), "");
  EXPECT_EQ(GetPlatformApiText("", 0), "");
}

TEST_F(ApiCatalogueTest, KeywordListHasDistinctNamesEachFollowedByABlank) {
  Use({{"windows", "a", "n1", "print", ""},
       {"windows", "a", "n2", "print", ""},  // same name in a second namespace: listed once
       {"windows", "b", "n3", "Print", ""},  // differs in case: listed too
       {"windows", "b", "n3", "输出", ""},
       {"android", "a", "n", "toast", ""}});
  EXPECT_EQ(BuildApiKeywordList(0), "print Print 输出 ");
  EXPECT_EQ(BuildApiKeywordList(1), "toast ");
  EXPECT_EQ(BuildApiKeywordList(4), "") << "a platform without functions gives an empty text";
}

TEST_F(ApiCatalogueTest, ForEachFunctionWalksDepthFirstAcrossRecords) {
  Use({{"windows", "a", "n", "f1", ""}, {"win32", "a", "n", "x", ""}, {"WINDOWS", "b", "m", "f2", ""}});
  std::vector<std::string> seen;
  g_apiCatalogue.ForEachFunction("windows", [&](const API_DLL& d, const API_NAMESPACE& n, const API_FUNCTION& f) {
    seen.push_back(d.name + "/" + n.name + "/" + f.name);
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"a/n/f1", "b/m/f2"}));
}

TEST_F(ApiCatalogueTest, LoadersReplaceThenAppend) {
  const std::string api = dir_.Write("api.xml", CatalogueOf({{"windows", "a", "n", "f", "api"}})).string();
  const std::string win32 = dir_.Write("win32api.xml", CatalogueOf({{"win32", "u", "n", "g", "w32"}})).string();

  ASSERT_NE(LoadApiCatalogue(api), 0);
  ASSERT_NE(LoadWin32ApiCatalogue(win32), 0);
  ASSERT_EQ(g_apiCatalogue.platforms.size(), 2u);
  EXPECT_EQ(g_apiCatalogue.platforms[0].name, "windows");
  EXPECT_EQ(g_apiCatalogue.platforms[1].name, "win32");

  // Loading api.xml again starts from an empty list.
  ASSERT_NE(LoadApiCatalogue(api), 0);
  EXPECT_EQ(g_apiCatalogue.platforms.size(), 1u);
  EXPECT_TRUE(messages_.empty());
}

TEST_F(ApiCatalogueTest, FailedApiLoadReportsAndLeavesTheCatalogueEmpty) {
  const std::string good = dir_.Write("good.xml", CatalogueOf({{"windows", "a", "n", "f", ""}})).string();
  const std::string bad = dir_.Write("bad.xml", "<api><Platform name=\"windows\">").string();
  const std::string missing = (dir_ / "missing.xml").string();
  for (const std::string& path : {bad, missing}) {
    ASSERT_NE(LoadApiCatalogue(good), 0);
    messages_.clear();
    EXPECT_EQ(LoadApiCatalogue(path), 0) << path;
    EXPECT_TRUE(g_apiCatalogue.platforms.empty()) << path;
    EXPECT_EQ(messages_, std::vector<std::string>{"未能定位到APIXML文件!"}) << path;
  }
}

TEST_F(ApiCatalogueTest, FailedWin32LoadReportsAndKeepsTheApiPlatforms) {
  const std::string api = dir_.Write("api.xml", CatalogueOf({{"windows", "a", "n", "f", "api"}})).string();
  const std::string bad = dir_.Write("win32api.xml", "<api><Platform name=\"win32\"></api>").string();
  ASSERT_NE(LoadApiCatalogue(api), 0);
  for (const std::string& path : {bad, (dir_ / "missing.xml").string()}) {
    messages_.clear();
    EXPECT_EQ(LoadWin32ApiCatalogue(path), 0) << path;
    ASSERT_EQ(g_apiCatalogue.platforms.size(), 1u) << path;
    EXPECT_EQ(g_apiCatalogue.platforms[0].name, "windows");
    EXPECT_EQ(messages_, std::vector<std::string>{"未能定位到win32api.xml文件!"}) << path;
  }
}

TEST_F(ApiCatalogueTest, WithoutASinkFailuresAreSilent) {
  SetCatalogueMessageSink(nullptr);
  EXPECT_EQ(LoadApiCatalogue((dir_ / "missing.xml").string()), 0);
  EXPECT_EQ(LoadWin32ApiCatalogue((dir_ / "missing.xml").string()), 0);
  EXPECT_TRUE(messages_.empty());
}

}  // namespace
