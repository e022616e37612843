#include "screen_grab.h"

// The test framework and the toolkit first: the X headers define macros
// (None, Bool, Status) that their names would collide with.
#include "gui_test.h"

#include <wx/toplevel.h>
#include <wx/window.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xcomposite.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <vector>
#include <sstream>

namespace qk::test {
namespace {

Display* XDisplay() { return GDK_DISPLAY_XDISPLAY(gdk_display_get_default()); }

// The position of the lowest set bit of a colour mask, and its width.
void MaskShape(unsigned long mask, int& shift, int& bits) {
  shift = 0;
  bits = 0;
  if (!mask) return;
  while (!(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  while (mask & 1) {
    mask >>= 1;
    ++bits;
  }
}

unsigned char Channel(unsigned long pixel, unsigned long mask) {
  int shift, bits;
  MaskShape(mask, shift, bits);
  if (!bits) return 0;
  const unsigned long value = (pixel & mask) >> shift;
  const unsigned long max = (1ul << bits) - 1;
  return static_cast<unsigned char>(value * 255 / max);
}

// The X window ids of our own top-level windows that are mapped.
std::set<Window> OwnTopLevels() {
  std::set<Window> ids;
  GList* all = gtk_window_list_toplevels();
  for (GList* it = all; it; it = it->next) {
    GtkWidget* widget = GTK_WIDGET(it->data);
    GdkWindow* gdk = gtk_widget_get_window(widget);
    if (gdk && gtk_widget_get_mapped(widget) && GDK_IS_X11_WINDOW(gdk)) ids.insert(gdk_x11_window_get_xid(gdk));
  }
  g_list_free(all);
  return ids;
}

// Copies the part of the window `w` that lies in `area` into `out` (whose
// top left is the area's).
void CopyWindow(Window w, const wxRect& area, wxImage& out) {
  XWindowAttributes attrs;
  if (!XGetWindowAttributes(XDisplay(), w, &attrs) || attrs.map_state != IsViewable) return;
  int x = 0, y = 0;
  Window child;
  if (!XTranslateCoordinates(XDisplay(), w, DefaultRootWindow(XDisplay()), 0, 0, &x, &y, &child)) return;
  const wxRect placed(x, y, attrs.width, attrs.height);
  const wxRect part = placed.Intersect(area);
  if (part.IsEmpty()) return;
  XImage* image = XGetImage(XDisplay(), w, part.x - placed.x, part.y - placed.y, static_cast<unsigned>(part.width),
                            static_cast<unsigned>(part.height), AllPlanes, ZPixmap);
  if (!image) return;
  for (int y = 0; y < part.height; ++y)
    for (int x = 0; x < part.width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      out.SetRGB(part.x - area.x + x, part.y - area.y + y, Channel(pixel, image->red_mask),
                 Channel(pixel, image->green_mask), Channel(pixel, image->blue_mask));
    }
  XDestroyImage(image);
}

gboolean CountDraw(GtkWidget*, cairo_t*, gpointer counter) {
  ++*static_cast<int*>(counter);
  return FALSE;
}

// Waits until the top-level widget is on the screen and has been drawn, and
// until drawing has come to rest (layouts that follow the first drawing draw
// again), then makes sure the X server has done all the drawing asked of it.
// Returns an empty text, or why it could not.
std::string WaitUntilDrawn(GtkWidget* top) {
  auto viewable = [top] {
    GdkWindow* gdk = gtk_widget_get_window(top);
    return gtk_widget_get_mapped(top) && gdk && gdk_window_is_viewable(gdk);
  };
  if (!PumpUntil(viewable, 5000)) return "the window is not on the screen";
  int draws = 0;
  const gulong handler = g_signal_connect_after(top, "draw", G_CALLBACK(CountDraw), &draws);
  gtk_widget_queue_draw(top);
  const bool drawn = PumpUntil([&draws] { return draws > 0; }, 5000);
  for (int seen = -1, rounds = 0; drawn && seen != draws && rounds < 30; ++rounds) {
    seen = draws;
    PumpEvents(80);
  }
  g_signal_handler_disconnect(top, handler);
  gdk_display_sync(gtk_widget_get_display(top));
  return drawn ? std::string() : "the window was not drawn within 5 s";
}

std::string ScreenshotPath(const std::string& name) {
  const char* dirEnv = std::getenv("QK_SCREENSHOT_DIR");
  std::filesystem::path dir = dirEnv ? dirEnv : QK_SOURCE_DIR "/build/screenshots";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return (dir / (name + ".png")).string();
}

// Grabs `area` of the screen as our windows from `top` upwards show it, saves
// it and fails the test when it shows nothing.
std::string GrabAndSave(GtkWidget* top, const wxRect& area, const std::string& name) {
  const std::string path = ScreenshotPath(name);
  const std::string notDrawn = WaitUntilDrawn(top);
  if (!notDrawn.empty()) {
    ADD_FAILURE() << "screenshot " << path << ": " << notDrawn;
    return path;
  }
  const wxImage image = GrabOwnWindows(gdk_x11_window_get_xid(gtk_widget_get_window(top)), area);
  if (!image.IsOk()) {
    ADD_FAILURE() << "screenshot " << path << ": nothing could be read of the window";
    return path;
  }
  if (!image.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG))
    ADD_FAILURE() << "screenshot " << path << ": the file could not be written";
  if (IsOneColour(image))
    ADD_FAILURE() << "screenshot " << path << " is of one colour (" << int(image.GetRed(0, 0)) << ", "
                  << int(image.GetGreen(0, 0)) << ", " << int(image.GetBlue(0, 0)) << "): it shows no window";
  return path;
}

}  // namespace

void StartScreenGrabs() {
  Display* display = XDisplay();
  int event, error;
  if (!XCompositeQueryExtension(display, &event, &error)) return;
  GdkDisplay* gdk = gdk_display_get_default();
  gdk_x11_display_error_trap_push(gdk);
  XCompositeRedirectSubwindows(display, DefaultRootWindow(display), CompositeRedirectAutomatic);
  XSync(display, False);
  gdk_x11_display_error_trap_pop_ignored(gdk);
}

wxImage GrabOwnWindows(unsigned long bottom, const wxRect& wanted) {
  Display* display = XDisplay();
  const Window root = DefaultRootWindow(display);
  XWindowAttributes rootAttrs;
  if (!XGetWindowAttributes(display, root, &rootAttrs)) return wxImage();
  const wxRect area = wanted.Intersect(wxRect(0, 0, rootAttrs.width, rootAttrs.height));
  if (area.IsEmpty()) return wxImage();
  wxImage out(area.width, area.height, true);
  Window rootReturn, parent;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, root, &rootReturn, &parent, &children, &count)) return wxImage();
  const std::set<Window> own = OwnTopLevels();
  GdkDisplay* gdk = gdk_display_get_default();
  gdk_x11_display_error_trap_push(gdk);
  // Our windows by the child of the root that holds them (themselves, or the
  // frame a window manager put around them).
  std::map<Window, std::vector<Window>> held;
  Window bottomHolder = 0;
  for (Window w : own) {
    Window at = w;
    for (;;) {
      Window r, up;
      Window* kids = nullptr;
      unsigned n = 0;
      if (!XQueryTree(display, at, &r, &up, &kids, &n)) break;
      if (kids) XFree(kids);
      if (up == root || up == 0) break;
      at = up;
    }
    held[at].push_back(w);
    if (w == bottom) bottomHolder = at;
  }
  // XQueryTree lists the root's children bottom to top.
  bool started = false;
  for (unsigned i = 0; i < count; ++i) {
    if (children[i] == bottomHolder) started = true;
    if (!started) continue;
    auto it = held.find(children[i]);
    if (it != held.end())
      for (Window w : it->second) CopyWindow(w, area, out);
  }
  XSync(display, False);
  gdk_x11_display_error_trap_pop_ignored(gdk);
  if (children) XFree(children);
  return started ? out : wxImage();
}

bool IsOneColour(const wxImage& image) {
  if (!image.IsOk()) return true;
  const int w = image.GetWidth(), h = image.GetHeight();
  const bool alpha = image.HasAlpha();
  // Fully transparent pixels are alike whatever colour they carry.
  auto colourAt = [&](int x, int y) -> uint64_t {
    const uint64_t a = alpha ? image.GetAlpha(x, y) : 255;
    if (a == 0) return 0;
    return (a << 24) | (uint64_t(image.GetRed(x, y)) << 16) | (uint64_t(image.GetGreen(x, y)) << 8) |
           image.GetBlue(x, y);
  };
  const uint64_t first = colourAt(0, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (colourAt(x, y) != first) return false;
  return true;
}

void ExpectDistinctPictures(const std::vector<std::pair<std::string, wxImage>>& pictures) {
  for (size_t i = 0; i < pictures.size(); ++i) {
    const wxImage& a = pictures[i].second;
    if (!a.IsOk()) {
      ADD_FAILURE() << "picture " << pictures[i].first << " could not be read";
      continue;
    }
    EXPECT_FALSE(IsOneColour(a)) << "picture " << pictures[i].first << " is of one colour";
    for (size_t j = 0; j < i; ++j) {
      const wxImage& b = pictures[j].second;
      if (!b.IsOk() || a.GetSize() != b.GetSize()) continue;
      const size_t bytes = static_cast<size_t>(a.GetWidth()) * a.GetHeight() * 3;
      bool same = std::equal(a.GetData(), a.GetData() + bytes, b.GetData());
      if (same && a.HasAlpha() && b.HasAlpha())
        same = std::equal(a.GetAlpha(), a.GetAlpha() + bytes / 3, b.GetAlpha());
      EXPECT_FALSE(same) << "pictures " << pictures[j].first << " and " << pictures[i].first << " are alike";
    }
  }
}

std::string SaveScreenshot(wxWindow* window, const std::string& name) {
  if (!window || !window->IsShownOnScreen()) {
    const std::string path = ScreenshotPath(name);
    ADD_FAILURE() << "screenshot " << path << ": the window is not shown";
    return path;
  }
  // Not raised: what lies above it of ours (an open menu) is part of the picture.
  wxWindow* top = wxGetTopLevelParent(window);
  window->Refresh();
  window->Update();
  return GrabAndSave(top->GetHandle(), window->GetScreenRect(), name);
}

std::string SaveScreenshot(WXWidget widget, const std::string& name) {
  GtkWidget* top = widget ? gtk_widget_get_toplevel(widget) : nullptr;
  GdkWindow* gdk = top ? gtk_widget_get_window(top) : nullptr;
  if (!gdk || !gtk_widget_get_mapped(top)) {
    const std::string path = ScreenshotPath(name);
    ADD_FAILURE() << "screenshot " << path << ": the window is not shown";
    return path;
  }
  int x = 0, y = 0;
  gdk_window_get_origin(gdk, &x, &y);
  return GrabAndSave(top, wxRect(x, y, gdk_window_get_width(gdk), gdk_window_get_height(gdk)), name);
}

}  // namespace qk::test
