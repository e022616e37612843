// The main frame: title, docking panes and their layout, the ribbon and its
// commands, the keys it takes first, the status bar and the workers'
// messages, and the debugger objects.
#include <wx/aui/auibook.h>
#include <wx/config.h>
#include <wx/dcclient.h>
#include <wx/hyperlink.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/utils.h>

#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "frame_fixture.h"
#include "platform/ipc.h"
#include "frame/desktop.h"
#include "frame/frame_events.h"
#include "frame/frame_ids.h"
#include "frame/frame_services.h"
#include "frame/outputwnd.h"
#include "base/globals.h"
#include "imaging/pngdecoder.h"
#include "frame/panelayout.h"
#include "base/project_service.h"
#include "base/services.h"
#include "frame/ribbon.h"
#include "frame/statusbar.h"
#include "base/threads.h"

using qk::test::PumpEvents;
using qk::test::PumpUntil;

namespace {
wxKeyEvent Key(wxEventType type, int code, bool shift = false) {
  wxKeyEvent e(type);
  e.m_keyCode = code;
  e.SetShiftDown(shift);
  return e;
}
}  // namespace

TEST_F(FrameTest, TitlePanesAndTheirGroups) {
  EXPECT_EQ(frame->GetTitle(), "QK7.0");
  CPaneLayout& panes = frame->paneLayout();
  struct Pane {
    int id;
    const char* caption;
  };
  for (Pane p : {Pane{149, "输出框"}, Pane{161, "功能描述"}, Pane{136, "属性"}, Pane{108, "工具箱"},
                 Pane{132, "项目管理"}, Pane{133, "QK库"}}) {
    EXPECT_EQ(panes.Caption(p.id), wxString::FromUTF8(p.caption)) << p.id;
    ASSERT_NE(frame->GetPaneWindow(p.id), nullptr) << p.id;
    EXPECT_EQ(frame->GetPaneWindow(p.id)->GetId(), p.id);
    EXPECT_TRUE(frame->IsPaneVisible(p.id)) << p.id;
  }
  // The library pane is tabbed with the project tree and shown; the toolbox
  // waits behind 属性, the function description behind 输出框.
  EXPECT_EQ(panes.GroupOf(133), panes.GroupOf(132));
  EXPECT_TRUE(panes.IsActiveTab(133));
  EXPECT_FALSE(panes.IsActiveTab(132));
  EXPECT_EQ(panes.GroupOf(108), panes.GroupOf(136));
  EXPECT_TRUE(panes.IsActiveTab(136));
  EXPECT_FALSE(panes.IsActiveTab(108));
  EXPECT_EQ(panes.GroupOf(161), panes.GroupOf(149));
  EXPECT_TRUE(panes.IsActiveTab(149));
  auto side = [&](int id) { return frame->auiManager().GetPane(panes.GroupNotebook(panes.GroupOf(id))).dock_direction; };
  EXPECT_EQ(side(149), wxAUI_DOCK_BOTTOM);
  EXPECT_EQ(side(136), wxAUI_DOCK_RIGHT);
  EXPECT_EQ(side(132), wxAUI_DOCK_LEFT);
  // The completion pictures are decoded once the frame is made.
  for (const auto& icon : g_completionIcons) EXPECT_EQ(icon.size(), 1296u);
  // The group shows the caption of its shown tab.
  EXPECT_EQ(frame->auiManager().GetPane(panes.GroupNotebook(panes.GroupOf(133))).caption, "QK库");
  qk::test::SaveScreenshot(frame, "main_frame");
}

TEST_F(FrameTest, ToggleTwiceRestoresAndCheckFollowsVisibility) {
  CPaneLayout& panes = frame->paneLayout();
  int group = panes.GroupOf(149);
  std::vector<int> before = panes.PanesInGroup(group);
  EXPECT_TRUE(Checked(ID_VIEW_OUTPUTWND));
  Command(ID_VIEW_OUTPUTWND);
  EXPECT_FALSE(frame->IsPaneVisible(149));
  EXPECT_FALSE(Checked(ID_VIEW_OUTPUTWND));
  EXPECT_TRUE(frame->IsPaneVisible(161)) << "the other tab of the group stays";
  Command(ID_VIEW_OUTPUTWND);
  EXPECT_TRUE(frame->IsPaneVisible(149));
  EXPECT_TRUE(Checked(ID_VIEW_OUTPUTWND));
  EXPECT_EQ(panes.GroupOf(149), group);
  EXPECT_EQ(panes.PanesInGroup(group), before);

  // The tab's own close button.
  wxAuiNotebook* nb = panes.GroupNotebook(group);
  wxAuiNotebookEvent close(wxEVT_AUINOTEBOOK_PAGE_CLOSE, nb->GetId());
  close.SetSelection(nb->GetPageIndex(frame->GetPaneWindow(149)));
  close.SetEventObject(nb);
  nb->GetEventHandler()->ProcessEvent(close);
  PumpEvents(30);
  EXPECT_FALSE(frame->IsPaneVisible(149));
  EXPECT_FALSE(Checked(ID_VIEW_OUTPUTWND));
  EXPECT_NE(frame->GetPaneWindow(149), nullptr) << "closing hides, the pane lives on";

  // The group's close button hides the pane whose tab is shown.
  nb->SetSelection(nb->GetPageIndex(frame->GetPaneWindow(161)));
  wxAuiManagerEvent paneClose(wxEVT_AUI_PANE_CLOSE);
  paneClose.SetManager(&frame->auiManager());
  paneClose.SetPane(&frame->auiManager().GetPane(nb));
  frame->auiManager().ProcessEvent(paneClose);
  PumpEvents(30);
  EXPECT_FALSE(frame->IsPaneVisible(161));
  EXPECT_FALSE(Checked(ID_VIEW_DECFUNWNDS));
  EXPECT_FALSE(frame->auiManager().GetPane(nb).IsShown()) << "an empty group is hidden";
  Command(ID_VIEW_DECFUNWNDS);
  EXPECT_TRUE(frame->IsPaneVisible(161));
  EXPECT_TRUE(frame->auiManager().GetPane(nb).IsShown());

  // The drop-down of 更多 shows the same check marks.
  std::unique_ptr<wxMenu> more(BuildViewMoreMenu());
  more->UpdateUI(frame);
  EXPECT_FALSE(more->IsChecked(MenuItemId(ID_VIEW_OUTPUTWND)));
  EXPECT_TRUE(more->IsChecked(MenuItemId(ID_VIEW_DECFUNWNDS)));
  EXPECT_TRUE(more->IsChecked(MenuItemId(ID_VIEW_STATUS_BAR)));
}

TEST_F(FrameTest, ShowAllPanesActivatesTheToolbox) {
  Command(ID_VIEW_TOOLBOXWND);
  Command(ID_VIEW_PROJFILE);
  ASSERT_FALSE(frame->IsPaneVisible(108));
  frame->ShowAllPanes();
  PumpEvents(20);
  for (int id : {132, 133, 149, 161, 136, 108}) EXPECT_TRUE(frame->IsPaneVisible(id)) << id;
  EXPECT_TRUE(frame->paneLayout().IsActiveTab(108));
}

TEST_F(FrameTest, APaneIsMadeWhenItsTabIsFirstShownOrItIsAskedFor) {
  // The subsystems' panes, counted as they are made.
  auto made = std::make_shared<std::map<int, int>>();
  for (int id : {161, 136, 108, 132, 133})
    SetPaneFactory(id, [made, id](wxWindow* parent) -> wxWindow* {
      ++(*made)[id];
      return new wxTextCtrl(parent, wxID_ANY, wxString::Format("pane %d", id));
    });
  Restart();
  // The first layout shows 属性 and QK库; 功能描述, 工具箱 and 项目管理 wait
  // behind other tabs and are not made yet.
  EXPECT_EQ((*made)[136], 1);
  EXPECT_EQ((*made)[133], 1);
  for (int id : {161, 108, 132}) EXPECT_EQ((*made)[id], 0) << id;

  // The tab strip's page change (a click on 功能描述) makes it in its tab.
  CPaneLayout& panes = frame->paneLayout();
  wxAuiNotebook* nb = panes.GroupNotebook(panes.GroupOf(161));
  int index = wxNOT_FOUND;
  for (size_t i = 0; i < nb->GetPageCount(); ++i)
    if (nb->GetPageText(i) == wxString::FromUTF8("功能描述")) index = static_cast<int>(i);
  ASSERT_NE(index, wxNOT_FOUND);
  const size_t pages = nb->GetPageCount();
  nb->SetSelection(index);
  PumpEvents(30);
  EXPECT_EQ((*made)[161], 1);
  wxWindow* description = frame->GetPaneWindow(161);
  ASSERT_NE(dynamic_cast<wxTextCtrl*>(description), nullptr);
  EXPECT_EQ(description->GetId(), 161);
  EXPECT_EQ(nb->GetPageIndex(description), index) << "in the stand-in's place";
  EXPECT_EQ(nb->GetPageCount(), pages);
  EXPECT_EQ(nb->GetSelection(), index);
  EXPECT_TRUE(description->IsShownOnScreen());
  EXPECT_GT(description->GetSize().GetHeight(), 20) << "it fills the tab";
  EXPECT_EQ(frame->auiManager().GetPane(nb).caption, wxString::FromUTF8("功能描述"));
  qk::test::SaveScreenshot(frame, "pane_made_when_shown");

  // Asked for, a pane behind another tab is made there and stays behind; once.
  ASSERT_NE(dynamic_cast<wxTextCtrl*>(frame->GetPaneWindow(108)), nullptr);
  frame->GetPaneWindow(108);
  EXPECT_EQ((*made)[108], 1);
  EXPECT_TRUE(panes.IsActiveTab(136));
  EXPECT_FALSE(panes.IsActiveTab(108));

  // Hidden before it was made, a pane is made when it is shown again.
  Command(ID_VIEW_PROJFILE);
  EXPECT_FALSE(frame->IsPaneVisible(132));
  EXPECT_EQ((*made)[132], 0);
  Command(ID_VIEW_PROJFILE);
  EXPECT_TRUE(frame->IsPaneVisible(132));
  EXPECT_TRUE(panes.IsActiveTab(132));
  EXPECT_EQ((*made)[132], 1);
  EXPECT_NE(dynamic_cast<wxTextCtrl*>(frame->GetPaneWindow(132)), nullptr);

  // A restart puts the layout back; the panes it shows are made again.
  made->clear();
  Restart();
  EXPECT_EQ((*made)[132], 1);
  EXPECT_EQ((*made)[133], 0) << "behind 项目管理 now";
  EXPECT_EQ((*made)[161], 1);
}

TEST_F(FrameTest, LayoutAndLookSurviveARestart) {
  // The toolbox is there behind 属性, so its toggle hides it.
  Command(ID_VIEW_TOOLBOXWND);
  ASSERT_FALSE(frame->IsPaneVisible(108));
  wxAuiNotebook* left = frame->paneLayout().GroupNotebook(frame->paneLayout().GroupOf(132));
  left->SetSelection(left->GetPageIndex(frame->GetPaneWindow(132)));
  Command(ID_VIEW_APPLOOK_OFF_2007_SILVER);
  EXPECT_TRUE(Checked(ID_VIEW_APPLOOK_OFF_2007_SILVER));
  EXPECT_FALSE(Checked(ID_VIEW_APPLOOK_OFF_2007_BLUE));
  EXPECT_EQ(wxConfigBase::Get()->ReadLong("ApplicationLook", 0), 217) << "stored at once";

  Restart();
  EXPECT_FALSE(frame->IsPaneVisible(108));
  EXPECT_TRUE(frame->IsPaneVisible(136));
  EXPECT_TRUE(frame->paneLayout().IsActiveTab(132));
  EXPECT_EQ(frame->m_nAppLook, 217);
  EXPECT_TRUE(Checked(ID_VIEW_APPLOOK_OFF_2007_SILVER));

  // The toolbox comes back into its own group.
  Command(ID_VIEW_TOOLBOXWND);
  EXPECT_TRUE(frame->IsPaneVisible(108));
  EXPECT_EQ(frame->paneLayout().GroupOf(108), frame->paneLayout().GroupOf(136));
}

TEST_F(FrameTest, BrokenSavedLayoutFallsBackToTheDefault) {
  DestroyFrame();
  wxConfigBase::Get()->Write("/Layout/Panes", "dock_left=999,abc,132,132@x;nonsense;hidden=1:2;=;");
  wxConfigBase::Get()->Write("/Layout/Perspective", "layout2|name=ribbon;dir=9999|garbage");
  MakeFrame();
  for (int id : {132, 133, 149, 161, 136, 108}) EXPECT_TRUE(frame->IsPaneVisible(id)) << id;
  EXPECT_TRUE(frame->auiManager().GetPane("ribbon").IsShown());
  EXPECT_TRUE(frame->auiManager().GetPane("mdiclient").IsShown());
}

TEST_F(FrameTest, RibbonPagesAndButtons) {
  wxRibbonBar* bar = frame->ribbon();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->GetPageCount(), 2u);
  int windows = FindRibbonPage(bar, "WINDOWS"), android = FindRibbonPage(bar, "安卓");
  ASSERT_GE(windows, 0);
  ASSERT_GE(android, 0);
  auto has = [&](int page, int id) {
    std::vector<int> ids = RibbonButtonIds(bar, page);
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  };
  for (int id : {ID_FILE_OPEN, ID_FILE_SAVE, ID_VIEW_MORE, ID_QK_DEBUGRUN, ID_QK_BUILD, ID_EDIT_CUT, ID_QK_TYPESETTING,
                 ID_ASSISTANT, ID_QK_OPENSTARTVIEW, ID_BTN_ENTOCH, ID_QK_REAL_BAK, ID_BUTTON_QKSETTING, ID_BTN_NMB}) {
    EXPECT_TRUE(has(windows, id)) << id;
    EXPECT_TRUE(has(android, id)) << id;
  }
  for (int id : {ID_QK_OPENDESIGNWIN, ID_QK_ALIGNLEFT, ID_QK_SAMESIZE, ID_QK_UNIFORMSPACEV, ID_QK_CENTERWINV,
                 ID_QK_LXPRYX, ID_QK_COMLOOK, ID_BTN_WIN32}) {
    EXPECT_TRUE(has(windows, id)) << id;
    EXPECT_FALSE(has(android, id)) << id;
  }
  for (int id : {ID_QK_APP_SETUP, ID_DEVICES_MANAGE, ID_WIFI_MANAGER, ID_BTN_DISCONNECT, ID_BTN_GETAPPINFO,
                 ID_BTN_INSTALLQKAPK, ID_RESETADBSERVER}) {
    EXPECT_FALSE(has(windows, id)) << id;
    EXPECT_TRUE(has(android, id)) << id;
  }
  EXPECT_EQ(RibbonButtonLabel(ID_EDIT_FIND), "查找/替换");
  EXPECT_EQ(RibbonButtonLabel(ID_BTN_WIN32), "WIN32");

  frame->ShowPlatformRibbon(ProjectPlatform::Android);
  EXPECT_EQ(bar->GetActivePage(), static_cast<size_t>(android));
  frame->ShowPlatformRibbon(ProjectPlatform::Windows);
  EXPECT_EQ(bar->GetActivePage(), static_cast<size_t>(windows));
  frame->ShowPlatformRibbon(ProjectPlatform::Cloud);
}

TEST_F(FrameTest, RibbonButtonsRunTheCommandsOfOtherSubsystems) {
  int runs = 0;
  SetFrameCommand(ID_QK_DEBUGRUN, [&](CMainFrame& f) {
    EXPECT_EQ(&f, frame);
    ++runs;
  });
  wxRibbonButtonBarEvent click(wxEVT_RIBBONBUTTONBAR_CLICKED, ID_QK_DEBUGRUN);
  click.SetEventObject(frame->ribbon());
  frame->ribbon()->GetEventHandler()->ProcessEvent(click);
  EXPECT_EQ(runs, 1);
  // A command whose subsystem has installed nothing does nothing, and says nothing.
  Command(ID_QK_BUILD);
  Command(ID_BTN_ENTOCH);
  EXPECT_TRUE(boxes.boxes().empty());
  // Go to line is enabled only with a code view open.
  EXPECT_FALSE(Enabled(ID_GOTO_LINE));
}

TEST_F(FrameTest, ToolCommands) {
  LaunchRecorder recorder;
  g_ideFolder = "/opt/qk";
  Command(ID_QK_LXPRYX);
  Command(ID_BTN_NMB);
  ASSERT_EQ(recorder.launched.size(), 2u);
  EXPECT_EQ(recorder.launched[0].first, LaunchKind::Program);
  EXPECT_EQ(recorder.launched[0].second, "/opt/qk/lxpryx");
  EXPECT_EQ(recorder.launched[1].first, LaunchKind::Url);
  EXPECT_EQ(recorder.launched[1].second, kNimbraUserPage);

  // The COM interface viewer has no counterpart here: the command says so.
  Command(ID_QK_COMLOOK);
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_NE(boxes.boxes()[0].text.find("COM"), wxString::npos);
  EXPECT_EQ(boxes.boxes()[0].caption, "QK");

  // The status bar's link opens the maker's page.
  wxHyperlinkEvent link(frame->statusBar()->link(), frame->statusBar()->link()->GetId(), kQkWebsite);
  frame->statusBar()->link()->GetEventHandler()->ProcessEvent(link);
  ASSERT_EQ(recorder.launched.size(), 3u);
  EXPECT_EQ(recorder.launched[2].second, kQkWebsite);
  g_ideFolder.clear();
}

TEST_F(FrameTest, DesignWindowCommandNeedsAnOpenWindowsProject) {
  Command(ID_QK_OPENDESIGNWIN);
  EXPECT_EQ(registry.FindDesignDocByPath("demo"), nullptr);
  CurrentProject.open = true;
  CurrentProject.name = "demo";
  g_projectPlatform = ProjectPlatform::Android;
  Command(ID_QK_OPENDESIGNWIN);
  EXPECT_EQ(registry.FindDesignDocByPath("demo"), nullptr) << "an Android project has no design";
  g_projectPlatform = ProjectPlatform::Windows;
  Command(ID_QK_OPENDESIGNWIN);
  ASSERT_NE(registry.FindDesignDocByPath("demo"), nullptr);
  EXPECT_EQ(frame->m_strCurDesign, "demo");
  EXPECT_EQ(frame->m_nActiveViewKind, 0);
}

TEST_F(FrameTest, KeysTakenBeforeTheViews) {
  LaunchRecorder recorder;
  std::vector<int> ran;
  for (int id : {ID_QK_DEBUGRUN, ID_QK_DEBUGSTOP, ID_QK_DEBUGPRO, ID_QK_DEBUGSTEP})
    SetFrameCommand(id, [&ran, id](CMainFrame&) { ran.push_back(id); });
  // Without a project F5 goes on to the views unchanged.
  EXPECT_FALSE(frame->PreTranslateKey(Key(wxEVT_KEY_UP, WXK_F5)));
  EXPECT_TRUE(ran.empty());
  // F1 opens the help's index of the install folder.
  qk::test::TempDir install;
  install.Write("help/index.html", "<html></html>");
  const wxString oldFolder = g_ideFolder;
  g_ideFolder = wxString::FromUTF8(install.str());
  EXPECT_TRUE(frame->PreTranslateKey(Key(wxEVT_KEY_UP, WXK_F1)));
  g_ideFolder = oldFolder;
  ASSERT_EQ(recorder.launched.size(), 1u);
  EXPECT_EQ(recorder.launched[0].first, LaunchKind::File);
  EXPECT_TRUE(recorder.launched[0].second.EndsWith("/help/index.html"));

  CurrentProject.open = true;
  // F5 acts as it goes down; a held key's repeats and its release do nothing.
  EXPECT_TRUE(frame->PreTranslateKey(Key(wxEVT_KEY_DOWN, WXK_F5)));
  EXPECT_TRUE(frame->PreTranslateKey(Key(wxEVT_KEY_DOWN, WXK_F5)));
  EXPECT_TRUE(frame->PreTranslateKey(Key(wxEVT_KEY_UP, WXK_F5)));
  EXPECT_TRUE(frame->PreTranslateKey(Key(wxEVT_KEY_DOWN, WXK_F5, true)));
  // Shift released before F5, or F5 before Shift: neither starts a run.
  EXPECT_TRUE(frame->PreTranslateKey(Key(wxEVT_KEY_UP, WXK_F5)));
  EXPECT_TRUE(frame->PreTranslateKey(Key(wxEVT_KEY_DOWN, WXK_F5, true)));
  EXPECT_TRUE(frame->PreTranslateKey(Key(wxEVT_KEY_UP, WXK_F5, true)));
  EXPECT_TRUE(frame->PreTranslateKey(Key(wxEVT_KEY_UP, WXK_F7)));
  EXPECT_TRUE(frame->PreTranslateKey(Key(wxEVT_KEY_UP, WXK_F8)));
  EXPECT_FALSE(frame->PreTranslateKey(Key(wxEVT_KEY_UP, 'A')));
  EXPECT_EQ(ran, (std::vector<int>{ID_QK_DEBUGRUN, ID_QK_DEBUGSTOP, ID_QK_DEBUGSTOP, ID_QK_DEBUGPRO, ID_QK_DEBUGSTEP}));
}

TEST_F(FrameTest, WorkerStatusAndProgress) {
  CQKStatusBar* bar = frame->statusBar();
  auto send = [](long w, long l, const wxString& text = wxString()) {
    bool handled = false;
    std::thread worker([&] { handled = SendFrameMessage(WM_WORKER_STATUS, w, l, text); });
    EXPECT_TRUE(PumpUntil([&] { return handled; }, 3000));
    worker.join();
  };
  EXPECT_FALSE(bar->HasElement(kStatusProgress));
  send(1, -1);
  ASSERT_TRUE(bar->HasElement(kStatusProgress));
  EXPECT_EQ(bar->GetProgressPos(), 0);
  send(1, 40);
  EXPECT_EQ(bar->GetProgressPos(), 40);
  send(1, -1);  // shown twice: still one bar
  int bars = 0;
  for (int i = 0; i < bar->GetFieldsCount(); ++i) bars += bar->FieldOf(kStatusProgress) == i;
  EXPECT_EQ(bars, 1);
  EXPECT_EQ(bar->GetProgressPos(), 40);
  send(1, 0);
  EXPECT_FALSE(bar->HasElement(kStatusProgress));
  send(1, 0);  // removing it again only redraws
  send(1, 70);  // a position without a bar is ignored
  EXPECT_FALSE(bar->HasElement(kStatusProgress));

  send(0, 0, "就绪");
  EXPECT_EQ(bar->GetElementText(kStatusMain), "就绪");
  EXPECT_EQ(bar->GetElementTip(kStatusMain), "");
  send(7, 0, "ignored");
  EXPECT_EQ(bar->GetElementText(kStatusMain), "就绪");

  frame->SetCaretPosText(12, 5);
  EXPECT_EQ(bar->GetElementText(kStatusCaret), "行: 12   列: 5");
  EXPECT_EQ(bar->GetElementTip(kStatusCaret), "光标所在位置");
  frame->SetFileSizeText(2048);
  EXPECT_EQ(bar->GetElementText(kStatusFileSize), "文件大小: 2048");
  frame->ClearStatusPanes();
  EXPECT_FALSE(bar->IsElementVisible(kStatusCaret));
  EXPECT_FALSE(bar->IsElementVisible(kStatusFileSize));
  frame->SetCaretPosText(1, 1);
  EXPECT_TRUE(bar->IsElementVisible(kStatusCaret));
  frame->SetStatusText("编译中", "正在编译");
  EXPECT_EQ(bar->GetElementTip(kStatusMain), "正在编译");
  qk::test::SaveScreenshot(frame, "main_frame_status");
}

TEST_F(FrameTest, OpenProjectMessageGoesToProjectLoading) {
  struct Projects final : IProjectService {
    std::vector<wxString> loaded, recent;
    bool LoadProject(const wxString& path) override {
      loaded.push_back(path);
      CurrentProject.projectFile = path;
      return true;
    }
    bool NewProject(wxWindow*) override { return false; }
    bool OpenProject(wxWindow*) override { return false; }
    bool SaveAll() override { return true; }
    void SaveRecentProjects(const wxString& path) override { recent.push_back(path); }
    wxString MainTitle(const wxString&) override { return "QK"; }
    void RegisterFileTypes() override {}
  } projects;
  qk::ScopedService<IProjectService> registered(&projects);
  std::vector<wxString>& loaded = projects.loaded;
  std::vector<wxString>& recent = projects.recent;
  std::thread worker([] { PostFrameMessage(WM_OPEN_PROJECT_PATH, 0, 0, "/p/演示/demo.qkproj"); });
  worker.join();
  EXPECT_TRUE(PumpUntil([&] { return !loaded.empty(); }, 3000));
  EXPECT_EQ(loaded, (std::vector<wxString>{"/p/演示/demo.qkproj"}));
  EXPECT_EQ(recent, (std::vector<wxString>{"/p/演示/demo.qkproj"}));
}

TEST_F(FrameTest, MessagesOfOtherSubsystemsReachTheirHandlers) {
  int line = 0;
  wxString path;
  SetFrameMessageHandler(WM_DEBUG_PAUSED, [&](CMainFrame&, wxThreadEvent& e) {
    line = e.GetInt();
    path = e.GetString();
  });
  std::thread worker([] { SendFrameMessage(WM_DEBUG_PAUSED, 12, 0, "/p/main.q"); });
  EXPECT_TRUE(PumpUntil([&] { return line == 12; }, 3000));
  worker.join();
  EXPECT_EQ(path, "/p/main.q");
}

TEST_F(FrameTest, DebuggerObjects) {
  const std::string map = CMainFrame::DebugObjectName("FMapdebuger");
  const std::string lib = CMainFrame::DebugObjectName("LibEdebuger");
  const std::string win = CMainFrame::DebugObjectName("WinEdebuger");
  EXPECT_EQ(map, "FMapdebuger" + std::to_string(wxGetProcessId()));
  qk::ipc::SharedMemory peer;
  ASSERT_TRUE(peer.Open(map, kDebugMappingSize));
  int32_t head, tail;
  std::memcpy(&head, peer.data(), 4);
  std::memcpy(&tail, peer.data() + kDebugMappingTailOffset, 4);
  EXPECT_EQ(head, static_cast<int32_t>(wxGetProcessId()));
  EXPECT_EQ(tail, -1);
  EXPECT_EQ(qk::ipc::SharedMemoryMode(map), 0600);
  EXPECT_EQ(qk::ipc::NamedEventMode(lib), 0600);
  EXPECT_EQ(qk::ipc::NamedEventMode(win), 0600);
  peer.Close();

  // The pause event reaches the debug event thread; it ends with the frame.
  DestroyFrame();
  EXPECT_FALSE(qk::ipc::SharedMemoryExists(map)) << "removed when the frame goes";
  EXPECT_FALSE(qk::ipc::NamedEventExists(lib));
  EXPECT_FALSE(qk::ipc::NamedEventExists(win));
  EXPECT_EQ(g_debugEventThread, nullptr);

  std::atomic<int> pauses{0};
  RegisterWorkerPass(WorkerThread::DebugEvent, [&pauses] { ++pauses; });
  MakeFrame();
  qk::ipc::NamedEvent program;
  ASSERT_TRUE(program.Open(win));
  program.Set();
  EXPECT_TRUE(PumpUntil([&] { return pauses.load() == 1; }, 3000));
  DestroyFrame();
  EXPECT_EQ(g_debugEventThread, nullptr);
  RegisterWorkerPass(WorkerThread::DebugEvent, {});
  MakeFrame();
}

TEST_F(FrameTest, StaleDebuggerObjectsAreReplaced) {
  DestroyFrame();
  const std::string map = CMainFrame::DebugObjectName("FMapdebuger");
  qk::ipc::SharedMemory stale;
  ASSERT_TRUE(stale.Create(map, 64));
  stale.data()[0] = 0x7F;
  MakeFrame();
  qk::ipc::SharedMemory peer;
  ASSERT_TRUE(peer.Open(map, kDebugMappingSize));
  int32_t head;
  std::memcpy(&head, peer.data(), 4);
  EXPECT_EQ(head, static_cast<int32_t>(wxGetProcessId()));
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(FrameTest, StatusBarToggle) {
  EXPECT_TRUE(Checked(ID_VIEW_STATUS_BAR));
  Command(MenuItemId(ID_VIEW_STATUS_BAR));  // as the drop-down's item sends it
  EXPECT_FALSE(frame->GetStatusBar()->IsShown());
  EXPECT_FALSE(Checked(ID_VIEW_STATUS_BAR));
  Restart();
  EXPECT_FALSE(frame->GetStatusBar()->IsShown());
  Command(ID_VIEW_STATUS_BAR);
  EXPECT_TRUE(frame->GetStatusBar()->IsShown());
}

TEST_F(FrameTest, TabsOfEveryLookMeasureAsThePlainArtAndStripsKeepTheirLook) {
  // The strips of the notebooks carry, as their own, the font and colours a
  // strip made there without them is given by the toolkit.
  wxAuiNotebook* left = frame->paneLayout().GroupNotebook(frame->paneLayout().GroupOf(132));
  wxAuiNotebook* bottom = frame->paneLayout().GroupNotebook(frame->paneLayout().GroupOf(kPaneOutput));
  const std::vector<wxAuiNotebook*> notebooks = {left, bottom, frame->GetOutputWnd()->tabs()};
  for (wxAuiNotebook* nb : notebooks) {
    int strips = 0;
    auto* plainStrip = new wxAuiTabCtrl(nb, wxID_ANY);
    for (wxWindow* child : nb->GetChildren()) {
      auto* strip = dynamic_cast<wxAuiTabCtrl*>(child);
      if (!strip || strip == plainStrip) continue;
      ++strips;
      EXPECT_TRUE(strip->UseBgCol());
      EXPECT_TRUE(strip->UseForegroundColour());
      EXPECT_EQ(strip->GetFont(), plainStrip->GetFont());
      EXPECT_EQ(strip->GetBackgroundColour(), plainStrip->GetBackgroundColour());
      EXPECT_EQ(strip->GetForegroundColour(), plainStrip->GetForegroundColour());
    }
    plainStrip->Destroy();
    EXPECT_EQ(strips, 1);
  }

  // A look's tab art answers every tab's size as the toolkit's plain art of
  // its kind does, asked again and after a new measuring font.
  const struct {
    int look;
    bool simple;
  } looks[] = {{ID_VIEW_APPLOOK_WIN_2000, true}, {ID_VIEW_APPLOOK_OFF_2007_BLUE, false}};
  const wxFont bigger = wxFont(wxFontInfo(18).Bold());
  for (const auto& l : looks) {
    Command(l.look);
    PumpEvents(10);
    wxAuiTabArt* art = left->GetArtProvider();
    ASSERT_NE(art, nullptr);
    std::unique_ptr<wxAuiTabArt> plain(l.simple ? static_cast<wxAuiTabArt*>(new wxAuiSimpleTabArt)
                                                : static_cast<wxAuiTabArt*>(new wxAuiGenericTabArt));
    plain->SetFlags(left->GetWindowStyleFlag());
    ASSERT_GT(left->GetPageCount(), 1u);
    wxClientDC dc(left);
    for (int round = 0; round < 3; ++round) {
      if (round == 2) {
        art->SetMeasuringFont(bigger);
        plain->SetMeasuringFont(bigger);
      }
      for (size_t i = 0; i < left->GetPageCount(); ++i)
        for (int close : {wxAUI_BUTTON_STATE_HIDDEN, wxAUI_BUTTON_STATE_NORMAL})
          for (bool active : {false, true}) {
            const wxBitmapBundle picture(left->GetPageBitmap(i));
            int extent = 0, plainExtent = 0;
            const wxSize size = art->GetTabSize(dc, left, left->GetPageText(i), picture, active, close, &extent);
            const wxSize plainSize =
                plain->GetTabSize(dc, left, left->GetPageText(i), picture, active, close, &plainExtent);
            EXPECT_EQ(size, plainSize) << l.look << " " << left->GetPageText(i) << " round " << round;
            EXPECT_EQ(extent, plainExtent);
          }
    }
  }
}
