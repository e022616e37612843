// XTEST events on a connection of the test's own, sent without pumping the
// program's events: for steps taken from inside a modal loop, and for keys
// that stay held while the test polls the keyboard's state.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace qk::test::raw {

inline Display* X() {
  static Display* d = XOpenDisplay(nullptr);
  return d;
}
inline void Move(int x, int y) {
  XTestFakeMotionEvent(X(), -1, x, y, CurrentTime);
  XSync(X(), False);
}
inline void Button(int button, bool down) {
  XTestFakeButtonEvent(X(), button, down ? True : False, CurrentTime);
  XSync(X(), False);
}
// Presses or releases the key of an X key name ("Alt_L", "3", "Return").
inline void Key(const char* name, bool down) {
  XTestFakeKeyEvent(X(), XKeysymToKeycode(X(), XStringToKeysym(name)), down ? True : False, CurrentTime);
  XSync(X(), False);
}
inline void Tap(const char* name) {
  Key(name, true);
  Key(name, false);
}

}  // namespace qk::test::raw
