#include "shell/startpage.h"

#include <wx/html/htmlwin.h>
#include <wx/sizer.h>

#include "shell/childframe.h"
#include "shell/globals.h"

wxIMPLEMENT_DYNAMIC_CLASS(CStartDoc, wxDocument);
wxIMPLEMENT_DYNAMIC_CLASS(CStartView, wxView);

bool CStartDoc::OnNewDocument() {
  if (!wxDocument::OnNewDocument()) return false;
  SetTitle("起始页");
  return true;
}

bool CStartView::OnCreate(wxDocument* doc, long flags) {
  if (!wxView::OnCreate(doc, flags)) return false;
  wxAuiMDIParentFrame* parent = GetDocParentFrame();
  if (!parent) return false;
  auto* frame = new CChildFrame(doc, this, parent, "起始页");
  m_html = new wxHtmlWindow(frame, wxID_ANY);
  m_html->SetPage("<html><body><h2>QK" + g_ideVersion + "</h2><p>新建或打开一个项目开始工作。</p></body></html>");
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_html, 1, wxEXPAND);
  frame->SetSizer(sizer);
  SetFrame(frame);
  frame->Show(true);
  return true;
}

bool CStartView::OnClose(bool deleteWindow) {
  if (!wxView::OnClose(deleteWindow)) return false;
  Activate(false);
  if (deleteWindow && GetFrame()) {
    GetFrame()->Destroy();
    SetFrame(nullptr);
  }
  return true;
}
