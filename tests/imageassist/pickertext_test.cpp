// The colour picker's and the range dialog's texts headless: colour texts,
// numbers as typed, points, the Android search range and the multi-point
// colour string with tolerances.
#include <gtest/gtest.h>

#include <climits>

#include "imagecore/picture.h"
#include "imagecore/pickertext.h"

namespace {

using qk::image::ColourPointRow;
using qk::image::MultiPointString;
using qk::image::ParsePoint;
using qk::image::ParseSearchRange;
using qk::image::PickPoint;
using Rows = std::array<ColourPointRow, 10>;

TEST(PickerText, ColourTextIsRedGreenBlue) {
  EXPECT_EQ(qk::image::ColourText(0x0000FF), "FF0000");
  EXPECT_EQ(qk::image::ColourText(0x123456), "563412");
  EXPECT_EQ(qk::image::ColourText(0x1FFFFFF), "FFFFFF") << "the outside marker";
  EXPECT_EQ(qk::image::ColourText(0), "000000");
}

TEST(PickerText, NumbersReadAsTheCLibraryDoes) {
  const struct {
    const char* text;
    int value;
  } cases[] = {{"12", 12},       {"  7x", 7},       {"-3", -3},         {"+4", 4},          {"abc", 0},
               {"", 0},          {" 20 ", 20},      {"99999999999", INT_MAX}, {"-99999999999", INT_MIN},
               {"2147483647", INT_MAX}, {"-2147483648", INT_MIN}, {"1 2", 1}};
  for (const auto& c : cases) EXPECT_EQ(qk::image::LeadingInt(c.text), c.value) << '"' << c.text << '"';
  // Typed coordinates: digits only, too large for 32 bits reads as 0.
  EXPECT_EQ(qk::image::DigitsValue("2147483647"), INT_MAX);
  EXPECT_EQ(qk::image::DigitsValue("2147483648"), 0);
  EXPECT_EQ(qk::image::DigitsValue("123456789012345678901234567890"), 0);
  EXPECT_EQ(qk::image::DigitsValue("0042"), 42);
  EXPECT_EQ(qk::image::DigitsValue(""), 0);
}

TEST(PickerText, PointsSplitAtTheFirstComma) {
  const struct {
    const char* text;
    PickPoint point;
  } cases[] = {{"100,200", {100, 200}}, {"5", {0, 5}}, {"", {0, 0}}, {"3,4,5", {3, 4}}, {",9", {0, 9}},
               {"a,b", {0, 0}},         {" -2, 8", {-2, 8}}};
  for (const auto& c : cases) EXPECT_EQ(ParsePoint(c.text), c.point) << '"' << c.text << '"';
}

TEST(PickerText, SearchRangeTable) {
  const struct {
    const char* text;
    const char* shown;  // null: refused
  } cases[] = {
      {"0,0,2000,2000", "0,0,2000,2000 宽高[2000,2000]"},
      {" 10, 20 ,30,40", "10,20,30,40 宽高[20,20]"},
      {"a,b,c,d", "0,0,0,0 宽高[0,0]"},
      {"100,100,50,50", "100,100,50,50 宽高[-50,-50]"},
      {",,,", "0,0,0,0 宽高[0,0]"},
      {"1,2,3", nullptr},
      {"1,2,3,4,5", nullptr},
      {"", nullptr},
      {"-99999999999,0,99999999999,0", "-2147483648,0,2147483647,0 宽高[4294967295,0]"},
  };
  for (const auto& c : cases) {
    const auto range = ParseSearchRange(c.text);
    if (!c.shown) {
      EXPECT_FALSE(range) << '"' << c.text << '"';
      continue;
    }
    ASSERT_TRUE(range) << '"' << c.text << '"';
    EXPECT_EQ(qk::image::SearchRangeText(*range), c.shown) << '"' << c.text << '"';
  }
  const auto r = ParseSearchRange(" 10, 20 ,30,40");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->left, 10);
  EXPECT_EQ(r->top, 20);
  EXPECT_EQ(r->right, 30);
  EXPECT_EQ(r->bottom, 40);
}

Rows Example() {
  Rows rows;
  rows[0] = {true, "100,200", "FF0000", "101010"};
  rows[2] = {true, "110,190", "00FF00", ""};
  return rows;
}

TEST(PickerText, MultiPointStringTable) {
  Rows rows = Example();
  EXPECT_EQ(MultiPointString(rows), std::optional<std::string>("\"FF0000-101010\",\"10|-10|00FF00-000000\""));

  Rows onlyFirst = Example();
  onlyFirst[2].ticked = false;
  EXPECT_EQ(MultiPointString(onlyFirst), std::optional<std::string>("\"FF0000-101010\""));

  Rows firstOff = Example();
  firstOff[0].ticked = false;
  EXPECT_EQ(MultiPointString(firstOff), std::optional<std::string>(""));

  Rows firstEmpty = Example();
  firstEmpty[0].point.clear();
  EXPECT_EQ(MultiPointString(firstEmpty), std::nullopt) << "the old text stays";

  Rows skipped = Example();
  skipped[1] = {true, "", "123456", "000000"};  // ticked without coordinates
  skipped[4] = {true, "90,210", "0000FF", "   "};  // blanks count as 000000
  skipped[5] = {false, "1,1", "ABCDEF", "010101"};  // not ticked
  skipped[9] = {true, "0,0", "FFFFFF", " 050505 "};
  EXPECT_EQ(MultiPointString(skipped),
            std::optional<std::string>(
                "\"FF0000-101010\",\"10|-10|00FF00-000000,-10|10|0000FF-000000,-100|-200|FFFFFF-050505\""));
}

TEST(PickerText, CropKeepsToThePicture) {
  qk::image::RgbPicture p = qk::image::RgbPicture::Filled(4, 3, 0x0000FF);
  p.SetPixel(3, 2, 0x00FF00);
  auto part = qk::image::CropPicture(p, 2, 1, 10, 10);
  ASSERT_TRUE(part);
  EXPECT_EQ(part->width, 2);
  EXPECT_EQ(part->height, 2);
  EXPECT_EQ(part->Pixel(1, 1), 0x00FF00u);
  EXPECT_FALSE(qk::image::CropPicture(p, 4, 0, 6, 3));
  EXPECT_FALSE(qk::image::CropPicture(p, 1, 1, 1, 3));
  EXPECT_FALSE(qk::image::CropPicture(p, -5, -5, 0, 0));
}

}  // namespace
