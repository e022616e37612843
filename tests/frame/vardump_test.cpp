// The variables dump: fields with end marks, arrays in bracket marks, the
// device header, incomplete dumps, and the hexadecimal display.
#include <gtest/gtest.h>

#include <string>

#include "build/vardump.h"

namespace {
const std::u16string E = u"\u00A5\u00A6";  // end of a field
const std::u16string B = u"\u00A9\u00AA";  // bracket of an array's elements

std::u16string Field(const std::u16string& s) { return s + E; }

// The same dump as device bytes: UTF-8 fields, one-byte marks.
std::string ToDevice(const std::u16string& local) {
  std::string out;
  for (char16_t c : local) {
    if (c == 0xA5 || c == 0xA6 || c == 0xA9 || c == 0xAA) {
      out += static_cast<char>(c);
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

const std::u16string kTwoVariables =
    Field(u"a") + Field(u"整型") + Field(u"5") + Field(u"b") + Field(u"数组") + B + Field(u"1") + Field(u"2") +
    Field(u"3") + B;
}  // namespace

TEST(VarDump, ScalarAndArray) {
  VarDump d = ParseLocalDump(kTwoVariables);
  ASSERT_EQ(d.rows.size(), 2u);
  EXPECT_EQ(d.rows[0].name, u"a");
  EXPECT_EQ(d.rows[0].type, u"整型");
  EXPECT_EQ(d.rows[0].value, u"5");
  EXPECT_EQ(d.rows[1].name, u"b");
  EXPECT_EQ(d.rows[1].value, u"1");
  EXPECT_TRUE(d.rows[1].isArray);
  ASSERT_EQ(d.arrays.size(), 1u);
  EXPECT_EQ(d.arrays[0].name, u"b");
  EXPECT_EQ(d.arrays[0].elements, (std::vector<std::u16string>{u"1", u"2", u"3"}));
  EXPECT_TRUE(d.hasArray);
}

TEST(VarDump, IncompleteAndOddDumps) {
  struct Case {
    const char* what;
    std::u16string dump;
    size_t rows;
    std::u16string lastType, lastValue;
    size_t arrays;
  };
  std::vector<Case> cases = {
      {"empty", u"", 0, u"", u"", 0},
      {"ends after a name", Field(u"a"), 1, u"", u"", 0},
      {"ends inside a name", u"ab", 0, u"", u"", 0},
      {"ends after a type", Field(u"a") + Field(u"int"), 1, u"int", u"", 0},
      {"half an end mark", Field(u"a") + u"int\u00A5", 1, u"", u"", 0},
      {"array without brackets", Field(u"b") + Field(u"数组") + Field(u"c") + Field(u"int") + Field(u"7"), 2, u"int",
       u"7", 1},
      {"empty array", Field(u"b") + Field(u"数组") + B + B, 1, u"数组", u"", 1},
      {"array cut inside", Field(u"b") + Field(u"数组") + B + Field(u"1") + u"2", 1, u"数组", u"", 0},
      {"array cut at an element", Field(u"b") + Field(u"数组") + B + Field(u"1"), 1, u"数组", u"", 0},
      {"zero ends the dump", Field(u"a") + Field(u"int") + Field(u"1") + std::u16string(1, u'\0') + Field(u"x"), 1,
       u"int", u"1", 0},
  };
  for (const Case& c : cases) {
    VarDump d = ParseLocalDump(c.dump);
    ASSERT_EQ(d.rows.size(), c.rows) << c.what;
    EXPECT_EQ(d.arrays.size(), c.arrays) << c.what;
    if (c.rows) {
      EXPECT_EQ(d.rows.back().type, c.lastType) << c.what;
      EXPECT_EQ(d.rows.back().value, c.lastValue) << c.what;
    }
  }
}

TEST(VarDump, NeverReadsPastTheBuffer) {
  // The view ends in the middle of an end mark and of a bracket mark.
  std::u16string text = kTwoVariables;
  for (size_t n = 0; n <= text.size(); ++n) {
    VarDump d = ParseLocalDump(std::u16string_view(text.data(), n));
    EXPECT_LE(d.rows.size(), 2u);
  }
  std::string bytes = ToDevice(Field(u"/p/main.q") + Field(u"12") + kTwoVariables);
  for (size_t n = 0; n <= bytes.size(); ++n) ParseDeviceDump(std::string_view(bytes.data(), n));
}

TEST(VarDump, DeviceHeader) {
  VarDump d = ParseDeviceDump(ToDevice(Field(u"/sdcard/脚本/main.q") + Field(u"12") + kTwoVariables));
  EXPECT_TRUE(d.headerComplete);
  EXPECT_EQ(d.path, u"/sdcard/脚本/main.q");
  EXPECT_EQ(d.line, 12);
  ASSERT_EQ(d.rows.size(), 2u);
  EXPECT_EQ(d.rows[0].type, u"整型");
  EXPECT_EQ(d.arrays[0].elements.size(), 3u);

  VarDump cut = ParseDeviceDump(ToDevice(Field(u"/sdcard/main.q") + u"12"));
  EXPECT_FALSE(cut.headerComplete);
  EXPECT_TRUE(cut.rows.empty());
  EXPECT_EQ(ParseDeviceDump(ToDevice(Field(u"p") + Field(u"x1"))).line, 0);
}

TEST(VarDump, HexadecimalDisplay) {
  struct Case {
    std::u16string dec, hex, back;
  };
  std::vector<Case> cases = {
      {u"255", u"#ff", u"255"},          {u"-1", u"#ffffffff", u"-1"}, {u"-5", u"#fffffffb", u"-5"},
      {u"0", u"#0", u"0"},               {u"abc", u"#0", u"0"},        {u"  42x", u"#2a", u"42"},
      {u"2147483647", u"#7fffffff", u"2147483647"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecimalToHexDisplay(c.dec), c.hex);
    EXPECT_EQ(HexDisplayToDecimal(c.hex), c.back);
  }
  EXPECT_EQ(HexDisplayToDecimal(u"#zz"), u"0");
  EXPECT_EQ(HexDisplayToDecimal(u""), u"0");
  EXPECT_TRUE(IsIntegerVarType(u"int"));
  EXPECT_TRUE(IsIntegerVarType(u"整型"));
  EXPECT_FALSE(IsIntegerVarType(u"Int"));
  EXPECT_FALSE(IsIntegerVarType(u"数组"));
}
