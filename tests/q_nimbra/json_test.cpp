// JSON exports: parsing, walking, reading, building, copying and handles.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "test_util.h"

using namespace qn_test;

namespace {

std::string ToString(uint32_t h, int* r = nullptr) {
  return CallAnsi([&](char* o, uint32_t n) { return jsontostring(h, o, n); }, r);
}
std::string ToStringW(uint32_t h) {
  return CallWide([&](char16_t* o, uint32_t n) { return jsontostringW(h, o, n); });
}
std::string GetString(uint32_t h, int* r = nullptr) {
  return CallAnsi([&](char* o, uint32_t n) { return jsongetstring(h, o, n); }, r);
}
uint32_t Parse(const std::string& utf8) { return jsonparse(Ansi(utf8).c_str()); }
uint32_t Member(uint32_t obj, const char* key, int* code = nullptr) {
  uint32_t v = 0;
  const int c = jsongetobjectvalue(obj, key, &v);
  if (code) *code = c;
  return v;
}

// Frees every document a test made.
struct Docs {
  std::vector<uint32_t> all;
  uint32_t operator()(uint32_t h) {
    all.push_back(h);
    return h;
  }
  ~Docs() {
    for (uint32_t h : all) jsonfree(h);
  }
};

}  // namespace

TEST(NimbraJson, ParseAndTypeCodes) {
  Docs docs;
  struct Case {
    const char* text;
    int code;
  } cases[] = {
      {"5", 3}, {"-5", 3}, {"3000000000", 5}, {"5000000000", 5}, {"1.5", 4},
      {"10000000000000000000", 9}, {"\"s\"", 2}, {"null", 0}, {"true", 1}, {"false", 1},
      {"{}", 6}, {"[]", 7}, {" [1, 2] ", 7}, {"2.0", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const uint32_t h = docs(jsonparse(c.text));
    ASSERT_NE(h, 0u);
    EXPECT_EQ(jsongettype(h), c.code);
    EXPECT_EQ(LastText(), "执行成功");
  }
  for (const char* bad : {"", "   ", "{} {}", "[1,", "{\"a\":}", "nul", "\"open"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(jsonparse(bad), 0u);
    EXPECT_EQ(LastText(), "json字符串解析失败");
    EXPECT_EQ(LastCode(), 0);
  }
  EXPECT_EQ(jsonparse(nullptr), 0u);
  EXPECT_EQ(LastText(), "json字符串解析失败");
  EXPECT_NE(docs(jsonparseW(u"[1]")), 0u);
}

TEST(NimbraJson, DeepNestingIsRefusedNotFatal) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  EXPECT_EQ(jsonparse(deep.c_str()), 0u);
  EXPECT_EQ(LastText(), "json字符串解析失败");
  const std::string ok = std::string(1000, '[') + std::string(1000, ']');
  const uint32_t h = jsonparse(ok.c_str());
  EXPECT_NE(h, 0u);
  EXPECT_EQ(ToString(h), ok);
  jsonfree(h);
}

TEST(NimbraJson, Lookups) {
  Docs docs;
  const uint32_t h = docs(Parse(R"({"a":1,"a":2,"s":"中文","n":null,"arr":[10,"x",[3]],"abcdef":true})"));
  ASSERT_NE(h, 0u);
  EXPECT_EQ(jsongetsize(h), 6);
  int code = -9;
  const uint32_t a = Member(h, "a", &code);
  EXPECT_EQ(code, 3);
  EXPECT_EQ(jsongetint(a), 1);  // the first of two members named a

  char name[8];
  uint32_t v = 0;
  EXPECT_EQ(jsongetat(h, 1, &v, name, sizeof name), 3);
  EXPECT_STREQ(name, "a");
  EXPECT_EQ(jsongetint(v), 1);  // the name of the second, the value of the first
  std::memset(name, 'x', sizeof name);
  EXPECT_EQ(jsongetat(h, 5, &v, name, 3), 1);
  EXPECT_EQ(std::string(name, 4), "abcx");
  char16_t wname[8];
  EXPECT_EQ(jsongetatW(h, 2, &v, wname, 8), 2);
  EXPECT_EQ(std::u16string(wname), u"s");
  EXPECT_EQ(jsongetat(h, 6, &v, name, 8), -3);
  EXPECT_EQ(LastText(), "json元素下标越界");

  const uint32_t s = Member(h, "s");
  EXPECT_EQ(GetString(s), "中文");
  EXPECT_EQ(CallWide([&](char16_t* o, uint32_t n) { return jsongetstringW(s, o, n); }), "中文");
  EXPECT_EQ(jsongetstring(s, nullptr, 0), 4);  // two GBK characters
  EXPECT_EQ(jsongetstringW(s, nullptr, 0), 3);
  EXPECT_EQ(Member(h, "s"), s);  // one value, one handle

  const uint32_t missing = Member(h, "zz", &code);
  EXPECT_EQ(code, 0);
  EXPECT_NE(missing, 0u);
  EXPECT_EQ(LastText(), "执行成功");
  EXPECT_EQ(jsongetnull(missing), 0);
  EXPECT_EQ(Member(h, "A", &code), Member(h, "zz"));  // names compare with case

  const uint32_t arr = Member(h, "arr");
  EXPECT_EQ(jsongetsize(arr), 3);
  EXPECT_EQ(jsongetarrayvalue(arr, 0, &v), 3);
  EXPECT_EQ(jsongetint(v), 10);
  EXPECT_EQ(jsongetarrayvalue(arr, 2, &v), 7);
  EXPECT_EQ(jsongetarrayvalue(arr, 3, &v), -3);
  EXPECT_EQ(LastText(), "json元素下标越界");
  EXPECT_EQ(jsongetarrayvalue(h, 0, &v), -2);
  EXPECT_EQ(LastText(), "json对象类型错误");
  EXPECT_EQ(jsongetobjectvalue(arr, "a", &v), -2);
  EXPECT_EQ(jsongetsize(s), -1);
  EXPECT_EQ(LastText(), "执行成功");
  EXPECT_EQ(jsongetobjectvalue(h, "a", nullptr), -1);
  EXPECT_EQ(LastText(), "错误的json对象");
}

TEST(NimbraJson, ScalarGetters) {
  Docs docs;
  const uint32_t h = docs(jsonparse(R"({"i":5,"u":3000000000,"d":2.0,"two":2,"b":true,"big":18446744073709551615})"));
  const uint32_t i = Member(h, "i"), u = Member(h, "u"), d = Member(h, "d"), two = Member(h, "two");
  EXPECT_EQ(jsongetint64(i), 5);
  EXPECT_EQ(jsongetuint(u), 3000000000u);
  EXPECT_EQ(jsongetint64(u), 3000000000);
  EXPECT_EQ(jsongetint(u), 0);
  EXPECT_EQ(LastText(), "json对象类型错误");
  EXPECT_EQ(jsongetdouble(two), 0.0);
  EXPECT_EQ(LastText(), "json对象类型错误");
  EXPECT_EQ(jsongetint(d), 0);
  EXPECT_EQ(jsongetdouble(d), 2.0);
  EXPECT_TRUE(jsongetbool(Member(h, "b")));
  EXPECT_FALSE(jsongetbool(i));
  EXPECT_EQ(LastText(), "json对象类型错误");
  EXPECT_EQ(jsongetuint64(Member(h, "big")), 18446744073709551615ULL);
  EXPECT_EQ(jsongetnull(i), -2);
  EXPECT_EQ(GetString(i), "");
  EXPECT_EQ(LastText(), "json对象类型错误");
  EXPECT_EQ(LastCode(), 0);
}

TEST(NimbraJson, HandleZeroFreedAndMadeUp) {
  EXPECT_EQ(jsonfree(0), 0);
  EXPECT_EQ(LastText(), "json对象为nul");
  EXPECT_EQ(jsongettype(0), -1);
  EXPECT_EQ(LastText(), "json对象为nul");
  EXPECT_EQ(jsongetstringW(0, nullptr, 0), 1);

  const uint32_t h = jsonparse(R"({"a":{"b":1}})");
  const uint32_t inner = Member(h, "a");
  EXPECT_EQ(jsonfree(inner), 0);  // a value handle is no document
  EXPECT_EQ(LastText(), "错误的json对象");
  EXPECT_EQ(jsonfree(h), 1);
  // The freed document and its value handles are dead: row 94 and the failure value.
  struct Probe {
    const char* what;
    int result, expected;
  } probes[] = {
      {"type", jsongettype(h), -1},         {"type of value", jsongettype(inner), -1},
      {"size", jsongetsize(inner), -1},     {"free again", jsonfree(h), 0},
      {"int", jsongetint(inner), 0},        {"null", jsongetnull(h), -1},
      {"push", jsonpushint(h, "x", 1), -1}, {"tostring", jsontostring(h, nullptr, 0), 0},
      {"made up", jsongettype(0x12345678), -1},
  };
  for (const auto& p : probes) {
    EXPECT_EQ(p.result, p.expected) << p.what;
  }
  EXPECT_EQ(jsongettype(0xDEADBEEF), -1);
  EXPECT_EQ(LastText(), "错误的json对象");
  EXPECT_EQ(LastCode(), 0);
}

TEST(NimbraJson, BuildingObjects) {
  Docs docs;
  const uint32_t h = docs(jsoncreate());
  EXPECT_EQ(jsongettype(h), 0);
  EXPECT_EQ(jsonpushint(h, "a", 1), 0);
  int r = 0;
  EXPECT_EQ(ToString(h, &r), R"({"a":1})");
  EXPECT_EQ(r, 7);
  EXPECT_EQ(jsonarrayaddint(h, 1), -2);
  EXPECT_EQ(LastText(), "json对象类型错误");

  EXPECT_EQ(jsonpushint(h, "a", 2), 0);
  EXPECT_EQ(ToString(h), R"({"a":2})");
  const uint32_t empty = docs(jsonparse("{}"));
  EXPECT_EQ(jsonpushobject(h, "a", empty), 0);
  EXPECT_EQ(ToString(h), R"({"a":2,"a":{}})");
  EXPECT_EQ(jsongetint(Member(h, "a")), 2);

  EXPECT_EQ(jsonpushuint(h, "u", 3000000000u), 0);
  const uint32_t u = Member(h, "u");
  EXPECT_EQ(jsongettype(u), 5);
  EXPECT_EQ(jsongetuint(u), 3000000000u);
  EXPECT_EQ(jsongetint64(u), 3000000000);
  EXPECT_EQ(jsongetint(u), 0);
  EXPECT_EQ(jsonpushuint(h, "five", 5), 0);
  EXPECT_EQ(jsongettype(Member(h, "five")), 3);
  EXPECT_EQ(jsonpushbool(h, "b", 2), 0);
  EXPECT_TRUE(jsongetbool(Member(h, "b")));
  EXPECT_EQ(jsonpushint64W(h, u"i64", -5000000000LL), 0);
  EXPECT_EQ(jsonpushuint64(h, "u64", 18446744073709551615ULL), 0);
  EXPECT_EQ(jsonpushdouble(h, "d", 1.5), 0);
  EXPECT_EQ(jsonpushnullW(h, u"n"), 0);
  EXPECT_EQ(jsonpushstring(h, Ansi("键").c_str(), Ansi("值").c_str()), 0);
  EXPECT_EQ(ToStringW(h),
            R"({"a":2,"a":{},"u":3000000000,"five":5,"b":true,"i64":-5000000000,)"
            R"("u64":18446744073709551615,"d":1.5,"n":null,"键":"值"})");
  EXPECT_EQ(ToString(h).substr(0, 7), R"({"a":2,)");
  // The ANSI form writes the Chinese text in the code page (read back here).
  EXPECT_NE(ToString(h).find(R"("键":"值")"), std::string::npos);

  EXPECT_EQ(jsonpushint(0, "a", 1), -1);
  EXPECT_EQ(LastText(), "json对象为nul");
  EXPECT_EQ(jsonpushobject(h, "x", 0), -1);
  EXPECT_EQ(LastText(), "json对象为nul");
  // A value handle or the shared null value is no target: nothing changes.
  const std::string before = ToString(h);
  EXPECT_EQ(jsonpushint(Member(h, "a"), "x", 1), -1);
  EXPECT_EQ(LastText(), "错误的json对象");
  EXPECT_EQ(jsonpushint(Member(h, "missing"), "x", 1), -1);
  EXPECT_EQ(ToString(h), before);
}

TEST(NimbraJson, BuildingArraysAndCopies) {
  Docs docs;
  const uint32_t h = docs(jsoncreate());
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(jsonarrayaddint(h, i), 0);
  const uint32_t four = docs(jsonparse("[4]"));
  EXPECT_EQ(jsonarrayaddobject(h, four), 0);
  EXPECT_EQ(jsonarrayaddint(four, 5), 0);  // changing the source later leaves the copy
  EXPECT_EQ(ToString(h), "[1,2,3,[4]]");
  EXPECT_EQ(jsonpushint(h, "a", 1), -2);
  EXPECT_EQ(jsonarrayaddstringW(h, u"中"), 0);
  EXPECT_EQ(jsonarrayaddnull(h), 0);
  EXPECT_EQ(jsonarrayaddbool(h, 0), 0);
  EXPECT_EQ(jsonarrayadddouble(h, 0.25), 0);
  EXPECT_EQ(jsonarrayaddint64(h, -1), 0);
  EXPECT_EQ(jsonarrayadduint(h, 7), 0);
  EXPECT_EQ(jsonarrayadduint64(h, 8), 0);
  EXPECT_EQ(jsonarrayaddstring(h, Ansi("文").c_str()), 0);
  EXPECT_EQ(ToStringW(h), R"([1,2,3,[4],"中",null,false,0.25,-1,7,8,"文"])");

  uint32_t copy = 0;
  EXPECT_EQ(jsoncopyarrayvalue(h, 3, &copy), 7);
  docs(copy);
  EXPECT_EQ(ToString(copy), "[4]");
  EXPECT_EQ(jsoncopyarrayvalue(h, 12, &copy), -3);
  EXPECT_EQ(LastText(), "json元素下标越界");

  const uint32_t src = jsonparse(R"({"o":{"k":[1,2]},"s":"str"})");
  uint32_t o = 0, s = 0;
  EXPECT_EQ(jsoncopyobjectvalue(src, "o", &o), 6);
  EXPECT_EQ(jsoncopyobjectvalueW(src, u"s", &s), 2);
  char name[4];
  uint32_t at = 0;
  EXPECT_EQ(jsoncopyvalueat(src, 0, &at, name, 4), 6);
  EXPECT_STREQ(name, "o");
  EXPECT_EQ(jsonfree(src), 1);
  EXPECT_EQ(ToString(o), R"({"k":[1,2]})");  // the copy outlives its source
  EXPECT_EQ(ToString(at), R"({"k":[1,2]})");
  EXPECT_EQ(jsongettype(s), -1);  // the string was borrowed from the freed source
  EXPECT_EQ(jsonfree(o), 1);
  EXPECT_EQ(jsonfree(at), 1);
}

TEST(NimbraJson, GrowingAContainerKillsHandlesIntoItsOldStorage) {
  const uint32_t h = jsoncreate();
  jsonarrayaddint(h, 1);
  uint32_t first = 0;
  ASSERT_EQ(jsongetarrayvalue(h, 0, &first), 3);
  // A string allocated after the elements keeps them from growing in place,
  // so adding more moves the element storage.
  jsonarrayaddstring(h, "a string long enough to be allocated from the pool");
  for (int i = 0; i < 100; ++i) jsonarrayaddint(h, i);
  EXPECT_EQ(jsongettype(first), -1);
  EXPECT_EQ(LastText(), "错误的json对象");
  uint32_t again = 0;
  EXPECT_EQ(jsongetarrayvalue(h, 0, &again), 3);
  EXPECT_EQ(jsongetint(again), 1);
  EXPECT_EQ(jsonfree(h), 1);
}

TEST(NimbraJson, WriterFailureGivesTheEmptyText) {
  const uint32_t h = jsoncreate();
  ASSERT_EQ(jsonpushdouble(h, "nan", std::nan("")), 0);
  int r = -1;
  EXPECT_EQ(ToString(h, &r), "");
  EXPECT_EQ(r, 0);
  EXPECT_EQ(jsontostringW(h, nullptr, 0), 1);
  EXPECT_EQ(jsonfree(h), 1);
}
