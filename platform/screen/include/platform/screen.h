// The screen of the X session, reached through a connection of this library's
// own (opened on first use from $DISPLAY), so that reading the screen never
// waits behind the toolkit's requests. UI thread (one caller at a time; a lock
// keeps the connection consistent should two threads call).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace qk::screen {

// Pixels as they stand on the screen: 3 bytes per pixel in red, green, blue
// order, rows top to bottom, no padding.
struct ScreenPixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
};

struct ScreenSize {
  int width = 0;
  int height = 0;
};

// False when no X server can be reached.
bool HaveScreen();
// The size of the default screen; 0 x 0 without a server.
ScreenSize GetScreenSize();

// A copy of the screen rectangle (left, top) to (right, bottom), right and
// bottom exclusive, clipped to the screen first: left and top no lower than
// 0, right and bottom no greater than the screen's size. Nothing when the
// clipped rectangle is empty or the server cannot be read. The root window
// is read, so translucent windows come as the screen shows them.
std::optional<ScreenPixels> CaptureScreenRect(int left, int top, int right, int bottom);
// The same through a plain XGetImage even when shared memory is offered (the
// benchmark's baseline and the fall-back).
std::optional<ScreenPixels> CaptureScreenRectPlain(int left, int top, int right, int bottom);

// The pointer's position on the screen; false without a server.
bool GetPointerPosition(int& x, int& y);
// Moves the pointer by (dx, dy) screen pixels from where it stands.
bool MovePointerBy(int dx, int dy);

// Confines the pointer to the screen rectangle (left, top, width, height):
// an active pointer grab on the toolkit's connection `xdisplay` (an Xlib
// Display*), whose events go to the window `grabWindow`, confined to an
// input-only window of that rectangle made for the purpose (kept below every
// other window, so it catches nothing). False when the server refuses.
bool ConfinePointer(void* xdisplay, unsigned long grabWindow, int left, int top, int width, int height);
// Ends the grab and removes the input-only window.
void ReleasePointer(void* xdisplay);

// The Print key, taken for this program through a grab on the root window
// of this library's connection.
enum class PrintKeyGrab { Grabbed, HeldByOther, NoServer };
PrintKeyGrab GrabPrintKey();
void UngrabPrintKey();
// True once for each press of the grabbed key since the last call.
bool TakePrintKeyPress();
// Whether the Print key is down now (the keyboard's state, whoever holds it).
bool IsPrintKeyDown();

// Moves the pointer by (dx, dy) through the server's XTEST extension, as a
// mouse does (the move keeps to a confinement); false without the extension.
bool SendPointerMoveBy(int dx, int dy);

}  // namespace qk::screen
