// Inside the screen library: an XImage's pixels as packed RGB, for the
// screen copies and the window images alike.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/screen.h"

namespace qk::screen {

void ToRgb(XImage* image, ScreenPixels& out);

}  // namespace qk::screen
