// LXPryx's magnifier and screenshot window, each against a baseline in the
// same run:
//  - an idle tick of the magnifier (pointer and colour unchanged) against a
//    one-pixel screen read alone: at most 1.5 times;
//  - a redrawing tick (the pointer moved) against a 16 x 16 screen read plus
//    a plain stretch of it to the enlarged square: at most 2 times;
//  - the screenshot window from its start to its frozen picture mapped on
//    the screen (the 300 ms wait before it left out) against a full screen
//    capture plus mapping a plain full-screen frame: at most 1.5 times;
//  - a drag step of a new rectangle, repainting only what it damaged,
//    against a full repaint of the window: at most 0.5 times.
// Run under Xvfb:
//   xvfb-run -a -s "-screen 0 1920x1080x24" build-bench/bench/lxpryx-magnifier/bench_lxpryx_magnifier
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "capture/windows.h"
#include "frame_bench.h"
#include "imagecore/picture.h"
#include "platform/screen.h"
#include "ui_pump.h"
// After the toolkit: Xlib defines None and Status.
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace {

using Clock = std::chrono::steady_clock;
int g_failed = 0;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void Report(const char* what, double ms, const char* baseline, double baseMs, double limit) {
  const double ratio = ms / baseMs;
  std::printf("%-40s %8.3f ms   %-34s %8.3f ms   ratio %.2f (limit %.2f) %s\n", what, ms, baseline, baseMs, ratio,
              limit, ratio <= limit ? "ok" : "MISSED");
  if (ratio > limit) ++g_failed;
}

Display* ToolkitDisplay() { return gdk_x11_display_get_xdisplay(gdk_display_get_default()); }

void WarpTo(int x, int y) {
  Display* d = ToolkitDisplay();
  XWarpPointer(d, 0, DefaultRootWindow(d), 0, 0, 0, 0, x, y);
  XSync(d, False);
}

// Runs the loop until nothing is pending and the server has answered.
void Settle() {
  XSync(ToolkitDisplay(), False);
  int quiet = 0;
  qk::bench::PumpUntil([&] {
    if (wxEventLoopBase::GetActive() && wxEventLoopBase::GetActive()->Pending()) quiet = 0;
    else ++quiet;
    return quiet > 2;
  });
}

template <typename Measured, typename Floor, typename Between>
std::pair<double, double> Turns(int runs, Measured&& measured, Floor&& floor, Between&& between) {
  std::vector<double> a, b;
  for (int i = 0; i < runs + 1; ++i) {
    between(i);
    auto t0 = Clock::now();
    measured();
    auto t1 = Clock::now();
    floor();
    auto t2 = Clock::now();
    if (i == 0) continue;  // warming
    a.push_back(Ms(t0, t1));
    b.push_back(Ms(t1, t2));
  }
  return {Median(a), Median(b)};
}

void MagnifierTicks(wxFrame* owner) {
  auto* picker = new lx::CMyPickerColor(owner);
  picker->Show();
  qk::bench::PumpUntil([&] { return picker->IsShownOnScreen(); });
  Settle();
  WarpTo(900, 500);
  picker->OnUiTimer(1);  // the first tick after the move redraws
  const auto idle = Turns(
      201, [&] { picker->OnUiTimer(1); },
      [] { (void)qk::image::CaptureScreenRect(900, 500, 901, 501); }, [](int) {});
  Report("idle magnifier tick", idle.first, "one-pixel screen read", idle.second, 1.5);

  const auto redraw = Turns(
      101, [&] { picker->OnUiTimer(1); },
      [] {
        std::optional<qk::image::RgbPicture> square = qk::image::CaptureScreenRect(892, 492, 908, 508);
        wxImage source(square->width, square->height);
        std::copy(square->rgb.begin(), square->rgb.end(), source.GetData());
        wxImage big = source.Scale(128, 128, wxIMAGE_QUALITY_NEAREST);
        (void)big;
      },
      [](int i) { WarpTo(900 + (i % 2), 500); });
  Report("redrawing magnifier tick", redraw.first, "16 x 16 read + plain stretch", redraw.second, 2.0);
  picker->Destroy();
  Settle();
}

void ScreenshotWindow() {
  const qk::screen::ScreenSize screen = qk::screen::GetScreenSize();
  std::vector<double> a, b;
  for (int i = 0; i < 12; ++i) {
    auto t0 = Clock::now();
    auto* shot = new lx::CCatchScreenDlg(nullptr, nullptr);
    shot->Show();
    qk::bench::PumpUntil([&] { return shot->IsShownOnScreen(); });
    shot->Update();
    XSync(ToolkitDisplay(), False);
    auto t1 = Clock::now();
    shot->Destroy();
    Settle();

    auto t2 = Clock::now();
    std::optional<qk::image::RgbPicture> whole = qk::image::CaptureScreenRect(0, 0, screen.width, screen.height);
    auto* plain = new wxFrame(nullptr, wxID_ANY, "", wxPoint(0, 0), wxSize(screen.width, screen.height),
                              wxBORDER_NONE | wxSTAY_ON_TOP);
    plain->Show();
    qk::bench::PumpUntil([&] { return plain->IsShownOnScreen(); });
    plain->Update();
    XSync(ToolkitDisplay(), False);
    auto t3 = Clock::now();
    plain->Destroy();
    Settle();
    if (i == 0) continue;
    a.push_back(Ms(t0, t1));
    b.push_back(Ms(t2, t3));
  }
  Report("screenshot window start to mapped", Median(a), "full capture + plain frame mapped", Median(b), 1.5);
}

wxMouseEvent MouseAt(wxWindow* w, wxEventType type, int x, int y) {
  wxMouseEvent e(type);
  e.SetPosition(wxPoint(x, y));
  e.SetEventObject(w);
  e.m_leftDown = type != wxEVT_LEFT_UP;
  return e;
}

void DragStep() {
  auto* shot = new lx::CCatchScreenDlg(nullptr, nullptr);
  shot->Show();
  qk::bench::PumpUntil([&] { return shot->IsShownOnScreen(); });
  Settle();
  wxMouseEvent down = MouseAt(shot, wxEVT_LEFT_DOWN, 600, 400);
  shot->GetEventHandler()->ProcessEvent(down);
  shot->Update();
  const auto step = Turns(
      61,
      [&] {
        static int n = 0;
        ++n;
        wxMouseEvent move = MouseAt(shot, wxEVT_MOTION, 900 + (n % 2) * 3, 650 + (n % 2) * 2);
        shot->GetEventHandler()->ProcessEvent(move);
        shot->Update();
        XSync(ToolkitDisplay(), False);
      },
      [&] {
        shot->Refresh(false);
        shot->Update();
        XSync(ToolkitDisplay(), False);
      },
      [](int) {});
  Report("drag step (damaged area repainted)", step.first, "full repaint", step.second, 0.5);
  shot->Destroy();
  Settle();
}

}  // namespace

int main(int argc, char** argv) {
  // The magnifier reads and writes its profile: one of its own.
  char home[] = "/tmp/lxpryx-bench.XXXXXX";
  if (::mkdtemp(home)) {
    ::setenv("HOME", home, 1);
    ::setenv("XDG_RUNTIME_DIR", home, 1);
  }
  return qk::bench::RunOnFrame(argc, argv, "LXPryx magnifier bench", wxSize(200, 100), [](wxFrame* frame) {
    frame->Move(1500, 900);
    if (!qk::screen::HaveScreen()) {
      std::printf("no X server\n");
      return 1;
    }
    MagnifierTicks(frame);
    ScreenshotWindow();
    DragStep();
    return g_failed ? 1 : 0;
  });
}
