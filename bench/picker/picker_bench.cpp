// The colour picker's and the capture dialogs' costs, each against a
// baseline in the same run:
//  - a read-out tick of the picker over a snapshot view (pointer, window,
//    the 20 x 20 read, the stretch with its grid, the labels and edits)
//    against a bare read of the 20 x 20 square: at most 2 times;
//  - freezing the screen and mapping the region capture dialog (until it
//    is on the screen and holds the keyboard) against CaptureScreenRect of
//    the screen plus mapping a plain full-screen frame: at most 1.5 times;
//  - the colour catcher's redraw after a pointer move (the old and the new
//    magnifier areas) against a full repaint of its window: at most 0.5
//    times.
// Run under Xvfb:
//   xvfb-run -a -s "-screen 0 1920x1080x24" build-bench/bench/picker/bench_picker
#include <gtk/gtk.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../common/bench_clock.h"
#include "../common/ratio_report.h"
#include "imageassist/capturedlgs.h"
#include "imageassist/imageassistdlg.h"
#include "imageassist/pickcolordlg.h"
#include "imageassist/snapshotview.h"
#include "imagecore/bitmapfile.h"
#include "imagecore/magnify.h"
#include "imagecore/picture.h"
#include "imagewidgets/pictureload.h"
#include "platform/screen.h"
// After the toolkit: Xlib defines None and Status.
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace fs = std::filesystem;
using qk::bench::Clock;
using qk::bench::Median;
using qk::bench::Pump;
using qk::bench::Seconds;

namespace {

int g_failed = 0;

void Report(const char* what, double ms, const char* baseline, double baseMs, double limit) {
  if (!qk::bench::ReportRatio(what, ms, baseline, baseMs, limit)) ++g_failed;
}

void Sync() {
  GdkDisplay* display = gdk_display_get_default();
  gdk_display_sync(display);
}

void PumpFor(int ms) {
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  while (Clock::now() < end) Pump();
}

void WarpTo(int x, int y) {
  Display* d = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
  XWarpPointer(d, 0, DefaultRootWindow(d), 0, 0, 0, 0, x, y);
  XSync(d, False);
}

void BenchReadOut(const fs::path& dir) {
  qk::image::RgbPicture picture = qk::image::RgbPicture::Filled(1080, 2400, 0);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) picture.SetPixel(x, y, static_cast<uint32_t>(x * 7 + y * 131));
  qk::image::BitmapInfoHeader header;
  qk::image::MakeBitmapInfo24(picture, header);
  const std::string file = (dir / "shot.bmp").string();
  qk::image::WriteBitmapFile(header, file, picture);
  g_imageAssistantDlg = new CMyImageAssistantDlg();
  g_imageAssistantDlg->Move(0, 0);
  g_imageAssistantDlg->ShowOnTop();
  CMyShowImageDlg* view = g_imageAssistantDlg->tabs()->View(0);
  view->LoadPicture(wxString::FromUTF8(file));
  PumpFor(400);
  CMyPickColorDlg* picker = g_imageAssistantDlg->pickerPage();
  const wxPoint origin = view->ClientToScreen(wxPoint(0, 0));
  // The pointer moves between two places, so every tick finds new values.
  int turn = 0;
  auto place = [&] {
    turn ^= 1;
    return wxPoint(origin.x + 40 + turn * 57, origin.y + 30 + turn * 23);
  };
  // Turn about, so that a load that comes and goes weighs on both alike.
  std::vector<double> ticks, bares;
  int missed = 0;  // ticks that read another place than the pointer's
  for (int i = 0; i < 61; ++i) {
    wxPoint p = place();
    WarpTo(p.x, p.y);
    auto a = Clock::now();
    picker->ReadOut();
    ticks.push_back(Seconds(a, Clock::now()) * 1000);
    const wxPoint scroll(g_SnapshotScrollPos.x, g_SnapshotScrollPos.y);
    if (picker->currentPoint() != p - origin + scroll) ++missed;
    p = place();
    WarpTo(p.x, p.y);
    a = Clock::now();
    qk::image::CaptureScreenRect(p.x - 10, p.y - 10, p.x + 10, p.y + 10);
    bares.push_back(Seconds(a, Clock::now()) * 1000);
  }
  if (missed > 0) {
    std::printf("%d of 61 read-outs missed the pointer's place\n", missed);
    ++g_failed;
  }
  Report("picker read-out tick", Median(ticks), "bare 20 x 20 read", Median(bares), 2.0);
  // Where the tick's time goes.
  const wxPoint p = place();
  WarpTo(p.x, p.y);
  std::vector<double> pointer, magnify, labels;
  for (int i = 0; i < 61; ++i) {
    auto a = Clock::now();
    int x = 0, y = 0;
    qk::screen::GetPointerPosition(x, y);
    pointer.push_back(Seconds(a, Clock::now()) * 1000);
    a = Clock::now();
    picker->DrawMagnifier(x, y);
    magnify.push_back(Seconds(a, Clock::now()) * 1000);
    a = Clock::now();
    picker->ShowColorValues(static_cast<uint32_t>(i * 0x010203));
    labels.push_back(Seconds(a, Clock::now()) * 1000);
  }
  std::vector<double> read, stretch, bitmap;
  for (int i = 0; i < 61; ++i) {
    auto a = Clock::now();
    auto square = qk::image::CaptureScreenRect(p.x - 10, p.y - 10, p.x + 10, p.y + 10);
    read.push_back(Seconds(a, Clock::now()) * 1000);
    a = Clock::now();
    const qk::image::RgbPicture big = qk::image::PickerMagnifier(*square, 180, 180);
    stretch.push_back(Seconds(a, Clock::now()) * 1000);
    a = Clock::now();
    const wxBitmap b = qk::image::ToBitmap(big);
    bitmap.push_back(Seconds(a, Clock::now()) * 1000);
  }
  std::printf("  (of a tick: the pointer %.3f ms, the magnifier %.3f ms = read %.3f + stretch %.3f + bitmap %.3f, "
              "the labels %.3f ms)\n",
              Median(pointer), Median(magnify), Median(read), Median(stretch), Median(bitmap), Median(labels));
  g_imageAssistantDlg->Destroy();
  g_imageAssistantDlg = nullptr;
  PumpFor(100);
}

// The region capture, ended as soon as it covers the screen.
class TimedCapture : public CMyCatchScreenDlg {
 public:
  TimedCapture() : CMyCatchScreenDlg(nullptr) {}
  Clock::time_point covered;

 protected:
  void OnCovering() override {
    covered = Clock::now();
    EndModal(kOk);
  }
};

gboolean Mapped(GtkWidget*, GdkEvent*, gpointer flag) {
  *static_cast<bool*>(flag) = true;
  return FALSE;
}

void BenchFreeze() {
  const qk::screen::ScreenSize s = qk::screen::GetScreenSize();
  std::vector<double> ours, plain;
  for (int i = 0; i < 15; ++i) {
    {
      const auto a = Clock::now();
      TimedCapture* d = new TimedCapture();
      d->DoModal();
      ours.push_back(Seconds(a, d->covered) * 1000);
      d->Destroy();
      PumpFor(30);
    }
    {
      const auto a = Clock::now();
      qk::image::CaptureScreenRect(0, 0, s.width, s.height);
      auto* f = new wxFrame(nullptr, wxID_ANY, "", wxPoint(0, 0), wxSize(s.width, s.height), wxBORDER_NONE);
      bool mapped = false;
      g_signal_connect(f->GetHandle(), "map-event", G_CALLBACK(Mapped), &mapped);
      f->Show();
      while (!mapped) Pump();
      plain.push_back(Seconds(a, Clock::now()) * 1000);
      g_signal_handlers_disconnect_by_data(f->GetHandle(), &mapped);
      f->Destroy();
      PumpFor(30);
    }
  }
  char what[64];
  std::snprintf(what, sizeof what, "freeze + map region capture %d x %d", s.width, s.height);
  Report(what, Median(ours), "CaptureScreenRect + mapping a plain frame", Median(plain), 1.5);
}

// The catcher, driven from inside its modal loop: each redraw is timed from
// the start of its paint to the server having it (the wait for the
// toolkit's frame clock before the paint is the same for both and left out).
class TimedCatcher : public CCatchColorDlg {
 public:
  TimedCatcher() : CCatchColorDlg(nullptr) {
    // Bound after the window's own handler, so called before it.
    canvas()->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
      paintStart_ = Clock::now();
      event.Skip();
    });
  }
  double moveMs = 0, fullMs = 0;

 protected:
  void OnCovering() override {
    CCatchColorDlg::OnCovering();
    CallAfter([this] { Run(); });
  }

 private:
  double Painted(int before) {
    while (paints() == before) Pump();
    Sync();
    return Seconds(paintStart_, Clock::now()) * 1000;
  }
  void Run() {
    DrawMagnifier(300, 200);
    PumpFor(100);
    std::vector<double> moves, fulls;
    for (int i = 0; i < 41; ++i) {
      const int x = 300 + (i % 2) * 37, y = 200 + (i % 2) * 29;
      int before = paints();
      PlaceMagnifier(x, y);
      moves.push_back(Painted(before));
      before = paints();
      canvas()->Refresh(false);
      fulls.push_back(Painted(before));
    }
    moveMs = Median(moves);
    fullMs = Median(fulls);
    EndModal(kOk);
  }
  Clock::time_point paintStart_;
};

void BenchCatcher() {
  TimedCatcher* d = new TimedCatcher();
  d->DoModal();
  Report("catcher redraw of old + new magnifier", d->moveMs, "full repaint of the catcher", d->fullMs, 0.5);
  d->Destroy();
  PumpFor(30);
}

class BenchApp : public wxApp {
 public:
  bool OnInit() override {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // The steps below pump the events of a loop of their own.
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    const fs::path dir = fs::temp_directory_path() / ("qk-bench-picker-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
    BenchReadOut(dir);
    BenchFreeze();
    BenchCatcher();
    fs::remove_all(dir);
    return false;
  }
  int OnRun() override { return g_failed ? 1 : 0; }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv) {
  wxEntry(argc, argv);
  return g_failed ? 1 : 0;
}
