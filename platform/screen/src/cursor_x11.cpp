#include "platform/cursor_x11.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <mutex>

namespace qk::screen {
namespace {

struct CursorConnection {
  std::mutex mutex;
  Display* display = nullptr;
  bool tried = false;
  bool fixes = false;
};

CursorConnection& Conn() {
  static CursorConnection c;
  return c;
}

// The connection with XFixes, or null; under the caller's lock.
Display* OpenFixes(CursorConnection& c) {
  if (!c.tried) {
    c.tried = true;
    c.display = XOpenDisplay(nullptr);
    int event = 0, error = 0;
    c.fixes = c.display && XFixesQueryExtension(c.display, &event, &error);
  }
  return c.fixes ? c.display : nullptr;
}

}  // namespace

bool HaveCursorImages() {
  CursorConnection& c = Conn();
  std::lock_guard<std::mutex> lock(c.mutex);
  return OpenFixes(c) != nullptr;
}

std::optional<CursorImage> CurrentCursorImage() {
  CursorConnection& c = Conn();
  std::lock_guard<std::mutex> lock(c.mutex);
  Display* d = OpenFixes(c);
  if (!d) return std::nullopt;
  XFixesCursorImage* image = XFixesGetCursorImage(d);
  if (!image) return std::nullopt;
  std::optional<CursorImage> out;
  const int w = image->width, h = image->height;
  if (image->pixels && w >= 1 && h >= 1 && w <= kCursorImageMax && h <= kCursorImageMax) {
    CursorImage ci;
    ci.width = w;
    ci.height = h;
    ci.xhot = image->xhot;
    ci.yhot = image->yhot;
    const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
    ci.argb.resize(n);
    // Xlib hands the 32-bit pixels in longs.
    for (size_t i = 0; i < n; ++i) ci.argb[i] = static_cast<uint32_t>(image->pixels[i]);
    out = std::move(ci);
  }
  XFree(image);
  return out;
}

bool ReadCursorImageOnly() {
  CursorConnection& c = Conn();
  std::lock_guard<std::mutex> lock(c.mutex);
  Display* d = OpenFixes(c);
  if (!d) return false;
  XFixesCursorImage* image = XFixesGetCursorImage(d);
  if (!image) return false;
  XFree(image);
  return true;
}

}  // namespace qk::screen
