#include "frame/mainframe.h"

#include <wx/app.h>
#include <wx/aui/tabmdi.h>
#include <wx/config.h>
#include <wx/eventfilter.h>

#include "platform/ipc.h"
#include "platform/quit.h"
#include "platform/uithread.h"
#include "base/globals.h"
#include "frame/firstrun.h"
#include "frame/oncestyled.h"
#include "frame/outputwnd.h"
#include "frame/panelayout.h"
#include "imaging/pngdecoder.h"
#include "base/project_service.h"
#include "base/services.h"
#include "base/threads.h"

CMainFrame* g_mainFrame = nullptr;

namespace {
// The keys the frame takes before its windows see them (F1, F5, F7, F8,
// Shift+F5): every key event of a window inside the frame goes to
// PreTranslateKey first. Mouse moves and presses go to the variable tip.
class FrameKeyFilter final : public wxEventFilter {
 public:
  explicit FrameKeyFilter(CMainFrame& frame) : frame_(frame) {}
  int FilterEvent(wxEvent& event) override {
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_MOTION || type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN || type == wxEVT_MIDDLE_DOWN) {
      auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
      if (window && wxGetTopLevelParent(window) == &frame_) frame_.RelayTipMouse(event);
      return Event_Skip;
    }
    if (type != wxEVT_KEY_DOWN && type != wxEVT_KEY_UP) return Event_Skip;
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (!window || wxGetTopLevelParent(window) != &frame_) return Event_Skip;
    return frame_.PreTranslateKey(static_cast<wxKeyEvent&>(event)) ? Event_Processed : Event_Skip;
  }

 private:
  CMainFrame& frame_;
};
}  // namespace

CMainFrame::CMainFrame(wxDocManager* manager, const wxString& title) {
  // Made here rather than by the base's constructor, so that the document
  // area is made by this class's OnCreateClient.
  Create(manager, nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(1280, 800));
  g_mainFrame = this;
  // The manager makes the tabbed document area its centre pane ("mdiclient").
  m_auiManager.SetManagedWindow(this);
  m_auiManager.SetFlags(wxAUI_MGR_DEFAULT | wxAUI_MGR_LIVE_RESIZE);
  // The look chosen last time, from the per-user configuration.
  m_nAppLook = static_cast<int>(wxConfigBase::Get()->ReadLong("ApplicationLook", 215));

  // The tabbed document area: close buttons on every tab, a list of the open
  // windows, tabs that can be moved.
  if (wxAuiNotebook* tabs = GetNotebook())
    tabs->SetWindowStyleFlag(wxAUI_NB_TOP | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS |
                             wxAUI_NB_CLOSE_ON_ALL_TABS | wxAUI_NB_WINDOWLIST_BUTTON | wxAUI_NB_MIDDLE_CLICK_CLOSE);

  // The notice of the very first start comes before the frame is built up.
  ShowFirstRunNoticeOnce(this);
  CreateRibbon();
  if (!CreateDockingWindows() || !CreateRibbonStatusBar()) return;
  DockPanes();
  BindCommands();
  m_keyFilter = std::make_unique<FrameKeyFilter>(*this);
  wxEvtHandler::AddFilter(m_keyFilter.get());
  LoadCompletionImages();
  // The debugger objects come before the threads: the debug event thread
  // waits on the event the frame makes.
  CreateDebuggerObjects();
  StartLongLivedThreads();
  SetTitle("QK" + g_ideVersion);
  OnApplicationLook(m_nAppLook);
  LoadLayout();
  m_created = true;
}

bool CMainFrame::Show(bool show) {
  if (show && m_panes && !m_panesMade) {
    // The panes in front when the frame first shows are made now, the others
    // when their tabs come to the front: what is opened before the first
    // show (the start page brings the toolbox to the front) decides which.
    m_panesMade = true;
    m_panes->MakeShownPanes();
    m_auiManager.Update();
  }
  return QKParentFrameBase::Show(show);
}

wxAuiMDIClientWindow* CMainFrame::OnCreateClient() {
  auto* client = new OnceStyledWindow<wxAuiMDIClientWindow>;
  client->CreateClient(this, 0);
  m_pClientWindow = client;
  return client;
}

CMainFrame::~CMainFrame() {
  if (m_keyFilter) wxEvtHandler::RemoveFilter(m_keyFilter.get());
  if (m_created) SaveLayout();
  // Every thread that reports to this frame ends before the frame goes.
  StopLongLivedThreads();
  // POSIX names outlive the process: take them away now.
  if (m_hLibEvent) m_hLibEvent->RemoveName();
  if (m_hWinEvent) m_hWinEvent->RemoveName();
  if (m_hDebugMapping) m_hDebugMapping->Close();
  m_pDebugMapping = nullptr;
  // Hidden top-level windows (the image assistant) would keep the program
  // alive; with the frame gone it must end, so they go with the frame.
  for (wxWindow* window : wxTopLevelWindows)
    if (window != this && !window->GetParent() && !window->IsBeingDeleted()) window->Destroy();
  g_mainFrame = nullptr;
  m_auiManager.UnInit();
}

void CMainFrame::LoadCompletionImages() { LoadCompletionIcons(); }

void OnMainFrame(std::function<void(CMainFrame&)> work, bool wait) {
  if (qk::IsUiThread()) {
    if (g_mainFrame) work(*g_mainFrame);
    return;
  }
  if (!wait) return PostToMainFrame(std::move(work));
  // By value: a wait that gave up at shutdown may leave the work queued.
  qk::RunOnUiThreadAndWait([work] {
    if (g_mainFrame) work(*g_mainFrame);
  });
}

void PostToMainFrame(std::function<void(CMainFrame&)> work) {
  if (g_appQuitting.load() || !wxTheApp) return;
  wxTheApp->CallAfter([work = std::move(work)]() {
    // Checked again on the UI thread: the frame may have gone since the post.
    if (!g_appQuitting.load() && g_mainFrame) work(*g_mainFrame);
  });
}

bool CMainFrame::LoadProject(const wxString& path) {
  IProjectService* projects = qk::FindService<IProjectService>();
  return projects && projects->LoadProject(path);
}

bool CMainFrame::NewProject() {
  IProjectService* projects = qk::FindService<IProjectService>();
  return projects && projects->NewProject(this);
}

bool CMainFrame::OpenProject() {
  IProjectService* projects = qk::FindService<IProjectService>();
  return projects && projects->OpenProject(this);
}

bool CMainFrame::SaveAll() {
  IProjectService* projects = qk::FindService<IProjectService>();
  return !projects || projects->SaveAll();
}

bool CMainFrame::RenameProjectFile(const wxString& oldPath, const wxString& newName) {
  IProjectService* projects = qk::FindService<IProjectService>();
  return projects && projects->RenameSourceFile(oldPath, newName);
}

bool CMainFrame::RenameWindowNode(const wxString& oldName, const wxString& newName) {
  IProjectService* projects = qk::FindService<IProjectService>();
  return projects && projects->RenameWindowFile(oldName, newName);
}

void CMainFrame::AppendOutputLine(const wxString& text) {
  if (m_wndOutput) m_wndOutput->AddLine(text, false);
}

wxString CMainFrame::GetVariableTip(const std::string& utf8Word) {
  return m_wndOutput ? m_wndOutput->GetVariableText(utf8Word) : wxString();
}
