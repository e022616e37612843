// A random script over a small design: presses, moves and releases with
// modifiers, armed tools, arrow keys, deletes, undos and redos, four bytes a
// step. Shared by the lifetime test and the fuzz target, which both check the
// design's invariants after every step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "designcore/commands.h"
#include "designcore/controller.h"
#include "designcore/surface.h"

namespace surface_script {

inline void NewDesign(DesignSurface& surface) {
  DesignModel model;
  model.window.name = u"script";
  model.window.clientWidth = 200;
  model.window.clientHeight = 150;
  surface.Load(std::move(model));
  for (int i = 0; i < 3; ++i) surface.RecordAddControl(i, 10 + 40 * i, 10, 50 + 40 * i, 40);
}

inline void Step(DesignSurface& surface, SurfaceController& controller, const uint8_t* b) {
  const Point p{b[1] * 220 / 256 - 10, b[2] * 170 / 256 - 10};
  const Modifiers mods{(b[3] & 1) != 0, (b[3] & 2) != 0};
  switch (b[0] % 12) {
    case 0:
    case 1: controller.Press(p, mods); break;
    case 2:
    case 3: controller.Move(p, mods); break;
    case 4: controller.Release(p, mods); break;
    case 5: controller.SetTool(b[3] % 21); break;
    case 6: controller.Key(kKeyLeft + b[3] % 4, mods); break;
    case 7: controller.Key(kKeyZ, {true, false}); break;
    case 8: controller.Key(kKeyY, {true, false}); break;
    case 9: {
      const auto& sel = surface.GetTracker().Selection();
      if (!sel.empty()) {
        const int i = surface.GetTracker().IndexOfId(sel[b[3] % sel.size()]);
        surface.RecordDeleteControl(surface.GetTracker().List()[size_t(i)].id,
                                    surface.GetTracker().List()[size_t(i)].Kind());
      }
      break;
    }
    case 10: controller.Char(char32_t(b[3])); break;
    case 11: {
      auto& list = surface.GetTracker().List();
      if (!list.empty()) list[b[3] % list.size()].locked = (b[1] & 1) != 0;
      break;
    }
  }
}

// Empty when the design is sound, else what is wrong.
inline std::string CheckInvariants(DesignSurface& surface) {
  std::set<ControlId> ids;
  const Tracker& tracker = surface.GetTracker();
  const auto& list = tracker.List();
  for (const ControlNode& n : list) {
    if (!ids.insert(n.id).second) return "an id is in two places";
    if (const CQKTab* tab = n.As<CQKTab>())
      for (const Page& page : tab->pages)
        for (const ControlNode& c : page.nodes)
          if (!ids.insert(c.id).second) return "an id is in two places";
  }
  std::set<ControlId> selected;
  for (ControlId id : tracker.Selection()) {
    if (!selected.insert(id).second) return "a control is selected twice";
    const int i = tracker.IndexOfId(id);
    if (i < 0) return "a selected control is not in its list";
    if (!tracker.Flags(i).selected) return "a selected control has no selected flag";
  }
  for (size_t i = 0; i < list.size(); ++i)
    if (tracker.Flags(int(i)).selected && !selected.count(list[i].id)) return "a stray selected flag";
  if (surface.Stack().UndoCount() > UNDO::CommandStack::kDepth) return "more than 500 steps";
  return {};
}

}  // namespace surface_script
