// The code view's part in the tip windows: the completion list as the
// frame's item tip sees it, and the tip steps of the editor's key and mouse
// filter (the list cancelled while the environment is in the background, the
// super-tooltip first, the relay to the item tip, the item tip closed on
// Enter and on a click).
#include "editor/codedoc.h"

#include <wx/toplevel.h>

#include "editor/host.h"
#include "editor/scintilla_wnd.h"
#include "frame/infotip.h"
#include "frame/mainframe.h"
#include "frame/supertip.h"

wxWindow* CQKView::GetCompletionTipWindow() const { return m_editor; }

bool CQKView::IsCompletionActive() {
  const bool active = m_editor && m_editor->AutoCompActive();
  if (!active) m_itemTipText.clear();
  return active;
}

wxRect CQKView::GetCompletionListRect() {
  if (!m_editor) return wxRect();
  wxRect rect = m_editor->GetAutoCompListRect();
  // The selection notice of this component carries no offset (it reports
  // 0): the selected row's place in the list serves instead.
  const int offset = m_itemTipY != 0 ? m_itemTipY : m_editor->GetAutoCompSelectedOffset();
  rect.y += offset;
  rect.height = std::max(rect.height - offset, 0);
  return rect;
}

void CQKView::BindTipEvents() {
  m_hoverTip = std::make_unique<CXSuperTooltip>(m_editor);
  // Bound to the view as the handler object: the binding goes with the
  // view, while the editor window may outlive it until the frame's deletion.
  m_editor->Bind(wxEVT_KEY_DOWN, &CQKView::OnTipKeyEvent, this);
  m_editor->Bind(wxEVT_KEY_UP, &CQKView::OnTipKeyEvent, this);
  for (auto type : {wxEVT_MOTION, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_RIGHT_DOWN, wxEVT_MIDDLE_DOWN,
                    wxEVT_LEAVE_WINDOW, wxEVT_MOUSEWHEEL})
    m_editor->Bind(type, &CQKView::OnTipMouseEvent, this);
}

void CQKView::OnTipKeyEvent(wxKeyEvent& event) {
  if (FilterTipEvent(event)) event.Skip();
}

void CQKView::OnTipMouseEvent(wxMouseEvent& event) {
  if (FilterTipEvent(event)) event.Skip();
}

void CQKView::RemoveTipsOfView() {
  if (!m_editor) return;
  GetEditorHost().HideCompletionItemTip(m_editor);
  GetEditorHost().RemoveVariableTip(m_editor);
  RemoveHtmlTips();
}

bool CQKView::FilterTipEvent(wxEvent& event) {
  if (!m_editor) return true;
  // The list closes while the environment is not the active window.
  auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(m_editor));
  if (top && !top->IsActive() && m_editor->AutoCompActive()) m_editor->AutoCompCancel();
  if (m_hoverTip && m_hoverTip->RelayEvent(event)) return false;
  if (g_mainFrame && g_mainFrame->GetInfoTip()) g_mainFrame->GetInfoTip()->RelayEvent(event);
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_KEY_UP) {
    const int key = static_cast<wxKeyEvent&>(event).GetKeyCode();
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) {
      m_itemTipText.clear();
      GetEditorHost().HideCompletionItemTip(m_editor);
    }
  } else if (type == wxEVT_LEFT_UP) {
    m_itemTipText.clear();
    GetEditorHost().HideCompletionItemTip(m_editor);
  }
  return true;
}
