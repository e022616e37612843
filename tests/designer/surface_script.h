// A random script over a small design: presses, moves and releases with
// modifiers, armed tools, arrow keys, deletes, undos and redos, four bytes a
// step. Shared by the lifetime test and the fuzz target, which both check the
// design's invariants after every step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "designcore/clipboard.h"
#include "designcore/commands.h"
#include "designcore/controller.h"
#include "designcore/property_commands.h"
#include "designcore/surface.h"
#include "designcore/tab_page.h"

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

// Every control of the design with its owner, surface controls first.
struct Placed {
  ControlNode* node;
  OwnerRef owner;
};
inline std::vector<Placed> AllControls(DesignSurface& surface) {
  std::vector<Placed> out;
  for (ControlNode& n : surface.Model().nodes) out.push_back({&n, OwnerRef{}});
  for (ControlNode& n : surface.Model().nodes)
    if (CQKTab* tab = n.As<CQKTab>())
      for (Page& page : tab->pages)
        for (ControlNode& c : page.nodes) out.push_back({&c, OwnerRef{n.id, page.id}});
  return out;
}

// The script with property commands too: colours, fonts, switches, numbers,
// texts, names and hot keys on any control, adds and deletes on tab pages,
// and page list changes of tab controls, each recorded, undone and redone.
inline void PropertyStep(DesignSurface& surface, SurfaceController& controller, const uint8_t* b) {
  if (b[0] % 24 < 12) return Step(surface, controller, b);
  static const char16_t* const kColours[] = {u"标签背景颜色", u"字体颜色", u"文本颜色", u"背景颜色", u"边框颜色",
                                             u"普通项背景颜色", u"固定项文本颜色"};
  static const char16_t* const kSwitches[] = {u"",         u"有效",     u"多行",   u"默认按钮", u"填充",
                                              u"垂直网格", u"水平网格", u"列表模式", u"浏览模式", u"背景透明"};
  static const char16_t* const kNumbers[] = {u"对齐", u"行数", u"列数", u"固定行数", u"固定列数", u"初始选项", u"模式"};
  static const char16_t* const kNames[] = {u"n0", u"n1", u"n2", u"1bad", u"标签0"};
  auto& stack = surface.Stack();
  std::vector<Placed> all = AllControls(surface);
  if (all.empty()) return surface.RecordAddControl(b[3] % 18, 10, 10, 60, 40), void();
  const Placed target = all[b[1] % all.size()];
  ControlNode& n = *target.node;
  const int kind = n.Kind();
  const int value = int(b[3]) - 8;
  switch (b[0] % 24) {
    case 12:
      stack.RecordCommand(std::make_unique<CtrlProptyColorCommand>(surface, kind, n.id, n.name, 0, COLORREF(b[3]) * 0x10101,
                                                                   kColours[b[2] % 7]));
      break;
    case 13: {
      LOGFONTW f = DefaultControlFont();
      f.lfHeight = -value;
      stack.RecordCommand(std::make_unique<CtrlProptyFontCommand>(surface, kind, n.id, n.name, DefaultControlFont(), f));
      break;
    }
    case 14:
      stack.RecordCommand(std::make_unique<CtrlProptyLogicCommand>(surface, kind, n.id, n.name, (b[3] & 1) != 0,
                                                                   kSwitches[b[2] % 10]));
      break;
    case 15:
      stack.RecordCommand(std::make_unique<CCtrlProptyIntCommand>(surface, kind, n.id, n.name, 0, value * (b[2] & 3),
                                                                  kNumbers[b[2] % 7]));
      break;
    case 16:
      if (b[2] & 1)
        stack.RecordCommand(std::make_unique<CtrlProptyTitleCommand>(surface, kind, n.id, n.name, u"", u"t"));
      else
        stack.RecordCommand(std::make_unique<CtrlProptyTipInfoCommand>(surface, kind, n.id, n.name, u"", u"tip"));
      break;
    case 17:
      stack.RecordCommand(std::make_unique<CtrlProptyNameCommand>(surface, kind, n.id, n.name, kNames[b[2] % 5]));
      break;
    case 18:
      stack.RecordCommand(std::make_unique<CtrlProptyInfoCommand>(surface, n.id, uint16_t(b[2]), uint16_t(b[3] & 15)));
      break;
    case 19:
    case 20: {
      // A tab control's pages: some dropped, swapped, retitled or added.
      CQKTab* tab = nullptr;
      ControlId tabId = 0;
      for (ControlNode& c : surface.Model().nodes)
        if ((tab = c.As<CQKTab>())) {
          tabId = c.id;
          break;
        }
      if (!tab) {
        ControlNode made = CreateNewControl(CTRL_TAB, OwnerRef{});
        made.As<CQKTab>()->AddPage(u"p");
        made.As<CQKTab>()->AddPage(u"q");
        surface.Place(OwnerRef{}, std::move(made), u"", false, Rect{0, 60, 180, 150});
        break;
      }
      std::vector<TabPageRecord> old = TabPageRecords(*tab), next = old;
      if (!next.empty() && (b[2] & 1)) next.erase(next.begin() + b[3] % next.size());
      if (next.size() > 1 && (b[2] & 2)) std::swap(next.front(), next.back());
      if (b[2] & 4) next.push_back({0, COLORREF(b[3]), u"", u"new"});
      if (!next.empty() && (b[2] & 8)) next[b[3] % next.size()].title = u"renamed";
      if (b[2] & 16) next.push_back({old.empty() ? 0 : old[0].page, 0, u"", u"twice"});
      stack.RecordCommand(std::make_unique<TabPropertyCommand>(surface, tabId, old, next));
      break;
    }
    case 21:
    case 22: {
      // Adds on a page, deletes anywhere.
      if (b[0] % 24 == 21 || (b[3] & 3) != 0) {
        for (const Placed& p : all)
          if (CQKTab* tab = p.node->As<CQKTab>(); tab && !tab->pages.empty()) {
            const OwnerRef page{p.node->id, tab->pages[b[3] % tab->pages.size()].id};
            const int k = b[2] % 18 == CTRL_TAB || b[2] % 18 == CTRL_TIMER ? CTRL_BUTTON : b[2] % 18;
            stack.RecordCommand(std::make_unique<AddCtrlCommand>(surface, page, k, 5, 5, 40, 30));
            break;
          }
      } else {
        stack.RecordCommand(std::make_unique<ClearCtrlCommand>(surface, n.id, kind, target.owner));
      }
      break;
    }
    case 23:  // a run of undos or redos
      for (int k = 0; k <= b[2] % 8; ++k) {
        if (b[3] & 1) surface.OnUndo();
        else surface.OnRedo();
      }
      break;
  }
}

// The script over the window and its tab pages: the steps above, tab
// controls dropped and deleted, pages switched, presses and placements on
// pages, cut, copy and paste, and the menu's undo and redo that clean the
// copy list.
inline void TabStep(DesignSurface& surface, SurfaceController& controller, const uint8_t* b) {
  // One clipboard per design, as each view has its own.
  static const DesignSurface* owner = nullptr;
  static DesignClipboard clipboard;
  if (owner != &surface) {
    owner = &surface;
    clipboard = DesignClipboard();
  }
  if (b[0] % 32 < 12) return Step(surface, controller, b);
  // A point inside the first tab control's page, when there is one.
  const auto onPage = [&](Point& p) {
    for (ControlNode& n : surface.Model().nodes)
      if (n.Kind() == CTRL_TAB) {
        const Rect d = n.As<CQKTab>()->PageRect(n.rect);
        if (d.Width() <= 0 || d.Height() <= 0) return false;
        p = {d.left + b[1] % d.Width(), d.top + b[2] % d.Height()};
        return true;
      }
    return false;
  };
  switch (b[0] % 32) {
    case 12:  // a tab control dropped
      controller.SetTool(CTRL_TAB);
      controller.Release({b[1] % 120, b[2] % 60}, {});
      break;
    case 13:
    case 14: {  // a control placed on a page, or a press there
      Point p;
      if (!onPage(p)) break;
      if (b[0] % 32 == 13) {
        controller.SetTool(b[3] % 18);
        controller.Release(p, {});
      } else {
        controller.Press(p, {(b[3] & 1) != 0, (b[3] & 2) != 0});
        Point q;
        onPage(q);
        controller.Move({q.x + b[3] % 40 - 20, q.y}, {});
        controller.Release({q.x + b[3] % 40 - 20, q.y}, {});
      }
      break;
    }
    case 15: {  // a page switched
      std::vector<CQKTab*> tabs;
      for (ControlNode& n : surface.Model().nodes)
        if (CQKTab* tab = n.As<CQKTab>()) tabs.push_back(tab);
      if (!tabs.empty()) {
        CQKTab* tab = tabs[b[1] % tabs.size()];
        if (b[3] & 1)
          tab->SelectPage(StepTabPage(*tab, (b[3] & 2) != 0));
        else if (tab->GetPageCount() > 0)
          tab->SelectPage(b[2] % tab->GetPageCount());
      }
      break;
    }
    case 16:
    case 17: clipboard.Copy(surface); break;
    case 18: clipboard.Cut(surface); break;
    case 19:
    case 20:
    case 21: clipboard.Paste(surface, 300 + b[1], 200 + b[2]); break;
    case 22:
    case 23: DeleteSelection(surface); break;
    case 24:  // the menu's undo and redo
      if (b[3] & 1) surface.OnUndo();
      else surface.OnRedo();
      DesignClipboard::CleanCopyList(surface);
      break;
    case 25:
    case 26:  // a selection on a page, by hand
      for (Tracker* page : surface.PageTrackers())
        if (!page->List().empty() && (b[1] & 1)) page->Add(page->List()[b[2] % page->List().size()].id);
      break;
    case 27: {  // a page control deleted on its own
      for (Tracker* page : surface.PageTrackers())
        if (!page->List().empty()) {
          const ControlNode& n = page->List()[b[2] % page->List().size()];
          CQKTabPage(surface, page->Owner()).RecordCtrlDelete(n.id, n.Kind());
          break;
        }
      break;
    }
    default:  // runs of undos or redos
      for (int k = 0; k <= b[2] % 6; ++k) {
        if (b[3] & 1) surface.OnUndo();
        else surface.OnRedo();
      }
      break;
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
  for (const ControlNode& n : list)
    if (const CQKTab* tab = n.As<CQKTab>())
      for (const Page& page : tab->pages) {
        for (const ControlNode& c : page.nodes)
          if (c.Kind() == CTRL_TAB || c.Kind() == CTRL_TIMER) return "a tab control or timer on a page";
        Tracker* t = surface.TrackerOf(OwnerRef{n.id, page.id});
        if (!t || &t->List() != &page.nodes) return "a page without its tracker";
        std::set<ControlId> onPage;
        for (ControlId id : t->Selection()) {
          if (!onPage.insert(id).second) return "a page control is selected twice";
          const int i = t->IndexOfId(id);
          if (i < 0) return "a selected page control is not on its page";
          if (!t->Flags(i).selected) return "a selected page control has no selected flag";
        }
        for (size_t i = 0; i < page.nodes.size(); ++i)
          if (t->Flags(int(i)).selected && !onPage.count(page.nodes[i].id)) return "a stray selected flag on a page";
      }
  std::set<std::u16string> names;
  for (const Placed& p : AllControls(surface))
    if (!p.node->name.empty() && !names.insert(p.node->name).second) return "two controls of one name";
  return {};
}

// Runs the steps of `data`, four bytes each, on a new design; false at the
// first step after which the design is not sound.
template <typename StepFn>
bool ReplayScript(const uint8_t* data, size_t size, StepFn step) {
  DesignSurface surface;
  SurfaceController controller(surface);
  NewDesign(surface);
  for (size_t i = 0; i + 4 <= size; i += 4) {
    step(surface, controller, data + i);
    if (!CheckInvariants(surface).empty()) return false;
  }
  return true;
}

// `count` random steps from the seed; the first fault with its step, or "".
template <typename StepFn>
std::string RunRandomScript(unsigned seed, int count, StepFn step) {
  std::mt19937 random(seed);
  DesignSurface surface;
  SurfaceController controller(surface);
  NewDesign(surface);
  uint8_t bytes[4];
  for (int i = 0; i < count; ++i) {
    for (uint8_t& b : bytes) b = uint8_t(random());
    step(surface, controller, bytes);
    const std::string fault = CheckInvariants(surface);
    if (!fault.empty()) return fault + " after step " + std::to_string(i);
  }
  return {};
}

}  // namespace surface_script
