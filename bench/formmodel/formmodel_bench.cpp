// The form model against floors measured in the same run:
//  - painting 500 mixed nodes on a 1920 x 1080 bitmap, against one
//    DrawRectangle and one DrawText per node (goal: at most 4 x);
//  - deep-copying a tab node of 10 pages x 100 controls and a 1,000 x 50
//    table, against copying as many texts and plain values in a std::vector
//    (goal: at most 3 x);
//  - MergeCommonCtrlValues over 1,000 nodes, against capturing their records
//    alone (goal: at most 2 x).
// Run under Xvfb: xvfb-run -a build-bench/bench/formmodel/bench_formmodel
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/wx.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_clock.h"
#include "frame_bench.h"
#include "formmodel/records.h"
#include "formpaint/painter.h"
#include "platform/text.h"

namespace {

using qk::bench::Clock;
using qk::bench::Median;
using qk::bench::Seconds;

template <typename F>
double Time(F&& f, int runs = 7) {
  std::vector<double> t;
  for (int i = 0; i < runs; ++i) {
    const auto a = Clock::now();
    f();
    t.push_back(Seconds(a, Clock::now()));
  }
  return Median(t);
}

// The kinds of a surface, every one but the tab control, in turn.
std::vector<ControlNode> MixedNodes(int count) {
  std::vector<ControlNode> nodes;
  for (int i = 0; nodes.size() < size_t(count); ++i) {
    const int kind = i % kCtrlKindCount;
    if (kind == CTRL_TAB) continue;
    const int x = (i * 97) % 1800, y = (i * 53) % 1000;
    ControlNode node = MakeNode(CTRL_KIND(kind), Rect{x, y, x + 110, y + 60});
    SetCtrlText(node, std::u16string(KindKeyword(kind)));
    if (auto* grid = node.As<CGridCtrl>()) grid->table.SetColumnCount(2), grid->table.SetRowCount(3);
    nodes.push_back(std::move(node));
  }
  return nodes;
}

int Report(const char* what, double value, double floor, double goal) {
  const double ratio = value / floor;
  std::printf("%-58s %9.3f ms, floor %9.3f ms, ratio %.2f (goal <= %.0f) %s\n", what, value * 1e3, floor * 1e3,
              ratio, goal, ratio <= goal ? "ok" : "OVER");
  return ratio <= goal ? 0 : 1;
}

int Run(wxWindow* window) {
  int over = 0;
  {
    const std::vector<ControlNode> nodes = MixedNodes(500);
    wxBitmap bitmap(1920, 1080, 24);
    wxMemoryDC dc(bitmap);
    ControlPainter painter(window);
    const double paint = Time([&] {
      dc.Clear();
      for (const auto& node : nodes) painter.Paint(dc, node);
    });
    const double floor = Time([&] {
      dc.Clear();
      for (const auto& node : nodes) {
        dc.DrawRectangle(node.rect.left, node.rect.top, node.rect.Width(), node.rect.Height());
        dc.DrawText(wxString::FromUTF8("按钮"), node.rect.left + 2, node.rect.top + 2);
      }
    });
    over += Report("paint 500 mixed nodes on 1920x1080", paint, floor, 4);
    // Where the time goes: each kind painted alone, 100 times.
    for (int kind = 0; kind < kCtrlKindCount; ++kind) {
      if (kind == CTRL_TAB) continue;
      const ControlNode& node = nodes[kind < CTRL_TAB ? kind : kind - 1];
      const double one = Time([&] {
        for (int i = 0; i < 100; ++i) painter.Paint(dc, node);
      }, 3);
      std::printf("  %-10s %.3f ms per node\n", WideToUtf8(KindPrefix(kind, 1)).c_str(), one * 10);
    }
  }
  {
    ControlNode tab = MakeNode(CTRL_TAB);
    for (int p = 0; p < 10; ++p) {
      Page& page = tab.As<CQKTab>()->AddPage(u"页面");
      for (int c = 0; c < 100; ++c) {
        ControlNode child = MakeNode(CTRL_KIND(c % 13), Rect{c, c, c + 50, c + 20}, u"控件" + std::u16string(1, char16_t(u'0' + c % 10)));
        SetCtrlText(child, u"文本");
        page.nodes.push_back(std::move(child));
      }
    }
    ControlNode grid = MakeNode(CTRL_GRIDCTRL);
    TableModel& table = grid.As<CGridCtrl>()->table;
    table.SetColumnCount(50);
    table.SetRowCount(1000);
    for (int r = 0; r < 1000; ++r)
      for (int c = 0; c < 50; ++c) table.Cell(r, c)->text = u"单元格文字";
    DesignModel empty;
    ModelNamer namer(empty);
    const double copy = Time([&] {
      ControlNode a = MakeNode(CTRL_TAB), b = MakeNode(CTRL_GRIDCTRL);
      PasteCopy(tab, a, namer);
      PasteCopy(grid, b, namer);
    });
    // As many texts and plain values: a name and a text per control and a
    // text per cell, with the same count of plain values beside them.
    struct Plain {
      std::u16string text;
      int64_t a, b, c, d;
    };
    std::vector<Plain> plain(1000 * 2 + 50000, Plain{u"单元格文字", 1, 2, 3, 4});
    const double floor = Time([&] {
      std::vector<Plain> copyOf = plain;
      (void)copyOf;
    });
    over += Report("deep copy: tab 10 x 100 controls + table 1000 x 50", copy, floor, 3);
  }
  {
    std::vector<ControlNode> nodes = MixedNodes(1000);
    std::vector<const ControlNode*> selection;
    for (const auto& node : nodes) selection.push_back(&node);
    const double merge = Time([&] {
      MultiSelValues values;
      GetCtrlProValues(MakeCtrlPro(nodes[0]), &nodes[0], values);
      MergeCommonCtrlValues(values, nodes[0].id, selection);
    });
    const double floor = Time([&] {
      QKCTRL_PRO pro;
      for (const auto& node : nodes) MakeCtrlPro(node.Kind(), pro, node);
    });
    over += Report("MergeCommonCtrlValues over 1000 nodes", merge, floor, 2);
  }
  return over;
}

}  // namespace

int main(int argc, char** argv) { return qk::bench::RunOnFrame(argc, argv, "form model", wxDefaultSize, [](wxFrame* frame) { return Run(frame); }); }
