// The PC screenshot dialog's composition of the whole screen (the frozen
// copy, the four dimmed bands, the frame, the size label, the buttons and
// the handles, into the bitmap of the screen's size) against a plain blit
// of the frozen screen into a bitmap of that size: at most 2 times. The
// selection is drawn as a user draws it, by mouse events on the dialog.
// Run under Xvfb:
//   xvfb-run -a -s "-screen 0 1920x1080x24" build-bench/bench/screenspy/bench_screenspy
#include <wx/dcmemory.h>

#include <cstdio>

#include "../common/frame_bench.h"
#include "../common/median_time.h"
#include "../common/ratio_report.h"
#include "imageassist/screenspydlg.h"
#include "imageassist/snapshotview.h"
#include "imagewidgets/pictureload.h"

namespace {

int g_failed = 0;

void Mouse(wxWindow* w, wxEventType type, int x, int y) {
  wxMouseEvent e(type);
  e.SetEventObject(w);
  e.SetPosition(wxPoint(x, y));
  w->GetEventHandler()->ProcessEvent(e);
}

void BenchComposition() {
  g_SnapshotViewRect = wxRect(0, 0, 1200, 900);
  auto* d = new CScreenSpyDlg(nullptr);
  d->SetView(wxPoint(300, 100), 0, 0);
  std::printf("screen %d x %d\n", d->screenWidth(), d->screenHeight());
  // A selection of 600 x 400 in the middle of the picture area.
  Mouse(d->canvas(), wxEVT_LEFT_DOWN, 600, 300);
  Mouse(d->canvas(), wxEVT_MOTION, 900, 500);
  Mouse(d->canvas(), wxEVT_MOTION, 1200, 700);
  Mouse(d->canvas(), wxEVT_LEFT_UP, 1200, 700);
  if (!d->selectionShown()) {
    std::printf("no selection drawn\n");
    ++g_failed;
  }
  // The baseline's bitmaps: the frozen screen as the dialog holds it and a
  // target of the composition's kind and size.
  wxBitmap frozen = qk::image::ToBitmap(*d->frozen());
  wxBitmap target(d->screenWidth(), d->screenHeight(), 24);
  const auto [ours, plain] = qk::bench::MedianPairMs([d] { d->ComposeScreen(); },
                                                     [&] {
                                                       wxMemoryDC dc(target);
                                                       wxMemoryDC source(frozen);
                                                       dc.Blit(0, 0, d->screenWidth(), d->screenHeight(), &source, 0,
                                                               0);
                                                     });
  if (!qk::bench::ReportRatio("screenshot dialog composition", ours, "plain blit of the frozen screen", plain, 2.0))
    ++g_failed;
  d->Destroy();
}

}  // namespace

int main(int argc, char** argv) {
  return qk::bench::RunOnFrame(argc, argv, "bench", wxSize(200, 100), [](wxFrame*) {
    BenchComposition();
    return g_failed ? 1 : 0;
  });
}
