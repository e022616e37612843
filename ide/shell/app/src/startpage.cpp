#include "app/startpage.h"

#include <wx/html/htmlwin.h>
#include <wx/sizer.h>

#include "frame/childframe.h"
#include "base/globals.h"

wxIMPLEMENT_DYNAMIC_CLASS(CStartDoc, wxDocument);
wxIMPLEMENT_DYNAMIC_CLASS(CStartView, wxView);

bool CStartDoc::OnNewDocument() {
  // The start page names no file: only its title.
  Modify(false);
  SetTitle("开始");
  return true;
}

bool CStartView::OnCreate(wxDocument* doc, long flags) {
  if (!wxView::OnCreate(doc, flags)) return false;
  wxAuiMDIParentFrame* parent = GetDocParentFrame();
  if (!parent) return false;
  auto* frame = new CChildFrame(doc, this, parent, "开始");
  m_html = new wxHtmlWindow(frame, wxID_ANY);
  m_html->SetPage("<html><body><h2>QK" + g_ideVersion + "</h2><p>新建或打开一个项目开始工作。</p></body></html>");
  ShowViewFrame(this, frame, m_html);
  return true;
}

bool CStartView::OnClose(bool deleteWindow) { return CloseViewAndFrame(this, deleteWindow); }
