#include "shell/mainframe.h"

#include "imageassist/imageassistdlg.h"
#include "platform/quit.h"
#include "shell/project_hooks.h"
#include "shell/threads.h"

#include <wx/app.h>

CMainFrame* g_mainFrame = nullptr;

CMainFrame::CMainFrame(wxDocManager* manager, const wxString& title)
    : QKParentFrameBase(manager, nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(1280, 800)) {
  g_mainFrame = this;
  m_auiManager.SetManagedWindow(this);
  m_auiManager.Update();
  Bind(wxEVT_MENU, &CMainFrame::OnShowImageAssistant, this, ID_SHOW_IMAGE_ASSISTANT);
  StartLongLivedThreads();
}

CMainFrame::~CMainFrame() {
  // Every thread that reports to this frame ends before the frame goes.
  StopLongLivedThreads();
  // The hidden assistant is a top-level window too; with the frame gone the
  // program must end, so it goes with the frame.
  if (g_imageAssistantDlg) {
    g_imageAssistantDlg->Destroy();
    g_imageAssistantDlg = nullptr;
  }
  g_mainFrame = nullptr;
  m_auiManager.UnInit();
}

void CMainFrame::OnShowImageAssistant(wxCommandEvent&) {
  if (g_imageAssistantDlg) g_imageAssistantDlg->ShowOnTop();
}

void PostToMainFrame(std::function<void(CMainFrame&)> work) {
  if (g_appQuitting.load() || !wxTheApp) return;
  wxTheApp->CallAfter([work = std::move(work)]() {
    // Checked again on the UI thread: the frame may have gone since the post.
    if (!g_appQuitting.load() && g_mainFrame) work(*g_mainFrame);
  });
}

bool CMainFrame::LoadProject(const wxString& path) {
  auto& hooks = GetProjectHooks();
  return hooks.loadProject && hooks.loadProject(path);
}

bool CMainFrame::NewProject() {
  auto& hooks = GetProjectHooks();
  return hooks.newProject && hooks.newProject(this);
}

bool CMainFrame::OpenProject() {
  auto& hooks = GetProjectHooks();
  return hooks.openProject && hooks.openProject(this);
}

bool CMainFrame::SaveAll() {
  auto& hooks = GetProjectHooks();
  return !hooks.saveAll || hooks.saveAll();
}
