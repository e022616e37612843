// The properties pane "属性" (pane 136, docked on the right). Empty for now:
// the properties of projects, windows, files and controls come with their work.
#pragma once

#include <wx/panel.h>

class CPropertiesWnd : public wxPanel {
 public:
  explicit CPropertiesWnd(wxWindow* parent, wxWindowID id = wxID_ANY);
};
