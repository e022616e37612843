#include "platform/screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <mutex>

namespace qk::screen {
namespace {

// The library's own connection and its shared-memory segment, kept for the
// life of the process once opened.
struct Connection {
  std::mutex mutex;
  bool tried = false;
  Display* display = nullptr;
  bool shm = false;
  XShmSegmentInfo segment{};
  size_t segmentBytes = 0;
};

Connection& Conn() {
  static Connection connection;
  return connection;
}

bool g_attachFailed = false;
int g_grabError = 0;
int OnGrabError(Display*, XErrorEvent* e) {
  g_grabError = e->error_code;
  return 0;
}
int OnAttachError(Display*, XErrorEvent*) {
  g_attachFailed = true;
  return 0;
}

// The connection, opened on first use; null without a server. Lock held.
Display* Open(Connection& c) {
  if (!c.tried) {
    c.tried = true;
    c.display = XOpenDisplay(nullptr);
    if (c.display) c.shm = XShmQueryExtension(c.display) == True;
  }
  return c.display;
}

void DropSegment(Connection& c) {
  if (!c.segmentBytes) return;
  XShmDetach(c.display, &c.segment);
  XSync(c.display, False);
  shmdt(c.segment.shmaddr);
  c.segment = XShmSegmentInfo{};
  c.segmentBytes = 0;
}

// A segment of at least `bytes`, attached to the server; false when shared
// memory cannot be had (the server then is read the plain way from now on).
bool EnsureSegment(Connection& c, size_t bytes) {
  if (c.segmentBytes >= bytes) return true;
  DropSegment(c);
  const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (id < 0) return false;
  void* address = shmat(id, nullptr, 0);
  if (address == reinterpret_cast<void*>(-1)) {
    shmctl(id, IPC_RMID, nullptr);
    return false;
  }
  c.segment.shmid = id;
  c.segment.shmaddr = static_cast<char*>(address);
  c.segment.readOnly = False;
  XSync(c.display, False);
  g_attachFailed = false;
  XErrorHandler previous = XSetErrorHandler(OnAttachError);
  const Bool attached = XShmAttach(c.display, &c.segment);
  XSync(c.display, False);
  XSetErrorHandler(previous);
  // Marked for removal now: it goes when both sides have let go of it.
  shmctl(id, IPC_RMID, nullptr);
  if (!attached || g_attachFailed) {
    shmdt(address);
    c.segment = XShmSegmentInfo{};
    return false;
  }
  c.segmentBytes = bytes;
  return true;
}

int ShiftOf(unsigned long mask) {
  int shift = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

// The image's pixels as packed RGB.
void ToRgb(XImage* image, ScreenPixels& out) {
  out.rgb.resize(static_cast<size_t>(out.width) * out.height * 3);
  uint8_t* dst = out.rgb.data();
  const bool bgrx = image->bits_per_pixel == 32 && image->byte_order == LSBFirst && image->red_mask == 0xff0000 &&
                    image->green_mask == 0xff00 && image->blue_mask == 0xff;
  if (bgrx) {
    for (int y = 0; y < out.height; ++y) {
      const uint8_t* src = reinterpret_cast<const uint8_t*>(image->data) + static_cast<size_t>(y) * image->bytes_per_line;
      for (int x = 0; x < out.width; ++x, src += 4, dst += 3) {
        dst[0] = src[2];
        dst[1] = src[1];
        dst[2] = src[0];
      }
    }
    return;
  }
  const int rs = ShiftOf(image->red_mask), gs = ShiftOf(image->green_mask), bs = ShiftOf(image->blue_mask);
  const unsigned long rm = image->red_mask >> rs, gm = image->green_mask >> gs, bm = image->blue_mask >> bs;
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x, dst += 3) {
      const unsigned long p = XGetPixel(image, x, y);
      dst[0] = static_cast<uint8_t>(rm ? ((p >> rs) & rm) * 255 / rm : 0);
      dst[1] = static_cast<uint8_t>(gm ? ((p >> gs) & gm) * 255 / gm : 0);
      dst[2] = static_cast<uint8_t>(bm ? ((p >> bs) & bm) * 255 / bm : 0);
    }
  }
}

std::optional<ScreenPixels> Capture(int left, int top, int right, int bottom, bool allowShm) {
  Connection& c = Conn();
  std::lock_guard<std::mutex> lock(c.mutex);
  Display* d = Open(c);
  if (!d) return std::nullopt;
  const int screen = DefaultScreen(d);
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, DisplayWidth(d, screen));
  bottom = std::min(bottom, DisplayHeight(d, screen));
  ScreenPixels out;
  out.width = right - left;
  out.height = bottom - top;
  if (out.width <= 0 || out.height <= 0) return std::nullopt;
  const Window root = RootWindow(d, screen);
  if (allowShm && c.shm) {
    Visual* visual = DefaultVisual(d, screen);
    const int depth = DefaultDepth(d, screen);
    XImage* image = XShmCreateImage(d, visual, depth, ZPixmap, nullptr, &c.segment, out.width, out.height);
    if (image) {
      const size_t bytes = static_cast<size_t>(image->bytes_per_line) * image->height;
      if (EnsureSegment(c, bytes)) {
        image->data = c.segment.shmaddr;
        image->obdata = reinterpret_cast<char*>(&c.segment);
        if (XShmGetImage(d, root, image, left, top, AllPlanes)) {
          ToRgb(image, out);
          image->data = nullptr;
          XDestroyImage(image);
          return out;
        }
      } else {
        c.shm = false;
      }
      image->data = nullptr;
      XDestroyImage(image);
    }
  }
  XImage* image = XGetImage(d, root, left, top, static_cast<unsigned>(out.width), static_cast<unsigned>(out.height),
                            AllPlanes, ZPixmap);
  if (!image) return std::nullopt;
  ToRgb(image, out);
  XDestroyImage(image);
  return out;
}

}  // namespace

bool HaveScreen() {
  Connection& c = Conn();
  std::lock_guard<std::mutex> lock(c.mutex);
  return Open(c) != nullptr;
}

ScreenSize GetScreenSize() {
  Connection& c = Conn();
  std::lock_guard<std::mutex> lock(c.mutex);
  Display* d = Open(c);
  if (!d) return {};
  return {DisplayWidth(d, DefaultScreen(d)), DisplayHeight(d, DefaultScreen(d))};
}

std::optional<ScreenPixels> CaptureScreenRect(int left, int top, int right, int bottom) {
  return Capture(left, top, right, bottom, true);
}

std::optional<ScreenPixels> CaptureScreenRectPlain(int left, int top, int right, int bottom) {
  return Capture(left, top, right, bottom, false);
}

bool GetPointerPosition(int& x, int& y) {
  Connection& c = Conn();
  std::lock_guard<std::mutex> lock(c.mutex);
  Display* d = Open(c);
  if (!d) return false;
  Window rootReturn, child;
  int wx, wy;
  unsigned mask;
  return XQueryPointer(d, DefaultRootWindow(d), &rootReturn, &child, &x, &y, &wx, &wy, &mask) == True;
}

bool MovePointerBy(int dx, int dy) {
  Connection& c = Conn();
  std::lock_guard<std::mutex> lock(c.mutex);
  Display* d = Open(c);
  if (!d) return false;
  XWarpPointer(d, None, None, 0, 0, 0, 0, dx, dy);
  XSync(d, False);
  return true;
}

namespace {
// The input-only window of the confinement, on the toolkit's connection.
Window g_confineWindow = 0;
bool g_printGrabbed = false;
bool g_printPressed = false;
}  // namespace

bool ConfinePointer(void* xdisplay, unsigned long grabWindow, int left, int top, int width, int height) {
  Display* d = static_cast<Display*>(xdisplay);
  if (!d || width <= 0 || height <= 0) return false;
  ReleasePointer(xdisplay);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  g_confineWindow = XCreateWindow(d, DefaultRootWindow(d), left, top, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), 0, 0, InputOnly, CopyFromParent, CWOverrideRedirect,
                                  &attributes);
  // A confining window must be viewable; at the bottom it takes no event.
  XMapWindow(d, g_confineWindow);
  XLowerWindow(d, g_confineWindow);
  const int result = XGrabPointer(d, grabWindow, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                                  GrabModeAsync, GrabModeAsync, g_confineWindow, None, CurrentTime);
  XFlush(d);
  if (result != GrabSuccess) {
    XDestroyWindow(d, g_confineWindow);
    g_confineWindow = 0;
    XFlush(d);
    return false;
  }
  return true;
}

void ReleasePointer(void* xdisplay) {
  Display* d = static_cast<Display*>(xdisplay);
  if (!d || !g_confineWindow) return;
  XUngrabPointer(d, CurrentTime);
  XDestroyWindow(d, g_confineWindow);
  g_confineWindow = 0;
  XFlush(d);
}

PrintKeyGrab GrabPrintKey() {
  Connection& c = Conn();
  std::lock_guard<std::mutex> lock(c.mutex);
  Display* d = Open(c);
  if (!d) return PrintKeyGrab::NoServer;
  if (g_printGrabbed) return PrintKeyGrab::Grabbed;
  const KeyCode code = XKeysymToKeycode(d, XK_Print);
  if (!code) return PrintKeyGrab::HeldByOther;
  XSync(d, False);
  g_grabError = 0;
  XErrorHandler previous = XSetErrorHandler(OnGrabError);
  XGrabKey(d, code, AnyModifier, DefaultRootWindow(d), False, GrabModeAsync, GrabModeAsync);
  XSync(d, False);
  XSetErrorHandler(previous);
  if (g_grabError) return PrintKeyGrab::HeldByOther;
  g_printGrabbed = true;
  return PrintKeyGrab::Grabbed;
}

void UngrabPrintKey() {
  Connection& c = Conn();
  std::lock_guard<std::mutex> lock(c.mutex);
  if (!c.display || !g_printGrabbed) return;
  XUngrabKey(c.display, XKeysymToKeycode(c.display, XK_Print), AnyModifier, DefaultRootWindow(c.display));
  XSync(c.display, False);
  g_printGrabbed = false;
  g_printPressed = false;
}

bool TakePrintKeyPress() {
  Connection& c = Conn();
  std::lock_guard<std::mutex> lock(c.mutex);
  if (!c.display || !g_printGrabbed) return false;
  const KeyCode code = XKeysymToKeycode(c.display, XK_Print);
  while (XPending(c.display)) {
    XEvent event;
    XNextEvent(c.display, &event);
    if (event.type == KeyPress && event.xkey.keycode == code) g_printPressed = true;
  }
  const bool pressed = g_printPressed;
  g_printPressed = false;
  return pressed;
}

bool IsPrintKeyDown() {
  Connection& c = Conn();
  std::lock_guard<std::mutex> lock(c.mutex);
  Display* d = Open(c);
  if (!d) return false;
  const KeyCode code = XKeysymToKeycode(d, XK_Print);
  if (!code) return false;
  char keys[32];
  XQueryKeymap(d, keys);
  return (keys[code / 8] >> (code % 8)) & 1;
}

bool SendPointerMoveBy(int dx, int dy) {
  Connection& c = Conn();
  std::lock_guard<std::mutex> lock(c.mutex);
  Display* d = Open(c);
  int event, error, major, minor;
  if (!d || !XTestQueryExtension(d, &event, &error, &major, &minor)) return false;
  XTestFakeRelativeMotionEvent(d, dx, dy, CurrentTime);
  XSync(d, False);
  return true;
}

}  // namespace qk::screen
