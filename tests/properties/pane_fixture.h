// The pane's row model on a design without a window: a host that rebuilds
// the rows as the real pane does and keeps messages and opened handlers, and
// a fixture that places controls, shows them and changes their rows.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "designcore/host.h"
#include "designcore/surface.h"
#include "fake_context.h"
#include "formtext/window_table.h"
#include "propcore/rows.h"

// The host the commands refresh through: it rebuilds the pane's rows as the
// real pane does, and keeps the messages.
class RecordingHost : public DesignHost {
 public:
  PaneModel* pane = nullptr;
  DesignSurface* design = nullptr;
  std::vector<std::u16string> messages, nameRows, handlers;
  int shows = 0;
  void ShowControlProperties(CTRL_KIND, const std::u16string& name, ControlId id, bool force) override {
    ++shows;
    if (ControlNode* n = design->Model().Find(id)) ShowControlRows(*pane, design, *n, name, force);
  }
  void ShowWindowProperties(const std::u16string& name, bool force) override { ShowWindowRows(*pane, design, name, force); }
  void SetNameRowValue(const std::u16string& name) override {
    nameRows.push_back(name);
    if (PropertyRow* r = pane->Find(u"名称")) r->value.text = r->initial.text = name;
  }
  void SetShownObjectName(const std::u16string& name) override { pane->shownName = name; }
  void ShowMessage(const std::u16string& text) override { messages.push_back(text); }
  void GoToEventHandler(const std::u16string& h, int type) override {
    handlers.push_back(h);
    handlerTypes.push_back(type);
  }
  bool RenameWindowNode(const std::u16string& from, const std::u16string& to) override {
    renamedNodes.push_back(from + u">" + to);
    return renameAnswer;
  }
  void WindowRenamed(const std::u16string& from, const std::u16string& to) override {
    renamedWindows.push_back(from + u">" + to);
  }
  std::vector<int> handlerTypes;
  std::vector<std::u16string> renamedNodes, renamedWindows;
  bool renameAnswer = true;
};

class PaneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EmptyWindowTable(GetWindowTable());
    host.pane = &pane;
    host.design = &design;
    SetDesignHost(&host);
    DesignModel model;
    model.window.name = u"main";
    model.window.clientWidth = 600;
    model.window.clientHeight = 400;
    design.Load(std::move(model));
  }
  void TearDown() override {
    SetDesignHost(nullptr);
    g_multiSelEdit = 0;
  }
  ControlId Put(CTRL_KIND kind, std::u16string name, Rect rect = {10, 5, 70, 25}) {
    ControlNode node = CreateNewControl(kind, OwnerRef{});
    node.name = std::move(name);
    node.rect = rect;
    const ControlId id = node.id;
    design.GetTracker().AppendControl(std::move(node));
    return id;
  }
  ControlNode& Node(ControlId id) { return *design.Model().Find(id); }
  void Show(ControlId id) {
    design.GetTracker().SelectOnly(id);
    ASSERT_TRUE(ShowControlRows(pane, &design, Node(id), Node(id).name, true));
  }
  // Selects the controls, the first as the shown one, and shows their shared rows.
  bool ShowShared(std::initializer_list<ControlId> ids) {
    design.GetTracker().SelectOnly(*ids.begin());
    for (auto it = ids.begin() + 1; it != ids.end(); ++it) design.GetTracker().Add(*it);
    pane.selection = CollectSelection(design);
    return ShowMultiSelectionRows(pane, design);
  }
  // Changes a row as the grid would and runs the handler.
  template <typename F>
  ChangeOutcome Change(const std::u16string& row, F set) {
    PropertyRow* r = pane.Find(row);
    EXPECT_NE(r, nullptr) << "no row";
    if (!r) return {};
    set(r->value);
    return OnPropertyChanged(pane, &design, *r);
  }

  FakeContext context;
  RecordingHost host;
  PaneModel pane;
  DesignSurface design;
};

