#include "frame/childframe.h"

#include <wx/app.h>
#include <wx/sizer.h>

CChildFrame::CChildFrame(wxDocument* doc, wxView* view, wxAuiMDIParentFrame* parent, const wxString& title)
    : QKChildFrameBase(doc, view, parent, wxID_ANY, title) {}

wxAuiMDIParentFrame* GetDocParentFrame() {
  return wxTheApp ? dynamic_cast<wxAuiMDIParentFrame*>(wxTheApp->GetTopWindow()) : nullptr;
}

CChildFrame* ShowViewFrame(wxView* view, CChildFrame* frame, wxWindow* content) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(content, 1, wxEXPAND);
  frame->SetSizer(sizer);
  view->SetFrame(frame);
  frame->Show(true);
  return frame;
}

bool CloseViewAndFrame(wxView* view, bool deleteWindow) {
  if (!view->wxView::OnClose(deleteWindow)) return false;
  view->Activate(false);
  if (deleteWindow && view->GetFrame()) {
    view->GetFrame()->Destroy();
    view->SetFrame(nullptr);
  }
  return true;
}
