// XTEST events sent without pumping the program's events (the harness's own
// connection, synchronised): for steps taken from inside a modal loop, and
// for keys that stay held while the test polls the keyboard's state. X() is
// a connection of the test's own for direct XTEST calls.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include "x_input.h"

namespace qk::test::raw {

inline Display* X() {
  static Display* d = XOpenDisplay(nullptr);
  return d;
}
inline void Move(int x, int y) { SendMove(x, y); }
inline void Button(int button, bool down) { SendButton(button, down); }
// Presses or releases the key of an X key name ("Alt_L", "3", "Return").
inline void Key(const char* name, bool down) { SendKey(name, down); }
inline void Tap(const char* name) { SendTap(name); }

}  // namespace qk::test::raw
