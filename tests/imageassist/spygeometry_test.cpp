// The screenshot dialog's geometry headless: the clamp sequence, the range
// text and size label in picture coordinates, the label's place, the
// buttons' hit areas and the handles on the stored selection.
#include <gtest/gtest.h>

#include "imagecore/spygeometry.h"

using qk::image::SpyView;
using qk::image::TrackRect;

namespace {

const TrackRect kClip{100, 80, 500, 380};

TEST(SpyGeometry, ClampKeepsTheSelectionOnTheClipEdges) {
  struct Case {
    TrackRect in, out;
  } cases[] = {
      {{450, 100, 550, 150}, {400, 100, 500, 150}},  // dragged past the right edge
      {{50, 100, 150, 150}, {100, 100, 200, 150}},   // past the left edge
      {{200, 350, 260, 420}, {200, 310, 260, 380}},  // past the bottom
      {{200, 40, 260, 100}, {200, 80, 260, 140}},    // past the top
      {{200, 100, 300, 200}, {200, 100, 300, 200}},  // inside: unchanged
  };
  for (const Case& c : cases) EXPECT_EQ(qk::image::ClampSelection(c.in, kClip), c.out) << c.in.left << "," << c.in.top;
}

TEST(SpyGeometry, RangeTextAndLabelInPictureCoordinates) {
  const SpyView view{100, 80, 100, 50};
  const TrackRect s{110, 90, 150, 120};
  EXPECT_EQ(qk::image::SpyRangeText(s, view), "110,60,150,90 宽高[40,30]");
  EXPECT_EQ(qk::image::SpySizeLabel(s, view), " 起始位置:  110.  60  区域大小:   40 *   30");
  // Dragged the other way: the same text.
  EXPECT_EQ(qk::image::SpyRangeText({150, 120, 110, 90}, view), "110,60,150,90 宽高[40,30]");
}

TEST(SpyGeometry, LabelStandsInsideNearTheScreensTop) {
  EXPECT_EQ(qk::image::SpyLabelRect({10, 30, 100, 100}), (TrackRect{12, 6, 278, 28}));
  EXPECT_EQ(qk::image::SpyLabelRect({10, 24, 100, 100}), (TrackRect{12, 0, 278, 22}));
  EXPECT_EQ(qk::image::SpyLabelRect({10, 23, 100, 100}), (TrackRect{12, 25, 278, 47}));
}

TEST(SpyGeometry, ButtonsBelowTheBottomRight) {
  const TrackRect s{200, 100, 400, 300};
  EXPECT_EQ(qk::image::SpySaveButton(s), (TrackRect{296, 302, 349, 328}));
  EXPECT_EQ(qk::image::SpyCancelButton(s), (TrackRect{349, 302, 400, 328}));
}

TEST(SpyGeometry, HandlesFollowTheStoredSelection) {
  const TrackRect s{100, 50, 151, 91};  // w 51, h 41
  const int expected[9][2] = {{0, 0}, {98, 48}, {123, 48}, {148, 48}, {98, 68}, {148, 68}, {98, 88}, {123, 88}, {148, 88}};
  for (int i = 1; i <= 8; ++i) {
    const TrackRect r = qk::image::SpyHandle(s, i);
    EXPECT_EQ(r, (TrackRect{expected[i][0], expected[i][1], expected[i][0] + 5, expected[i][1] + 5})) << i;
  }
  // Turned over: not normalised, halves rounded toward zero.
  const TrackRect over{151, 91, 100, 50};  // w -51, h -41
  EXPECT_EQ(qk::image::SpyHandle(over, 1), (TrackRect{149, 89, 154, 94}));
  EXPECT_EQ(qk::image::SpyHandle(over, 2), (TrackRect{124, 89, 129, 94}));
  EXPECT_EQ(qk::image::SpyHandle(over, 8), (TrackRect{97, 47, 102, 52}));
}

TEST(SpyGeometry, OnlyAPositiveSelectionIsShown) {
  EXPECT_TRUE(qk::image::SpyShowsSelection({10, 10, 11, 11}));
  EXPECT_FALSE(qk::image::SpyShowsSelection({10, 10, 10, 50}));
  EXPECT_FALSE(qk::image::SpyShowsSelection({10, 10, 9, 50}));
  EXPECT_FALSE(qk::image::SpyShowsSelection({10, 10, 50, 10}));
}

}  // namespace
