// The tracker's geometry headless: handle squares, hit tests, inversion,
// the minimum size and tracking by mouse events.
#include <gtest/gtest.h>

#include "imagecore/tracker.h"

using qk::image::CMyTracker;
using qk::image::TrackRect;

namespace {

constexpr unsigned kStyle = 81;

CMyTracker Make(TrackRect r) {
  CMyTracker t(r, kStyle, 4);
  t.allowInvert = true;
  return t;
}

TEST(Tracker, StartsWithTheWindowsValues) {
  CMyTracker t({-1, -2, -3, -4}, kStyle);
  EXPECT_EQ(t.handleSize, 4);
  EXPECT_EQ(t.minWidth, 8);
  EXPECT_EQ(t.minHeight, 8);
  EXPECT_EQ(t.GetHandleSize(), 4);
}

TEST(Tracker, OuterRectangleIsTheNormalisedOneGrownByTheHandleSize) {
  EXPECT_EQ(Make({104, 104, 200, 200}).GetTrueRect(), (TrackRect{100, 100, 204, 204}));
  EXPECT_EQ(Make({200, 150, 104, 104}).GetTrueRect(), (TrackRect{100, 100, 204, 154}));
}

TEST(Tracker, HandleSquaresFollowTheTable) {
  const CMyTracker t = Make({104, 104, 204, 154});  // R = (102,102,206,156), 104 x 54
  const TrackRect expected[8] = {
      {102, 102, 106, 106}, {202, 102, 206, 106}, {202, 152, 206, 156}, {102, 152, 106, 156},
      {152, 102, 156, 106}, {202, 127, 206, 131}, {152, 152, 156, 156}, {102, 127, 106, 131},
  };
  for (int i = 0; i < 8; ++i) EXPECT_EQ(t.GetHandleRect(i), expected[i]) << "handle " << i;
}

TEST(Tracker, SideHandlesOnlyWhenTheExtentLessTwelveIsMoreThanFour) {
  struct Case {
    int width, height, mask;
  } cases[] = {{16, 16, 0x0F}, {17, 16, 0x5F}, {16, 17, 0xAF}, {17, 17, 0xFF}, {100, 8, 0x5F}, {-17, -17, 0xFF}};
  for (const Case& c : cases) {
    const CMyTracker t = Make({50, 50, 50 + c.width, 50 + c.height});
    EXPECT_EQ(t.GetHandleMask(), c.mask) << c.width << " x " << c.height;
  }
}

TEST(Tracker, HitTestsInHandleOrderThenInsideThenOutside) {
  const CMyTracker t = Make({104, 104, 204, 154});
  struct Case {
    int x, y, hit;
  } cases[] = {
      {100, 100, -1},  // the outer rectangle's corner, but no handle there
      {102, 102, 0},   {105, 105, 0},  {106, 106, 8},  {205, 102, 1}, {206, 102, -1}, {202, 155, 2},
      {102, 155, 3},   {152, 102, 4},  {156, 102, -1},  {202, 127, 5}, {152, 152, 6},  {102, 127, 7},
      {150, 130, 8},   {103, 103, 0},  {203, 130, 5},  {203, 140, 8}, {204, 140, 8}, {205, 140, -1}, {101, 130, -1},
      {99, 130, -1},   {300, 300, -1}, {204, 204, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(t.HitTestHandles(c.x, c.y), c.hit) << c.x << "," << c.y;
    EXPECT_EQ(t.HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
  }
}

TEST(Tracker, LeftAndTopEdgesAreInsideRightAndBottomAreNot) {
  const CMyTracker t = Make({104, 104, 204, 154});
  EXPECT_EQ(t.HitTest(100, 130), -1);  // no handle, and left of the border line
  EXPECT_EQ(t.HitTest(102, 140), -1);
  EXPECT_EQ(t.HitTest(103, 140), 8);   // the border line's left edge
  EXPECT_EQ(t.HitTest(205, 140), -1);  // past the border line's right edge
  EXPECT_EQ(t.HitTest(204, 140), 8);
  EXPECT_EQ(t.HitTest(150, 103), 8);
  EXPECT_EQ(t.HitTest(150, 155), -1);
}

TEST(Tracker, DraggingPastTheOppositeEdgeInvertsAndSwapsHandles) {
  CMyTracker t = Make({104, 104, 204, 154});
  ASSERT_TRUE(t.BeginTrack(2, 203, 153));  // bottom-right corner
  EXPECT_TRUE(t.TrackMove(60, 70));
  EXPECT_EQ(t.rect, (TrackRect{104, 104, 61, 71}));
  EXPECT_TRUE(t.EndTrack(60, 70));
  // Inverted in x and y: handle 2 now stands at the top-left, and each
  // handle takes the place (and the cursor) of its inversions.
  struct Case {
    int handle, place;
  } cases[] = {{0, 2}, {1, 3}, {2, 0}, {3, 1}, {4, 6}, {5, 7}, {6, 4}, {7, 5}, {8, 8}, {-1, -1}};
  for (const Case& c : cases) EXPECT_EQ(t.NormalizeHit(c.handle), c.place) << c.handle;
  const TrackRect square = t.GetHandleRect(2);
  EXPECT_EQ(square, (TrackRect{59, 69, 63, 73}));
  EXPECT_EQ(t.HitTestHandles(60, 70), 2);

  CMyTracker onlyX = Make({104, 104, 204, 154});
  ASSERT_TRUE(onlyX.BeginTrack(5, 203, 128));  // right side
  onlyX.TrackMove(50, 10);
  EXPECT_EQ(onlyX.rect, (TrackRect{104, 104, 51, 154}));  // y stays
  EXPECT_EQ(onlyX.NormalizeHit(5), 7);
  EXPECT_EQ(onlyX.NormalizeHit(4), 4);
  EXPECT_EQ(onlyX.NormalizeHit(0), 1);
}

TEST(Tracker, ResizingBelowTheMinimumSnaps) {
  struct Case {
    int handle, x, y;
    TrackRect expected;
  } cases[] = {
      {2, 108, 106, {100, 100, 108, 108}},  // 8 wide stays, 6 high snaps
      {2, 103, 103, {100, 100, 108, 108}},
      {0, 197, 197, {192, 192, 200, 200}},  // a moved left edge takes minus
      {2, 97, 98, {100, 100, 92, 92}},      // inverted: the sign follows
      {0, 203, 203, {208, 208, 200, 200}},
      {2, 100, 100, {100, 100, 108, 108}},  // width 0 counts as +1
      {6, 300, 104, {100, 100, 200, 108}},  // a side handle moves only y
      {8, 10, 10, {10, 10, 110, 110}},      // moving keeps the size
  };
  for (const Case& c : cases) {
    CMyTracker t = Make({100, 100, 200, 200});
    const TrackRect start = t.rect;
    const int px = c.handle == 2 ? 200 : c.handle == 6 ? 150 : 100;
    const int py = c.handle == 0 || c.handle == 8 ? 100 : 200;
    ASSERT_TRUE(t.BeginTrack(c.handle, px, py));
    t.TrackMove(c.x, c.y);
    EXPECT_EQ(t.rect, c.expected) << "handle " << c.handle << " to " << c.x << "," << c.y;
    t.CancelTrack();
    EXPECT_EQ(t.rect, start);
  }
  // Without inverting the width itself is compared and the sign is +1.
  CMyTracker t({100, 100, 200, 200}, kStyle, 4);
  ASSERT_TRUE(t.BeginTrack(2, 200, 200));
  t.TrackMove(50, 50);
  EXPECT_EQ(t.rect, (TrackRect{100, 100, 108, 108}));
}

TEST(Tracker, TrackingKeepsThePressOffset) {
  CMyTracker t = Make({100, 100, 200, 200});
  ASSERT_TRUE(t.BeginTrack(8, 150, 160));
  EXPECT_FALSE(t.BeginTrack(8, 150, 160));  // already tracking
  EXPECT_TRUE(t.TrackMove(160, 165));
  EXPECT_EQ(t.rect, (TrackRect{110, 105, 210, 205}));
  EXPECT_FALSE(t.TrackMove(160, 165));
  EXPECT_TRUE(t.EndTrack(160, 165));
  EXPECT_FALSE(t.tracking());
}

TEST(Tracker, PressAndReleaseWithoutAMoveChangesNothing) {
  CMyTracker t = Make({100, 100, 200, 200});
  ASSERT_TRUE(t.BeginTrack(8, 150, 150));
  EXPECT_FALSE(t.EndTrack(170, 170));  // nothing moved before the release
  EXPECT_EQ(t.rect, (TrackRect{100, 100, 200, 200}));
}

TEST(Tracker, EscOrRightPressRestoresTheRectangle) {
  CMyTracker t = Make({100, 100, 200, 200});
  ASSERT_TRUE(t.BeginTrack(1, 200, 100));
  t.TrackMove(300, 20);
  EXPECT_EQ(t.rect, (TrackRect{100, 20, 300, 200}));
  t.CancelTrack();
  EXPECT_EQ(t.rect, (TrackRect{100, 100, 200, 200}));
  EXPECT_FALSE(t.tracking());
}

TEST(Tracker, NothingBegunOutside) {
  CMyTracker t = Make({100, 100, 200, 200});
  EXPECT_FALSE(t.BeginTrack(-1, 0, 0));
  EXPECT_FALSE(t.BeginTrack(9, 0, 0));
}

TEST(Tracker, CoordinatesAreSigned16Bit) {
  CMyTracker t = Make({100, 100, 200, 200});
  ASSERT_TRUE(t.BeginTrack(8, 100, 100));
  t.TrackMove(0xFFF6, 0xFFF6);  // -10, -10
  EXPECT_EQ(t.rect, (TrackRect{-10, -10, 90, 90}));
}

TEST(Tracker, HandleSizeWithoutOutsideHandlesIsBoundByTheRectangle) {
  CMyTracker t({0, 0, 6, 20}, CMyTracker::kDottedLine, 4);
  EXPECT_EQ(t.GetHandleSize(), 3);
  EXPECT_EQ(t.GetTrueRect(), (TrackRect{-1, -1, 7, 21}));
}

}  // namespace
