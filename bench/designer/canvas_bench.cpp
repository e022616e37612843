// The design canvas's speed, each figure against its floor in the same run:
//  - repainting 500 controls with 50 selected: at most 1.3 times the painter
//    alone drawing the same nodes, back to front as the design shows them, on
//    the same bitmap; the two are timed in turns;
//  - one motion event of a 100-control group drag, handled and painted: at
//    most 1.5 times one plain repaint of the same canvas.
// A third line shows what painting only a view-sized update region costs.
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <cstdio>

#include "designer/canvas.h"
#include "formpaint/painter.h"
#include "frame_bench.h"
#include "median_time.h"

namespace {

using qk::bench::MedianMs;
using qk::bench::MedianPairMs;

void Fill(DesignSurface& surface, int count, int selected) {
  DesignModel model;
  model.window.name = u"bench";
  model.window.clientWidth = 1800;
  model.window.clientHeight = 1000;
  const int kinds[] = {CTRL_STATIC, CTRL_BUTTON, CTRL_EDIT, CTRL_CHECK, CTRL_RADIO};
  for (int i = 0; i < count; ++i)
    model.nodes.push_back(MakeNode(CTRL_KIND(kinds[i % 5]), Rect{10 + (i % 25) * 70, 10 + (i / 25) * 40,
                                                                 70 + (i % 25) * 70, 35 + (i / 25) * 40}));
  surface.Load(std::move(model));
  for (int i = 0; i < selected; ++i) surface.GetTracker().Add(surface.GetTracker().List()[size_t(i)].id);
  surface.GetTracker().UpdatePrimary();
}

int Run(wxFrame* frame) {
  int over = 0;
  wxBitmap bitmap(1920, 1100, 24);
  {
    DesignSurface surface;
    Fill(surface, 500, 50);
    auto* canvas = new DesignCanvas(frame, surface);
    const wxPoint origin = canvas->ClientOrigin();
    ControlPainter painter(canvas);
    const auto [repaint, floor] = MedianPairMs(
        [&] {
          wxMemoryDC dc(bitmap);
          canvas->Render(dc);
        },
        [&] {
          // In the order the design shows them: index 0 in front, so last.
          wxMemoryDC dc(bitmap);
          const auto& nodes = surface.Model().nodes;
          for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) painter.Paint(dc, *it, origin);
        });
    over += qk::bench::ReportRatio("repaint of 500 controls, 50 selected", repaint, floor, 1.3);
    // What a paint of a 1000 x 700 view at the top left costs: only its
    // update region is painted (no goal; for comparison with the whole).
    const auto [view, whole] = MedianPairMs(
        [&] {
          wxMemoryDC dc(bitmap);
          canvas->Render(dc, wxRect(0, 0, 1000, 700));
        },
        [&] {
          wxMemoryDC dc(bitmap);
          canvas->Render(dc);
        });
    std::printf("%-58s %8.3f ms  whole    %8.3f ms\n", "repaint of a 1000 x 700 update region of it", view, whole);
    canvas->Destroy();
  }
  {
    DesignSurface surface;
    Fill(surface, 100, 100);
    auto* canvas = new DesignCanvas(frame, surface);
    SurfaceController& controller = canvas->Controller();
    const Rect first = surface.Model().nodes.front().rect;
    controller.Press({first.left + 5, first.top + 5}, {});
    int step = 0;
    const double motion = MedianMs([&] {
      controller.Move({first.left + 5 + (step % 7), first.top + 5 + (step % 5)}, {});
      ++step;
      wxMemoryDC dc(bitmap);
      canvas->Render(dc);
    });
    controller.CancelDrag();
    const double plain = MedianMs([&] {
      wxMemoryDC dc(bitmap);
      canvas->Render(dc);
    });
    over += qk::bench::ReportRatio("motion of a 100-control group drag, handled and painted", motion, plain, 1.5);
    canvas->Destroy();
  }
  return over;
}

}  // namespace

int main(int argc, char** argv) { return qk::bench::RunOnFrame(argc, argv, "design canvas", wxSize(1000, 700), Run); }
