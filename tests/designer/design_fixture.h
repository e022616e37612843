// What the designer core's tests share: a host that records what the pane
// was asked to show, and a fixture with an empty design of its own.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designcore/host.h"
#include "designcore/surface.h"
#include "formmodel/context.h"
#include "formtext/window_table.h"

namespace design_fixture {

struct Shown {
  CTRL_KIND kind;
  std::u16string name;
  ControlId id;
  bool force;
};

class RecordingHost : public DesignHost {
 public:
  void ShowControlProperties(CTRL_KIND kind, const std::u16string& name, ControlId id, bool force) override {
    shown.push_back({kind, name, id, force});
  }
  void ShowWindowProperties(const std::u16string& name, bool) override { windows.push_back(name); }
  void ShowMessage(const std::u16string& text) override { messages.push_back(text); }
  void RepaintControl(ControlId id) override { redrawn.push_back(id); }
  std::vector<Shown> shown;
  std::vector<std::u16string> windows;
  std::vector<std::u16string> messages;
  std::vector<ControlId> redrawn;
};

// An empty window "main" of the size, the host installed, no stored windows.
template <typename Host, int Width = 600, int Height = 400>
class DesignTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EmptyWindowTable(GetWindowTable());
    SetDesignHost(&host);
    DesignModel model;
    model.window.name = u"main";
    model.window.clientWidth = Width;
    model.window.clientHeight = Height;
    surface.Load(std::move(model));
  }
  void TearDown() override {
    SetDesignHost(nullptr);
    SetFormContext(nullptr);
    EmptyWindowTable(GetWindowTable());
  }
  Host host;
  DesignSurface surface;
};

}  // namespace design_fixture
