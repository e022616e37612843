// The windows of the X session as other clients made them: the window under
// the pointer with its title, class, client origin and size; a window's
// descendants; the titled top-level windows; moving a window; a window's own
// image; and a short frame flashed round a screen rectangle. Handles are X
// window ids. Windows belong to other clients and may vanish at any moment:
// every X error is trapped and the window is then skipped or read as
// nothing, never fatal. Each call takes a lock of its own, so that callers
// may be on any thread; the connection is this file's own, opened on first
// use from $DISPLAY.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace qk::screen {

// Titles and class names are cut at this many characters.
constexpr size_t kWindowTextMax = 511;

struct WindowInfo {
  unsigned long handle = 0;  // the X window id
  std::string title;         // UTF-8
  std::string className;     // UTF-8
  int clientX = 0;           // the window's origin on the screen
  int clientY = 0;
  int width = 0;             // its size, border excluded
  int height = 0;
};

// A window of a walk: its handle, the handle it was listed under and its
// texts; `depth` 1 for the walked window's own children.
struct WindowNode {
  unsigned long handle = 0;
  unsigned long parent = 0;
  int depth = 0;
  std::string title;
  std::string className;
};

struct TopLevelWindow {
  unsigned long handle = 0;
  std::string title;
};

// The text of a title or class property: UTF-8 when `utf8`, else Latin-1;
// bytes that are no UTF-8 become U+FFFD; cut at kWindowTextMax characters,
// and at the first zero byte.
std::string WindowTextFromBytes(const char* data, size_t size, bool utf8);

// The deepest mapped window under the pointer (the root's child under it,
// then that one's child, down to a window without one); nothing without a
// server or when the pointer is over the bare root window.
std::optional<WindowInfo> WindowUnderPointer();
// The same window read by handle; nothing when it names no window.
std::optional<WindowInfo> ReadWindow(unsigned long handle);
bool WindowExists(unsigned long handle);

// Every descendant of `handle`, depth first, each after its parent and once
// only; windows that vanish during the walk are left out with their
// descendants.
std::vector<WindowNode> WindowDescendants(unsigned long handle);

// The titled top-level windows: the window manager's client list, or the
// root's mapped children when no manager keeps one.
std::vector<TopLevelWindow> TopLevelWindows();

// Places the window's top-left corner at (x, y) on the screen, keeping its
// size: asked of the window manager when one offers it, moved directly
// otherwise; the window loses "above" and is mapped. False when the handle
// names no window.
bool MoveWindowTo(unsigned long handle, int x, int y);

// The window's own image, covered parts included, through the Composite
// extension (the window is redirected once and stays so while the program
// runs); the window's area read from the screen without the extension.
// Nothing when the handle names no window or the image cannot be read.
std::optional<ScreenPixels> CaptureWindowImage(unsigned long handle);
// The same area through a plain XGetImage of the screen (the benchmark's
// baseline and the fall-back).
std::optional<ScreenPixels> CaptureWindowArea(unsigned long handle);

// Flashes a frame `thickness` pixels wide of the colour RGB(red, green,
// blue) just inside the screen rectangle for `ms` milliseconds, in a window
// of its own above the others that takes no input, so that nothing is
// drawn into the windows beneath. Returns at once; a new flash replaces the
// one still showing.
void FlashFrame(int left, int top, int width, int height, int thickness = 3, uint32_t rgb = 0x7D007D, int ms = 100);
// Whether a flashed frame is showing now, and its window (0 when none).
unsigned long FlashFrameWindow();

}  // namespace qk::screen
