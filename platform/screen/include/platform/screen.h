// The screen of the X session, reached through a connection of this library's
// own (opened on first use from $DISPLAY), so that reading the screen never
// waits behind the toolkit's requests. UI thread (one caller at a time; a lock
// keeps the connection consistent should two threads call).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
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
// The screen from its top left corner, `width` x `height` (no more than the
// screen), as 32-bit pixels 0x00RRGGBB in the machine's byte order, each of
// `height` rows `stride` bytes after the one before in `rows`: the layout
// of a cairo RGB24 image surface, filled with no picture between. False
// when it cannot be read.
bool CaptureScreenXrgb(int width, int height, uint8_t* rows, size_t stride);

// The pointer's position on the screen; false without a server.
bool GetPointerPosition(int& x, int& y);
// The same and, in the one request, the pointer's place relative to the X
// window `window`'s origin (windowX, windowY); false without a server or
// when the pointer is on another screen than the window.
bool GetPointerPosition(unsigned long window, int& x, int& y, int& windowX, int& windowY);
// What GetPointerPosition(window, ...) answers, told by the events the
// server sends while the pointer moves over the window: the server is asked
// only when they cannot tell (the pointer outside the window, a button held,
// a move no event on the window told the end of, the window moved). The
// first call for a window, and one after a different window, selects those
// events on this library's connection. A caller that asks often (a timer)
// calls StopFollowingPointer once it stops, so that the events no longer
// come.
bool FollowPointer(unsigned long window, int& x, int& y, int& windowX, int& windowY);
void StopFollowingPointer();
// The pointer's position and, in the same trip to the server, the pixel at
// (atX, atY) as COLORREF (red in the low byte; 0 off the screen or when it
// cannot be read). Both requests go out before either reply is waited for:
// one round trip where a pointer query and a read take two. False without a
// server.
bool GetPointerAndPixel(int atX, int atY, int& x, int& y, uint32_t& pixel);
// Moves the pointer by (dx, dy) screen pixels from where it stands.
bool MovePointerBy(int dx, int dy);

// Confines the pointer to the screen rectangle (left, top, width, height):
// an active pointer grab on the toolkit's connection `xdisplay` (an Xlib
// Display*), whose events go to the window `grabWindow`, confined to an
// input-only window of that rectangle made for the purpose (kept below every
// other window, so it catches nothing). With `ownerEvents` the program's
// own windows get their events as without the grab (the toolkit's own
// selections included). False when the server refuses.
bool ConfinePointer(void* xdisplay, unsigned long grabWindow, int left, int top, int width, int height,
                    bool ownerEvents = false);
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
// Whether the key of a Windows virtual-key code (F6 = 117, see below) is down
// now; false for a code without an X key or without a server.
bool IsVirtualKeyDown(unsigned vk);

// Moves the pointer by (dx, dy) through the server's XTEST extension, as a
// mouse does (the move keeps to a confinement); false without the extension.
bool SendPointerMoveBy(int dx, int dy);

// Global hot keys: a key with modifiers taken for this program on the root
// window of this library's connection, whichever window has the focus. Keys
// are Windows virtual-key codes (0..255: '0'..'9', 'A'..'Z', F1 = 112 ...)
// with the registration's modifier flags.
enum : unsigned { kHotKeyAlt = 1, kHotKeyCtrl = 2, kHotKeyShift = 4, kHotKeyWin = 8 };
// The X key symbol of a virtual-key code; 0 for a code without one.
unsigned long KeySymOfVirtualKey(unsigned vk);
// Takes the key for `id`, also with NumLock, CapsLock and ScrollLock on, in
// place of what `id` had. False, leaving `id` without a key, when the code
// has no X key or the server refuses (another client holds the key): the
// refusal is trapped, never reported as an X error.
bool RegisterHotKey(int id, unsigned modifiers, unsigned vk);
void UnregisterHotKey(int id);
// Called with the id of each press of a registered key, on the library's
// reader thread (started with the first registration): the caller hands it
// to its UI thread. Null stops the calls.
void SetHotKeyHandler(std::function<void(int id)> handler);

}  // namespace qk::screen
