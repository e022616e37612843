// The control toolbox: one button per control kind and a pointer button. A
// click chooses the current tool, which the design surfaces read when they
// place a control.
#pragma once

#include <wx/panel.h>
#include <wx/scrolwin.h>

class CFormToolBox : public wxScrolledWindow {
 public:
  explicit CFormToolBox(wxWindow* parent);
  // The current tool: a control kind 0 to 17, or 19 for the pointer.
  int m_nCurTool = kPointerTool;
  static constexpr int kPointerTool = 19;
  // The tool of a button id (1004 pointer, 1009 label, ...); -1 for none.
  static int ToolOfButton(int buttonId);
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
