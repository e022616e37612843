#include <gtest/gtest.h>

#include "editor/breakpoints.h"
#include "editor/text_model.h"
#include "recording_host.h"

namespace {

TEST(Breakpoints, KeyIsTrimmedAndLowerCased) {
  EXPECT_EQ(BreakpointKeyPath("  /Proj/项目/Main.Q \t"), "/proj/项目/main.q");
}

TEST(Breakpoints, TableHolds256AndRefusesMore) {
  OwnedBreakpointTable t;
  for (int i = 1; i <= kMaxBreakpoints; ++i) ASSERT_TRUE(t.Add("/a.q", i));
  EXPECT_FALSE(t.Add("/a.q", 999));
  EXPECT_EQ(t.Count(), kMaxBreakpoints);
  EXPECT_TRUE(t.Remove("/a.q", 1));
  EXPECT_EQ(t.Entries().front().line, 2);  // later entries moved down
  EXPECT_FALSE(t.Remove("/a.q", 1));
  EXPECT_TRUE(t.Add("/b.q", 7));
  t.RemoveFile("/a.q");
  ASSERT_EQ(t.Count(), 1);
  EXPECT_EQ(t.Entries()[0].path, "/b.q");
  t.Clear();
  EXPECT_EQ(t.Count(), 0);
}

TEST(Breakpoints, TableRunsOnOutsideStorage) {
  int32_t count = 0;
  MyBreakPointInfo records[kMaxBreakpoints] = {};
  BreakpointTable t(&count, records);
  ASSERT_TRUE(t.Add("/x/路径.q", 12));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(records[0].getDebugLineNum(), 12);
  EXPECT_EQ(records[0].debugFileNameCopy(), u"/x/路径.q");
  count = 5000;  // a damaged count never reads past the table
  EXPECT_EQ(t.Count(), kMaxBreakpoints);
}

TEST(Breakpoints, ToggleCollectRestore) {
  qk::test::RecordingHost host;
  MemoryTextModel m("a\nb\nc\nd");
  ToggleBreakpoint(m, 1, "/p.q", host);
  EXPECT_EQ(m.MarkerGet(1), kBreakpointMask);
  EXPECT_EQ(host.LinesOf("/p.q"), std::vector<int>{2});
  ToggleBreakpoint(m, 1, "/p.q", host);
  EXPECT_EQ(m.MarkerGet(1), 0);
  EXPECT_TRUE(host.LinesOf("/p.q").empty());

  // The stop line (markers 1 and 2) still counts as a breakpoint.
  m.MarkerAdd(0, kBreakpointMarker);
  m.MarkerAdd(2, kBreakpointMarker);
  m.MarkerAdd(2, kDebugLineMarker);
  m.MarkerAdd(3, kDebugLineMarker);
  host.table.Add("/other.q", 5);
  CollectBreakpointMarkers(m, "/p.q", host);
  EXPECT_EQ(host.LinesOf("/p.q"), (std::vector<int>{1, 3}));
  EXPECT_EQ(host.LinesOf("/other.q"), std::vector<int>{5});

  MemoryTextModel fresh("a\nb\nc\nd");
  RestoreBreakpointMarkers(fresh, "/p.q", host);
  EXPECT_EQ(fresh.MarkerGet(0), kBreakpointMask);
  EXPECT_EQ(fresh.MarkerGet(2), kBreakpointMask);
  EXPECT_EQ(fresh.MarkerGet(1), 0);
}

TEST(Breakpoints, FullTableStillShowsTheMarker) {
  qk::test::RecordingHost host;
  for (int i = 1; i <= kMaxBreakpoints; ++i) host.table.Add("/other.q", i);
  MemoryTextModel m("a\nb");
  ToggleBreakpoint(m, 0, "/p.q", host);
  EXPECT_EQ(m.MarkerGet(0), kBreakpointMask);
  EXPECT_TRUE(host.LinesOf("/p.q").empty());
}

}  // namespace
