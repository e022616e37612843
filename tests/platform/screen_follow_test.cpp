// The pointer followed over a window on an X server of the program's own:
// after every kind of move (a warp, a device move, a drag while another
// client holds the implicit grab, leaving and entering, the window moved or
// gone under a still pointer) FollowPointer answers what the server answers
// to a query at that moment.
#include <gtest/gtest.h>
// After the test framework: Xlib defines None.
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "platform/screen.h"

namespace {

namespace scr = qk::screen;

// The toolkit's side: its own connection and window, selecting motion of
// the input extension on it as the toolkit does, and button presses (so a
// press gives it the implicit grab).
class Toolkit {
 public:
  Toolkit() {
    d = XOpenDisplay(nullptr);
    if (!d) return;
    int major = 2, minor = 2;
    XIQueryVersion(d, &major, &minor);
    window = MakeWindow(100, 100);
  }
  ~Toolkit() {
    if (d) XCloseDisplay(d);
  }
  Window MakeWindow(int x, int y) {
    Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), x, y, 300, 200, 0, 0, 0xFFFFFF);
    XSelectInput(d, w, ButtonPressMask | ButtonReleaseMask);
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_Motion);
    XIEventMask mask{XIAllMasterDevices, sizeof bits, bits};
    XISelectEvents(d, w, &mask, 1);
    XMapRaised(d, w);
    XSync(d, False);
    return w;
  }
  void Warp(int x, int y) {
    XWarpPointer(d, None, DefaultRootWindow(d), 0, 0, 0, 0, x, y);
    Settle();
  }
  void Move(int x, int y) {
    XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
    Settle();
  }
  void Button(bool down) {
    XTestFakeButtonEvent(d, 1, down ? True : False, CurrentTime);
    Settle();
  }
  // The server's events reach the library's connection a moment after this
  // one's requests are done.
  void Settle() {
    XSync(d, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  Display* d = nullptr;
  Window window = 0;
};

struct Place {
  int x = 0, y = 0, wx = 0, wy = 0;
  bool operator==(const Place& o) const { return x == o.x && y == o.y && wx == o.wx && wy == o.wy; }
};
std::string Text(const Place& p) {
  return std::to_string(p.x) + "," + std::to_string(p.y) + " / " + std::to_string(p.wx) + "," + std::to_string(p.wy);
}

Place Followed(Window w) {
  Place p;
  EXPECT_TRUE(scr::FollowPointer(w, p.x, p.y, p.wx, p.wy));
  return p;
}
Place Asked(Window w) {
  Place p;
  EXPECT_TRUE(scr::GetPointerPosition(w, p.x, p.y, p.wx, p.wy));
  return p;
}

class FollowPointer : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(tk_.d) << "the program needs its X server"; }
  void TearDown() override { scr::StopFollowingPointer(); }
  // After `step`, twice in a row (the second answer comes from what the
  // first left): the followed place is the server's.
  void Check(const char* what, const std::function<void()>& step, Window w = 0) {
    if (!w) w = tk_.window;
    step();
    for (int i = 0; i < 2; ++i) {
      const Place asked = Asked(w), followed = Followed(w);
      EXPECT_TRUE(followed == asked) << what << ": followed " << Text(followed) << ", asked " << Text(asked);
    }
  }
  Toolkit tk_;
};

TEST_F(FollowPointer, EveryMoveIsTold) {
  tk_.Warp(150, 150);
  Followed(tk_.window);
  const struct {
    const char* what;
    std::function<void()> step;
  } steps[] = {
      {"a warp inside", [&] { tk_.Warp(160, 170); }},
      {"a device move inside", [&] { tk_.Move(200, 190); }},
      {"a press without a move", [&] { tk_.Button(true); }},
      {"a drag under the toolkit's grab", [&] { tk_.Move(230, 210); }},
      {"a drag out of the window", [&] { tk_.Move(20, 30); }},
      {"the release outside", [&] { tk_.Button(false); }},
      {"a device move outside", [&] { tk_.Move(40, 50); }},
      {"a warp outside", [&] { tk_.Warp(60, 70); }},
      {"a device move back in", [&] { tk_.Move(120, 130); }},
      {"the window moved under the still pointer",
       [&] {
         XMoveWindow(tk_.d, tk_.window, 90, 95);
         tk_.Settle();
       }},
      {"the window moved away from the pointer",
       [&] {
         XMoveWindow(tk_.d, tk_.window, 500, 500);
         tk_.Settle();
       }},
      {"the window moved back under it",
       [&] {
         XMoveWindow(tk_.d, tk_.window, 100, 100);
         tk_.Settle();
       }},
      {"a window raised over it", [&] {
         const Window over = tk_.MakeWindow(110, 110);
         tk_.Settle();
         XDestroyWindow(tk_.d, over);
         tk_.Settle();
       }},
      {"the pointer still", [] {}},
  };
  for (const auto& s : steps) Check(s.what, s.step);
}

TEST_F(FollowPointer, AnotherWindowAndAGoneOne) {
  tk_.Warp(150, 150);
  Check("the first window", [] {});
  const Window second = tk_.MakeWindow(600, 400);
  Check("a second window, the pointer outside it", [] {}, second);
  Check("moved into the second", [&] { tk_.Move(650, 450); }, second);
  Check("the first again", [&] { tk_.Move(660, 460); });
  XDestroyWindow(tk_.d, tk_.window);
  tk_.Settle();
  Check("the followed window gone, the second asked", [&] { tk_.Move(670, 470); }, second);
  scr::StopFollowingPointer();
  Check("stopped and followed again", [&] { tk_.Warp(700, 480); }, second);
}

TEST_F(FollowPointer, HotKeyReaderReadsTheEventsToo) {
  // The reader thread drains the connection as well: what it reads still
  // tells the pointer's place.
  ASSERT_TRUE(scr::RegisterHotKey(7, scr::kHotKeyCtrl | scr::kHotKeyAlt, 'Q'));
  tk_.Warp(150, 150);
  Followed(tk_.window);
  for (int i = 0; i < 5; ++i) {
    const int x = 120 + i * 30, y = 110 + i * 20;
    Check(("a move read by the reader " + std::to_string(i)).c_str(), [&] {
      tk_.Move(x, y);
      std::this_thread::sleep_for(std::chrono::milliseconds(80));
    });
  }
  scr::UnregisterHotKey(7);
}

}  // namespace
