// Prints each figure against its floor measured in the same run. Goals:
//  - 500 undos and 500 redos of group drags of 50 controls: at most 3 times
//    setting the same rectangles on the nodes directly;
//  - one motion step of a 100-control group drag: at most 3 times moving 100
//    rectangles in a std::vector;
//  - 1,000 colour commands on 1,000 edit boxes recorded, undone and redone:
//    at most 3 times setting the same colours on the nodes directly, each
//    node found by its id in the design as the command finds it (the pane
//    holds the control's id, not the node).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "median_time.h"
#include "designcore/commands.h"
#include "designcore/controller.h"
#include "designcore/property_commands.h"
#include "designcore/surface.h"

namespace {

using qk::bench::MedianMs;

void Fill(DesignSurface& surface, int count) {
  DesignModel model;
  model.window.name = u"bench";
  model.window.clientWidth = 4000;
  model.window.clientHeight = 4000;
  for (int i = 0; i < count; ++i)
    model.nodes.push_back(MakeNode(CTRL_STATIC, Rect{10 + (i % 10) * 40, 10 + (i / 10) * 20, 40 + (i % 10) * 40,
                                                     25 + (i / 10) * 20}));
  surface.Load(std::move(model));
  for (const ControlNode& n : surface.GetTracker().List()) surface.GetTracker().Add(n.id);
}

}  // namespace

int main() {
  volatile long sink = 0;
  // Undo and redo of 500 group drags of 50 controls.
  {
    DesignSurface surface;
    Fill(surface, 50);
    SurfaceController controller(surface);
    std::vector<std::vector<Rect>> steps;  // the rectangles of each step, in selection order
    for (int s = 0; s < 500; ++s) {
      const Rect b = surface.GetTracker().GetSelectionBounds();
      controller.Press({b.left + 5, b.top + 5}, {});
      controller.Release({b.left + 5 + (s % 2 ? -1 : 2), b.top + 5 + 1}, {});
      std::vector<Rect> rects;
      for (ControlId id : surface.GetTracker().Selection())
        rects.push_back(surface.GetTracker().List()[size_t(surface.GetTracker().IndexOfId(id))].rect);
      steps.push_back(rects);
    }
    const double history = MedianMs([&] {
      for (int i = 0; i < 500; ++i) surface.OnUndo();
      for (int i = 0; i < 500; ++i) surface.OnRedo();
    });
    std::vector<ControlNode*> nodes;
    for (ControlId id : surface.GetTracker().Selection())
      nodes.push_back(&surface.GetTracker().List()[size_t(surface.GetTracker().IndexOfId(id))]);
    const double direct = MedianMs([&] {
      for (int i = 0; i < 1000; ++i) {
        const std::vector<Rect>& rects = steps[size_t(i < 500 ? 499 - i : i - 500)];
        for (size_t k = 0; k < nodes.size(); ++k) nodes[k]->rect = rects[k];
        sink += nodes[size_t(i) % nodes.size()]->rect.left;
      }
    });
    std::printf("500 undos + 500 redos of 50-control drags: %.3f ms, floor %.3f ms, ratio %.2f (goal <= 3)\n",
                history, direct, history / direct);
  }
  // One motion step of a 100-control group drag.
  {
    DesignSurface surface;
    Fill(surface, 100);
    SurfaceController controller(surface);
    const Rect b = surface.GetTracker().GetSelectionBounds();
    controller.Press({b.left + 5, b.top + 5}, {});
    constexpr int kSteps = 10000;
    const double motion = MedianMs([&] {
      for (int i = 0; i < kSteps; ++i) controller.Move({b.left + 5 + i % 50, b.top + 5 + i % 30}, {});
      sink += controller.GhostRects()[0].left;
    });
    std::vector<Rect> from, to(100);
    for (const ControlNode& n : surface.GetTracker().List()) from.push_back(n.rect);
    const double vectorMove = MedianMs([&] {
      for (int i = 0; i < kSteps; ++i) {
        const int dx = i % 50, dy = i % 30;
        for (size_t k = 0; k < from.size(); ++k)
          to[k] = {from[k].left + dx, from[k].top + dy, from[k].right + dx, from[k].bottom + dy};
        sink += to[size_t(i) % to.size()].left;
      }
    });
    std::printf("motion step of a 100-control drag: %.3f us, floor %.3f us, ratio %.2f (goal <= 3)\n",
                motion * 1000 / kSteps, vectorMove * 1000 / kSteps, motion / vectorMove);
  }
  // 1,000 colour commands, in two rounds of the history's 500 steps.
  {
    DesignSurface surface;
    DesignModel model;
    model.window.name = u"bench";
    for (int i = 0; i < 1000; ++i) model.nodes.push_back(MakeNode(CTRL_EDIT, Rect{i, 0, i + 10, 10}, u"e"));
    surface.Load(std::move(model));
    std::vector<ControlId> ids;
    for (const ControlNode& n : surface.Model().nodes) ids.push_back(n.id);
    int round = 0;
    const double commands = MedianMs([&] {
      ++round;
      for (size_t half = 0; half < 1000; half += 500) {
        for (size_t i = half; i < half + 500; ++i) {
          const ControlNode& n = *surface.Model().Find(ids[i]);
          surface.Stack().RecordCommand(std::make_unique<CtrlProptyColorCommand>(
              surface, CTRL_EDIT, ids[i], n.name, n.As<CQKEdit>()->backColour, COLORREF(round + int(i)), u"背景颜色"));
        }
        for (int i = 0; i < 500; ++i) surface.OnUndo();
        for (int i = 0; i < 500; ++i) surface.OnRedo();
      }
      sink += long(surface.Model().nodes[7].As<CQKEdit>()->backColour);
    });
    const double direct = MedianMs([&] {
      ++round;
      for (size_t half = 0; half < 1000; half += 500) {
        std::vector<COLORREF> old(500);
        for (size_t i = half; i < half + 500; ++i) {
          CQKEdit& e = *surface.Model().Find(ids[i])->As<CQKEdit>();
          old[i - half] = e.backColour;
          e.backColour = COLORREF(round + int(i));
        }
        for (size_t i = half + 500; i-- > half;) surface.Model().Find(ids[i])->As<CQKEdit>()->backColour = old[i - half];
        for (size_t i = half; i < half + 500; ++i)
          surface.Model().Find(ids[i])->As<CQKEdit>()->backColour = COLORREF(round + int(i));
      }
      sink += long(surface.Model().nodes[7].As<CQKEdit>()->backColour);
    });
    std::printf("1,000 colour commands recorded, undone and redone: %.3f ms, floor %.3f ms, ratio %.2f (goal <= 3)\n",
                commands, direct, commands / direct);
  }
  return sink == 42 ? 1 : 0;
}
