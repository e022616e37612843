// The control toolbox: one button per control kind and a pointer button. A
// click chooses the current tool (designer/tools.h), which the design
// canvases read when they place a control.
#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>

// A toolbox button drawn by the toolbox itself: the window colour as its
// ground, RGB(255,232,166) while the mouse is over it or presses it, its
// picture 3 pixels from the left and centred vertically. A click sends
// wxEVT_BUTTON with the button's id.
class CButtonSSL : public wxControl {
 public:
  CButtonSSL(wxWindow* parent, int id, const wxBitmap& image, const wxString& tip);
  bool IsHot() const { return hover_ || pressed_; }
  static const wxColour kHotColour;

 protected:
  wxSize DoGetBestClientSize() const override;

 private:
  void OnPaint(wxPaintEvent& event);
  wxBitmap image_;
  bool hover_ = false, pressed_ = false;
};

class CFormToolBox : public wxScrolledWindow {
 public:
  explicit CFormToolBox(wxWindow* parent);
  static constexpr int kPointerTool = 19;
  // The tool of a button id (1004 pointer, 1009 label, ...); -1 for none.
  static int ToolOfButton(int buttonId);
  // The wheel: exactly +120 one position (10 pixels) up, -120 one down, any
  // other delta nothing. True when it scrolled.
  bool WheelStep(int delta);
};

// The toolbox pane. Its buttons are made when the pane first shows (or is
// asked for them): it waits behind the properties at start-up, and the main
// window need not make them before it appears.
class CDesignToolBox : public wxPanel {
 public:
  explicit CDesignToolBox(wxWindow* parent, wxWindowID id = wxID_ANY);
  CFormToolBox* toolBox();

 private:
  void OnShowOrSize();
  CFormToolBox* m_toolBox = nullptr;
};
