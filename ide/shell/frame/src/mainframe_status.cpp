// The status bar setters and the handlers of the workers' status and
// open-project messages.
#include <wx/thread.h>

#include "frame/frame_events.h"
#include "frame/frame_ids.h"
#include "base/globals.h"
#include "frame/mainframe.h"
#include "base/project_service.h"
#include "base/services.h"
#include "frame/statusbar.h"

bool CMainFrame::CreateRibbonStatusBar() {
  m_wndStatusBar = new CQKStatusBar(this);
  SetStatusBar(m_wndStatusBar);
  return true;
}

void CMainFrame::SetStatusText(const wxString& text, const wxString& tip) {
  if (!m_wndStatusBar) return;
  m_wndStatusBar->SetElementText(kStatusMain, text, tip);
  m_wndStatusBar->Relayout();
}

void CMainFrame::SetCaretPosText(int line, int column) {
  if (!m_wndStatusBar) return;
  m_wndStatusBar->SetElementText(kStatusCaret, wxString::Format("行: %d   列: %d", line, column), "光标所在位置");
  m_wndStatusBar->Relayout();
}

void CMainFrame::SetFileSizeText(long size) {
  if (!m_wndStatusBar) return;
  wxString text = wxString::Format("文件大小: %ld", size);
  m_wndStatusBar->SetElementText(kStatusFileSize, text, text);
  m_wndStatusBar->Relayout();
}

void CMainFrame::ClearStatusPanes() {
  if (!m_wndStatusBar) return;
  m_wndStatusBar->ShowElement(kStatusFileSize, false);
  m_wndStatusBar->ShowElement(kStatusCaret, false);
  m_wndStatusBar->Relayout();
}

void CMainFrame::ShowProgressBar(bool show) {
  if (!m_wndStatusBar) return;
  // Showing it again keeps the one bar there is.
  if (show) m_wndStatusBar->AddProgress();
  else m_wndStatusBar->RemoveProgress();
  m_wndStatusBar->Relayout();
}

void CMainFrame::SetProgressPos(int pos) {
  if (m_wndStatusBar) m_wndStatusBar->SetProgressPos(pos);
}

void CMainFrame::OnWorkerStatus(wxThreadEvent& event) {
  long lParam = event.GetExtraLong();
  switch (event.GetInt()) {
    case 0:
      SetStatusText(event.GetString(), wxString());
      break;
    case 1:
      if (lParam == -1) {
        ShowProgressBar(true);
      } else if (lParam == 0) {
        if (m_wndStatusBar) {
          m_wndStatusBar->RemoveProgress();
          m_wndStatusBar->Relayout();
        }
      } else {
        SetProgressPos(static_cast<int>(lParam));
      }
      break;
    default:
      break;
  }
}

void CMainFrame::OnOpenProjectPath(wxThreadEvent& event) {
  LoadProject(event.GetString());
  IProjectService* projects = qk::FindService<IProjectService>();
  if (!CurrentProject.projectFile.empty() && projects) projects->SaveRecentProjects(CurrentProject.projectFile);
}
