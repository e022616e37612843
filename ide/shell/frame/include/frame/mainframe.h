// The main frame: the one main window and the hub of the environment. It owns
// the ribbon, the docking panes, the status bar, the debugger objects shared
// with a debugged program and the long-lived threads, and it forwards every
// request to the subsystem that owns it (frame_services.h). Its members are
// spread over a few files by concern: construction (mainframe.cpp), panes and
// looks (mainframe_panes.cpp), commands and keys (mainframe_commands.cpp),
// status bar and worker messages (mainframe_status.cpp) and the debugger
// objects (mainframe_debug.cpp).
#pragma once

#include <wx/aui/framemanager.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/globals.h"
#include "catalogue/plugins.h"
#include "frame/childframe.h"
#include "frame/findresult.h"
#include "frame/frame_ids.h"

// The command that shows the image and colour assistant.
constexpr int ID_SHOW_IMAGE_ASSISTANT = ID_ASSISTANT;

class COutputWnd;
class CPaneLayout;
class CXInfoTip;
class CXInfoTipDebug;
class CQKStatusBar;
class wxRibbonBar;
class wxEventFilter;
class wxThreadEvent;
struct WINDOW_TABLE;
namespace qk::ipc {
class NamedEvent;
class SharedMemory;
}  // namespace qk::ipc

// The block shared with a debugged program: its size and the 32-bit field that
// the frame sets to -1 (the first field takes the environment's process id).
constexpr size_t kDebugMappingSize = 134692;
constexpr size_t kDebugMappingTailOffset = 134680;

class CMainFrame : public QKParentFrameBase {
 public:
  CMainFrame(wxDocManager* manager, const wxString& title);
  ~CMainFrame() override;

  // False when a pane or the status bar could not be made: start-up ends.
  bool IsCreated() const { return m_created; }
  bool Show(bool show = true) override;

  // ---- State other subsystems read and write (UI thread unless said) ----
  // The window whose design view was activated last.
  wxString m_strCurDesign;
  // 2 at start, 0 after a design view's activation, 1 after a code view's.
  int m_nActiveViewKind = 2;
  // Set while a compile, build or debug run is active (any thread).
  std::atomic<bool> m_bRunActive{false};
  // The window table of the open project. The form file subsystem makes it
  // (the application hands it to the frame); it goes with the frame.
  std::shared_ptr<WINDOW_TABLE> m_windowTable;
  // The plug-ins the project's sources use (catalogue/plugins.h); the
  // application hands it to the frame, and it goes with the frame.
  std::shared_ptr<ComPluginList> m_comPlugins;
  // The hits of the last search.
  std::vector<FIND_RESULT> m_findResults;
  // The look (command ids 205-219), stored as "ApplicationLook".
  int m_nAppLook = 215;

  // ---- Debugger objects: "LibEdebuger<pid>", "WinEdebuger<pid>" and the block "FMapdebuger<pid>" ----
  std::shared_ptr<qk::ipc::NamedEvent> m_hLibEvent;
  std::shared_ptr<qk::ipc::NamedEvent> m_hWinEvent;
  std::shared_ptr<qk::ipc::SharedMemory> m_hDebugMapping;
  uint8_t* m_pDebugMapping = nullptr;
  // The names the objects carry in this process.
  static std::string DebugObjectName(const char* base);

  // ---- Panes ----
  wxAuiManager& auiManager() { return m_auiManager; }
  CPaneLayout& paneLayout() { return *m_panes; }
  COutputWnd* GetOutputWnd() const { return m_wndOutput; }
  // The window of a pane by id (kPane* of frame_ids.h); null for none.
  wxWindow* GetPaneWindow(int id) const;
  bool IsPaneVisible(int id) const;
  // Shows or hides a pane (showing can activate it).
  void ShowPane(int id, bool show, bool activate);
  void TogglePane(int id);
  // Shows every pane, the toolbox last and activated.
  void ShowAllPanes();
  // The layout in the per-user configuration.
  void SaveLayout();
  bool LoadLayout();
  // Applies a look and stores it.
  void OnApplicationLook(int id);
  // The notebooks' tabs in a look.
  void ApplyTabLook(int id);
  wxRibbonBar* ribbon() const { return m_wndRibbonBar; }
  wxWindow* ribbonHost() const { return m_wndRibbonHost; }
  // Shows and activates the ribbon page of a platform (WINDOWS, 安卓; a cloud
  // project shows both).
  void ShowPlatformRibbon(ProjectPlatform platform);
  // The ribbon's pane as high as the ribbon's pages made so far need.
  void FitRibbonPane();
  // The tab icons of the panes from the pictures 165 (output), 335 (project
  // tree), 339 (library), 342 (function description, toolbox) and 453
  // (properties), each id + 1 with high colours.
  void SetDockingWindowIcons(bool highColour);
  // Hands a library function to the window of the function description pane
  // (the five texts unchanged); nothing when that window shows none.
  void ShowFunctionDescription(const wxString& nameSpace, const wxString& function, const wxString& prototype,
                               const wxString& description, const wxString& example);

  // ---- Status bar (UI thread) ----
  using QKParentFrameBase::SetStatusText;
  void SetStatusText(const wxString& text, const wxString& tip);
  void SetCaretPosText(int line, int column);
  void SetFileSizeText(long size);
  void ClearStatusPanes();
  void ShowProgressBar(bool show);
  void SetProgressPos(int pos);
  CQKStatusBar* statusBar() const { return m_wndStatusBar; }

  // ---- Worker messages ----
  void OnWorkerStatus(wxThreadEvent& event);
  void OnOpenProjectPath(wxThreadEvent& event);

  // ---- Commands and keys ----
  // The keys the frame takes before the windows see them (F1, and F5, F7, F8,
  // Shift+F5 while a project is open). True when the key was taken.
  bool PreTranslateKey(const wxKeyEvent& event);
  // Output rows of a run (not error rows).
  void AppendOutputLine(const wxString& text);
  // The hover text of a variable in the variables list.
  wxString GetVariableTip(const std::string& utf8Word);

  // ---- Tip windows (mainframe_tips.cpp) ----
  // The completion item's description and the paused program's variable
  // value: made hidden when first asked for (an editor registers with both),
  // hidden between tips, gone with the frame.
  CXInfoTip* GetInfoTip();
  CXInfoTipDebug* GetInfoTipDebug();
  // A mouse event of a window of the frame for the variable tip: relayed
  // once the window has handled it (the editor registers its text then).
  void RelayTipMouse(const wxEvent& event);

  // Project commands, carried out by project management.
  bool LoadProject(const wxString& path);
  bool NewProject();
  bool OpenProject();
  bool SaveAll();
  // Renames from the properties pane, carried out by the project tree.
  bool RenameProjectFile(const wxString& oldPath, const wxString& newName);
  bool RenameWindowNode(const wxString& oldName, const wxString& newName);

 protected:
  // The document area's tabs, made as a window that asks the toolkit for its
  // default look once (frame/oncestyled.h).
  wxAuiMDIClientWindow* OnCreateClient() override;

 private:
  // Construction, in the order of the frame's creation.
  bool CreateDockingWindows();
  bool CreateRibbonStatusBar();
  void CreateRibbon();
  void DockPanes();
  void BindCommands();
  void CreateDebuggerObjects();
  void LoadCompletionImages();
  void RelayPendingTipMouse();

  // Commands
  void OnPaneToggle(wxCommandEvent& event);
  void OnUpdatePaneToggle(wxUpdateUIEvent& event);
  void OnForwardedCommand(wxCommandEvent& event);
  void OnUpdateForwardedCommand(wxUpdateUIEvent& event);
  void OnRibbonButton(wxCommandEvent& event);
  void OnViewMoreDropdown(wxCommandEvent& event);
  void OnAppLook(wxCommandEvent& event);
  void OnUpdateAppLook(wxUpdateUIEvent& event);
  void OnToolCommand(wxCommandEvent& event);
  void OnFileCommand(wxCommandEvent& event);
  void OnUpdateGoToLine(wxUpdateUIEvent& event);
  void OnWindowManager(wxCommandEvent& event);
  void OnNextPane(wxCommandEvent& event);
  void OnActivateFrame(wxActivateEvent& event);
  void OnFrameMessage(wxThreadEvent& event);

  wxAuiManager m_auiManager;
  std::unique_ptr<CPaneLayout> m_panes;
  wxWindow* m_wndRibbonHost = nullptr;
  wxRibbonBar* m_wndRibbonBar = nullptr;
  CQKStatusBar* m_wndStatusBar = nullptr;
  COutputWnd* m_wndOutput = nullptr;
  bool m_created = false;
  bool m_panesMade = false;
  bool m_focusReturned = false;
  // The look whose art the ribbon has.
  int m_ribbonLook = -1;
  int m_tabLook = -1;  // the look of the notebooks' tabs
  // F5 is down (its press acted; its repeats and its release do nothing).
  bool m_f5Down = false;
  // Hands the keys of the frame's windows to PreTranslateKey first, and
  // their mouse events to the variable tip.
  std::unique_ptr<wxEventFilter> m_keyFilter;
  CXInfoTip* m_wndInfoTip = nullptr;
  CXInfoTipDebug* m_wndInfoTipDebug = nullptr;
  // Mouse events waiting for the variable tip: a press (hides), a move.
  bool m_tipPressPending = false;
  bool m_tipMovePending = false;
  bool m_tipRelayQueued = false;
};

// The main frame while it exists; null before it is made and after it is gone.
extern CMainFrame* g_mainFrame;

// Runs `work` on the UI thread with the main frame, if the frame still exists
// and the program is not quitting by then. Safe from any thread.
void PostToMainFrame(std::function<void(CMainFrame&)> work);
// The same, but on the UI thread it runs at once; from a worker with `wait`
// the worker waits until it ran (as a blocking window message does), giving
// up when the program quits.
void OnMainFrame(std::function<void(CMainFrame&)> work, bool wait = false);
