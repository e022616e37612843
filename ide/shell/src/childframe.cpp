#include "shell/childframe.h"

#include <wx/app.h>

CChildFrame::CChildFrame(wxDocument* doc, wxView* view, wxAuiMDIParentFrame* parent, const wxString& title)
    : QKChildFrameBase(doc, view, parent, wxID_ANY, title) {}

wxAuiMDIParentFrame* GetDocParentFrame() {
  return wxTheApp ? dynamic_cast<wxAuiMDIParentFrame*>(wxTheApp->GetTopWindow()) : nullptr;
}
