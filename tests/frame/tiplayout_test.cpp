// The tip windows' arithmetic without a display: the boxes, the places, the
// rounded outline, the wrapping of a variable's value and what each relayed
// event does.
#include <gtest/gtest.h>

#include <algorithm>

#include "frame/supertip.h"
#include "frame/tiplayout.h"

namespace {

TEST(TipLayout, BoxesAndPlacesFollowTheTextExtent) {
  struct Case {
    wxSize extent;
    wxSize box;
    wxRect region;
  } cases[] = {
      {{100, 14}, {124, 59}, {0, 0, 116, 26}},
      {{0, 0}, {24, 45}, {0, 0, 16, 12}},
      {{1, 1}, {25, 46}, {0, 0, 17, 13}},
      {{3000, 2000}, {3024, 2045}, {0, 0, 3016, 2012}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.extent.x << "x" << c.extent.y);
    EXPECT_EQ(TipBoxSize(c.extent), c.box);
    EXPECT_EQ(TipRegionRect(c.box), c.region);
    // The item tip: 10 lower than asked, the text size grown by 12 x 10.
    EXPECT_EQ(InfoTipWindowRect(wxPoint(300, 200), c.extent, wxSize(4000, 3000)),
              wxRect(300, 210, c.box.x - 12, c.box.y - 35));
  }
}

TEST(TipLayout, TheItemTipStandsAtTheListsRightEdgeLevelWithTheSelectedItem) {
  // The list's rectangle as the view gives it: its top moved to the item.
  const wxRect list(400, 300 + 34, 180, 120);
  const wxPoint origin = InfoTipOrigin(list);
  EXPECT_EQ(origin, wxPoint(580, 324));
  const wxSize screen(1600, 1000);
  EXPECT_EQ(InfoTipWindowRect(origin, wxSize(50, 14), screen).GetTopLeft(), wxPoint(580, 334));
  // Never moved inside the screen, however far out it would reach.
  EXPECT_EQ(InfoTipWindowRect(wxPoint(1590, 990), wxSize(400, 300), screen), wxRect(1590, 1000, 412, 310));
  // But never larger than the screen: a description of any length is cut off.
  EXPECT_EQ(InfoTipWindowRect(wxPoint(10, 10), wxSize(70000, 140000), screen), wxRect(10, 20, 1600, 1000));
  EXPECT_EQ(InfoTipWindowRect(wxPoint(10, 10), wxSize(5, 5), wxSize(0, 0)), wxRect(10, 20, 1, 1));
}

TEST(TipLayout, TheVariableTipIsMovedInsideTheScreen) {
  const wxSize screen(1600, 1000);
  struct Case {
    wxPoint cursor;
    wxSize extent;
    wxRect expected;
  } cases[] = {
      {{100, 100}, {50, 14}, {100, 110, 74, 59}},        // room enough
      {{1590, 100}, {50, 14}, {1526, 110, 74, 59}},      // right edge: screen width - w
      {{100, 990}, {50, 14}, {100, 941 + 10, 74, 59}},   // bottom: screen height - h, then 10 lower
      {{1599, 999}, {50, 14}, {1526, 951, 74, 59}},      // both
      {{1526, 941}, {50, 14}, {1526, 951, 74, 59}},      // exactly fits: not moved
      {{10, 10}, {3000, 2000}, {0, 10, 1600, 1000}},     // larger than the screen: cut to it, at its left and top
      {{800, 10}, {7, 140000}, {800, 10, 31, 1000}},     // a value wrapped to one character a line
      {{2000, 1200}, {10, 10}, {1566, 955, 34, 55}},     // a cursor beyond the screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cursor.x << "," << c.cursor.y);
    EXPECT_EQ(DebugTipWindowRect(c.cursor, c.extent, screen), c.expected);
  }
}

TEST(TipLayout, TheRoundedOutlineCutsOnlyItsCorners) {
  const wxSize size(40, 20);
  const std::vector<wxRect> spans = RoundRectSpans(size, wxSize(12, 10));
  // Every row once, inside the box, symmetric; the corner rows narrower.
  std::vector<int> width(size.y, -1), left(size.y, -1);
  for (const wxRect& s : spans) {
    ASSERT_GE(s.x, 0);
    ASSERT_LE(s.x + s.width, size.x);
    for (int y = s.y; y < s.y + s.height; ++y) {
      ASSERT_EQ(width[y], -1) << "row " << y << " twice";
      width[y] = s.width;
      left[y] = s.x;
      EXPECT_EQ(s.x, size.x - s.x - s.width) << "row " << y;
    }
  }
  for (int y = 0; y < size.y; ++y) EXPECT_GE(width[y], 0) << "row " << y << " missing";
  EXPECT_GT(left[0], 0);
  EXPECT_GT(left[size.y - 1], 0);
  EXPECT_EQ(left[0], left[size.y - 1]);
  EXPECT_EQ(left[5], 0);
  EXPECT_EQ(width[10], size.x);
  for (int y = 1; y < 5; ++y) EXPECT_LE(left[y], left[y - 1]);
  // Degenerate boxes give no or whole spans and never fail.
  EXPECT_TRUE(RoundRectSpans(wxSize(0, 5), wxSize(12, 10)).empty());
  EXPECT_TRUE(RoundRectSpans(wxSize(5, -1), wxSize(12, 10)).empty());
  EXPECT_EQ(RoundRectSpans(wxSize(1, 1), wxSize(12, 10)).size(), 1u);
  EXPECT_EQ(RoundRectSpans(wxSize(30, 8), wxSize(0, 0)), std::vector<wxRect>{wxRect(0, 0, 30, 8)});
}

TEST(TipLayout, TheFrameIsTheOutlinesEdgePixels) {
  // A plain rectangle: top and bottom rows whole, one pixel each side between.
  const std::vector<wxRect> frame = SpanFrame({wxRect(0, 0, 10, 4)});
  std::vector<wxRect> expected = {{0, 0, 10, 1}, {0, 1, 1, 1}, {9, 1, 1, 1},
                                  {0, 2, 1, 1},  {9, 2, 1, 1}, {0, 3, 10, 1}};
  EXPECT_EQ(frame, expected);
  // Where a row is wider than its neighbour, the step is frame too.
  const std::vector<wxRect> step = SpanFrame({wxRect(3, 0, 4, 1), wxRect(0, 1, 10, 1), wxRect(0, 2, 10, 1)});
  EXPECT_EQ(step[1], wxRect(0, 1, 3, 1));
  EXPECT_EQ(step[2], wxRect(7, 1, 3, 1));
  EXPECT_TRUE(SpanFrame({}).empty());
}

TEST(TipLayout, CharactersPerLineNeverFallBelowOne) {
  struct Case {
    int extentWidth, chars, screenWidth, cursorX, expected;
  } cases[] = {
      {70, 10, 1600, 900, 100},    // 7 pixels a character, 700 pixels of room
      {75, 10, 1600, 900, 100},    // integer average
      {70, 10, 1600, 1597, 1},     // 3 pixels of room: still one
      {70, 10, 1600, 1600, 1},     // cursor at the edge
      {70, 10, 1600, 2000, 1},     // cursor beyond the screen
      {0, 10, 1600, 0, 1600},      // a weightless text (zero average)
      {5, 10, 1600, 0, 1600},      // average rounds to zero
      {0, 0, 1600, 100, 1500},     // an empty text
      {INT32_MAX, 1, 1600, 0, 1},  // one huge character
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.extentWidth << "/" << c.chars << " at " << c.cursorX);
    EXPECT_EQ(TipCharsPerLine(c.extentWidth, c.chars, c.screenWidth, c.cursorX), c.expected);
  }
}

TEST(TipLayout, WrappingCountsWideCharactersTwiceAndRestartsAtLineEnds) {
  struct Case {
    const char* text;
    int perLine;
    const char* expected;
  } cases[] = {
      {"a = 12345", 4, "a = \r\n1234\r\n5"},
      {"abcd", 4, "abcd"},                              // exactly full: no break after the end
      {"ab\ncdef", 3, "ab\ncde\r\nf"},                  // LF starts the count again
      {"ab\r\ncdef", 3, "ab\r\ncde\r\nf"},              // CR too
      {"变量值", 4, "变量\r\n值"},                      // two columns each
      {"a变b", 2, "a变\r\nb"},                          // a wide character may end past the limit
      {"\xC2\xA0x", 1, "\xC2\xA0\r\nx"},                // code 160 counts two
      {"\xC2\x9Fx", 1, "\xC2\x9F\r\nx"},                // code 159 counts one
      {"", 5, ""},
      {"     ", 2, "  \r\n  \r\n "},                    // only blanks
      {"abc", 0, "a\r\nb\r\nc"},                        // a limit below one counts as one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(WrapTipText(wxString::FromUTF8(c.text), c.perLine), wxString::FromUTF8(c.expected));
  }
}

TEST(TipLayout, BadTextsWrapAndPlaceWithinBounds) {
  const wxSize screen(1600, 1000);
  struct Case {
    const char* name;
    wxString text;
  } cases[] = {
      {"no line breaks", wxString('x', 300)},
      {"10000 characters", wxString('7', 10000)},
      {"only CJK", wxString(wxUniChar(0x53D8), 2000)},
      {"only blanks", wxString(' ', 500)},
      {"one character", "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int cursorX : {0, 800, 1599, 1600, 5000}) {
      // A font of 7 pixels a character, or a weightless one.
      for (int charWidth : {7, 0}) {
        const int perLine = TipCharsPerLine(charWidth * static_cast<int>(c.text.length()),
                                            static_cast<int>(c.text.length()), screen.x, cursorX);
        ASSERT_GE(perLine, 1);
        const wxString wrapped = WrapTipText(c.text, perLine);
        // Every character kept, in order, only line breaks added.
        wxString stripped = wrapped;
        stripped.Replace("\r\n", "");
        ASSERT_EQ(stripped, c.text);
        // No line longer than its limit, a wide character's overhang aside.
        for (const wxString& line : wxSplit(wrapped, '\n', '\0')) {
          int columns = 0;
          for (wxUniChar ch : line) columns += ch == '\r' ? 0 : ch.GetValue() >= 160 ? 2 : 1;
          EXPECT_LE(columns, perLine + 1);
        }
        // As many lines as the wrap made, 14 pixels each: the tip stays on the screen.
        const int lines = static_cast<int>(wrapped.Freq('\n')) + 1;
        const wxSize extent(std::min(perLine, static_cast<int>(c.text.length())) * charWidth, lines * 14);
        const wxRect r = DebugTipWindowRect(wxPoint(cursorX, 500), extent, screen);
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.GetRight(), screen.x - 1);
        // The shaped part, above the pointer's 10 pixels and the lower margin.
        EXPECT_LE(r.y + TipRegionRect(r.GetSize()).height, screen.y);
      }
    }
  }
}

TEST(TipRelay, TheItemTipAnswersEachEvent) {
  using K = TipEventKind;
  using A = InfoTipAction;
  struct Case {
    K kind;
    bool entry, open;
    A expected;
  } cases[] = {
      {K::KeyDown, true, true, A::Show},     {K::KeyUp, true, true, A::Show},
      {K::MouseMove, true, true, A::Show},   {K::KeyUp, true, false, A::Remove},
      {K::MouseMove, true, false, A::Remove}, {K::KeyDown, false, true, A::Nothing},
      {K::KeyUp, false, false, A::Nothing},  {K::RightDown, false, false, A::Hide},
      {K::MiddleDown, true, true, A::Hide},  {K::LeftDown, true, true, A::Nothing},
      {K::LeftUp, true, true, A::Nothing},   {K::Other, true, true, A::Nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << c.entry << c.open);
    EXPECT_EQ(DecideInfoTipRelay(c.kind, c.entry, c.open), c.expected);
  }
}

TEST(TipRelay, TheVariableTipAnswersEachEvent) {
  using K = TipEventKind;
  using A = DebugTipAction;
  const wxPoint origin(100, 100);
  struct Case {
    K kind;
    wxPoint cursor;
    bool entry;
    A expected;
  } cases[] = {
      {K::MouseMove, {100, 100}, true, A::Nothing},      // resting
      {K::MouseMove, {101, 100}, true, A::HideAndShow},  // one pixel
      {K::MouseMove, {100, 99}, false, A::Hide},         // onto a window without text
      {K::LeftDown, {100, 100}, true, A::Hide},
      {K::RightDown, {100, 100}, false, A::Hide},
      {K::MiddleDown, {5, 5}, true, A::Hide},
      {K::KeyDown, {5, 5}, true, A::Nothing},
      {K::LeftUp, {5, 5}, true, A::Nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " " << c.cursor.x << "," << c.cursor.y);
    EXPECT_EQ(DecideDebugTipRelay(c.kind, c.cursor, origin, c.entry), c.expected);
  }
}

TEST(SuperTipLayout, HeadingOverBodyInsideMargins) {
  const SuperTipLayout both = LayoutSuperTip(wxSize(120, 16), wxSize(4, 14));
  EXPECT_EQ(both.heading, wxPoint(8, 6));
  EXPECT_EQ(both.body, wxPoint(8, 26));
  EXPECT_EQ(both.box, wxSize(136, 46));
  const SuperTipLayout headingOnly = LayoutSuperTip(wxSize(50, 16), wxSize(0, 0));
  EXPECT_EQ(headingOnly.box, wxSize(66, 28));
  const wxSize screen(1600, 1000);
  EXPECT_EQ(PlaceSuperTip(wxPoint(100, 100), wxSize(200, 50), screen), wxPoint(100, 120));
  EXPECT_EQ(PlaceSuperTip(wxPoint(1500, 100), wxSize(200, 50), screen), wxPoint(1400, 120));
  // No room below: above the pointer.
  EXPECT_EQ(PlaceSuperTip(wxPoint(100, 980), wxSize(200, 50), screen), wxPoint(100, 926));
  // Taller than the screen: at its top.
  EXPECT_EQ(PlaceSuperTip(wxPoint(100, 500), wxSize(200, 3000), screen), wxPoint(100, 0));
  EXPECT_EQ(FitTipToScreen(wxSize(90000, 3000), screen), screen);
  EXPECT_EQ(FitTipToScreen(wxSize(90, 3000), screen), wxSize(90, 1000));
  EXPECT_EQ(FitTipToScreen(wxSize(90, 30), screen), wxSize(90, 30));
  const SuperTipInfo hover = HoverSuperTip("Say");
  EXPECT_EQ(hover.heading, "Say");
  EXPECT_EQ(hover.body, " ");
  EXPECT_EQ(hover.top, wxColour(255, 255, 255));
  EXPECT_EQ(hover.middle, wxColour(242, 246, 251));
  EXPECT_EQ(hover.bottom, wxColour(202, 218, 239));
  EXPECT_EQ(hover.text, wxColour(76, 76, 76));
}

}  // namespace
