// The full-screen capture windows' common part: the whole primary screen
// copied when the window is constructed, shown over the screen by a
// borderless, top-most window the window manager does not handle
// (override-redirect), with the keyboard taken for it while it runs
// modally. Every picture and colour is taken from the frozen copy, so
// windows that appear later are never part of it.
#pragma once

#include <wx/bitmap.h>
#include <wx/cursor.h>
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
  // The toolkit's word that the window is mapped: takes the keyboard.
  void OnMappedOnScreen();

 protected:
  // Called once the window is on the screen and holds the keyboard.
  virtual void OnCovering() {}
  // Drawn over the frozen copy on every paint.
  virtual void PaintOver(wxDC&) {}
  virtual void OnKey(wxKeyEvent& event) { event.Skip(); }

 private:
  void OnPaint(wxPaintEvent& event);
  void OnCharHook(wxKeyEvent& event);
  void Release();

  int m_screenWidth = 0, m_screenHeight = 0;
  std::optional<qk::image::RgbPicture> m_frozen;
  wxBitmap m_bitmap;
  wxWindow* m_canvas = nullptr;
  wxGUIEventLoop* m_loop = nullptr;
  int m_result = kCancel;
  bool m_grabbed = false;
};

// Cursor 360 of the capture dialogs (hot spot at its centre).
wxCursor CaptureCursor();
