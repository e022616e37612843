// Another client of the X server in LXPryx's GUI tests: a connection of its
// own that makes windows with titles and classes, gives them the focus and
// paints the root window.
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

namespace lx::test {

class XClient {
 public:
  XClient() { d = XOpenDisplay(nullptr); }
  ~XClient() {
    for (Window w : made) XDestroyWindow(d, w);
    XCloseDisplay(d);
  }
  // A mapped window of the background colour (RRGGBB); a top-level one
  // when `parent` is 0, destroyed with the client.
  Window Make(Window parent, int x, int y, int w, int h, unsigned long rrggbb) {
    const Window win = XCreateSimpleWindow(d, parent ? parent : DefaultRootWindow(d), x, y, static_cast<unsigned>(w),
                                           static_cast<unsigned>(h), 0, 0, rrggbb);
    XMapRaised(d, win);
    XSync(d, False);
    if (!parent) made.push_back(win);
    return win;
  }
  void SetText(Window w, const char* property, const char* type, const std::string& bytes) {
    XChangeProperty(d, w, XInternAtom(d, property, False), XInternAtom(d, type, False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    XSync(d, False);
  }
  void Drop(Window w, const char* property) {
    XDeleteProperty(d, w, XInternAtom(d, property, False));
    XSync(d, False);
  }
  void Focus(Window w) {
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
    XSync(d, False);
  }
  // Fills a rectangle of the root window with an RRGGBB colour.
  void Paint(int x, int y, int w, int h, unsigned long rrggbb) {
    GC gc = XCreateGC(d, DefaultRootWindow(d), 0, nullptr);
    XSetForeground(d, gc, rrggbb);
    XFillRectangle(d, DefaultRootWindow(d), gc, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
    XFreeGC(d, gc);
    XSync(d, False);
  }

  Display* d;
  std::vector<Window> made;
};

}  // namespace lx::test
