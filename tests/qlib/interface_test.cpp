#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "qlib/qlib.h"
#include "qlib/runtime.h"
#include "test_util.h"

namespace {

// --- MyValidator -------------------------------------------------------------

TEST(Validator, TestKeyword) {
  EXPECT_EQ(MyValidator::testKeyword(u"demo"), TK_IDENTIFIER);
  EXPECT_EQ(TK_IDENTIFIER, 36);
  EXPECT_NE(MyValidator::testKeyword(u"如果"), 36);
  EXPECT_NE(MyValidator::testKeyword(u"function"), 36);
  EXPECT_EQ(MyValidator::testKeyword(u"否则如果"), TK_ELSEIF);
  EXPECT_EQ(MyValidator::testKeyword(u"If"), 36);  // case matters
  EXPECT_EQ(MyValidator::testKeyword(u""), 36);
  EXPECT_EQ(MyValidator::testKeyword(nullptr), 36);
  for (int k = 0; k < TK_KEYWORD_COUNT; ++k) {
    const auto token = static_cast<TOKENS_INDEX>(k);
    const std::u16string en(qlib::EnglishKeyword(token)), cn(qlib::ChineseKeyword(token));
    EXPECT_EQ(MyValidator::testKeyword(en.c_str()), token) << U8(en);
    EXPECT_EQ(MyValidator::testKeyword(cn.c_str()), token) << U8(cn);
  }
}

TEST(Validator, ValidateName) {
  struct Case {
    const char16_t* name;
    bool valid;
  } cases[] = {
      {u"窗口_1", true}, {u"1abc", false}, {u"_a", true},     {u"abc1", true},
      {u"Demo", true},   {u"", false},     {u"a b", false},   {u"a-b", false},
      {u"ａ", false},    {u"名字。", false}, {u"𠀀x", true},   {u"x\xD800", false},
      {u"如果", true},   // a keyword is still a well-formed name
  };
  for (const Case& c : cases)
    EXPECT_EQ(MyValidator::validateNameNoException(c.name), c.valid) << U8(c.name);
  EXPECT_FALSE(MyValidator::validateNameNoException(nullptr));
}

// --- MyBreakPointInfo ----------------------------------------------------------

TEST(BreakPointInfo, LayoutAndAccessors) {
  static_assert(sizeof(MyBreakPointInfo) == 524);
  MyBreakPointInfo record;
  std::memset(&record, 0, sizeof record);
  EXPECT_STREQ(reinterpret_cast<const char*>(record.getDebugFileName()), "");
  EXPECT_EQ(record.getDebugLineNum(), 0);

  record.setFielName(u"c:\\proj\\src\\main.q");
  record.setLineNum(7);
  EXPECT_EQ(std::u16string(record.getDebugFileName()), u"c:\\proj\\src\\main.q");
  EXPECT_EQ(record.getDebugLineNum(), 7);
  int32_t rawLine;
  std::memcpy(&rawLine, &record, 4);
  EXPECT_EQ(rawLine, 7);

  const std::u16string longPath(400, u'x');
  record.setFielName(longPath.c_str());
  EXPECT_EQ(std::u16string(record.getDebugFileName()).size(), 259u);

  record.setFielName(nullptr);
  EXPECT_EQ(std::u16string(record.getDebugFileName()), u"");
}

TEST(BreakPointInfo, CopyStopsAtTheRecordEnd) {
  MyBreakPointInfo record;
  std::fill(std::begin(record.m_path), std::end(record.m_path), u'y');  // no terminator
  EXPECT_EQ(record.debugFileNameCopy().size(), 260u);
}

// --- QGetFunAndGlobalvarInfo ---------------------------------------------------

// The symbol index's reader of the listing: globals "name:line|", "####",
// functions "prototype:line|" with quoted runs and backslash escapes.
struct Listing {
  std::vector<std::pair<std::u16string, std::u16string>> globals;    // name, line
  std::vector<std::pair<std::u16string, std::u16string>> functions;  // prototype, line
};

bool ParseListing(const std::u16string& text, Listing& out) {
  const size_t sep = text.find(u"####");
  if (sep == std::u16string::npos) return false;
  std::u16string item;
  size_t colon = std::u16string::npos;
  for (char16_t c : text.substr(0, sep)) {
    if (c == u'|') {
      if (item.empty()) continue;
      if (colon == std::u16string::npos) return false;
      out.globals.emplace_back(item.substr(0, colon), item.substr(colon + 1));
      item.clear();
      colon = std::u16string::npos;
    } else {
      if (c == u':') colon = item.size();
      item += c;
    }
  }
  const std::u16string funcs = text.substr(sep + 4);
  item.clear();
  colon = std::u16string::npos;
  bool quoted = false;
  for (size_t i = 0; i < funcs.size(); ++i) {
    const char16_t c = funcs[i];
    if (c == u'\\' && i + 1 < funcs.size()) {
      item += c;
      item += funcs[++i];
    } else if (c == u'"') {
      quoted = !quoted;
      item += c;
    } else if (c == u':' && !quoted) {
      colon = item.size();
      item += c;
    } else if (c == u'|' && !quoted) {
      if (item.empty()) continue;
      if (colon == std::u16string::npos) return false;
      const std::u16string proto = item.substr(0, colon);
      if (proto.find(u'(') == std::u16string::npos) return false;
      out.functions.emplace_back(proto, item.substr(colon + 1));
      item.clear();
      colon = std::u16string::npos;
    } else {
      item += c;
    }
  }
  return true;
}

TEST(SymbolListing, FixtureFile) {
  const std::u16string path = Utf8ToWide(std::string(QLIB_FIXTURES) + "/symbols.q");
  QGetFunAndGlobalvarInfo info(path.c_str());
  const std::u16string text = info.getBuff();
  EXPECT_EQ(text,
            u"线程ID:2|a:3|b:3|c:3|list:4|s:6|####"
            u"执行():7|add(x, y = \"p|q:r\"):13|启动_热键():19|");
  Listing listing;
  ASSERT_TRUE(ParseListing(text, listing));
  ASSERT_EQ(listing.globals.size(), 6u);
  EXPECT_EQ(listing.globals[0].first, u"线程ID");
  EXPECT_EQ(listing.globals[0].second, u"2");
  ASSERT_EQ(listing.functions.size(), 3u);
  EXPECT_EQ(listing.functions[1].first, u"add(x, y = \"p|q:r\")");
  EXPECT_EQ(listing.functions[1].second, u"13");
}

TEST(SymbolListing, Cases) {
  struct Case {
    std::u16string source;
    std::u16string listing;
  } cases[] = {
      {u"", u"####"},
      {u"function f()\nend\nfunction g(a)\nend", u"####f():1|g(a):3|"},
      // a function without its end still lists; nothing after it is top level
      {u"function f(\"x\\\"|\")\nvar inside", u"####f(\"x\\\"|\"):1|"},
      {u"if(1)\nvar local = 1\nend\nvar top", u"top:4|####"},
      {u"var", u"####"},
      {u"function (a)\nend", u"####"},
      {u"var a = f(1,\n 2), b", u"a:1|b:2|####"},
      {u"var a\nb = 2", u"a:1|####"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QGetFunAndGlobalvarInfo::ListSymbols(c.source), c.listing) << U8(c.source);
    Listing listing;
    EXPECT_TRUE(ParseListing(c.listing, listing)) << U8(c.source);
  }
}

TEST(SymbolListing, MissingFileGivesEmptyText) {
  QGetFunAndGlobalvarInfo info(u"/nonexistent/nowhere.q");
  EXPECT_EQ(std::u16string(info.getBuff()), u"");
}

// --- MyConvertOut --------------------------------------------------------------

TEST(Convert, RoundTripOfEveryKeyword) {
  const std::u16string en = FixtureText("keywords_en.q");
  const std::u16string cn = FixtureText("keywords_cn.q");
  MyConvertOut toChinese;
  ASSERT_TRUE(toChinese.conv(en.c_str(), Q_PLATFORM_WINDOWS, 0));
  EXPECT_EQ(U8(toChinese.getRetSrc()), U8(cn));
  MyConvertOut toEnglish;
  ASSERT_TRUE(toEnglish.conv(toChinese.getRetSrc(), Q_PLATFORM_WINDOWS, 1));
  EXPECT_EQ(U8(toEnglish.getRetSrc()), U8(en));
}

// Every keyword of the table, each spelling alone, turns into the other.
TEST(Convert, EachKeywordOfTheTable) {
  for (int k = 0; k < TK_KEYWORD_COUNT; ++k) {
    const auto token = static_cast<TOKENS_INDEX>(k);
    const std::u16string en(qlib::EnglishKeyword(token)), cn(qlib::ChineseKeyword(token));
    MyConvertOut toChinese, toEnglish;
    ASSERT_TRUE(toChinese.conv(en.c_str(), Q_PLATFORM_WINDOWS, 0)) << U8(en);
    EXPECT_EQ(U8(toChinese.getRetSrc()), U8(cn));
    ASSERT_TRUE(toEnglish.conv(cn.c_str(), Q_PLATFORM_WINDOWS, 1)) << U8(cn);
    EXPECT_EQ(U8(toEnglish.getRetSrc()), U8(en));
  }
}

TEST(Convert, StringsAndCommentsStay) {
  struct Case {
    std::u16string text;
    int direction;
    std::u16string want;
  } cases[] = {
      {u"print(\"if end\") // while for", 0, u"print(\"if end\") // while for"},
      {u"输出(\"如果 结束\") // 循环", 1, u"输出(\"如果 结束\") // 循环"},
      {u"if(a) // if\r\nend", 0, u"如果(a) // if\r\n结束"},
      {u"var s = \"a\\\"if\" + ifx", 0, u"变量 s = \"a\\\"if\" + ifx"},
      {u"如果 if", 0, u"如果 如果"},  // a mixed text: only the English ones move
      {u"", 1, u""},
  };
  for (const Case& c : cases) {
    MyConvertOut converter;
    ASSERT_TRUE(converter.conv(c.text.c_str(), Q_PLATFORM_ANDROID, c.direction)) << U8(c.text);
    EXPECT_EQ(U8(converter.getRetSrc()), U8(c.want));
  }
}

// --- the null value ------------------------------------------------------------

class PrintedText : public qlib::DebugHooks {
 public:
  void print(const std::u16string& text, int, int) override {
    if (!out.empty()) out += u'\n';
    out += text;
  }
  std::u16string out;
};

// `null` and `空值` are one keyword: the empty value an unassigned variable
// holds. It prints as nothing, its type is 空, it equals only itself and
// counts as false and as 0.
TEST(NullValue, CompilesAndRunsInBothSpellings) {
  struct Case {
    std::u16string source;
    std::string output;
  } cases[] = {
      {u"var a = null\nprint(\"[\", a, \"]\", typeof(a))", "[]空"},
      {u"变量 a = 空值\n输出(\"[\", a, \"]\", typeof(a))", "[]空"},
      {u"var b\nprint(b == null, b == 空值, null == 空值, null != 0, null == \"\", null + 1)",
       "truetruetruetruefalse1"},
      {u"if(null)\n print(\"yes\")\nelse\n print(\"no\")\nend", "no"},
      {u"如果(!空值)\n 输出(\"空\")\n结束", "空"},
      {u"function f(x)\n if(x == null)\n  return null\n end\n return x\nend\nprint(typeof(f(null)), f(2))",
       "空2"},
      {u"var a = array(1, null)\na[0] = 空值\nprint(a, len(a))", "[, ]2"},
      {u"function g(v)\n select(v)\n  case null\n   return \"none\"\n  default\n   return \"some\"\n end\nend\n"
       u"print(g(null), g(0))",
       "nonesome"},
  };
  for (const Case& c : cases) {
    const qlib::CompileResult compiled = qlib::CompileSources({{u"/p/main.q", c.source}});
    ASSERT_TRUE(compiled.program) << U8(c.source) << "\n" << U8(compiled.error);
    PrintedText hooks;
    const qlib::RunResult run = qlib::Run(*compiled.program, hooks);
    EXPECT_TRUE(run.ok) << U8(c.source) << "\n" << U8(run.error);
    EXPECT_EQ(U8(hooks.out), c.output) << U8(c.source);
  }
}

// A keyword is no variable: neither spelling may be assigned or declared.
TEST(NullValue, IsNoVariableName) {
  for (const char16_t* source :
       {u"null = 1", u"空值 = 1", u"var null = 1", u"变量 空值", u"function null()\nend", u"null++"}) {
    const qlib::CompileResult compiled = qlib::CompileSources({{u"/p/main.q", source}});
    EXPECT_FALSE(compiled.program) << U8(source);
    EXPECT_EQ(U8(compiled.error).find("未定义的变量"), std::string::npos) << U8(compiled.error);
  }
}

TEST(Convert, Refusals) {
  MyConvertOut converter;
  EXPECT_FALSE(converter.conv(u"if(a)\nprint(\"open\n end", 0, 0));
  EXPECT_EQ(std::u16string(converter.getRetSrc()), u"");
  EXPECT_FALSE(converter.conv(nullptr, 0, 0));
  EXPECT_FALSE(converter.conv(u"if", 0, 2));
}

}  // namespace
