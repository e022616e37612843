// The process a top-level window belongs to, for the start-up benchmarks
// that wait for a program's window to be mapped.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>

// The process id a window says it belongs to (_NET_WM_PID), 0 when none.
inline long WindowPid(Display* d, Window w) {
  static const Atom pidAtom = XInternAtom(d, "_NET_WM_PID", False);
  Atom type;
  int format;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long pid = 0;
  if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
          Success &&
      data && count == 1 && format == 32)
    pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
  if (data) XFree(data);
  return pid;
}
