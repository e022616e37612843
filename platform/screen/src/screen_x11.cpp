#include "platform/screen.h"
#include "ximage_rgb.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <poll.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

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

// Never destroyed: the hot-key reader may still be stopping at exit.
Connection& Conn() {
  static Connection* connection = new Connection;
  return *connection;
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

}  // namespace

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

namespace {

// Reads the screen rectangle (left, top, width, height), already inside the
// screen, and hands the image to `use`; false when it cannot be read. Lock
// held.
template <typename Use>
bool ReadRoot(Connection& c, int left, int top, int width, int height, bool allowShm, Use&& use) {
  Display* d = c.display;
  const int screen = DefaultScreen(d);
  const Window root = RootWindow(d, screen);
  if (allowShm && c.shm) {
    Visual* visual = DefaultVisual(d, screen);
    const int depth = DefaultDepth(d, screen);
    XImage* image = XShmCreateImage(d, visual, depth, ZPixmap, nullptr, &c.segment, width, height);
    if (image) {
      const size_t bytes = static_cast<size_t>(image->bytes_per_line) * image->height;
      if (EnsureSegment(c, bytes)) {
        image->data = c.segment.shmaddr;
        image->obdata = reinterpret_cast<char*>(&c.segment);
        if (XShmGetImage(d, root, image, left, top, AllPlanes)) {
          use(image);
          image->data = nullptr;
          XDestroyImage(image);
          return true;
        }
      } else {
        c.shm = false;
      }
      image->data = nullptr;
      XDestroyImage(image);
    }
  }
  XImage* image = XGetImage(d, root, left, top, static_cast<unsigned>(width), static_cast<unsigned>(height),
                            AllPlanes, ZPixmap);
  if (!image) return false;
  use(image);
  XDestroyImage(image);
  return true;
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
  if (!ReadRoot(c, left, top, out.width, out.height, allowShm, [&](XImage* image) { ToRgb(image, out); }))
    return std::nullopt;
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

bool CaptureScreenXrgb(int width, int height, uint8_t* rows, size_t stride) {
  Connection& c = Conn();
  std::lock_guard<std::mutex> lock(c.mutex);
  Display* d = Open(c);
  if (!d || width <= 0 || height <= 0) return false;
  const int screen = DefaultScreen(d);
  if (width > DisplayWidth(d, screen) || height > DisplayHeight(d, screen)) return false;
  return ReadRoot(c, 0, 0, width, height, true, [&](XImage* image) {
    const uint16_t one = 1;
    const bool littleHost = *reinterpret_cast<const uint8_t*>(&one) == 1;
    const bool bgrx = littleHost && image->bits_per_pixel == 32 && image->byte_order == LSBFirst &&
                      image->red_mask == 0xff0000 && image->green_mask == 0xff00 && image->blue_mask == 0xff;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    if (bgrx) {
      // The server's own layout: row by row as it stands.
      for (int y = 0; y < height; ++y)
        std::memcpy(rows + y * stride, image->data + static_cast<size_t>(y) * image->bytes_per_line, rowBytes);
      return;
    }
    ScreenPixels rgb;
    rgb.width = width;
    rgb.height = height;
    ToRgb(image, rgb);
    const uint8_t* from = rgb.rgb.data();
    for (int y = 0; y < height; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(rows + y * stride);
      for (int x = 0; x < width; ++x, from += 3) row[x] = (uint32_t(from[0]) << 16) | (from[1] << 8) | from[2];
    }
  });
}

bool GetPointerPosition(unsigned long window, int& x, int& y, int& windowX, int& windowY) {
  Connection& c = Conn();
  std::lock_guard<std::mutex> lock(c.mutex);
  Display* d = Open(c);
  if (!d) return false;
  Window rootReturn, child;
  unsigned mask;
  return XQueryPointer(d, window ? window : DefaultRootWindow(d), &rootReturn, &child, &x, &y, &windowX, &windowY,
                       &mask) == True;
}

bool GetPointerPosition(int& x, int& y) {
  int wx, wy;
  return GetPointerPosition(0, x, y, wx, wy);
}

namespace {

// The pointer followed over one window. The server tells where the pointer
// stands whenever it moves over the window (the input extension's motion
// and crossing events, on this connection beside the toolkit's own
// selection); raw motion and button events selected on the root come for
// every move and press of any pointer, also while another client holds a
// grab; a change of the window's or an ancestor's geometry comes as a
// structure event. So the place told by the last motion or entry on the
// window stays true until the pointer leaves it, a raw motion comes that no
// motion on the window follows, a button goes down (another client may take
// the implicit grab) or the geometry changes. Anything else (the pointer
// outside the window, a button held) asks the server every time.
struct PointerFollow {
  int opcode = -1;  // of the input extension; -1: not there (or too old)
  bool checked = false;
  Window window = 0;
  std::vector<Window> watched;  // the window and its ancestors below the root
  int device = 0;               // the pointer that XQueryPointer answers for
  uint32_t buttons = 0;         // held down, by number (bit n: button n)
  bool known = false;           // the place below is the pointer's now
  int x = 0, y = 0, windowX = 0, windowY = 0;
  // Events the server sent before it took this request (a query) are older
  // than the query's answer: they tell nothing about the pointer now.
  unsigned long fresh = 0;
};
PointerFollow g_follow;  // lock held

int g_followError = 0;
int OnFollowError(Display*, XErrorEvent* e) {
  g_followError = e->error_code;
  return 0;
}

void SelectFollowEvents(Display* d, bool on) {
  PointerFollow& f = g_follow;
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  XIEventMask mask{XIAllMasterDevices, sizeof bits, bits};
  if (on) {
    XISetMask(bits, XI_Motion);
    XISetMask(bits, XI_Enter);
    XISetMask(bits, XI_Leave);
  }
  XISelectEvents(d, f.window, &mask, 1);
  for (Window w : f.watched) XSelectInput(d, w, on ? StructureNotifyMask : NoEventMask);
  std::memset(bits, 0, sizeof bits);
  if (on) {
    XISetMask(bits, XI_RawMotion);
    XISetMask(bits, XI_RawButtonPress);
    XISetMask(bits, XI_RawButtonRelease);
  }
  XISelectEvents(d, DefaultRootWindow(d), &mask, 1);
}

// Selects the events off again; the window may be gone already.
void StopFollowing(Display* d) {
  PointerFollow& f = g_follow;
  if (!f.window) return;
  XSync(d, False);
  XErrorHandler previous = XSetErrorHandler(OnFollowError);
  SelectFollowEvents(d, false);
  XSync(d, False);
  XSetErrorHandler(previous);
  f.window = 0;
  f.watched.clear();
  f.known = false;
}

// Follows the pointer over `window` from now on; false when the server
// cannot tell enough (no input extension 2.1, the window unknown).
bool StartFollowing(Display* d, Window window) {
  PointerFollow& f = g_follow;
  StopFollowing(d);
  if (!f.checked) {
    f.checked = true;
    int event = 0, error = 0, major = 2, minor = 2;
    // Raw events reach the root whatever grab is active from version 2.1.
    if (XQueryExtension(d, "XInputExtension", &f.opcode, &event, &error) && XIQueryVersion(d, &major, &minor) == Success &&
        (major > 2 || (major == 2 && minor >= 1))) {
    } else {
      f.opcode = -1;
    }
  }
  if (f.opcode < 0) return false;
  XSync(d, False);
  g_followError = 0;
  XErrorHandler previous = XSetErrorHandler(OnFollowError);
  std::vector<Window> watched;
  for (Window w = window; w && w != DefaultRootWindow(d);) {
    watched.push_back(w);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &count)) break;
    if (children) XFree(children);
    w = parent;
  }
  int device = 0;
  const bool pointer = XIGetClientPointer(d, None, &device) == True;
  f.window = window;
  f.watched = std::move(watched);
  f.device = device;
  f.known = false;
  if (pointer && !g_followError) SelectFollowEvents(d, true);
  XSync(d, False);
  XSetErrorHandler(previous);
  if (!pointer || g_followError) {
    f.window = 0;
    f.watched.clear();
    return false;
  }
  return true;
}

// What one event says about the followed pointer. Lock held.
void FollowEvent(Display* d, XEvent& event) {
  PointerFollow& f = g_follow;
  if (!f.window) return;
  if (event.type == GenericEvent) {
    XGenericEventCookie& cookie = event.xcookie;
    if (cookie.extension != f.opcode || !XGetEventData(d, &cookie)) return;
    const bool fresh = cookie.serial >= f.fresh;
    const auto take = [&f](const auto& e, bool inside) {
      if (e.event != f.window || e.deviceid != f.device) return;
      f.known = inside && !f.buttons;
      f.x = int(e.root_x);
      f.y = int(e.root_y);
      f.windowX = int(e.event_x);
      f.windowY = int(e.event_y);
    };
    const auto button = [&f](const XIRawEvent& e, bool down) {
      if (e.detail <= 0 || e.detail >= 32) return;
      if (down) f.buttons |= 1u << e.detail;
      else f.buttons &= ~(1u << e.detail);
    };
    if (fresh) switch (cookie.evtype) {
        case XI_RawMotion:
          f.known = false;
          break;
        case XI_RawButtonPress:
          button(*static_cast<const XIRawEvent*>(cookie.data), true);
          f.known = false;
          break;
        case XI_RawButtonRelease:
          button(*static_cast<const XIRawEvent*>(cookie.data), false);
          break;
        case XI_Motion:
          take(*static_cast<const XIDeviceEvent*>(cookie.data), true);
          break;
        case XI_Enter:
        case XI_Leave:
          take(*static_cast<const XIEnterEvent*>(cookie.data), cookie.evtype == XI_Enter);
          break;
        default:
          break;
      }
    XFreeEventData(d, &cookie);
    return;
  }
  switch (event.type) {
    case DestroyNotify:
      if (event.xdestroywindow.window == f.window) {
        f.window = 0;
        f.watched.clear();
        f.known = false;
      }
      return;
    case ReparentNotify:
      // The ancestors are others now: they are looked up again.
      if (std::find(f.watched.begin(), f.watched.end(), event.xreparent.window) != f.watched.end()) f.watched.clear();
      f.known = false;
      return;
    case ConfigureNotify:
    case GravityNotify:
    case MapNotify:
    case UnmapNotify:
    case CirculateNotify:
      f.known = false;
      return;
    default:
      return;
  }
}

}  // namespace

namespace {
void DrainEvents(Display* d);
}  // namespace

bool FollowPointer(unsigned long window, int& x, int& y, int& windowX, int& windowY) {
  Connection& c = Conn();
  std::lock_guard<std::mutex> lock(c.mutex);
  Display* d = Open(c);
  if (!d || !window) return false;
  PointerFollow& f = g_follow;
  if (f.window != window || (f.window && f.watched.empty())) StartFollowing(d, window);
  // What has come meanwhile, read without asking the server anything.
  if (f.window) DrainEvents(d);
  if (!f.window || !f.known) {
    const unsigned long serial = NextRequest(d);
    Window rootReturn, child;
    unsigned mask;
    int px = 0, py = 0, wx = 0, wy = 0;
    if (XQueryPointer(d, window, &rootReturn, &child, &px, &py, &wx, &wy, &mask) != True) return false;
    x = px;
    y = py;
    windowX = wx;
    windowY = wy;
    // The buttons held now; the events read with the answer that the
    // server sent after it still count.
    f.buttons = 0;
    const unsigned held[] = {Button1Mask, Button2Mask, Button3Mask, Button4Mask, Button5Mask};
    for (unsigned n = 1; n <= 5; ++n)
      if (mask & held[n - 1]) f.buttons |= 1u << n;
    f.fresh = serial;
    if (f.window) DrainEvents(d);
    return true;
  }
  x = f.x;
  y = f.y;
  windowX = f.windowX;
  windowY = f.windowY;
  return true;
}

void StopFollowingPointer() {
  Connection& c = Conn();
  std::lock_guard<std::mutex> lock(c.mutex);
  if (!c.display || !g_follow.window) return;
  StopFollowing(c.display);
  DrainEvents(c.display);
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

bool ConfinePointer(void* xdisplay, unsigned long grabWindow, int left, int top, int width, int height,
                    bool ownerEvents) {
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
  const int result = XGrabPointer(d, grabWindow, ownerEvents ? True : False,
                                  ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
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

namespace {
void DrainEvents(Display* d);
}  // namespace

bool TakePrintKeyPress() {
  Connection& c = Conn();
  std::lock_guard<std::mutex> lock(c.mutex);
  if (!c.display || !g_printGrabbed) return false;
  DrainEvents(c.display);
  const bool pressed = g_printPressed;
  g_printPressed = false;
  return pressed;
}

namespace {

// Whether the key of `sym` is down now, from the keyboard's state.
bool IsKeySymDown(KeySym sym) {
  Connection& c = Conn();
  std::lock_guard<std::mutex> lock(c.mutex);
  Display* d = Open(c);
  if (!d || !sym) return false;
  const KeyCode code = XKeysymToKeycode(d, sym);
  if (!code) return false;
  char keys[32];
  XQueryKeymap(d, keys);
  return (keys[code / 8] >> (code % 8)) & 1;
}

}  // namespace

bool IsPrintKeyDown() { return IsKeySymDown(XK_Print); }

bool IsVirtualKeyDown(unsigned vk) { return IsKeySymDown(KeySymOfVirtualKey(vk)); }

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

namespace {

struct HotKey {
  KeyCode code = 0;
  unsigned mods = 0;  // X modifier mask
};

std::map<int, HotKey> g_hotKeys;  // by id; lock held
std::mutex g_handlerMutex;
std::function<void(int)> g_hotKeyHandler;
std::thread g_reader;
std::atomic<bool> g_readerRunning{false};
std::vector<int> g_pressed;  // ids pressed, read under the lock, called outside it

// The mask of the modifier that carries `keysym` (NumLock, ScrollLock); 0
// when no modifier does.
unsigned MaskOfKeysym(Display* d, KeySym keysym) {
  const KeyCode code = XKeysymToKeycode(d, keysym);
  if (!code) return 0;
  XModifierKeymap* map = XGetModifierMapping(d);
  unsigned mask = 0;
  for (int m = 0; m < 8 && !mask; ++m)
    for (int k = 0; k < map->max_keypermod; ++k)
      if (map->modifiermap[m * map->max_keypermod + k] == code) {
        mask = 1u << m;
        break;
      }
  XFreeModifiermap(map);
  return mask;
}

// The lock modifiers a press may carry besides the key's own.
std::vector<unsigned> LockVariants(Display* d) {
  const unsigned locks[] = {LockMask, MaskOfKeysym(d, XK_Num_Lock), MaskOfKeysym(d, XK_Scroll_Lock)};
  std::vector<unsigned> variants{0};
  for (unsigned lock : locks) {
    if (!lock) continue;
    const size_t n = variants.size();
    for (size_t i = 0; i < n; ++i)
      if (!(variants[i] & lock)) variants.push_back(variants[i] | lock);
  }
  std::sort(variants.begin(), variants.end());
  variants.erase(std::unique(variants.begin(), variants.end()), variants.end());
  return variants;
}

unsigned XModsOf(unsigned modifiers) {
  unsigned mods = 0;
  if (modifiers & kHotKeyAlt) mods |= Mod1Mask;
  if (modifiers & kHotKeyCtrl) mods |= ControlMask;
  if (modifiers & kHotKeyShift) mods |= ShiftMask;
  if (modifiers & kHotKeyWin) mods |= Mod4Mask;
  return mods;
}

void Ungrab(Display* d, const HotKey& key) {
  for (unsigned variant : LockVariants(d)) XUngrabKey(d, key.code, key.mods | variant, DefaultRootWindow(d));
}

// Reads what the server sent: Print presses are noted, hot-key presses
// queued for the handler. Lock held.
void DrainEvents(Display* d) {
  const KeyCode print = g_printGrabbed ? XKeysymToKeycode(d, XK_Print) : 0;
  const unsigned relevant = ShiftMask | ControlMask | Mod1Mask | Mod4Mask;
  while (XPending(d)) {
    XEvent event;
    XNextEvent(d, &event);
    if (event.type != KeyPress) {
      FollowEvent(d, event);
      continue;
    }
    if (print && event.xkey.keycode == print) g_printPressed = true;
    for (const auto& [id, key] : g_hotKeys)
      if (key.code == event.xkey.keycode && (event.xkey.state & relevant) == key.mods) g_pressed.push_back(id);
  }
}

void ReaderLoop() {
  Connection& c = Conn();
  const int fd = ConnectionNumber(c.display);
  while (g_readerRunning) {
    pollfd p{fd, POLLIN, 0};
    poll(&p, 1, 50);
    std::vector<int> pressed;
    {
      std::lock_guard<std::mutex> lock(c.mutex);
      DrainEvents(c.display);
      pressed.swap(g_pressed);
    }
    if (pressed.empty()) continue;
    std::lock_guard<std::mutex> lock(g_handlerMutex);
    for (int id : pressed)
      if (g_hotKeyHandler) g_hotKeyHandler(id);
  }
}

void StopReader() {
  g_readerRunning = false;
  if (g_reader.joinable()) g_reader.join();
}

// Unregistered at exit so the thread never outlives the connection.
struct ReaderStopper {
  ~ReaderStopper() { StopReader(); }
} g_readerStopper;

}  // namespace

unsigned long KeySymOfVirtualKey(unsigned vk) {
  if (vk >= '0' && vk <= '9') return XK_0 + (vk - '0');
  if (vk >= 'A' && vk <= 'Z') return XK_a + (vk - 'A');
  if (vk >= 0x70 && vk <= 0x87) return XK_F1 + (vk - 0x70);
  if (vk >= 0x60 && vk <= 0x69) return XK_KP_0 + (vk - 0x60);
  static const std::pair<unsigned, unsigned long> kOthers[] = {
      {0x08, XK_BackSpace}, {0x09, XK_Tab},      {0x0D, XK_Return},     {0x13, XK_Pause},     {0x14, XK_Caps_Lock},
      {0x1B, XK_Escape},    {0x20, XK_space},    {0x21, XK_Prior},      {0x22, XK_Next},      {0x23, XK_End},
      {0x24, XK_Home},      {0x25, XK_Left},     {0x26, XK_Up},         {0x27, XK_Right},     {0x28, XK_Down},
      {0x2C, XK_Print},     {0x2D, XK_Insert},   {0x2E, XK_Delete},     {0x6A, XK_KP_Multiply}, {0x6B, XK_KP_Add},
      {0x6D, XK_KP_Subtract}, {0x6E, XK_KP_Decimal}, {0x6F, XK_KP_Divide}, {0x90, XK_Num_Lock}, {0x91, XK_Scroll_Lock},
      {0xBA, XK_semicolon}, {0xBB, XK_equal},    {0xBC, XK_comma},      {0xBD, XK_minus},     {0xBE, XK_period},
      {0xBF, XK_slash},     {0xC0, XK_grave},    {0xDB, XK_bracketleft}, {0xDC, XK_backslash}, {0xDD, XK_bracketright},
      {0xDE, XK_apostrophe},
  };
  for (const auto& [code, sym] : kOthers)
    if (code == vk) return sym;
  return 0;
}

bool RegisterHotKey(int id, unsigned modifiers, unsigned vk) {
  UnregisterHotKey(id);
  const unsigned long sym = KeySymOfVirtualKey(vk);
  if (!sym) return false;
  Connection& c = Conn();
  {
    std::lock_guard<std::mutex> lock(c.mutex);
    Display* d = Open(c);
    if (!d) return false;
    HotKey key{XKeysymToKeycode(d, sym), XModsOf(modifiers)};
    if (!key.code) return false;
    // A key that another id holds already is refused, as the server would.
    for (const auto& [other, held] : g_hotKeys)
      if (held.code == key.code && held.mods == key.mods) return false;
    XSync(d, False);
    g_grabError = 0;
    XErrorHandler previous = XSetErrorHandler(OnGrabError);
    for (unsigned variant : LockVariants(d))
      XGrabKey(d, key.code, key.mods | variant, DefaultRootWindow(d), False, GrabModeAsync, GrabModeAsync);
    XSync(d, False);
    const bool refused = g_grabError != 0;
    if (refused) {
      // Whatever variants were granted go back, so the key stays the other's.
      Ungrab(d, key);
      XSync(d, False);
    }
    XSetErrorHandler(previous);
    if (refused) return false;
    g_hotKeys[id] = key;
  }
  if (!g_readerRunning.exchange(true)) g_reader = std::thread(ReaderLoop);
  return true;
}

void UnregisterHotKey(int id) {
  Connection& c = Conn();
  std::lock_guard<std::mutex> lock(c.mutex);
  auto it = g_hotKeys.find(id);
  if (it == g_hotKeys.end() || !c.display) return;
  const HotKey key = it->second;
  g_hotKeys.erase(it);
  XSync(c.display, False);
  XErrorHandler previous = XSetErrorHandler(OnGrabError);
  Ungrab(c.display, key);
  XSync(c.display, False);
  XSetErrorHandler(previous);
}

void SetHotKeyHandler(std::function<void(int id)> handler) {
  std::lock_guard<std::mutex> lock(g_handlerMutex);
  g_hotKeyHandler = std::move(handler);
}

}  // namespace qk::screen
