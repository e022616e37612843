// Global hot keys on an X server of the program's own: keys pressed through
// XTEST while another client's window has the focus, with and without
// NumLock, and keys that another client took first.
#include <gtest/gtest.h>
// After the test framework: Xlib defines None.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/screen.h"

namespace {

namespace scr = qk::screen;

// Another client: a mapped window holding the input focus.
class Other {
 public:
  Other() {
    d = XOpenDisplay(nullptr);
    if (!d) return;
    window = XCreateSimpleWindow(d, DefaultRootWindow(d), 10, 10, 200, 100, 0, 0, 0xFFFFFF);
    XSelectInput(d, window, KeyPressMask);
    XMapRaised(d, window);
    XSync(d, False);
    for (int i = 0; i < 50; ++i) {
      XSetInputFocus(d, window, RevertToParent, CurrentTime);
      XSync(d, False);
      Window focus;
      int revert;
      XGetInputFocus(d, &focus, &revert);
      if (focus == window) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  ~Other() {
    if (d) XCloseDisplay(d);
  }
  Display* d = nullptr;
  Window window = 0;
};

class HotKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(other_.d) << "the program needs its X server";
    scr::SetHotKeyHandler([this](int id) {
      std::lock_guard<std::mutex> lock(mutex_);
      got_.push_back(id);
      cv_.notify_all();
    });
  }
  void TearDown() override {
    for (int id = 1; id < 40; ++id) scr::UnregisterHotKey(id);
    scr::SetHotKeyHandler(nullptr);
    SetNumLock(false);
  }
  // Presses and releases the key with the modifiers through XTEST.
  void Tap(KeySym key, std::vector<KeySym> mods) {
    Display* d = other_.d;
    for (KeySym m : mods) XTestFakeKeyEvent(d, XKeysymToKeycode(d, m), True, CurrentTime);
    XTestFakeKeyEvent(d, XKeysymToKeycode(d, key), True, CurrentTime);
    XTestFakeKeyEvent(d, XKeysymToKeycode(d, key), False, CurrentTime);
    for (auto m = mods.rbegin(); m != mods.rend(); ++m) XTestFakeKeyEvent(d, XKeysymToKeycode(d, *m), False, CurrentTime);
    XSync(d, False);
  }
  bool NumLockOn() {
    Window r, c;
    int a, b, x, y;
    unsigned mask = 0;
    XQueryPointer(other_.d, DefaultRootWindow(other_.d), &r, &c, &a, &b, &x, &y, &mask);
    return mask & Mod2Mask;
  }
  void SetNumLock(bool on) {
    if (NumLockOn() != on) Tap(XK_Num_Lock, {});
  }
  // The ids pressed within `ms`, waiting for `count` of them at most.
  std::vector<int> Wait(size_t count, int ms = 2000) {
    std::unique_lock<std::mutex> lock(mutex_);
    cv_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return got_.size() >= count; });
    std::vector<int> out;
    out.swap(got_);
    return out;
  }

  Other other_;
  std::mutex mutex_;
  std::condition_variable cv_;
  std::vector<int> got_;
};

struct DefaultKey {
  int id;
  unsigned vk;
  KeySym sym;
};
// The magnifier's thirteen keys, all with Ctrl.
const DefaultKey kThirteen[] = {
    {1, '1', XK_1}, {2, '2', XK_2}, {3, '3', XK_3}, {4, '4', XK_4}, {5, '5', XK_5},
    {6, '6', XK_6}, {7, '7', XK_7}, {8, '8', XK_8}, {9, '9', XK_9}, {10, '0', XK_0},
    {11, 'I', XK_i}, {12, 'R', XK_r}, {13, 'D', XK_d},
};

TEST_F(HotKeys, EachKeyActsWhileAnotherClientHasTheFocusAlsoWithNumLock) {
  for (const DefaultKey& k : kThirteen) ASSERT_TRUE(scr::RegisterHotKey(k.id, scr::kHotKeyCtrl, k.vk)) << k.id;
  for (bool numLock : {false, true}) {
    SetNumLock(numLock);
    ASSERT_EQ(NumLockOn(), numLock);
    for (const DefaultKey& k : kThirteen) {
      Tap(k.sym, {XK_Control_L});
      EXPECT_EQ(Wait(1), std::vector<int>{k.id}) << "key " << k.id << " NumLock " << numLock;
    }
  }
  // Without Ctrl, or with Alt added, nothing.
  Tap(XK_1, {});
  Tap(XK_1, {XK_Control_L, XK_Alt_L});
  EXPECT_TRUE(Wait(1, 300).empty());
}

TEST_F(HotKeys, ModifiersAreMatchedExactly) {
  ASSERT_TRUE(scr::RegisterHotKey(1, scr::kHotKeyCtrl | scr::kHotKeyShift, '5'));
  ASSERT_TRUE(scr::RegisterHotKey(2, scr::kHotKeyAlt, 'Q'));
  ASSERT_TRUE(scr::RegisterHotKey(3, 0, 0x78));  // F9
  Tap(XK_5, {XK_Control_L, XK_Alt_L});
  EXPECT_TRUE(Wait(1, 300).empty());
  Tap(XK_5, {XK_Control_L, XK_Shift_L});
  EXPECT_EQ(Wait(1), std::vector<int>{1});
  Tap(XK_q, {XK_Alt_L});
  EXPECT_EQ(Wait(1), std::vector<int>{2});
  Tap(XK_F9, {});
  EXPECT_EQ(Wait(1), std::vector<int>{3});
}

TEST_F(HotKeys, AKeyTakenByAnotherClientIsRefusedQuietly) {
  Display* d = other_.d;
  const KeyCode q = XKeysymToKeycode(d, XK_q);
  XGrabKey(d, q, ControlMask, DefaultRootWindow(d), False, GrabModeAsync, GrabModeAsync);
  XSync(d, False);
  EXPECT_FALSE(scr::RegisterHotKey(4, scr::kHotKeyCtrl, 'Q'));
  // The other keeps its key; ours still works.
  ASSERT_TRUE(scr::RegisterHotKey(5, scr::kHotKeyCtrl, 'W'));
  Tap(XK_q, {XK_Control_L});
  Tap(XK_w, {XK_Control_L});
  EXPECT_EQ(Wait(2, 1000), std::vector<int>{5});
  XUngrabKey(d, q, ControlMask, DefaultRootWindow(d));
  XSync(d, False);
  // Only the plain variant was taken: the lock variants we were granted
  // went back, so the other client can take them too.
  static int refused;
  refused = 0;
  XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) {
    ++refused;
    return 0;
  });
  XGrabKey(d, q, ControlMask | LockMask, DefaultRootWindow(d), False, GrabModeAsync, GrabModeAsync);
  XSync(d, False);
  XSetErrorHandler(previous);
  EXPECT_EQ(refused, 0);
  XUngrabKey(d, q, ControlMask | LockMask, DefaultRootWindow(d));
  XSync(d, False);
}

TEST_F(HotKeys, RegisteringAgainReplacesTheKeyAndUnregisteringFreesIt) {
  ASSERT_TRUE(scr::RegisterHotKey(6, scr::kHotKeyCtrl, 'E'));
  ASSERT_TRUE(scr::RegisterHotKey(6, scr::kHotKeyCtrl, 'T'));
  Tap(XK_e, {XK_Control_L});
  Tap(XK_t, {XK_Control_L});
  EXPECT_EQ(Wait(2, 1000), std::vector<int>{6});
  // A second id on the same key is refused.
  EXPECT_FALSE(scr::RegisterHotKey(7, scr::kHotKeyCtrl, 'T'));
  scr::UnregisterHotKey(6);
  Tap(XK_t, {XK_Control_L});
  EXPECT_TRUE(Wait(1, 300).empty());
  EXPECT_TRUE(scr::RegisterHotKey(7, scr::kHotKeyCtrl, 'T'));
}

TEST(HotKeyCodes, VirtualKeysMapToXKeys) {
  struct Case {
    unsigned vk;
    KeySym sym;
  } cases[] = {{'0', XK_0}, {'9', XK_9}, {'A', XK_a}, {'Z', XK_z}, {0x70, XK_F1}, {0x78, XK_F9},
               {0x87, XK_F24}, {0x60, XK_KP_0}, {0x20, XK_space}, {0xBD, XK_minus}, {0x2E, XK_Delete},
               {0, 0}, {0x07, 0}, {255, 0}, {256, 0}, {100000, 0}};
  for (const Case& c : cases) EXPECT_EQ(scr::KeySymOfVirtualKey(c.vk), c.sym) << c.vk;
  EXPECT_FALSE(scr::RegisterHotKey(20, scr::kHotKeyCtrl, 0));
  EXPECT_FALSE(scr::RegisterHotKey(20, scr::kHotKeyCtrl, 300));
}

}  // namespace
