// The first-run notice: a modal dialog "QK提示" telling that projects of
// versions before 5.0 are not supported, with the forum address as a link.
#pragma once

#include <wx/dialog.h>

class wxTextCtrl;
class wxTextUrlEvent;

class CMyWarnTipsDlg : public wxDialog {
 public:
  explicit CMyWarnTipsDlg(wxWindow* parent);
  wxTextCtrl* text() const { return m_text; }

 private:
  // A press on an address opens it (http and https only); the notice stays.
  void OnUrl(wxTextUrlEvent& event);
  wxTextCtrl* m_text = nullptr;
};
