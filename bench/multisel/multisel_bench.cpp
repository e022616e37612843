// Prints each figure against its floor measured in the same run. Goals:
//  - a shared-row change (文本) with 500 selected buttons, 500 steps, the
//    shared rows rebuilt once: at most 3 times recording 500 title commands
//    directly (each step asks the canvas to repaint its control; the canvas
//    only invalidates and paints once when the change is done);
//  - even spacing of 500 controls: at most 3 times sorting their 500
//    rectangles by left edge;
//  - finding a handler declared at the end of a 10 MB source: at most 3
//    times lexing the same text with the lexer alone.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "designcore/handlers.h"
#include "designcore/host.h"
#include "designcore/property_commands.h"
#include "designcore/surface.h"
#include "median_time.h"
#include "platform/text.h"
#include "propcore/rows.h"
#include "qlib/lexer.h"

namespace {

using qk::bench::MedianPairMs;

struct CountingHost : DesignHost {
  int repaints = 0;
  void RepaintOwner(const OwnerRef&) override { ++repaints; }
  void RepaintControl(ControlId) override { ++repaints; }
};

// `count` controls in a row, selected in list order, with uneven gaps.
void Fill(DesignSurface& surface, int count, CTRL_KIND kind) {
  DesignModel model;
  model.window.name = u"bench";
  model.window.clientWidth = 60000;
  model.window.clientHeight = 4000;
  for (int i = 0; i < count; ++i) {
    const int left = 10 + i * 60 + (i * 7) % 13;
    ControlNode node = MakeNode(kind, Rect{left, 10, left + 40, 30});
    const std::string name = "c" + std::to_string(i);
    node.name = std::u16string(name.begin(), name.end());
    model.nodes.push_back(std::move(node));
  }
  surface.Load(std::move(model));
  for (const ControlNode& n : surface.GetTracker().List()) surface.GetTracker().Add(n.id);
}

}  // namespace

int main() {
  volatile long sink = 0;
  CountingHost host;
  SetDesignHost(&host);
  // A shared-row change with 500 selected buttons.
  {
    DesignSurface pane_design;
    Fill(pane_design, 500, CTRL_BUTTON);
    PaneModel pane;
    pane.selection = CollectSelection(pane_design);
    ShowMultiSelectionRows(pane, pane_design);
    DesignSurface direct_design;
    Fill(direct_design, 500, CTRL_BUTTON);
    int turn = 0, repaints = -1;
    const auto [change, direct] = MedianPairMs(
        [&] {
          host.repaints = 0;
          PropertyRow* row = pane.Find(u"文本");
          row->value.text = turn++ % 2 ? u"甲" : u"乙";
          OnPropertyChanged(pane, &pane_design, *row);
          repaints = host.repaints;
        },
        [&] {
          const std::u16string text = turn % 2 ? u"甲" : u"乙";
          for (const ControlNode& n : direct_design.Model().nodes)
            direct_design.Stack().RecordCommand(std::make_unique<CtrlProptyTitleCommand>(
                direct_design, CTRL_BUTTON, n.id, n.name, GetCtrlText(n), text));
        });
    std::printf("shared-row change of 500 buttons (%d repaint requests to the canvas): %.3f ms, floor %.3f ms, ratio %.2f (goal <= 3)\n",
                repaints, change, direct, change / direct);
  }
  // Even spacing of 500 controls.
  {
    DesignSurface surface;
    Fill(surface, 500, CTRL_STATIC);
    Tracker& tracker = surface.GetTracker();
    std::vector<Rect> rects;
    int turn = 0;
    // Each turn one inner control is off by a pixel, so there is something
    // to space.
    const auto perturb = [&](ControlList& list) {
      Rect& r = list[size_t(1 + turn++ % 498)].rect;
      r.left += 1;
      r.right += 1;
    };
    const auto [space, sort] = MedianPairMs(
        [&] {
          perturb(tracker.List());
          tracker.SpaceAcross();
        },
        [&] {
          rects.clear();
          for (const ControlNode& n : tracker.List()) rects.push_back(n.rect);
          std::sort(rects.begin(), rects.end(), [](const Rect& a, const Rect& b) { return a.left < b.left; });
          sink += rects[250].left;
        });
    std::printf("even spacing of 500 controls: %.3f ms, floor %.3f ms, ratio %.2f (goal <= 3)\n", space, sort,
                space / sort);
  }
  // Finding a handler at the end of a 10 MB source.
  {
    std::string source = "\xEF\xBB\xBF";
    const std::string block = "// 调用 foo() 的地方\r\n功能 其他(a, b)\r\n  s = \"function foo()\"\r\n  x = foo(1) + 2\r\n结束\r\n";
    while (source.size() < 10u << 20) source += block;
    source += "function foo()\r\nend\r\n";
    const std::u16string wide = Utf8ToWide(source);
    int line = 0;
    const auto [find, lex] = MedianPairMs(
        [&] { line = FindFunctionLine(source, u"foo"); },
        [&] {
          qlib::Lexer lexer(wide);
          long tokens = 0;
          while (lexer.Next().kind != qlib::TokenKind::EndOfText) ++tokens;
          sink += tokens;
        },
        7);
    std::printf("finding a handler in a 10 MB source (line %d): %.3f ms, lexing alone %.3f ms, ratio %.2f (goal <= 3)\n",
                line, find, lex, find / lex);
  }
  SetDesignHost(nullptr);
  return sink == 42 ? 1 : 0;
}
