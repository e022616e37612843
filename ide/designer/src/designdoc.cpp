#include "designer/designdoc.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "base/events.h"
#include "base/notifier.h"
#include "frame/childframe.h"
#include "frame/mainframe.h"

wxIMPLEMENT_DYNAMIC_CLASS(CQKDesignDoc, wxDocument);
wxIMPLEMENT_DYNAMIC_CLASS(CQKDesignView, CDesignViewBase);

bool CQKDesignDoc::OnOpenDocument(const wxString& windowName) {
  SetFilename(windowName, false);
  SetTitle(windowName);
  Modify(false);
  UpdateAllViews();
  return true;
}

bool CQKDesignView::OnCreate(wxDocument* doc, long flags) {
  if (!wxView::OnCreate(doc, flags)) return false;
  wxAuiMDIParentFrame* parent = GetDocParentFrame();
  if (!parent) return false;
  m_strWindowName = doc->GetFilename();
  m_strDesignName = m_strWindowName;
  auto* frame = new CChildFrame(doc, this, parent, m_strWindowName);
  auto* surface = new wxPanel(frame, wxID_ANY);
  surface->SetBackgroundColour(wxColour(240, 240, 240));
  m_label = new wxStaticText(surface, wxID_ANY, shownText());
  auto* inner = new wxBoxSizer(wxVERTICAL);
  inner->Add(m_label, 0, wxALL, 12);
  surface->SetSizer(inner);
  ShowViewFrame(this, frame, surface);
  return true;
}

wxString CQKDesignView::shownText() const { return "窗口: " + m_strWindowName; }

void CQKDesignView::OnUpdate(wxView*, wxObject*) {
  if (m_label) m_label->SetLabel(shownText());
}

bool CQKDesignView::OnClose(bool deleteWindow) { return CloseViewAndFrame(this, deleteWindow); }

void CQKDesignView::OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) {
  wxView::OnActivateView(activate, activeView, deactiveView);
  if (!activate || !g_mainFrame) return;
  g_mainFrame->m_strCurDesign = m_strWindowName;
  g_mainFrame->m_nActiveViewKind = 0;
  g_mainFrame->ClearStatusPanes();
  qk::Publish(qk::events::ActiveViewChanged{0, m_strWindowName});
}
