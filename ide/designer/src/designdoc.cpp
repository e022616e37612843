#include "designer/designdoc.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <wx/dcbuffer.h>

#include "base/events.h"
#include "base/globals.h"
#include "base/notifier.h"
#include "formfile/ui_file.h"
#include "formfile/window_write.h"
#include "formpaint/painter.h"
#include "formtext/window_text.h"
#include "frame/childframe.h"
#include "frame/frame_ids.h"
#include "frame/mainframe.h"
#include "platform/msgbox.h"
#include "platform/wxtext.h"

namespace {

// The caption band of the designed window.
const wxColour kCaptionColour(0x3C, 0x6E, 0xB4);

// The designed window drawn from the model, read-only: its frame with the
// caption and title around the client size the window line stores, the
// client area's background, and every control as the painter draws it.
class DesignSurface : public wxPanel {
 public:
  DesignSurface(wxWindow* parent, const DesignModel& model) : wxPanel(parent, wxID_ANY), model_(model) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &DesignSurface::OnPaint, this);
  }

 private:
  void OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(wxColour(0x80, 0x80, 0x80)));
    dc.Clear();
    const WindowRecord& w = model_.window;
    const WindowFrameGeometry g = LayoutWindowFrame(w);
    dc.SetPen(wxPen(wxColour(0x64, 0x64, 0x64)));
    dc.SetBrush(wxBrush(ControlPainter::Colour(GetSysColour(SysColour::ButtonFace))));
    dc.DrawRectangle(0, 0, g.outer.Width(), g.outer.Height());
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(kCaptionColour));
    dc.DrawRectangle(g.caption.left, g.caption.top, g.caption.Width(), g.caption.Height());
    dc.SetTextForeground(*wxWHITE);
    dc.SetClippingRegion(g.caption.left, g.caption.top, g.caption.Width(), g.caption.Height());
    const wxString title = qk::FromU16(w.title);
    dc.DrawText(title, g.caption.left + 6, g.caption.top + (g.caption.Height() - dc.GetTextExtent(title).y) / 2);
    dc.DestroyClippingRegion();
    dc.SetBrush(wxBrush(ControlPainter::Colour(w.backColour)));
    dc.DrawRectangle(g.clientLeft, g.clientTop, w.clientWidth, w.clientHeight);
    // Controls stand in client coordinates.
    dc.SetDeviceOrigin(g.clientLeft, g.clientTop);
    ControlPainter painter(this);
    for (const ControlNode& node : model_.nodes) painter.Paint(dc, node);
    dc.SetDeviceOrigin(0, 0);
  }
  const DesignModel& model_;
};

void SaySaveFailed() { QkMessageBox(wxString::FromUTF8("保存失败,请重试!"), wxOK | wxICON_WARNING); }

}  // namespace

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
  m_model.window.name = qk::ToU16(m_strWindowName);
  const WINDOW_TABLE& table = GetWindowTable();
  const int index = FindWindowEntry(table, m_model.window.name);
  if (index >= 0) {
    ReadWindowText(table.entries[static_cast<uint32_t>(index)].formText, m_model);
    m_read = true;
  }
  m_surface = new DesignSurface(frame, m_model);
  m_label = new wxStaticText(m_surface, wxID_ANY, shownText(), wxPoint(-1000, -1000));
  m_label->Hide();
  frame->Bind(wxEVT_MENU, &CQKDesignView::OnSave, this, ID_FILE_SAVE);
  ShowViewFrame(this, frame, m_surface);
  return true;
}

bool CQKDesignView::StoreDesign(const IFunctionQuery& functions) const {
  return m_read && StoreWindowText(m_model, functions);
}

bool CQKDesignView::SaveDesign() {
  const ProjectFunctions functions;
  if (!StoreDesign(functions)) return true;
  if (SaveUiFile(GetWindowTable(), CurrentProject.uiFilePath)) return true;
  SaySaveFailed();
  return false;
}

void CQKDesignView::OnSave(wxCommandEvent&) { SaveDesign(); }

bool WriteAllDesignWindowTexts() {
  wxDocManager* manager = wxDocManager::GetDocumentManager();
  if (!manager) return true;
  const ProjectFunctions functions;
  bool stored = false;
  for (wxDocument* doc : manager->GetDocumentsVector()) {
    if (!wxDynamicCast(doc, CQKDesignDoc)) continue;
    for (wxView* view : doc->GetViewsVector())
      if (auto* design = wxDynamicCast(view, CQKDesignView)) stored |= design->StoreDesign(functions);
  }
  if (!stored || SaveUiFile(GetWindowTable(), CurrentProject.uiFilePath)) return true;
  SaySaveFailed();
  return false;
}

wxString CQKDesignView::shownText() const { return "窗口: " + m_strWindowName; }

void CQKDesignView::OnUpdate(wxView*, wxObject*) {
  if (m_label) m_label->SetLabel(shownText());
}

bool CQKDesignView::OnClose(bool deleteWindow) {
  // Closing writes the design one last time while the frame and its table live.
  if (g_mainFrame) SaveDesign();
  return CloseViewAndFrame(this, deleteWindow);
}

void CQKDesignView::OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) {
  wxView::OnActivateView(activate, activeView, deactiveView);
  if (!activate || !g_mainFrame) return;
  g_mainFrame->m_strCurDesign = m_strWindowName;
  g_mainFrame->m_nActiveViewKind = 0;
  g_mainFrame->ClearStatusPanes();
  qk::Publish(qk::events::ActiveViewChanged{0, m_strWindowName});
}
