// Windows of another client on an X server of the program's own: the window
// under the pointer with its texts, origin and size; the walk of its
// descendants; the top-level list; moves; a window's own image; the
// flashed frame. The other client is this program's own Xlib connection.
#include <gtest/gtest.h>
// After the test framework: Xlib defines None.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/windows_x11.h"

namespace {

namespace scr = qk::screen;

class Windows : public ::testing::Test {
 protected:
  void SetUp() override {
    d_ = XOpenDisplay(nullptr);
    ASSERT_TRUE(d_) << "the program needs its X server";
  }
  void TearDown() override {
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) XDestroyWindow(d_, *it);
    XSync(d_, False);
    XCloseDisplay(d_);
  }
  Window Make(Window parent, int x, int y, int w, int h, unsigned long background, bool map = true) {
    const Window win = XCreateSimpleWindow(d_, parent ? parent : DefaultRootWindow(d_), x, y,
                                           static_cast<unsigned>(w), static_cast<unsigned>(h), 0, 0, background);
    if (map) XMapRaised(d_, win);
    XSync(d_, False);
    made_.push_back(win);
    return win;
  }
  void SetText(Window w, const char* property, const char* type, const std::string& bytes) {
    XChangeProperty(d_, w, XInternAtom(d_, property, False), XInternAtom(d_, type, False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    XSync(d_, False);
  }
  void PointAt(int x, int y) {
    XWarpPointer(d_, None, DefaultRootWindow(d_), 0, 0, 0, 0, x, y);
    XSync(d_, False);
  }
  // A pixel of the screen as 0xRRGGBB.
  uint32_t ScreenPixel(int x, int y) {
    const auto pixels = scr::CaptureScreenRectPlain(x, y, x + 1, y + 1);
    if (!pixels) return 0xFFFFFFFF;
    return (uint32_t{pixels->rgb[0]} << 16) | (uint32_t{pixels->rgb[1]} << 8) | pixels->rgb[2];
  }

  Display* d_ = nullptr;
  std::vector<Window> made_;
};

TEST(WindowText, DecodesAndCuts) {
  struct Case {
    std::string bytes;
    bool utf8;
    std::string text;
  } cases[] = {
      {"plain", true, "plain"},
      {"\xe6\xa0\x87\xe9\xa2\x98", true, "\xe6\xa0\x87\xe9\xa2\x98"},  // two CJK characters
      {"Caf\xe9", false, "Caf\xc3\xa9"},                               // Latin-1 e-acute
      {"a\xff" "b", true, "a\xef\xbf\xbd" "b"},                        // a stray byte
      {"\xe6\xa0", true, "\xef\xbf\xbd\xef\xbf\xbd"},                  // a cut sequence
      {"\xc0\xaf", true, "\xef\xbf\xbd\xef\xbf\xbd"},                  // an overlong slash
      {"\xed\xa0\x80", true, "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // a surrogate
      {std::string("ab\0cd", 5), true, "ab"},
      {"", false, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(scr::WindowTextFromBytes(c.bytes.data(), c.bytes.size(), c.utf8), c.text) << c.bytes;
  // 511 characters, counted as characters, not bytes.
  std::string many;
  for (int i = 0; i < 600; ++i) many += "\xe6\xa0\x87";
  const std::string cut = scr::WindowTextFromBytes(many.data(), many.size(), true);
  EXPECT_EQ(cut.size(), 511u * 3);
  EXPECT_EQ(scr::WindowTextFromBytes(std::string(2000, 'x').data(), 2000, false), std::string(511, 'x'));
}

TEST_F(Windows, ReadsTheGrandchildUnderThePointer) {
  const Window top = Make(0, 100, 100, 400, 300, 0xFFFFFF);
  const Window child = Make(top, 20, 30, 300, 200, 0x808080);
  const Window grandchild = Make(child, 10, 15, 120, 80, 0x00FF00);
  SetText(grandchild, "WM_CLASS", "STRING", std::string("instance\0Klasse\0", 16));
  struct Case {
    const char* property;
    const char* type;
    std::string bytes;
    std::string title;
  } titles[] = {
      {"_NET_WM_NAME", "UTF8_STRING", "\xe7\xaa\x97\xe5\x8f\xa3 \xc3\x9c", "\xe7\xaa\x97\xe5\x8f\xa3 \xc3\x9c"},
      {"WM_NAME", "STRING", "Fen\xeatre", "Fen\xc3\xaatre"},
      {"WM_NAME", "STRING", std::string(1 << 20, 'M'), std::string(511, 'M')},
      {"_NET_WM_NAME", "UTF8_STRING", "bad\xfe", "bad\xef\xbf\xbd"},
  };
  PointAt(100 + 20 + 10 + 5, 100 + 30 + 15 + 5);
  for (const Case& c : titles) {
    XDeleteProperty(d_, grandchild, XInternAtom(d_, "_NET_WM_NAME", False));
    XDeleteProperty(d_, grandchild, XA_WM_NAME);
    SetText(grandchild, c.property, c.type, c.bytes);
    const auto info = scr::WindowUnderPointer();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->handle, grandchild);
    EXPECT_EQ(info->title, c.title);
    EXPECT_EQ(info->className, "Klasse");
    EXPECT_EQ(info->clientX, 130);
    EXPECT_EQ(info->clientY, 145);
    EXPECT_EQ(info->width, 120);
    EXPECT_EQ(info->height, 80);
  }
  // Over the child beside the grandchild; then a window without texts.
  PointAt(100 + 20 + 250, 100 + 30 + 150);
  auto info = scr::WindowUnderPointer();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->handle, child);
  EXPECT_EQ(info->title, "");
  EXPECT_EQ(info->className, "");
  EXPECT_EQ(info->width, 300);
  // An unmapped window is passed over.
  XUnmapWindow(d_, grandchild);
  XSync(d_, False);
  PointAt(100 + 20 + 10 + 5, 100 + 30 + 15 + 5);
  info = scr::WindowUnderPointer();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->handle, child);
}

TEST_F(Windows, AVanishedWindowReadsAsNothing) {
  const Window top = Make(0, 10, 10, 50, 50, 0xFFFFFF);
  Make(top, 1, 1, 10, 10, 0);
  ASSERT_TRUE(scr::WindowExists(top));
  ASSERT_TRUE(scr::ReadWindow(top));
  XDestroyWindow(d_, top);
  XSync(d_, False);
  made_.clear();
  EXPECT_FALSE(scr::WindowExists(top));
  EXPECT_FALSE(scr::ReadWindow(top));
  EXPECT_TRUE(scr::WindowDescendants(top).empty());
  EXPECT_FALSE(scr::MoveWindowTo(top, 5, 5));
  EXPECT_FALSE(scr::CaptureWindowImage(top));
  EXPECT_FALSE(scr::ReadWindow(0));
  EXPECT_FALSE(scr::ReadWindow(0x1FFFFFFFFul));
}

TEST_F(Windows, WalksEachDescendantOnceUnderItsParent) {
  const Window top = Make(0, 10, 10, 300, 300, 0xFFFFFF);
  const Window a = Make(top, 0, 0, 100, 100, 0);
  const Window b = Make(top, 100, 0, 100, 100, 0);
  const Window a1 = Make(a, 0, 0, 10, 10, 0);
  const Window a2 = Make(a, 10, 0, 10, 10, 0, false);  // unmapped windows are children too
  const Window a11 = Make(a1, 0, 0, 5, 5, 0);
  SetText(a1, "WM_NAME", "STRING", "one");
  SetText(a1, "WM_CLASS", "STRING", std::string("i\0C1\0", 5));
  const auto nodes = scr::WindowDescendants(top);
  ASSERT_EQ(nodes.size(), 5u);
  // Depth first, the top of each stack of siblings first.
  const Window order[] = {b, a, a2, a1, a11};
  const Window parents[] = {top, top, a, a, a1};
  const int depths[] = {1, 1, 2, 2, 3};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(nodes[i].handle, order[i]) << i;
    EXPECT_EQ(nodes[i].parent, parents[i]) << i;
    EXPECT_EQ(nodes[i].depth, depths[i]) << i;
  }
  EXPECT_EQ(nodes[3].title, "one");
  EXPECT_EQ(nodes[3].className, "C1");
  // The same window walked again gives the same list.
  const auto again = scr::WindowDescendants(top);
  ASSERT_EQ(again.size(), nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i) EXPECT_EQ(again[i].handle, nodes[i].handle);
  EXPECT_TRUE(scr::WindowDescendants(a11).empty());
}

TEST_F(Windows, ListsTitledMappedTopLevelWindows) {
  const Window titled = Make(0, 0, 0, 20, 20, 0);
  const Window untitled = Make(0, 30, 0, 20, 20, 0);
  const Window hidden = Make(0, 60, 0, 20, 20, 0, false);
  SetText(titled, "_NET_WM_NAME", "UTF8_STRING", "\xe7\xaa\x97");
  SetText(hidden, "WM_NAME", "STRING", "hidden");
  const Window inner = Make(titled, 1, 1, 5, 5, 0);
  SetText(inner, "WM_NAME", "STRING", "inner");
  bool found = false;
  for (const auto& w : scr::TopLevelWindows()) {
    EXPECT_NE(w.handle, untitled);
    EXPECT_NE(w.handle, hidden);
    EXPECT_NE(w.handle, inner);
    EXPECT_FALSE(w.title.empty());
    if (w.handle == titled) {
      found = true;
      EXPECT_EQ(w.title, "\xe7\xaa\x97");
    }
  }
  EXPECT_TRUE(found);
}

TEST_F(Windows, MovesTopLevelAndChildWindowsToScreenPoints) {
  const Window top = Make(0, 40, 50, 200, 200, 0xFFFFFF);
  const Window child = Make(top, 10, 10, 50, 50, 0, false);
  ASSERT_TRUE(scr::MoveWindowTo(top, 300, 310));
  auto info = scr::ReadWindow(top);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->clientX, 300);
  EXPECT_EQ(info->clientY, 310);
  EXPECT_EQ(info->width, 200);
  // A child goes to the screen point too, and is shown.
  ASSERT_TRUE(scr::MoveWindowTo(child, 350, 400));
  info = scr::ReadWindow(child);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->clientX, 350);
  EXPECT_EQ(info->clientY, 400);
  XWindowAttributes attributes;
  XGetWindowAttributes(d_, child, &attributes);
  EXPECT_EQ(attributes.map_state, IsViewable);
}

TEST_F(Windows, AsksTheWindowManagerToMoveItsClients) {
  // This client plays a window manager that offers the move request.
  const Window root = DefaultRootWindow(d_);
  const Window check = Make(0, 0, 0, 1, 1, 0, false);
  const Window client = Make(0, 40, 50, 200, 100, 0xFFFFFF);
  const Window outside = Make(0, 400, 50, 20, 20, 0);
  SetText(client, "WM_NAME", "STRING", "managed");
  SetText(outside, "WM_NAME", "STRING", "not in the list");
  const Atom moveResize = XInternAtom(d_, "_NET_MOVERESIZE_WINDOW", False);
  const Atom state = XInternAtom(d_, "_NET_WM_STATE", False), above = XInternAtom(d_, "_NET_WM_STATE_ABOVE", False);
  XChangeProperty(d_, root, XInternAtom(d_, "_NET_SUPPORTING_WM_CHECK", False), XA_WINDOW, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&check), 1);
  const Atom supported[] = {moveResize, state};
  XChangeProperty(d_, root, XInternAtom(d_, "_NET_SUPPORTED", False), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(supported), 2);
  XChangeProperty(d_, root, XInternAtom(d_, "_NET_CLIENT_LIST", False), XA_WINDOW, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&client), 1);
  XSelectInput(d_, root, SubstructureRedirectMask | SubstructureNotifyMask);
  XSync(d_, False);
  // The manager's list is the top-level list now.
  const auto listed = scr::TopLevelWindows();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].handle, client);
  EXPECT_EQ(listed[0].title, "managed");
  ASSERT_TRUE(scr::MoveWindowTo(client, 300, 310));
  XSync(d_, False);
  bool moved = false, lowered = false;
  while (XPending(d_)) {
    XEvent event;
    XNextEvent(d_, &event);
    if (event.type != ClientMessage || event.xclient.window != client) continue;
    const long* l = event.xclient.data.l;
    if (event.xclient.message_type == moveResize) {
      moved = true;
      EXPECT_EQ(l[1], 300);
      EXPECT_EQ(l[2], 310);
      EXPECT_EQ(l[0] & 0x300, 0x300) << "x and y given";
    } else if (event.xclient.message_type == state) {
      lowered = true;
      EXPECT_EQ(l[0], 0) << "removed";
      EXPECT_EQ(static_cast<Atom>(l[1]), above);
    }
  }
  EXPECT_TRUE(moved);
  EXPECT_TRUE(lowered);
  // The window itself is where it was: moving is the manager's part.
  EXPECT_EQ(scr::ReadWindow(client)->clientX, 40);
  XSelectInput(d_, root, NoEventMask);
  for (const char* name : {"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED", "_NET_CLIENT_LIST"})
    XDeleteProperty(d_, root, XInternAtom(d_, name, False));
  XSync(d_, False);
}

TEST_F(Windows, FlashesAFrameThatLeavesTheWindowAsItWas) {
  const Window target = Make(0, 200, 200, 100, 60, 0x00FF00);
  ASSERT_EQ(ScreenPixel(201, 201), 0x00FF00u);
  const auto before = scr::CaptureScreenRectPlain(200, 200, 300, 260);
  ASSERT_TRUE(before);
  // Long flashes while the pixels are read, the default one at the end.
  scr::FlashFrame(200, 200, 100, 60, 3, 0x7D007D, 5000);
  ASSERT_NE(scr::FlashFrameWindow(), 0u);
  // Three pixels of RGB(125, 0, 125) on each side, the inside untouched.
  EXPECT_EQ(ScreenPixel(200, 200), 0x7D007Du);
  EXPECT_EQ(ScreenPixel(202, 230), 0x7D007Du);
  EXPECT_EQ(ScreenPixel(299, 259), 0x7D007Du);
  EXPECT_EQ(ScreenPixel(203, 230), 0x00FF00u);
  EXPECT_EQ(ScreenPixel(250, 203), 0x00FF00u);
  // The frame catches no pointer: the window beneath is read.
  PointAt(201, 201);
  auto info = scr::WindowUnderPointer();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->handle, target);
  // A new flash replaces the one showing; then it goes by itself.
  scr::FlashFrame(200, 200, 50, 30, 3, 0x7D007D, 5000);
  EXPECT_EQ(ScreenPixel(299, 259), 0x00FF00u);
  EXPECT_EQ(ScreenPixel(249, 229), 0x7D007Du);
  const auto started = std::chrono::steady_clock::now();
  scr::FlashFrame(200, 200, 50, 30);
  for (int i = 0; i < 100 && scr::FlashFrameWindow(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(scr::FlashFrameWindow(), 0u);
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(100));
  XSync(d_, False);
  const auto after = scr::CaptureScreenRectPlain(200, 200, 300, 260);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->rgb, before->rgb);
}

TEST_F(Windows, TakesAWindowsOwnImageUnderACoveringWindow) {
  const Window covered = Make(0, 400, 100, 200, 100, 0xFF0000);
  Make(0, 500, 100, 200, 100, 0x0000FF);  // over its right half
  ASSERT_EQ(ScreenPixel(550, 150), 0x0000FFu);
  const auto own = scr::CaptureWindowImage(covered);
  ASSERT_TRUE(own);
  ASSERT_EQ(own->width, 200);
  ASSERT_EQ(own->height, 100);
  for (int x : {0, 99, 100, 150, 199}) {
    const size_t i = (50u * 200 + x) * 3;
    EXPECT_EQ(own->rgb[i], 255) << x;
    EXPECT_EQ(own->rgb[i + 2], 0) << x;
  }
  // The screen's copy of the area shows the cover; the screen itself is
  // as it was.
  const auto area = scr::CaptureWindowArea(covered);
  ASSERT_TRUE(area);
  EXPECT_EQ(area->rgb[(50u * 200 + 150) * 3 + 2], 255);
  EXPECT_EQ(ScreenPixel(450, 150), 0xFF0000u);
  EXPECT_EQ(ScreenPixel(550, 150), 0x0000FFu);
  // Read again while already redirected.
  EXPECT_TRUE(scr::CaptureWindowImage(covered));
}

}  // namespace
