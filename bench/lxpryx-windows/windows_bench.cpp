// LXPryx's window inspection against bare Xlib in the same run: the walk of
// a 2,000-window tree against a plain recursive XQueryTree walk of it; the
// window page's read-out tick (the read and its five boxes) and the
// screen layer's read alone against the tick's X queries made one after
// another (the pointer down the tree, geometry, origin, three properties);
// a 1920 x 1080 window's own image through Composite against XGetImage of
// the same area of the screen. Prints the figures; fails when a goal (2
// times the baseline) is missed or the results disagree.
#include <wx/app.h>
#include <wx/frame.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "capture/windows.h"
#include "median_time.h"
#include "platform/windows_x11.h"

// Last: its macros (None, Bool) would break the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

namespace scr = qk::screen;

int CountTree(Display* d, Window w) {
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(d, w, &root, &parent, &children, &count)) return 0;
  int total = static_cast<int>(count);
  for (unsigned i = 0; i < count; ++i) total += CountTree(d, children[i]);
  if (children) XFree(children);
  return total;
}

void Name(Display* d, Window w, const char* title) {
  XStoreName(d, w, title);
  XChangeProperty(d, w, XA_WM_CLASS, XA_STRING, 8, PropModeReplace, reinterpret_cast<const unsigned char*>("i\0Bench"),
                  8);
}

// The queries the read-out makes, one round trip each.
void PlainReadout(Display* d, Atom netName, Atom utf8) {
  Window w = DefaultRootWindow(d), found = 0;
  for (;;) {
    Window root, child;
    int rx, ry, wx, wy;
    unsigned mask;
    if (!XQueryPointer(d, w, &root, &child, &rx, &ry, &wx, &wy, &mask) || !child) break;
    w = found = child;
  }
  if (!found) return;
  Window root;
  int x, y;
  unsigned width, height, border, depth;
  XGetGeometry(d, found, &root, &x, &y, &width, &height, &border, &depth);
  Window child;
  XTranslateCoordinates(d, found, DefaultRootWindow(d), 0, 0, &x, &y, &child);
  const Atom properties[3][2] = {{netName, utf8}, {XA_WM_NAME, AnyPropertyType}, {XA_WM_CLASS, XA_STRING}};
  for (const auto& p : properties) {
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    XGetWindowProperty(d, found, p[0], 0, 512, False, p[1], &type, &format, &items, &after, &data);
    if (data) XFree(data);
  }
}

bool RunBench(lx::CMyCatchMouseWindowInfo* page) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::printf("no X server\n");
    return false;
  }
  bool ok = true;
  // A tree of 2,000 windows: 20 children of the top, 9 below each, 10
  // below each of those (20 + 180 + 1800 = 2000), every one titled.
  const Window top = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 800, 600, 0, 0, 0xFFFFFF);
  Name(d, top, "top");
  for (int a = 0; a < 20; ++a) {
    const Window wa = XCreateSimpleWindow(d, top, a * 30, 0, 30, 600, 0, 0, 0xFFFFFF);
    Name(d, wa, "level one");
    for (int b = 0; b < 9; ++b) {
      const Window wb = XCreateSimpleWindow(d, wa, 0, b * 60, 30, 60, 0, 0, 0xFFFFFF);
      Name(d, wb, "level two");
      for (int c = 0; c < 10; ++c) {
        const Window wc = XCreateSimpleWindow(d, wb, 0, c * 6, 30, 6, 0, 0, 0xFFFFFF);
        Name(d, wc, "level three");
      }
    }
  }
  // Every window mapped, from the bottom level up.
  std::function<void(Window)> mapAll = [&](Window w) {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &count)) return;
    for (unsigned i = 0; i < count; ++i) mapAll(children[i]);
    if (children) XFree(children);
    XMapWindow(d, w);
  };
  mapAll(top);
  XRaiseWindow(d, top);
  XSync(d, False);
  size_t walked = 0;
  int counted = 0;
  const auto [walkMs, bareMs] = qk::bench::MedianPairMs([&] { walked = scr::WindowDescendants(top).size(); },
                                                        [&] { counted = CountTree(d, top); }, 15);
  std::printf("child walk of %zu windows: %.2f ms, bare XQueryTree walk of %d: %.2f ms, %.2fx\n", walked, walkMs,
              counted, bareMs, walkMs / bareMs);
  ok = ok && walked == static_cast<size_t>(counted) && counted == 2000 && walkMs <= 2 * bareMs;

  // The read-out over a window three levels down.
  XWarpPointer(d, None, DefaultRootWindow(d), 0, 0, 0, 0, 45, 70);
  XSync(d, False);
  const Atom netName = XInternAtom(d, "_NET_WM_NAME", False), utf8 = XInternAtom(d, "UTF8_STRING", False);
  std::optional<scr::WindowInfo> read;
  const auto [tickMs, queriesMs] = qk::bench::MedianPairMs([&] { read = scr::WindowUnderPointer(); },
                                                           [&] { PlainReadout(d, netName, utf8); }, 101);
  std::printf("read-out tick: %.3f ms, its X queries one by one: %.3f ms, %.2fx (read \"%s\")\n", tickMs, queriesMs,
              tickMs / queriesMs, read ? read->title.c_str() : "");
  ok = ok && read && read->title == "level three" && tickMs <= 2 * queriesMs;
  const auto [pageMs, pageQueriesMs] = qk::bench::MedianPairMs([&] { page->OnLxTimer(2); },
                                                               [&] { PlainReadout(d, netName, utf8); }, 101);
  const wxString title = page->box(1022)->GetValue();
  std::printf("window page tick (read and five boxes): %.3f ms, its X queries one by one: %.3f ms, %.2fx (\"%s\")\n",
              pageMs, pageQueriesMs, pageMs / pageQueriesMs, static_cast<const char*>(title.utf8_str()));
  ok = ok && title == "level three" && pageMs <= 2 * pageQueriesMs;
  XDestroyWindow(d, top);

  // A 1920 x 1080 window, half of it under another.
  const Window big = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1920, 1080, 0, 0, 0xFF0000);
  XMapRaised(d, big);
  const Window cover = XCreateSimpleWindow(d, DefaultRootWindow(d), 960, 0, 960, 1080, 0, 0, 0x0000FF);
  XMapRaised(d, cover);
  XSync(d, False);
  std::optional<scr::ScreenPixels> own, area;
  const auto [ownMs, getImageMs] = qk::bench::MedianPairMs([&] { own = scr::CaptureWindowImage(big); },
                                                           [&] { area = scr::CaptureWindowArea(big); }, 15);
  const bool whole = own && own->width == 1920 && own->height == 1080 && own->rgb[(540u * 1920 + 1500) * 3] == 255;
  std::printf("window image 1920x1080 through Composite: %.2f ms, XGetImage of the area: %.2f ms, %.2fx (%s)\n", ownMs,
              getImageMs, ownMs / getImageMs, whole ? "covered part included" : "WRONG IMAGE");
  ok = ok && whole && area && ownMs <= 2 * getImageMs;
  XCloseDisplay(d);
  std::printf("%s\n", ok ? "goals met" : "GOAL MISSED");
  return ok;
}

bool g_ok = false;

class BenchApp : public wxApp {
 public:
  bool OnInit() override {
    namespace fs = std::filesystem;
    const fs::path home = fs::temp_directory_path() / ("lxpryx-windows-bench-" + std::to_string(getpid()));
    fs::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(1000, 600), wxSize(600, 460));
    auto* page = new lx::CMyCatchMouseWindowInfo(frame);
    frame->Show();
    g_ok = RunBench(page);
    frame->Destroy();
    fs::remove_all(home);
    return false;
  }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv) {
  wxEntry(argc, argv);
  return g_ok ? 0 : 1;
}
