#include "platform/windows_x11.h"

// Reading goes through an XCB connection: each request reports its own
// error, so a window that vanishes is one failed reply, and requests for
// many windows go out together before their replies are read. The frame
// and the window images need the Shape and Composite extensions and go
// through an Xlib connection, with errors trapped around each call.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xcomposite.h>
#include <X11/extensions/shape.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "platform/text.h"
#include "ximage_rgb.h"

namespace qk::screen {

std::string WindowTextFromBytes(const char* data, size_t size, bool utf8) {
  if (!data) return {};
  const void* zero = memchr(data, 0, size);
  if (zero) size = static_cast<size_t>(static_cast<const char*>(zero) - data);
  std::u16string wide;
  if (utf8) {
    wide = Utf8ToWide(std::string_view(data, size));
  } else {
    wide.reserve(size);
    for (size_t i = 0; i < size; ++i) wide.push_back(static_cast<unsigned char>(data[i]));
  }
  // Characters, not units: a surrogate pair is one.
  size_t units = 0;
  for (size_t chars = 0; units < wide.size() && chars < kWindowTextMax; ++chars) {
    const bool pair = wide[units] >= 0xD800 && wide[units] <= 0xDBFF && units + 1 < wide.size() &&
                      wide[units + 1] >= 0xDC00 && wide[units + 1] <= 0xDFFF;
    units += pair ? 2 : 1;
  }
  wide.resize(units);
  return WideToUtf8(wide);
}

namespace {

// ---------------------------------------------------------- the reader

// Enough of a property for kWindowTextMax characters of four bytes each.
constexpr uint32_t kTextLongs = (kWindowTextMax * 4 + 4) / 4;
// WM_CLASS holds the instance name first; room for a long one before it.
constexpr uint32_t kClassLongs = 4 * kTextLongs;

struct Reader {
  std::mutex mutex;
  bool tried = false;
  xcb_connection_t* c = nullptr;
  xcb_window_t root = 0;
  xcb_atom_t netWmName = 0, utf8String = 0, clientList = 0, supported = 0, moveResize = 0, wmState = 0,
             stateAbove = 0, supportingCheck = 0;
};

Reader& TheReader() {
  static Reader* reader = new Reader;
  return *reader;
}

// Events and errors of requests whose replies nobody waits for pile up in
// the connection's queue: thrown away.
void Drain(xcb_connection_t* c) {
  while (xcb_generic_event_t* event = xcb_poll_for_event(c)) free(event);
}

// The connection, opened on first use; null without a server. Lock held.
xcb_connection_t* OpenReader(Reader& r) {
  if (r.tried) return r.c;
  r.tried = true;
  int screenNumber = 0;
  xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
  if (!c || xcb_connection_has_error(c)) {
    if (c) xcb_disconnect(c);
    return nullptr;
  }
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
  for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
  if (!it.rem) {
    xcb_disconnect(c);
    return nullptr;
  }
  r.c = c;
  r.root = it.data->root;
  const char* names[] = {"_NET_WM_NAME",           "UTF8_STRING",   "_NET_CLIENT_LIST",
                         "_NET_SUPPORTED",         "_NET_MOVERESIZE_WINDOW", "_NET_WM_STATE",
                         "_NET_WM_STATE_ABOVE",    "_NET_SUPPORTING_WM_CHECK"};
  xcb_atom_t* atoms[] = {&r.netWmName, &r.utf8String, &r.clientList, &r.supported,
                         &r.moveResize, &r.wmState,   &r.stateAbove, &r.supportingCheck};
  xcb_intern_atom_cookie_t cookies[8];
  for (int i = 0; i < 8; ++i) cookies[i] = xcb_intern_atom(c, 0, static_cast<uint16_t>(strlen(names[i])), names[i]);
  for (int i = 0; i < 8; ++i) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookies[i], nullptr);
    *atoms[i] = reply ? reply->atom : 0;
    free(reply);
  }
  return c;
}

// A reply together with the error it may bring; both freed with the object.
template <typename T>
struct Reply {
  T* reply = nullptr;
  ~Reply() { free(reply); }
  Reply() = default;
  Reply(const Reply&) = delete;
  Reply& operator=(const Reply&) = delete;
  explicit operator bool() const { return reply != nullptr; }
  T* operator->() const { return reply; }
};

template <typename T>
void Take(Reply<T>& into, T* reply, xcb_generic_error_t* error) {
  free(error);
  into.reply = reply;
}

// The property requests that give a window's title and class.
struct TextCookies {
  xcb_get_property_cookie_t netName, name, wmClass;
};

TextCookies AskTexts(Reader& r, xcb_window_t w) {
  return {xcb_get_property(r.c, 0, w, r.netWmName, r.utf8String, 0, kTextLongs),
          xcb_get_property(r.c, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, kTextLongs),
          xcb_get_property(r.c, 0, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, kClassLongs)};
}

std::string PropertyText(xcb_get_property_reply_t* reply, bool utf8) {
  if (!reply || reply->format != 8) return {};
  return WindowTextFromBytes(static_cast<const char*>(xcb_get_property_value(reply)),
                             static_cast<size_t>(xcb_get_property_value_length(reply)), utf8);
}

// Title and class from the replies; false when the window has gone.
bool TakeTexts(Reader& r, const TextCookies& cookies, std::string& title, std::string& className) {
  xcb_generic_error_t* error = nullptr;
  Reply<xcb_get_property_reply_t> netName, name, wmClass;
  Take(netName, xcb_get_property_reply(r.c, cookies.netName, &error), error);
  Take(name, xcb_get_property_reply(r.c, cookies.name, &error), error);
  Take(wmClass, xcb_get_property_reply(r.c, cookies.wmClass, &error), error);
  if (!netName || !name || !wmClass) return false;
  if (netName->type == r.utf8String && xcb_get_property_value_length(netName.reply) > 0)
    title = PropertyText(netName.reply, true);
  else
    title = PropertyText(name.reply, name->type == r.utf8String);
  className.clear();
  if (wmClass->format == 8) {
    // "instance\0class\0": the class is the part after the first zero.
    const char* value = static_cast<const char*>(xcb_get_property_value(wmClass.reply));
    const size_t size = static_cast<size_t>(xcb_get_property_value_length(wmClass.reply));
    const void* zero = memchr(value, 0, size);
    if (zero) {
      const size_t start = static_cast<size_t>(static_cast<const char*>(zero) - value) + 1;
      className = WindowTextFromBytes(value + start, size - start, false);
    }
  }
  return true;
}

// Everything of WindowInfo in one round trip. Lock held.
std::optional<WindowInfo> Read(Reader& r, xcb_window_t w) {
  const xcb_get_geometry_cookie_t geometryCookie = xcb_get_geometry(r.c, w);
  const xcb_translate_coordinates_cookie_t originCookie = xcb_translate_coordinates(r.c, w, r.root, 0, 0);
  const TextCookies texts = AskTexts(r, w);
  xcb_generic_error_t* error = nullptr;
  Reply<xcb_get_geometry_reply_t> geometry;
  Reply<xcb_translate_coordinates_reply_t> origin;
  Take(geometry, xcb_get_geometry_reply(r.c, geometryCookie, &error), error);
  Take(origin, xcb_translate_coordinates_reply(r.c, originCookie, &error), error);
  WindowInfo info;
  const bool textsRead = TakeTexts(r, texts, info.title, info.className);
  Drain(r.c);
  if (!geometry || !origin || !textsRead) return std::nullopt;
  info.handle = w;
  info.clientX = origin->dst_x;
  info.clientY = origin->dst_y;
  info.width = geometry->width;
  info.height = geometry->height;
  return info;
}

}  // namespace

std::optional<WindowInfo> WindowUnderPointer() {
  Reader& r = TheReader();
  std::lock_guard<std::mutex> lock(r.mutex);
  if (!OpenReader(r)) return std::nullopt;
  const xcb_window_t frame = static_cast<xcb_window_t>(FlashFrameWindow());
  xcb_window_t w = r.root, found = 0;
  // Down the tree from the root: each window's child under the pointer.
  // A window that vanishes on the way leaves the last one found.
  for (int depth = 0; depth < 256; ++depth) {
    xcb_generic_error_t* error = nullptr;
    Reply<xcb_query_pointer_reply_t> pointer;
    Take(pointer, xcb_query_pointer_reply(r.c, xcb_query_pointer(r.c, w), &error), error);
    if (!pointer || !pointer->same_screen || !pointer->child || pointer->child == frame) break;
    w = found = pointer->child;
  }
  if (!found) return std::nullopt;
  return Read(r, found);
}

std::optional<WindowInfo> ReadWindow(unsigned long handle) {
  if (!handle || handle > 0xFFFFFFFFul) return std::nullopt;
  Reader& r = TheReader();
  std::lock_guard<std::mutex> lock(r.mutex);
  if (!OpenReader(r)) return std::nullopt;
  return Read(r, static_cast<xcb_window_t>(handle));
}

bool WindowExists(unsigned long handle) {
  if (!handle || handle > 0xFFFFFFFFul) return false;
  Reader& r = TheReader();
  std::lock_guard<std::mutex> lock(r.mutex);
  if (!OpenReader(r)) return false;
  xcb_generic_error_t* error = nullptr;
  Reply<xcb_get_geometry_reply_t> geometry;
  Take(geometry, xcb_get_geometry_reply(r.c, xcb_get_geometry(r.c, static_cast<xcb_window_t>(handle)), &error),
       error);
  return static_cast<bool>(geometry);
}

std::vector<WindowNode> WindowDescendants(unsigned long handle) {
  std::vector<WindowNode> out;
  if (!handle || handle > 0xFFFFFFFFul) return out;
  Reader& r = TheReader();
  std::lock_guard<std::mutex> lock(r.mutex);
  if (!OpenReader(r)) return out;
  // Level by level: the children of every window of one level are asked
  // for together. `children` keeps each window's listed children, top of
  // the stack first; `listed` each window once.
  std::unordered_map<xcb_window_t, std::vector<xcb_window_t>> children;
  std::unordered_set<xcb_window_t> listed{static_cast<xcb_window_t>(handle)};
  std::vector<xcb_window_t> level{static_cast<xcb_window_t>(handle)}, all;
  std::unordered_set<xcb_window_t> gone;
  for (int depth = 0; !level.empty() && depth < 256; ++depth) {
    std::vector<xcb_query_tree_cookie_t> cookies;
    cookies.reserve(level.size());
    for (xcb_window_t w : level) cookies.push_back(xcb_query_tree(r.c, w));
    std::vector<xcb_window_t> next;
    for (size_t i = 0; i < level.size(); ++i) {
      xcb_generic_error_t* error = nullptr;
      Reply<xcb_query_tree_reply_t> tree;
      Take(tree, xcb_query_tree_reply(r.c, cookies[i], &error), error);
      if (!tree) {
        gone.insert(level[i]);
        continue;
      }
      const xcb_window_t* kids = xcb_query_tree_children(tree.reply);
      const int count = xcb_query_tree_children_length(tree.reply);
      std::vector<xcb_window_t>& mine = children[level[i]];
      for (int k = count - 1; k >= 0; --k) {
        if (!listed.insert(kids[k]).second) continue;
        mine.push_back(kids[k]);
        next.push_back(kids[k]);
      }
    }
    all.insert(all.end(), next.begin(), next.end());
    level.swap(next);
  }
  // The texts of all of them, asked together too.
  std::vector<TextCookies> cookies;
  cookies.reserve(all.size());
  for (xcb_window_t w : all) cookies.push_back(AskTexts(r, w));
  std::unordered_map<xcb_window_t, std::pair<std::string, std::string>> texts;
  texts.reserve(all.size());
  for (size_t i = 0; i < all.size(); ++i) {
    std::string title, className;
    if (TakeTexts(r, cookies[i], title, className) && !gone.count(all[i]))
      texts.emplace(all[i], std::make_pair(std::move(title), std::move(className)));
  }
  Drain(r.c);
  // Depth first, each window after its parent; a vanished window takes
  // its descendants with it.
  struct Frame {
    xcb_window_t window;
    size_t next;
    int depth;
  };
  std::vector<Frame> stack{{static_cast<xcb_window_t>(handle), 0, 0}};
  out.reserve(texts.size());
  while (!stack.empty()) {
    Frame& top = stack.back();
    const std::vector<xcb_window_t>& mine = children[top.window];
    if (top.next >= mine.size()) {
      stack.pop_back();
      continue;
    }
    const xcb_window_t child = mine[top.next++];
    auto text = texts.find(child);
    if (text == texts.end()) continue;
    WindowNode node;
    node.handle = child;
    node.parent = top.window;
    node.depth = top.depth + 1;
    node.title = std::move(text->second.first);
    node.className = std::move(text->second.second);
    out.push_back(std::move(node));
    stack.push_back({child, 0, top.depth + 1});
  }
  return out;
}

std::vector<TopLevelWindow> TopLevelWindows() {
  std::vector<TopLevelWindow> out;
  Reader& r = TheReader();
  std::lock_guard<std::mutex> lock(r.mutex);
  if (!OpenReader(r)) return out;
  std::vector<xcb_window_t> candidates;
  xcb_generic_error_t* error = nullptr;
  {
    Reply<xcb_get_property_reply_t> list;
    Take(list, xcb_get_property_reply(r.c, xcb_get_property(r.c, 0, r.root, r.clientList, XCB_ATOM_WINDOW, 0, 1u << 20),
                                      &error),
         error);
    if (list && list->type == XCB_ATOM_WINDOW && list->format == 32) {
      const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(list.reply));
      candidates.assign(ids, ids + xcb_get_property_value_length(list.reply) / 4);
    }
  }
  if (candidates.empty()) {
    // No manager's list: the root's children that are mapped, top first.
    Reply<xcb_query_tree_reply_t> tree;
    Take(tree, xcb_query_tree_reply(r.c, xcb_query_tree(r.c, r.root), &error), error);
    if (!tree) return out;
    const xcb_window_t* kids = xcb_query_tree_children(tree.reply);
    const int count = xcb_query_tree_children_length(tree.reply);
    std::vector<xcb_get_window_attributes_cookie_t> cookies;
    for (int k = count - 1; k >= 0; --k) cookies.push_back(xcb_get_window_attributes(r.c, kids[k]));
    for (int k = count - 1, i = 0; k >= 0; --k, ++i) {
      Reply<xcb_get_window_attributes_reply_t> attributes;
      Take(attributes, xcb_get_window_attributes_reply(r.c, cookies[i], &error), error);
      if (attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED) candidates.push_back(kids[k]);
    }
  }
  std::vector<TextCookies> cookies;
  cookies.reserve(candidates.size());
  for (xcb_window_t w : candidates) cookies.push_back(AskTexts(r, w));
  for (size_t i = 0; i < candidates.size(); ++i) {
    std::string title, className;
    if (TakeTexts(r, cookies[i], title, className) && !title.empty()) out.push_back({candidates[i], std::move(title)});
  }
  Drain(r.c);
  return out;
}

namespace {

bool ManagerOffersMove(Reader& r) {
  if (!r.moveResize || !r.supportingCheck) return false;
  xcb_generic_error_t* error = nullptr;
  Reply<xcb_get_property_reply_t> check, supported;
  Take(check, xcb_get_property_reply(r.c, xcb_get_property(r.c, 0, r.root, r.supportingCheck, XCB_ATOM_WINDOW, 0, 1),
                                     &error),
       error);
  if (!check || check->type != XCB_ATOM_WINDOW || xcb_get_property_value_length(check.reply) < 4) return false;
  Take(supported, xcb_get_property_reply(r.c, xcb_get_property(r.c, 0, r.root, r.supported, XCB_ATOM_ATOM, 0, 4096),
                                         &error),
       error);
  if (!supported || supported->format != 32) return false;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported.reply));
  const int count = xcb_get_property_value_length(supported.reply) / 4;
  for (int i = 0; i < count; ++i)
    if (atoms[i] == r.moveResize) return true;
  return false;
}

bool IsManagedClient(Reader& r, xcb_window_t w) {
  xcb_generic_error_t* error = nullptr;
  Reply<xcb_get_property_reply_t> list;
  Take(list, xcb_get_property_reply(r.c, xcb_get_property(r.c, 0, r.root, r.clientList, XCB_ATOM_WINDOW, 0, 1u << 20),
                                    &error),
       error);
  if (!list || list->format != 32) return false;
  const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(list.reply));
  const int count = xcb_get_property_value_length(list.reply) / 4;
  for (int i = 0; i < count; ++i)
    if (ids[i] == w) return true;
  return false;
}

void SendToRoot(Reader& r, xcb_window_t w, xcb_atom_t type, const uint32_t (&data)[5]) {
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = w;
  event.type = type;
  for (int i = 0; i < 5; ++i) event.data.data32[i] = data[i];
  xcb_send_event(r.c, 0, r.root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&event));
}

}  // namespace

bool MoveWindowTo(unsigned long handle, int x, int y) {
  if (!handle || handle > 0xFFFFFFFFul) return false;
  Reader& r = TheReader();
  std::lock_guard<std::mutex> lock(r.mutex);
  if (!OpenReader(r)) return false;
  const auto w = static_cast<xcb_window_t>(handle);
  xcb_generic_error_t* error = nullptr;
  Reply<xcb_query_tree_reply_t> tree;
  Take(tree, xcb_query_tree_reply(r.c, xcb_query_tree(r.c, w), &error), error);
  if (!tree) return false;
  if (ManagerOffersMove(r) && IsManagedClient(r, w)) {
    // Gravity north-west, x and y given, asked by an application.
    SendToRoot(r, w, r.moveResize, {1u | (1u << 8) | (1u << 9) | (1u << 12), static_cast<uint32_t>(x),
                                    static_cast<uint32_t>(y), 0, 0});
    SendToRoot(r, w, r.wmState, {0, r.stateAbove, 0, 1, 0});
  } else {
    // The position within the parent that puts the window at (x, y).
    Reply<xcb_translate_coordinates_reply_t> inParent;
    Take(inParent,
         xcb_translate_coordinates_reply(
             r.c, xcb_translate_coordinates(r.c, r.root, tree->parent, static_cast<int16_t>(x), static_cast<int16_t>(y)),
             &error),
         error);
    if (!inParent) return false;
    const uint32_t values[] = {static_cast<uint32_t>(static_cast<int32_t>(inParent->dst_x)),
                               static_cast<uint32_t>(static_cast<int32_t>(inParent->dst_y))};
    xcb_configure_window(r.c, w, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
  }
  xcb_map_window(r.c, w);
  // The round trip makes the requests reach the server before the answer.
  Reply<xcb_get_geometry_reply_t> geometry;
  Take(geometry, xcb_get_geometry_reply(r.c, xcb_get_geometry(r.c, w), &error), error);
  Drain(r.c);
  return true;
}

// ------------------------------------------- the frame and the images

namespace {

struct Painter {
  std::mutex mutex;
  bool tried = false;
  Display* display = nullptr;
  bool composite = false;
  std::set<Window> redirected;
  // The flashed frame and when it goes.
  Window frame = 0;
  std::chrono::steady_clock::time_point frameEnd;
  std::condition_variable wake;
  std::thread hider;
  bool stopping = false;
};

Painter& ThePainter() {
  static Painter* painter = new Painter;
  return *painter;
}

int g_painterError = 0;
XErrorHandler g_previousHandler = nullptr;
int OnPainterError(Display* d, XErrorEvent* e) {
  if (d == ThePainter().display) {
    g_painterError = e->error_code;
    return 0;
  }
  return g_previousHandler ? g_previousHandler(d, e) : 0;
}

// Errors of the requests made while it lives are noted, not fatal.
class ErrorTrap {
 public:
  explicit ErrorTrap(Display* d) : d_(d) {
    XSync(d_, False);
    g_painterError = 0;
    g_previousHandler = XSetErrorHandler(OnPainterError);
  }
  ~ErrorTrap() {
    XSync(d_, False);
    XSetErrorHandler(g_previousHandler);
  }
  bool failed() {
    XSync(d_, False);
    return g_painterError != 0;
  }

 private:
  Display* d_;
};

Display* OpenPainter(Painter& p) {
  if (!p.tried) {
    p.tried = true;
    p.display = XOpenDisplay(nullptr);
    int event, error, major = 0, minor = 2;
    if (p.display && XCompositeQueryExtension(p.display, &event, &error) &&
        XCompositeQueryVersion(p.display, &major, &minor))
      p.composite = major > 0 || minor >= 2;
  }
  return p.display;
}

void DropFrame(Painter& p) {
  if (!p.frame) return;
  // Synced, so that the frame is off the screen once it reads as gone.
  XDestroyWindow(p.display, p.frame);
  XSync(p.display, False);
  p.frame = 0;
}

void HiderLoop() {
  Painter& p = ThePainter();
  std::unique_lock<std::mutex> lock(p.mutex);
  while (!p.stopping) {
    if (!p.frame) {
      p.wake.wait(lock);
      continue;
    }
    if (std::chrono::steady_clock::now() >= p.frameEnd) {
      DropFrame(p);
      continue;
    }
    p.wake.wait_until(lock, p.frameEnd);
  }
  DropFrame(p);
}

// The hider stops before the process ends, taking a frame with it.
struct HiderStopper {
  ~HiderStopper() {
    Painter& p = ThePainter();
    {
      std::lock_guard<std::mutex> lock(p.mutex);
      p.stopping = true;
    }
    p.wake.notify_all();
    if (p.hider.joinable()) p.hider.join();
  }
} g_hiderStopper;

unsigned long PixelOf(Display* d, uint32_t rgb) {
  XColor colour{};
  colour.red = static_cast<unsigned short>(((rgb >> 16) & 0xFF) * 257);
  colour.green = static_cast<unsigned short>(((rgb >> 8) & 0xFF) * 257);
  colour.blue = static_cast<unsigned short>((rgb & 0xFF) * 257);
  colour.flags = DoRed | DoGreen | DoBlue;
  if (XAllocColor(d, DefaultColormap(d, DefaultScreen(d)), &colour)) return colour.pixel;
  return BlackPixel(d, DefaultScreen(d));
}

}  // namespace

void FlashFrame(int left, int top, int width, int height, int thickness, uint32_t rgb, int ms) {
  if (width <= 0 || height <= 0 || thickness <= 0) return;
  Painter& p = ThePainter();
  {
    std::lock_guard<std::mutex> lock(p.mutex);
    Display* d = OpenPainter(p);
    if (!d || p.stopping) return;
    DropFrame(p);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = PixelOf(d, rgb);
    attributes.save_under = True;
    p.frame = XCreateWindow(d, DefaultRootWindow(d), left, top, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                            CWOverrideRedirect | CWBackPixel | CWSaveUnder, &attributes);
    // Only the frame is the window's shape, and none of it takes input.
    const short t = static_cast<short>(std::min({thickness, width, height}));
    const auto w = static_cast<unsigned short>(width), h = static_cast<unsigned short>(height);
    XRectangle sides[4] = {{0, 0, w, static_cast<unsigned short>(t)},
                           {0, static_cast<short>(height - t), w, static_cast<unsigned short>(t)},
                           {0, 0, static_cast<unsigned short>(t), h},
                           {static_cast<short>(width - t), 0, static_cast<unsigned short>(t), h}};
    XShapeCombineRectangles(d, p.frame, ShapeBounding, 0, 0, sides, 4, ShapeSet, Unsorted);
    XShapeCombineRectangles(d, p.frame, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
    XMapRaised(d, p.frame);
    XSync(d, False);
    p.frameEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    if (!p.hider.joinable()) p.hider = std::thread(HiderLoop);
  }
  p.wake.notify_all();
}

unsigned long FlashFrameWindow() {
  Painter& p = ThePainter();
  std::lock_guard<std::mutex> lock(p.mutex);
  return p.frame;
}

namespace {

// The window's size and depth; false when it names no viewable window.
bool ViewableWindow(Display* d, Window w, XWindowAttributes& attributes) {
  ErrorTrap trap(d);
  const Status ok = XGetWindowAttributes(d, w, &attributes);
  return !trap.failed() && ok && attributes.map_state == IsViewable && attributes.width > 0 && attributes.height > 0;
}

// The redirected window's pixmap read out. Lock held.
std::optional<ScreenPixels> ReadRedirected(Display* d, Window w, const XWindowAttributes& attributes) {
  std::optional<ScreenPixels> out;
  ErrorTrap trap(d);
  const Pixmap pixmap = XCompositeNameWindowPixmap(d, w);
  if (trap.failed()) return std::nullopt;
  // The pixmap holds the border too.
  XImage* image = XGetImage(d, pixmap, attributes.border_width, attributes.border_width,
                            static_cast<unsigned>(attributes.width), static_cast<unsigned>(attributes.height), AllPlanes,
                            ZPixmap);
  if (image && !trap.failed()) {
    // A pixmap has no visual: its pixels are read with the window's.
    if (attributes.visual) {
      image->red_mask = attributes.visual->red_mask;
      image->green_mask = attributes.visual->green_mask;
      image->blue_mask = attributes.visual->blue_mask;
    }
    out.emplace();
    out->width = attributes.width;
    out->height = attributes.height;
    ToRgb(image, *out);
  }
  if (image) XDestroyImage(image);
  XFreePixmap(d, pixmap);
  return out;
}

}  // namespace

std::optional<ScreenPixels> CaptureWindowImage(unsigned long handle) {
  if (!handle || handle > 0xFFFFFFFFul) return std::nullopt;
  Painter& p = ThePainter();
  std::unique_lock<std::mutex> lock(p.mutex);
  Display* d = OpenPainter(p);
  if (!d) return std::nullopt;
  const auto w = static_cast<Window>(handle);
  XWindowAttributes attributes{};
  if (!ViewableWindow(d, w, attributes) || w == DefaultRootWindow(d)) return std::nullopt;
  if (!p.composite) {
    lock.unlock();
    return CaptureWindowArea(handle);
  }
  // Ids are used again once their window is gone: a window of the set
  // whose pixmap cannot be named is a new one, redirected afresh.
  if (p.redirected.count(w)) {
    if (std::optional<ScreenPixels> out = ReadRedirected(d, w, attributes)) return out;
    p.redirected.erase(w);
  }
  {
    ErrorTrap trap(d);
    XCompositeRedirectWindow(d, w, CompositeRedirectAutomatic);
    if (trap.failed()) {
      lock.unlock();
      return CaptureWindowArea(handle);
    }
  }
  p.redirected.insert(w);
  // A newly redirected window is exposed again: its client gets a moment
  // to paint the parts that were covered.
  lock.unlock();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  lock.lock();
  if (!ViewableWindow(d, w, attributes)) return std::nullopt;
  return ReadRedirected(d, w, attributes);
}

std::optional<ScreenPixels> CaptureWindowArea(unsigned long handle) {
  const std::optional<WindowInfo> info = ReadWindow(handle);
  if (!info) return std::nullopt;
  return CaptureScreenRectPlain(info->clientX, info->clientY, info->clientX + info->width,
                                info->clientY + info->height);
}

// ------------------------------------------- pointer and pixel together

namespace {

// How the root window's pixels stand in a ZPixmap reply: bits per pixel,
// byte order and the root visual's colour masks.
struct RootFormat {
  bool known = false;
  int bitsPerPixel = 0;
  bool lsbFirst = true;
  uint32_t masks[3] = {0, 0, 0};
};

RootFormat FormatOf(xcb_connection_t* c, xcb_window_t root) {
  RootFormat f;
  const xcb_setup_t* setup = xcb_get_setup(c);
  const xcb_screen_t* screen = nullptr;
  for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup); it.rem; xcb_screen_next(&it))
    if (it.data->root == root) screen = it.data;
  if (!screen) return f;
  for (xcb_format_iterator_t it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
    if (it.data->depth == screen->root_depth) f.bitsPerPixel = it.data->bits_per_pixel;
  for (xcb_depth_iterator_t d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d))
    for (xcb_visualtype_iterator_t v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
      if (v.data->visual_id == screen->root_visual) {
        f.masks[0] = v.data->red_mask;
        f.masks[1] = v.data->green_mask;
        f.masks[2] = v.data->blue_mask;
      }
  f.lsbFirst = setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
  f.known = (f.bitsPerPixel == 8 || f.bitsPerPixel == 16 || f.bitsPerPixel == 24 || f.bitsPerPixel == 32) &&
            (f.masks[0] | f.masks[1] | f.masks[2]);
  return f;
}

// The first pixel of a ZPixmap reply as COLORREF, scaled as the screen
// copies scale it.
uint32_t PixelOf(const RootFormat& f, const uint8_t* data, int length) {
  const int bytes = f.bitsPerPixel / 8;
  if (length < bytes) return 0;
  uint32_t p = 0;
  for (int i = 0; i < bytes; ++i) p |= uint32_t(data[f.lsbFirst ? i : bytes - 1 - i]) << (8 * i);
  uint32_t colour = 0;
  for (int k = 0; k < 3; ++k) {
    uint32_t mask = f.masks[k];
    int shift = 0;
    while (mask && !(mask & 1)) {
      mask >>= 1;
      ++shift;
    }
    const uint32_t value = mask ? ((p >> shift) & mask) * 255 / mask : 0;
    colour |= value << (8 * k);
  }
  return colour;
}

}  // namespace

bool GetPointerAndPixel(int atX, int atY, int& x, int& y, uint32_t& pixel) {
  Reader& r = TheReader();
  std::lock_guard<std::mutex> lock(r.mutex);
  xcb_connection_t* c = OpenReader(r);
  if (!c) return false;
  static RootFormat format;
  if (!format.known) format = FormatOf(c, r.root);
  const xcb_setup_t* setup = xcb_get_setup(c);
  int width = 0, height = 0;
  for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup); it.rem; xcb_screen_next(&it))
    if (it.data->root == r.root) {
      width = it.data->width_in_pixels;
      height = it.data->height_in_pixels;
    }
  const bool onScreen = format.known && atX >= 0 && atY >= 0 && atX < width && atY < height;
  const xcb_query_pointer_cookie_t pointerCookie = xcb_query_pointer(c, r.root);
  xcb_get_image_cookie_t imageCookie{};
  if (onScreen)
    imageCookie = xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, r.root, static_cast<int16_t>(atX),
                                static_cast<int16_t>(atY), 1, 1, ~0u);
  pixel = 0;
  if (onScreen) {
    xcb_generic_error_t* error = nullptr;
    if (xcb_get_image_reply_t* image = xcb_get_image_reply(c, imageCookie, &error)) {
      pixel = PixelOf(format, xcb_get_image_data(image), xcb_get_image_data_length(image));
      free(image);
    }
    free(error);
  }
  xcb_generic_error_t* error = nullptr;
  xcb_query_pointer_reply_t* where = xcb_query_pointer_reply(c, pointerCookie, &error);
  free(error);
  if (!where) return false;
  x = where->root_x;
  y = where->root_y;
  free(where);
  return true;
}

}  // namespace qk::screen
