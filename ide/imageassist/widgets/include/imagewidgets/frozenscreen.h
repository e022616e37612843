// The full-screen capture windows' common part: the whole primary screen
// copied when the window is constructed, shown over the screen by a
// borderless, top-most window the window manager does not handle
// (override-redirect), with the keyboard taken for it while it runs
// modally. Every picture and colour is taken from the frozen copy, so
// windows that appear later are never part of it.
#pragma once

#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/font.h>
#include <wx/frame.h>

#include <optional>

#include "imagecore/picture.h"

class wxGUIEventLoop;

class CFrozenScreenFrame : public wxFrame {
 public:
  // The modal results.
  enum : int { kOk = 1, kCancel = 2 };

  // Copies the screen: the caller hides its own windows first.
  CFrozenScreenFrame(wxWindow* parent, wxWindowID id);
  ~CFrozenScreenFrame() override;

  // Covers the screen and runs until EndModal; kCancel at once when the
  // screen could not be copied.
  int DoModal();
  void EndModal(int result);
  bool running() const { return m_loop != nullptr; }

  int screenWidth() const { return m_screenWidth; }
  int screenHeight() const { return m_screenHeight; }
  const std::optional<qk::image::RgbPicture>& frozen() const { return m_frozen; }
  // The frozen pixel (COLORREF); 0 outside the copy.
  uint32_t FrozenPixel(int x, int y) const;
  // The window that paints and takes the mouse and the keys.
  wxWindow* canvas() const { return m_canvas; }
  bool keyboardHeld() const { return m_grabbed; }
  // How many times the window was painted.
  int paints() const { return m_paints; }
  // The toolkit's word that the window is mapped: takes the keyboard.
  void OnMappedOnScreen();

 protected:
  // Called once the window is on the screen and holds the keyboard.
  virtual void OnCovering() {}
  // The picture a paint shows: the frozen copy unless the window composes
  // one of its own.
  virtual const wxBitmap& ShownScreen() const { return m_bitmap; }
  // Drawn over the shown picture on every paint.
  virtual void PaintOver(wxDC&) {}
  virtual void OnKey(wxKeyEvent& event) { event.Skip(); }
  // The frozen copy as a bitmap of the screen's kind.
  const wxBitmap& frozenBitmap() const { return m_bitmap; }
  // Takes the keyboard again after a popup menu, which takes it for itself.
  void HoldKeyboardAgain();
  // Hides the window and gives the keyboard back while it still runs, so
  // that a chooser of the window manager's can open over what lies below.
  void Uncover();

 private:
  void OnPaint(wxPaintEvent& event);
  void OnCharHook(wxKeyEvent& event);
  bool GrabKeyboard();
  void Release();

  int m_screenWidth = 0, m_screenHeight = 0;
  std::optional<qk::image::RgbPicture> m_frozen;
  wxBitmap m_bitmap;
  wxWindow* m_canvas = nullptr;
  wxGUIEventLoop* m_loop = nullptr;
  int m_result = kCancel;
  bool m_grabbed = false;
  int m_paints = 0;
};

// Cursor 360 of the capture dialogs (hot spot at its centre).
wxCursor CaptureCursor();
// The labels' font of the full-screen windows: the first CJK face of the
// system, 12 pixels high.
wxFont CaptureLabelFont();

// The one-pixel step (dx, dy) of an arrow key of the keyboard or the keypad;
// false, with no step, for any other key.
bool ArrowKeyStep(int keyCode, int& dx, int& dy);

// The toolkit's X connection (an Xlib Display*) and the X window of a
// window, for the screen library's pointer confinement.
void* ToolkitXDisplay();
unsigned long XWindowOf(wxWindow* window);
