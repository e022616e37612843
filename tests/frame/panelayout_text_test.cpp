// The panes text of a saved layout read without a window.
#include "frame/panelayout_text.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(PaneLayoutText, KnownPanesOnceInGroupsThatExist) {
  const std::vector<wxString> groups = {"dock_bottom", "dock_right"};
  const std::set<int> known = {1, 2, 3, 4};
  auto isPane = [&](int id) { return known.count(id) > 0; };
  const PaneLayoutText layout = ParsePaneLayout(
      "dock_bottom=2,2,9,x,1@1;dock_nowhere=3;dock_right=@7;hidden=3:1:5,4:2:0,4294967299:0:0,4:-1:0,4:1", groups,
      isPane);
  // 2 once, 9 unknown, x no number; the unknown group and its pane passed
  // over; hidden 3 kept, 4 in no group refused, an id past the int range
  // refused (not taken for 3), a short item refused.
  ASSERT_EQ(layout.places.size(), 3u);
  EXPECT_EQ(layout.places[0].id, 2);
  EXPECT_EQ(layout.places[0].index, 0);
  EXPECT_TRUE(layout.places[0].visible);
  EXPECT_EQ(layout.places[1].id, 1);
  EXPECT_EQ(layout.places[1].index, 1);
  EXPECT_EQ(layout.places[2].id, 3);
  EXPECT_EQ(layout.places[2].group, 1);
  EXPECT_EQ(layout.places[2].index, 5);
  EXPECT_FALSE(layout.places[2].visible);
  EXPECT_EQ(layout.actives, (std::vector<std::pair<int, int>>{{0, 1}, {1, 7}}));
  EXPECT_TRUE(ParsePaneLayout("", groups, isPane).places.empty());
  // A group named twice goes on numbering its panes.
  const PaneLayoutText twice = ParsePaneLayout("dock_right=1;dock_right=2", groups, isPane);
  ASSERT_EQ(twice.places.size(), 2u);
  EXPECT_EQ(twice.places[1].index, 1);
}

}  // namespace
