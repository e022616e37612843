// The image assistant's costs, each against a baseline in the same run:
//  - CaptureScreenRect of 1920 x 1080 (shared memory when the server offers
//    it) against a plain XGetImage of the same rectangle: at most 0.5 times;
//  - WriteBitmapFile of a 4-megapixel picture against a raw write of the
//    same bytes: at most 1.5 times;
//  - a line step of a snapshot view holding a 1080 x 2400 picture, repainted
//    by the view's painter, against a plain blit of the view area from a
//    bitmap already in a memory DC: at most 1.5 times.
// Run under Xvfb:
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/imagecore/bench_imagecore
#include <fcntl.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/scrolbar.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../common/bench_clock.h"
#include "../common/ratio_report.h"
#include "imageassist/imageassistdlg.h"
#include "imageassist/snapshotview.h"
#include "imagecore/bitmapfile.h"
#include "imagecore/picture.h"
#include "imagewidgets/pictureload.h"
#include "platform/fileio.h"
#include "platform/screen.h"
// After the toolkit: Xlib defines None and Status.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>

namespace fs = std::filesystem;
using qk::bench::Clock;
using qk::bench::Median;
using qk::bench::Seconds;

namespace {

int g_failed = 0;

void Report(const char* what, double ms, const char* baseline, double baseMs, double limit) {
  if (!qk::bench::ReportRatio(what, ms, baseline, baseMs, limit)) ++g_failed;
}
template <typename F>
double MedianMs(F&& f, int runs) {
  std::vector<double> t;
  for (int i = 0; i < runs; ++i) {
    const auto a = Clock::now();
    f();
    t.push_back(Seconds(a, Clock::now()) * 1000);
  }
  return Median(t);
}

// A root pattern so that the capture reads real pixels.
void PaintRoot(Display* d, int w, int h) {
  const Window root = DefaultRootWindow(d);
  GC gc = XCreateGC(d, root, 0, nullptr);
  for (int i = 0; i < 16; ++i) {
    XSetForeground(d, gc, 0x101010u * i + 0x0000F0u * (i & 1));
    XFillRectangle(d, root, gc, i * w / 16, 0, w / 16 + 1, h);
  }
  XFreeGC(d, gc);
  XSync(d, False);
}

void BenchCapture() {
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::printf("no X server\n");
    ++g_failed;
    return;
  }
  const int w = 1920, h = 1080;
  if (DisplayWidth(d, DefaultScreen(d)) < w || DisplayHeight(d, DefaultScreen(d)) < h) {
    std::printf("the screen is smaller than 1920 x 1080\n");
    ++g_failed;
    XCloseDisplay(d);
    return;
  }
  PaintRoot(d, w, h);
  const Window root = DefaultRootWindow(d);
  qk::screen::CaptureScreenRect(0, 0, w, h);  // opens the connection and its segment
  const double plain = MedianMs([&] {
    XImage* image = XGetImage(d, root, 0, 0, w, h, AllPlanes, ZPixmap);
    if (image) XDestroyImage(image);
  }, 25);
  const double ours = MedianMs([&] {
    if (!qk::screen::CaptureScreenRect(0, 0, w, h)) ++g_failed;
  }, 25);
  Report("CaptureScreenRect 1920 x 1080", ours, "plain XGetImage", plain, 0.5);
  XCloseDisplay(d);
}

void BenchWrite(const fs::path& dir) {
  qk::image::RgbPicture picture = qk::image::RgbPicture::Filled(2048, 2048, 0x336699);
  for (int y = 0; y < picture.height; y += 7)
    for (int x = 0; x < picture.width; x += 5) picture.SetPixel(x, y, static_cast<uint32_t>(x * y));
  qk::image::BitmapInfoHeader header;
  qk::image::MakeBitmapInfo24(picture, header);
  const std::string bytes = qk::image::EncodeBitmapFile(header, picture);
  const std::string ours = (dir / "ours.bmp").string(), raw = (dir / "raw.bmp").string();
  // Turn about, so that both meet the same state of the page cache.
  std::vector<double> rawRuns, ourRuns;
  for (int i = 0; i < 31; ++i) {
    auto a = Clock::now();
    const int fd = ::open(raw.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    ::close(fd);
    rawRuns.push_back(Seconds(a, Clock::now()) * 1000);
    a = Clock::now();
    if (!qk::image::WriteBitmapFile(header, ours, picture)) ++g_failed;
    ourRuns.push_back(Seconds(a, Clock::now()) * 1000);
  }
  const double rawMs = Median(rawRuns), oursMs = Median(ourRuns);
  const double encodeMs = MedianMs([&] { qk::image::EncodeBitmapFile(header, picture); }, 11);
  std::vector<double> replaceRuns;
  for (int i = 0; i < 21; ++i) {
    const auto a = Clock::now();
    qk::WriteFileReplacingStatus((dir / "replaced.bmp").string(), [&](int fd) { return qk::WriteAllToFd(fd, bytes); },
                                 false);
    replaceRuns.push_back(Seconds(a, Clock::now()) * 1000);
    if (!qk::image::WriteBitmapFile(header, ours, picture)) ++g_failed;
  }
  const double replaceMs = Median(replaceRuns);
  std::printf("  (encoding the file in memory alone: %.3f ms; the finished bytes through the replacing writer: %.3f ms)\n",
              encodeMs, replaceMs);
  Report("WriteBitmapFile 4 megapixels", oursMs, "raw write of the bytes", rawMs, 1.5);
}

void Sync() {
  GdkDisplay* display = gdk_display_get_default();
  gdk_display_flush(display);
  XSync(GDK_DISPLAY_XDISPLAY(display), False);
}

void BenchScroll(const fs::path& dir) {
  qk::image::RgbPicture picture = qk::image::RgbPicture::Filled(1080, 2400, 0x808040);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; x += 3) picture.SetPixel(x, y, static_cast<uint32_t>(y * 1000 + x));
  qk::image::BitmapInfoHeader header;
  qk::image::MakeBitmapInfo24(picture, header);
  const std::string file = (dir / "tall.bmp").string();
  qk::image::WriteBitmapFile(header, file, picture);

  g_imageAssistantDlg = new CMyImageAssistantDlg();
  g_imageAssistantDlg->ShowOnTop();
  for (int i = 0; i < 50 && !g_imageAssistantDlg->IsShownOnScreen(); ++i) {
    qk::bench::Pump();
    wxMilliSleep(20);
  }
  for (int i = 0; i < 10; ++i) {
    qk::bench::Pump();
    wxMilliSleep(20);
  }
  CMyShowImageDlg* view = g_imageAssistantDlg->tabs()->View(0);
  view->LoadPicture(wxString::FromUTF8(file));
  view->Update();
  qk::bench::Pump();
  const wxRect area = view->viewArea();
  wxScrollBar* bar = view->vbar();
  auto send = [&](wxEventType type) {
    wxScrollEvent e(type, bar->GetId(), 0, wxVERTICAL);
    e.SetEventObject(bar);
    bar->GetEventHandler()->ProcessEvent(e);
  };
  // A step: the bar's message, then the view's painter into the window (the
  // paint handler's work, without waiting for the toolkit's next frame).
  auto repaint = [&] {
    wxClientDC dc(view);
    dc.SetClippingRegion(area);
    view->PaintView(dc);
  };
  std::vector<double> steps;
  for (int round = 0; round < 6; ++round) {
    send(wxEVT_SCROLL_TOP);
    repaint();
    Sync();
    for (;;) {
      const int before = view->vpos();
      const auto a = Clock::now();
      send(wxEVT_SCROLL_LINEDOWN);
      repaint();
      Sync();
      const auto b = Clock::now();
      if (view->vpos() == before) break;
      steps.push_back(Seconds(a, b) * 1000);
    }
  }
  // The baseline: the same area copied from a bitmap already in a memory DC.
  wxBitmap source(qk::image::ToImage(picture));
  wxMemoryDC memory(source);
  std::vector<double> blits;
  for (int i = 0; i < static_cast<int>(steps.size()); ++i) {
    const int y = (i * 34) % (picture.height - area.height);
    const auto a = Clock::now();
    {
      wxClientDC dc(view);
      dc.Blit(0, 0, area.width, area.height, &memory, 0, y);
    }
    Sync();
    blits.push_back(Seconds(a, Clock::now()) * 1000);
  }
  memory.SelectObject(wxNullBitmap);
  char what[64];
  std::snprintf(what, sizeof what, "scroll step 1080 x 2400, view %d x %d", area.width, area.height);
  Report(what, Median(steps), "plain blit of the view area", Median(blits), 1.5);
  g_imageAssistantDlg->Destroy();
  g_imageAssistantDlg = nullptr;
}

class BenchApp : public wxApp {
 public:
  bool OnInit() override {
    const fs::path dir = fs::temp_directory_path() / ("qk-bench-imagecore-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
    BenchCapture();
    BenchWrite(dir);
    BenchScroll(dir);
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
