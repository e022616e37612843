// The format commands of a tracker: alignment and same size against the
// primary control, even spacing and centring, on a design without a display.
#include <gtest/gtest.h>

#include <vector>

#include "designcore/host.h"
#include "designcore/surface.h"
#include "fake_context.h"

namespace {

class Format : public ::testing::Test {
 protected:
  void SetUp() override {
    DesignModel model;
    model.window.name = u"main";
    model.window.clientWidth = 600;
    model.window.clientHeight = 400;
    surface.Load(std::move(model));
  }
  ControlId Put(Rect rect) {
    ControlNode node = CreateNewControl(CTRL_BUTTON, OwnerRef{});
    node.name = u"b" + std::u16string(1, char16_t(u'0' + ids.size()));
    node.rect = rect;
    const ControlId id = node.id;
    surface.GetTracker().AppendControl(std::move(node));
    ids.push_back(id);
    return id;
  }
  // Selects the controls in this order; the first is the primary.
  void Select(const std::vector<ControlId>& sel) {
    Tracker& t = surface.GetTracker();
    t.ClearSelection();
    for (ControlId id : sel) t.AddOrMakePrimary(id);
  }
  Rect R(ControlId id) { return surface.Model().Find(id)->rect; }
  size_t Steps() { return surface.Stack().UndoCount(); }
  Tracker& T() { return surface.GetTracker(); }

  DesignSurface surface;
  std::vector<ControlId> ids;
};

TEST_F(Format, AlignmentsAgainstThePrimary) {
  struct Case {
    bool (Tracker::*run)();
    Rect expected;  // of the second control; the primary is {100, 100, 200, 150}
  };
  const Case cases[] = {
      {&Tracker::AlignLeft, {100, 10, 131, 31}},    {&Tracker::AlignRight, {169, 10, 200, 31}},
      {&Tracker::AlignTop, {10, 100, 41, 121}},     {&Tracker::AlignBottom, {10, 129, 41, 150}},
      {&Tracker::AlignCenter, {135, 10, 166, 31}},  {&Tracker::AlignMiddle, {10, 115, 41, 136}},
      {&Tracker::SameWidth, {10, 10, 110, 31}},     {&Tracker::SameHeight, {10, 10, 41, 60}},
      {&Tracker::SameSize, {10, 10, 110, 60}},
  };
  for (const Case& c : cases) {
    ids.clear();
    SetUp();
    const ControlId p = Put({100, 100, 200, 150}), r = Put({10, 10, 41, 31});
    Select({p, r});
    EXPECT_TRUE((T().*c.run)());
    EXPECT_EQ(R(r), c.expected);
    EXPECT_EQ(R(p), (Rect{100, 100, 200, 150}));
    EXPECT_EQ(Steps(), 1u);
    // Done once, it is done: nothing more is recorded.
    EXPECT_FALSE((T().*c.run)());
    EXPECT_EQ(Steps(), 1u);
    surface.OnUndo();
    EXPECT_EQ(R(r), (Rect{10, 10, 41, 31}));
  }
}

TEST_F(Format, CentreAlignmentsKeepOddSizes) {
  const ControlId p = Put({0, 0, 100, 100}), r = Put({300, 300, 331, 331});
  Select({p, r});
  EXPECT_TRUE(T().AlignCenter());
  EXPECT_TRUE(T().AlignMiddle());
  EXPECT_EQ(R(r).Width(), 31);
  EXPECT_EQ(R(r).Height(), 31);
  EXPECT_EQ(R(r).left + 15, 50);
}

TEST_F(Format, NothingWithoutPrimaryOrWithOne) {
  const ControlId a = Put({0, 0, 10, 10}), b = Put({20, 20, 30, 30});
  T().Add(a);
  T().Add(b);
  ASSERT_FALSE(T().HasPrimary());
  EXPECT_FALSE(T().AlignLeft());
  Select({a});
  EXPECT_FALSE(T().SameSize());
  EXPECT_EQ(Steps(), 0u);
}

TEST_F(Format, EvenSpacingRoundsTowardTheFirstGaps) {
  // Gaps 10 and 21, selected out of order: 16 and 15, then left to right.
  const ControlId c = Put({141, 0, 161, 10}), a = Put({0, 0, 100, 10}), b = Put({110, 0, 120, 10});
  Select({c, a, b});
  EXPECT_TRUE(T().SpaceAcross());
  EXPECT_EQ(R(b).left - R(a).right, 16);
  EXPECT_EQ(R(c).left - R(b).right, 15);
  EXPECT_EQ(R(b).Width(), 10);
  EXPECT_EQ(T().Selection(), (std::vector<ControlId>{a, b, c}));
  EXPECT_FALSE(T().SpaceAcross());  // already even
  EXPECT_EQ(Steps(), 1u);
  surface.OnUndo();
  EXPECT_EQ(R(b), (Rect{110, 0, 120, 10}));
}

TEST_F(Format, EvenSpacingOfOverlapsAndDown) {
  // Total gap -7 over four gaps: -1 each, the remainder -3 to the first three.
  const ControlId a = Put({0, 0, 50, 10}), b = Put({45, 0, 95, 10}), c = Put({94, 0, 144, 10}),
                  d = Put({143, 0, 193, 10}), e = Put({193, 0, 243, 10});
  Select({a, b, c, d, e});
  EXPECT_TRUE(T().SpaceAcross());
  EXPECT_EQ(R(b).left - R(a).right, -2);
  EXPECT_EQ(R(c).left - R(b).right, -2);
  EXPECT_EQ(R(d).left - R(c).right, -2);
  EXPECT_EQ(R(e).left - R(d).right, -1);
  const ControlId x = Put({0, 100, 10, 110}), y = Put({0, 140, 10, 150}), z = Put({0, 111, 10, 121});
  Select({x, y, z});
  EXPECT_TRUE(T().SpaceDown());
  EXPECT_EQ(R(z).top - R(x).bottom, 10);
  EXPECT_EQ(R(y).top - R(z).bottom, 10);
  EXPECT_EQ(T().Selection(), (std::vector<ControlId>{x, z, y}));
  Select({x, y});
  EXPECT_FALSE(T().SpaceDown());
}

TEST_F(Format, CentringOneOrAGroup) {
  const ControlId a = Put({10, 10, 41, 31});
  Select({a});
  EXPECT_TRUE(T().CenterVertically());
  EXPECT_EQ(R(a), (Rect{10, 190, 41, 211}));
  EXPECT_FALSE(T().CenterVertically());
  EXPECT_TRUE(T().CenterHorizontally());
  EXPECT_EQ(R(a).left, 300 - 15);
  EXPECT_FALSE(T().CenterHorizontally());
  const ControlId b = Put({0, 0, 100, 20});
  Select({a, b});
  EXPECT_TRUE(T().CenterVertically());
  const Rect bounds = T().GetSelectionBounds();
  EXPECT_EQ(bounds.top + bounds.Height() / 2, 200);
  EXPECT_FALSE(T().CenterVertically());
  EXPECT_EQ(Steps(), 3u);
}

}  // namespace
