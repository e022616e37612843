// Tab pages and the clipboard, each figure against its floor in the same
// run, the two timed in turns:
//  - copying and pasting 500 controls as one step: at most 2 times
//    deep-copying their 500 records alone;
//  - undoing the deletion of a tab control of 10 pages x 50 controls: at
//    most 2 times the same deep copy of its pages;
//  - repainting a page of 200 controls: at most 1.3 times the painter alone
//    drawing the same nodes (the tab control with its shown page).
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "designcore/clipboard.h"
#include "designcore/surface.h"
#include "designer/canvas.h"
#include "formpaint/painter.h"
#include "frame_bench.h"
#include "median_time.h"

namespace {

using qk::bench::MedianPairMs;

constexpr CTRL_KIND kKinds[] = {CTRL_STATIC, CTRL_BUTTON, CTRL_EDIT, CTRL_CHECK, CTRL_RADIO, CTRL_LIST};

Rect Cell(int i, int columns) { return {10 + (i % columns) * 70, 10 + (i / columns) * 30, 70 + (i % columns) * 70, 35 + (i / columns) * 30}; }

void NewDesign(DesignSurface& surface, int width, int height) {
  DesignModel model;
  model.window.name = u"bench";
  model.window.clientWidth = width;
  model.window.clientHeight = height;
  surface.Load(std::move(model));
}

ControlNode Control(int i, int columns) {
  ControlNode node = CreateNewControl(kKinds[i % 6], OwnerRef{});
  node.rect = Cell(i, columns);
  SetCtrlText(node, u"text " + std::u16string(size_t(i % 13), u'x'));
  return node;
}

// The medians of `measured` (after `before`, which is not timed) and of
// `floor`, run in turns.
template <typename B, typename M, typename F>
std::pair<double, double> Turns(B before, M measured, F floor, int runs = 21) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> a, b;
  before();
  measured();
  floor();
  for (int i = 0; i < runs; ++i) {
    before();
    auto start = Clock::now();
    measured();
    a.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    start = Clock::now();
    floor();
    b.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  return {a[a.size() / 2], b[b.size() / 2]};
}

int PasteOf500() {
  DesignSurface surface;
  NewDesign(surface, 2000, 1200);
  for (int i = 0; i < 500; ++i) surface.Place(OwnerRef{}, Control(i, 25), u"", true, Cell(i, 25));
  DesignClipboard clipboard;
  std::vector<ControlRecord> copies;
  const auto [paste, floor] = Turns(
      [&] {
        // The former paste undone and forgotten, the 500 selected again.
        if (surface.Stack().UndoCount() > 0) surface.OnUndo();
        surface.Stack().Clear();
        Tracker& t = surface.GetTracker();
        t.ClearSelection();
        for (int i = 0; i < 500; ++i) t.AddAt(i);
        clipboard.Copy(surface);
        copies.clear();
      },
      [&] { clipboard.Paste(surface, 2000, 1200); },
      [&] {
        std::vector<ControlRecord> records;
        records.reserve(500);
        const auto& nodes = surface.Model().nodes;
        for (size_t i = nodes.size() - 500; i < nodes.size(); ++i) records.push_back(nodes[i].record);
        copies = std::move(records);
      });
  if (surface.Model().nodes.size() != 1000) std::printf("the paste made %zu controls\n", surface.Model().nodes.size() - 500);
  return qk::bench::ReportRatio("copy and paste of 500 controls, one step", paste, floor, 2.0);
}

int UndoOfTabDelete() {
  DesignSurface surface;
  NewDesign(surface, 1200, 900);
  ControlNode tab = CreateNewControl(CTRL_TAB, OwnerRef{});
  for (int p = 0; p < 10; ++p) {
    Page& page = tab.As<CQKTab>()->AddPage(u"page " + std::u16string(1, char16_t(u'0' + p)));
    for (int i = 0; i < 50; ++i) {
      ControlNode c = Control(i, 10);
      c.name = u"c" + std::u16string(1, char16_t(u'a' + p)) + std::u16string(1, char16_t(u'a' + i % 26)) +
               std::u16string(1, char16_t(u'a' + i / 26));
      page.nodes.push_back(std::move(c));
    }
  }
  const ControlId id = surface.Place(OwnerRef{}, std::move(tab), u"", false, {0, 0, 1000, 800});
  const Rect r = surface.Model().nodes[0].rect;
  std::vector<Page> copies;
  surface.RecordDeleteTab(id, r.left, r.top, r.right, r.bottom);
  const std::vector<Page> pages = [&] {
    surface.OnUndo();
    std::vector<Page> p = surface.Model().nodes[0].As<CQKTab>()->pages;
    surface.OnRedo();
    return p;
  }();
  const auto [undo, floor] = Turns([&] {
        if (surface.Model().nodes.size() == 1) surface.OnRedo();
        copies.clear();
      },
      [&] { surface.OnUndo(); }, [&] { copies = pages; });
  return qk::bench::ReportRatio("undo of deleting a tab control of 10 pages x 50 controls", undo, floor, 2.0);
}

int RepaintOfPage(wxFrame* frame) {
  DesignSurface surface;
  NewDesign(surface, 1500, 900);
  ControlNode tab = CreateNewControl(CTRL_TAB, OwnerRef{});
  tab.As<CQKTab>()->AddPage(u"one");
  tab.As<CQKTab>()->AddPage(u"two");
  for (int i = 0; i < 200; ++i) tab.As<CQKTab>()->pages[0].nodes.push_back(Control(i, 20));
  tab.As<CQKTab>()->SelectPage(0);
  surface.Place(OwnerRef{}, std::move(tab), u"", false, {0, 0, 1450, 850});
  surface.GetTracker().ClearSelection();
  const ControlNode& node = surface.Model().nodes[0];
  Tracker* page = surface.TrackerOf(OwnerRef{node.id, node.As<CQKTab>()->pages[0].id});
  for (int i = 0; i < 20; ++i) page->AddAt(i);
  auto* canvas = new DesignCanvas(frame, surface);
  const wxPoint origin = canvas->ClientOrigin();
  ControlPainter painter(canvas);
  wxBitmap bitmap(1600, 1000, 24);
  const auto [repaint, floor] = MedianPairMs(
      [&] {
        wxMemoryDC dc(bitmap);
        canvas->Render(dc);
      },
      [&] {
        wxMemoryDC dc(bitmap);
        painter.Paint(dc, node, origin);
      });
  canvas->Destroy();
  return qk::bench::ReportRatio("repaint of a page of 200 controls, 20 selected", repaint, floor, 1.3);
}

int Run(wxFrame* frame) {
  int over = PasteOf500();
  over += UndoOfTabDelete();
  over += RepaintOfPage(frame);
  return over;
}

}  // namespace

int main(int argc, char** argv) { return qk::bench::RunOnFrame(argc, argv, "tab pages", wxSize(1000, 700), Run); }
