// The frame's commands: the ribbon's buttons become commands of their ids,
// the pane toggles, looks, file and tool commands are handled here, and every
// command that belongs to another subsystem is forwarded to the handler that
// subsystem installed (frame_services.h). Also the keys the frame takes first.
#include <wx/accel.h>
#include <wx/aui/tabmdi.h>
#include <wx/choicdlg.h>
#include <wx/menu.h>
#include <wx/ribbon/buttonbar.h>

#include <memory>

#include "platform/msgbox.h"
#include "frame/desktop.h"
#include "frame/docregistry.h"
#include "frame/editorview.h"
#include "frame/frame_events.h"
#include "frame/frame_ids.h"
#include "frame/frame_services.h"
#include "frame/help.h"
#include "base/globals.h"
#include "frame/mainframe.h"
#include "frame/panelayout.h"
#include "frame/ribbon.h"

namespace {

// Commands whose work lives in other subsystems: run through their installed
// handlers; with none installed they do nothing.
const int kForwardedCommands[] = {
    ID_BUTTON_QKSETTING, ID_BTN_WIN32,     ID_GOTO_LINE,      ID_QK_COMPILE,
    ID_QK_BUILD,       ID_QK_CLEAR,         ID_QK_OPENBUILD,  ID_QK_DEBUGMODE,  ID_QK_DEBUGRUN,    ID_QK_DEBUGSTOP,
    ID_QK_DEBUGPRO,    ID_QK_DEBUGSTEP,     ID_QK_NEW_DEL_BP, ID_QK_DELETEALLBP, ID_QK_APP_SETUP,
    ID_DEVICES_MANAGE, ID_BTN_DISCONNECT,   ID_BTN_INSTALLQKAPK, ID_WIFI_MANAGER, ID_RESETADBSERVER,
    ID_BTN_GETAPPINFO, ID_BTN_ENTOCH,       ID_BTN_CHTOEN,    ID_QK_REAL_BAK,    ID_QK_BAKMANAGER,
    ID_EDIT_FINDREFERENCES,
};

const int kPaneToggles[] = {ID_VIEW_PROJFILE,      ID_VIEW_OUTPUTWND,  ID_VIEW_CLASSVIEW,
                            ID_VIEW_DECFUNWNDS,    ID_VIEW_PROPERTIESWND, ID_VIEW_TOOLBOXWND};

// New, open, save and help are the application object's commands.
const int kFileCommands[] = {ID_FILE_CLOSE, ID_APP_EXIT, ID_SAVE_ALL_CLASSIC};

const int kToolCommands[] = {ID_QK_OPENDESIGNWIN, ID_QK_LXPRYX, ID_QK_COMLOOK, ID_QK_OPENSTARTVIEW, ID_BTN_NMB};

}  // namespace

void CMainFrame::BindCommands() {
  // Ribbon buttons become commands of the same id, routed like menu commands
  // (the active view first, then the frame).
  Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, [this](wxRibbonButtonBarEvent& e) { OnRibbonButton(e); });
  Bind(wxEVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED, [this](wxRibbonButtonBarEvent& e) {
    if (e.GetId() != ID_VIEW_MORE) return e.Skip();
    std::unique_ptr<wxMenu> menu(BuildViewMoreMenu());
    e.PopupMenu(menu.get());
  });

  for (int id : kPaneToggles) {
    Bind(wxEVT_MENU, &CMainFrame::OnPaneToggle, this, id);
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdatePaneToggle, this, id);
  }
  Bind(wxEVT_MENU, &CMainFrame::OnPaneToggle, this, ID_VIEW_STATUS_BAR);
  Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdatePaneToggle, this, ID_VIEW_STATUS_BAR);

  Bind(wxEVT_MENU, &CMainFrame::OnAppLook, this, ID_VIEW_APPLOOK_WIN_2000, ID_VIEW_APPLOOK_WINDOWS_7);
  Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateAppLook, this, ID_VIEW_APPLOOK_WIN_2000, ID_VIEW_APPLOOK_WINDOWS_7);

  for (int id : kFileCommands) Bind(wxEVT_MENU, &CMainFrame::OnFileCommand, this, id);
  // The classic save-all keeps its handler here; its enabling is installed.
  Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateForwardedCommand, this, ID_SAVE_ALL_CLASSIC);
  for (int id : kToolCommands) Bind(wxEVT_MENU, &CMainFrame::OnToolCommand, this, id);
  for (int id : kForwardedCommands) {
    Bind(wxEVT_MENU, &CMainFrame::OnForwardedCommand, this, id);
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateForwardedCommand, this, id);
  }
  Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateGoToLine, this, ID_GOTO_LINE);
  // The drop-down's own button and an entry of the classic menus do nothing.
  Bind(wxEVT_MENU, [](wxCommandEvent&) {}, ID_VIEW_MORE);
  Bind(wxEVT_MENU, [](wxCommandEvent&) {}, ID_CLASSIC_EMPTY);
  Bind(wxEVT_MENU, &CMainFrame::OnWindowManager, this, ID_WINDOW_MANAGER);
  // The image assistant is a view above the frame: its command is installed.
  Bind(wxEVT_MENU, &CMainFrame::OnForwardedCommand, this, ID_ASSISTANT);
  Bind(wxEVT_MENU, &CMainFrame::OnNextPane, this, ID_NEXT_PANE, ID_PREV_PANE);

  // Menus show the long command ids shifted; their items come back here.
  ForwardMenuItems(this);

  // The workers' messages.
  Bind(QK_EVT_WORKER_STATUS, &CMainFrame::OnWorkerStatus, this);
  Bind(QK_EVT_OPEN_PROJECT_PATH, &CMainFrame::OnOpenProjectPath, this);
  Bind(QK_EVT_DEBUG_PAUSED, &CMainFrame::OnFrameMessage, this);
  Bind(QK_EVT_SHOW_NEWS, &CMainFrame::OnFrameMessage, this);
  Bind(QK_EVT_DEBUG_PRINT, &CMainFrame::OnFrameMessage, this);

  Bind(wxEVT_ACTIVATE, &CMainFrame::OnActivateFrame, this);

  // The main accelerator table.
  wxAcceleratorEntry keys[] = {
      {wxACCEL_CTRL, 'C', ID_EDIT_COPY},          {wxACCEL_CTRL, WXK_INSERT, ID_EDIT_COPY},
      {wxACCEL_CTRL, 'X', ID_EDIT_CUT},           {wxACCEL_SHIFT, WXK_DELETE, ID_EDIT_CUT},
      {wxACCEL_CTRL, 'V', ID_EDIT_PASTE},         {wxACCEL_SHIFT, WXK_INSERT, ID_EDIT_PASTE},
      {wxACCEL_CTRL, 'Z', ID_EDIT_UNDO},          {wxACCEL_ALT, WXK_BACK, ID_EDIT_UNDO},
      {wxACCEL_CTRL, 'R', ID_EDIT_REDO},          {wxACCEL_CTRL, 'F', ID_EDIT_FIND},
      {wxACCEL_CTRL, 'N', ID_FILE_NEW},           {wxACCEL_CTRL, 'O', ID_FILE_OPEN},
      {wxACCEL_CTRL, 'S', ID_FILE_SAVE},          {wxACCEL_CTRL, 'Y', ID_EDIT_FINDREFERENCES},
      {wxACCEL_NORMAL, WXK_F6, ID_NEXT_PANE},     {wxACCEL_SHIFT, WXK_F6, ID_PREV_PANE},
      {wxACCEL_NORMAL, WXK_F9, ID_QK_NEW_DEL_BP},
  };
  SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(sizeof keys / sizeof keys[0]), keys));
}

void CMainFrame::OnRibbonButton(wxCommandEvent& event) {
  wxCommandEvent command(wxEVT_MENU, event.GetId());
  command.SetEventObject(this);
  ProcessWindowEvent(command);
}

void CMainFrame::OnPaneToggle(wxCommandEvent& event) {
  if (event.GetId() == ID_VIEW_STATUS_BAR) {
    if (wxStatusBar* bar = GetStatusBar()) {
      bar->Show(!bar->IsShown());
      SendSizeEvent();
    }
    return;
  }
  TogglePane(event.GetId());
}

void CMainFrame::OnUpdatePaneToggle(wxUpdateUIEvent& event) {
  // Only the commands themselves: a pane window shares its id with its toggle.
  if (event.GetEventObject() && m_panes && event.GetEventObject() == m_panes->PresentWindow(event.GetId())) return;
  if (event.GetId() == ID_VIEW_STATUS_BAR) {
    event.Check(GetStatusBar() && GetStatusBar()->IsShown());
    return;
  }
  event.Check(IsPaneVisible(event.GetId()));
}

void CMainFrame::OnForwardedCommand(wxCommandEvent& event) {
  if (!RunFrameCommand(*this, event.GetId())) event.Skip();
}

void CMainFrame::OnUpdateForwardedCommand(wxUpdateUIEvent& event) {
  if (!UpdateFrameCommand(*this, event.GetId(), event)) event.Skip();
}

void CMainFrame::OnUpdateGoToLine(wxUpdateUIEvent& event) {
  CDocRegistry* registry = DocRegistry();
  event.Enable(registry && registry->IsCodeView(registry->FindAnyEditorView()));
}

void CMainFrame::OnAppLook(wxCommandEvent& event) { OnApplicationLook(event.GetId()); }

void CMainFrame::OnUpdateAppLook(wxUpdateUIEvent& event) { event.Check(event.GetId() == m_nAppLook); }

void CMainFrame::OnFileCommand(wxCommandEvent& event) {
  switch (event.GetId()) {
    case ID_SAVE_ALL_CLASSIC:
      SaveAll();
      break;
    case ID_FILE_CLOSE:
      if (wxDocument* doc = GetDocumentManager()->GetCurrentDocument()) GetDocumentManager()->CloseDocument(doc);
      break;
    case ID_APP_EXIT:
      Close();
      break;
  }
}

void CMainFrame::OnToolCommand(wxCommandEvent& event) {
  CDocRegistry* registry = DocRegistry();
  switch (event.GetId()) {
    case ID_QK_OPENDESIGNWIN:
      // The main window carries the project's name; Windows projects only.
      if (g_projectPlatform == ProjectPlatform::Windows && CurrentProject.open && registry) registry->OpenDesignView(CurrentProject.name);
      break;
    case ID_QK_LXPRYX:
      LaunchProgram(JoinPath(g_ideFolder, "lxpryx"));
      break;
    case ID_QK_COMLOOK:
      QkMessageBox("COM接口查看器是Windows系统的工具,在本系统上没有对应的程序。");
      break;
    case ID_QK_OPENSTARTVIEW:
      if (registry) registry->OpenStartPage();
      break;
    case ID_BTN_NMB:
      LaunchUrl(kNimbraUserPage);
      break;
  }
}

void CMainFrame::OnWindowManager(wxCommandEvent&) {
  wxAuiNotebook* tabs = GetNotebook();
  if (!tabs || tabs->GetPageCount() == 0) return;
  wxArrayString titles;
  for (size_t i = 0; i < tabs->GetPageCount(); ++i) titles.Add(tabs->GetPageText(i));
  wxSingleChoiceDialog dlg(this, "窗口(&W)...", "QK", titles);
  dlg.SetSelection(std::max(0, tabs->GetSelection()));
  if (dlg.ShowModal() == wxID_OK) tabs->SetSelection(dlg.GetSelection());
}

void CMainFrame::OnNextPane(wxCommandEvent& event) {
  // The visible panes and the document area, in a ring.
  std::vector<int> ring{0};
  for (int id : {kPaneFileView, kPaneClassView, kPaneOutput, kPaneFunctionDescription, kPaneProperties, kPaneToolBox})
    if (IsPaneVisible(id) && m_panes->IsActiveTab(id)) ring.push_back(id);
  int current = m_panes->FocusedPane();
  size_t at = 0;
  for (size_t i = 0; i < ring.size(); ++i)
    if (ring[i] == current) at = i;
  size_t next = event.GetId() == ID_PREV_PANE ? (at + ring.size() - 1) % ring.size() : (at + 1) % ring.size();
  if (ring[next] == 0) {
    if (wxAuiMDIChildFrame* child = GetActiveChild()) child->SetFocus();
  } else if (wxWindow* w = GetPaneWindow(ring[next])) {
    w->SetFocus();
  }
}

void CMainFrame::OnActivateFrame(wxActivateEvent& event) {
  event.Skip();
  if (!event.GetActive()) {
    m_focusReturned = false;
    return;
  }
  if (m_focusReturned) return;
  m_focusReturned = true;
  // Coming back to the environment puts the caret focus into the active editor once.
  CallAfter([this] {
    CDocRegistry* registry = DocRegistry();
    wxView* view = GetDocumentManager() ? GetDocumentManager()->GetCurrentView() : nullptr;
    if (!view || !registry || !view->GetDocument()) return;
    wxDocTemplate* tmpl = view->GetDocument()->GetDocumentTemplate();
    if (tmpl && (tmpl == registry->m_codeTemplate || tmpl == registry->m_xmlTemplate)) ViewFocusEditor(view);
  });
}

void CMainFrame::OnFrameMessage(wxThreadEvent& event) { RunFrameMessageHandler(*this, event.GetEventType(), event); }

bool CMainFrame::PreTranslateKey(const wxKeyEvent& event) {
  const wxEventType type = event.GetEventType();
  const int key = event.GetKeyCode();
  auto run = [this](int id) {
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(this);
    ProcessWindowEvent(command);
    return true;
  };
  if (type == wxEVT_KEY_UP && key == WXK_F1) {
    OpenHelp();
    return true;
  }
  if (!CurrentProject.open) return false;
  if (key == WXK_F5) {
    // F5 acts when it goes down, Shift deciding there and then: whatever is
    // released afterwards, and in which order, starts nothing. A key held
    // down repeats its press; only the first one counts.
    if (type == wxEVT_KEY_UP) {
      m_f5Down = false;
      return true;
    }
    if (type != wxEVT_KEY_DOWN || m_f5Down) return type == wxEVT_KEY_DOWN;
    m_f5Down = true;
    return run(event.ShiftDown() ? ID_QK_DEBUGSTOP : ID_QK_DEBUGRUN);
  }
  if (type == wxEVT_KEY_UP) {
    if (key == WXK_F7) return run(ID_QK_DEBUGPRO);
    if (key == WXK_F8) return run(ID_QK_DEBUGSTEP);
  }
  return false;
}
