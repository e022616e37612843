#include "app/app.h"

#include <wx/aui/aui.h>
#include <wx/config.h>
#include <wx/utils.h>
#include <wx/image.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "designer/designdoc.h"
#include "editor/codedoc.h"
#include "editor/xmldoc.h"
#include "formfile/window_table.h"
#include "imageassist/imageassistdlg.h"
#include "platform/dynlib.h"
#include "platform/fonts.h"
#include "platform/ipc.h"
#include "platform/msgbox.h"
#include "platform/native_dialogs_wx.h"
#include "platform/quit.h"
#include "platform/uithread.h"
#include "platform/wxtext.h"
#include "properties/item_dialogs.h"
#include "frame/defaultfont.h"
#include "frame/desktop.h"
#include "app/environment.h"
#include "frame/frame_ids.h"
#include "frame/frame_services.h"
#include "frame/help.h"
#include "base/globals.h"
#include "frame/mainframe.h"
#include "app/wiring.h"
#include "base/project_service.h"
#include "base/services.h"
#include "base/settings.h"
#include "app/startpage.h"
#include "base/threads.h"

CQKApp* TheApp() { return dynamic_cast<CQKApp*>(wxTheApp); }

CQKApp::CQKApp() {
  SetAppName("QK");
  Bind(wxEVT_MENU, &CQKApp::OnAppAbout, this, ID_APP_ABOUT);
  Bind(wxEVT_MENU, &CQKApp::OnFileNew, this, ID_FILE_NEW);
  Bind(wxEVT_MENU, &CQKApp::OnFileOpen, this, ID_FILE_OPEN);
  Bind(wxEVT_MENU, &CQKApp::OnFileSave, this, ID_FILE_SAVE);
}

bool CQKApp::Initialize(int& argc, wxChar** argv) {
  // GDK looks for OpenGL visuals when it opens the display, which loads the
  // GL driver (with Mesa, a compiler too) before any window can be made. The
  // environment draws nothing with OpenGL, so the display is opened without
  // it; a GDK_GL the user set is kept. The programs the environment starts
  // do not inherit the setting.
  qk::PreloadFontConfiguration();
  const bool quietGl = !std::getenv("GDK_GL");
  if (quietGl) setenv("GDK_GL", "disable", 1);
  const bool opened = wxApp::Initialize(argc, argv);
  if (quietGl) unsetenv("GDK_GL");
  // The theme draws the tree's expander arrows (the library pane shows them
  // at the first paint) from SVG pictures, whose library (with its XML and
  // Unicode libraries) the toolkit would load then. Loaded on a thread of its
  // own now, it is ready by then. Not before the toolkit is up: the toolkit
  // loads its own modules as it starts, and would wait for the loader while
  // the thread holds it.
  if (opened) qk::PreloadLibrary("librsvg-2.so.2");
  return opened;
}

void CQKApp::OnAppAbout(wxCommandEvent&) {
  // The help opens in the desktop's viewer for it; there is no about box.
  OpenHelp();
}

namespace {
// After a project was made or opened, it goes first in the recent list.
void SaveRecentProject() {
  IProjectService* projects = qk::FindService<IProjectService>();
  if (!CurrentProject.projectFile.empty() && projects) projects->SaveRecentProjects(CurrentProject.projectFile);
}
}  // namespace

void CQKApp::OnFileNew(wxCommandEvent&) {
  if (!m_mainFrame) return;
  m_mainFrame->NewProject();
  SaveRecentProject();
}

void CQKApp::OnFileOpen(wxCommandEvent&) {
  if (!m_mainFrame) return;
  m_mainFrame->OpenProject();
  SaveRecentProject();
}

void CQKApp::OnFileSave(wxCommandEvent&) {
  if (m_mainFrame) m_mainFrame->SaveAll();
}

void CQKApp::PreLoadState() { RegisterHotKeyMenu(); }

bool CQKApp::InitInstance() {
  qk::SetUiThread();
  qk::EnsureUtf8Locale();
  // The catalogues are read while the toolkit loads its theme and fonts.
  StartReadingCatalogues();
  InstallNativeDialogs();
  // The search for 12 pixels starts at 7 points, where the usual fonts give
  // it: two sizes are measured instead of three (each one a font lookup that
  // goes through the fallbacks while this face is missing). Where it starts
  // does not change the size it finds.
  g_defaultFont = PixelHeightFont(wxFont(wxFontInfo(7).FaceName("新宋体").Weight(wxFONTWEIGHT_NORMAL)), 12);

  if (InitEnvironment() == EnvironmentResult::Fatal) {
    // The environment is unusable: end at once with code 0, no window shown.
    std::fflush(nullptr);
    std::exit(0);
  }
  wxInitAllImageHandlers();

  // The settings that are not in MainSettings.ini live under QDeveloper/QK.
  SetVendorName("QDeveloper");
  SetAppName("QK");

  // The image assistant is made when it is first asked for (wiring_views.cpp).

  InstallProjectWiring();
  InstallViewWiring();
  InstallDesignerWiring();
  InstallEditorWiring();
  InstallBuildWiring();
  InstallAndroidWiring();
  InstallOptionsWiring();
  InstallCatalogueWiring();
  InstallHomeWiring();
  PreLoadState();

  m_docManager = new wxDocManager;
  m_docManager->SetMaxDocsOpen(100000);
  m_codeTemplate = new wxDocTemplate(m_docManager, "QK Files (*.q)", "*.q", "", "q", "QK.Document", "CQKView",
                                     CLASSINFO(CQKDoc), CLASSINFO(CQKView));
  // XML texts: .xml files, and the window files of Android projects, which
  // the registry opens in this template by path.
  m_xmlTemplate = new wxDocTemplate(m_docManager, "XML Files (*.xml)", "*.xml", "", "xml", "QK.XmlDocument",
                                    "CQKXmlView", CLASSINFO(CQKXmlDoc), CLASSINFO(CQKXmlView));
  m_startTemplate = new wxDocTemplate(m_docManager, "", "", "", "", "CStartDoc", "CStartView",
                                      CLASSINFO(CStartDoc), CLASSINFO(CStartView), wxTEMPLATE_INVISIBLE);
  m_designTemplate = new wxDocTemplate(m_docManager, "", "", "", "", "CQKDesignDoc", "CQKDesignView",
                                       CLASSINFO(CQKDesignDoc), CLASSINFO(CQKDesignView), wxTEMPLATE_INVISIBLE);
  SetDocRegistry(this);
  // Code intelligence empties the symbol index when the registry closes all.
  InstallIntelligenceWiring();

  m_mainFrame = new CMainFrame(m_docManager, "QK" + g_ideVersion);
  if (!m_mainFrame->IsCreated()) {
    // A pane or the status bar could not be made: start-up ends.
    m_mainFrame->Destroy();
    m_mainFrame = nullptr;
    return false;
  }
  SetTopWindow(m_mainFrame);
  m_mainFrame->SetDockingWindowIcons(m_bHighColourIcons);
  // The frame owns the one window table; the form file subsystem finds it
  // through its registration while the frame lives.
  m_mainFrame->m_windowTable = std::shared_ptr<WINDOW_TABLE>(new WINDOW_TABLE, [](WINDOW_TABLE* table) {
    SetWindowTable(nullptr);
    DestroyWindowTable(*table);
    delete table;
  });
  SetWindowTable(m_mainFrame->m_windowTable.get());
  // And the one plug-in list, which code intelligence keeps up to date.
  m_mainFrame->m_comPlugins = std::make_shared<ComPluginList>();
  m_mainFrame->DragAcceptFiles(true);

  // The desktop's file types are written once the window is up: nothing on
  // the screen waits for them.
  CallAfter([this] {
    RegisterFileTypes();
    // Debugger objects that a killed environment left behind go now.
    qk::ipc::RemoveStaleDebuggerObjects();
  });

  wxString raw;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) raw += " ";
    raw += argv[i];
  }
  bool handled = !raw.empty() && HandleCommandLine(raw);
  if (!handled && m_startTemplate && g_showStartPage) OpenStartPage();

  // Ending the program from outside (a desktop log-out, kill) closes it in
  // order, so its named debugger objects are removed as at a normal exit.
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) SetSignalHandler(signal, &CQKApp::OnTerminateSignal);

  m_mainFrame->Show(true);
  if (std::getenv("QK_TEST_REPORT")) CallAfter([this] { WriteTestReport("started"); });
  return true;
}

bool CQKApp::HandleCommandLine(const wxString& raw) {
  // The path must name an existing file, as the long-path expansion demands;
  // anything else (quotes included) leaves the path empty.
  std::error_code ec;
  std::filesystem::path p(qk::ToUtf8(raw));
  wxString path;
  if (std::filesystem::exists(p, ec))
    path = qk::FromUtf8(std::filesystem::absolute(p, ec).lexically_normal().string());
  if (path.empty()) return false;
  if (path.EndsWith(".qkproj")) {
    if (OpenProject(path)) UpdateMainTitle(wxString());
    return true;
  }
  if (path.EndsWith(".q")) {
    OpenStartPage();
    OpenCodeFile(path);
    return true;
  }
  return false;
}

void CQKApp::OnTerminateSignal(int) {
  CQKApp* app = TheApp();
  if (app && app->m_mainFrame) app->m_mainFrame->Close(true);
  else if (wxTheApp) wxTheApp->ExitMainLoop();
}

bool CQKApp::OpenProject(const wxString& path) {
  if (m_mainFrame && qk::FindService<IProjectService>()) return m_mainFrame->LoadProject(path);
  QkMessageBox("无法打开项目:\n" + path);
  return false;
}

void CQKApp::UpdateMainTitle(const wxString& deviceText) {
  if (!m_mainFrame) return;
  IProjectService* projects = qk::FindService<IProjectService>();
  m_mainFrame->SetTitle(projects ? projects->MainTitle(deviceText) : "QK" + g_ideVersion);
  m_deviceConnected = !deviceText.empty();
  if (g_imageAssistantDlg)
    g_imageAssistantDlg->SetDeviceCaption(g_projectPlatform == ProjectPlatform::Android, m_deviceConnected);
}

void CQKApp::RegisterFileTypes() {
  if (IProjectService* projects = qk::FindService<IProjectService>()) projects->RegisterFileTypes();
}

int CQKApp::ExitInstance() {
  qk::SignalQuit();
  if (g_imageAssistantDlg) {
    g_imageAssistantDlg->Destroy();
    g_imageAssistantDlg = nullptr;
  }
  m_lateThreads = StopLongLivedThreads(2000);
  // A program still being debugged ends with the environment.
  EndBuildWiring();
  EndAndroidWiring();
  if (std::getenv("QK_TEST_REPORT")) WriteTestReport("exited");
  SetDocRegistry(nullptr);
  delete m_docManager;
  m_docManager = nullptr;
  return wxApp::OnExit();
}

void CQKApp::WriteTestReport(const char* stage) {
  // A plain-text account of the program's state for the start-up tests.
  FILE* f = std::fopen(std::getenv("QK_TEST_REPORT"), "ab");
  if (!f) return;
  std::fprintf(f, "stage=%s\n", stage);
  if (std::string(stage) == "started" && m_mainFrame) {
    std::fprintf(f, "title=%s\n", qk::ToUtf8(m_mainFrame->GetTitle()).c_str());
    std::fprintf(f, "shown=%d\n", m_mainFrame->IsShown() ? 1 : 0);
    for (wxDocument* doc : m_docManager->GetDocumentsVector()) {
      const char* kind = doc->GetDocumentTemplate() == m_codeTemplate    ? "code"
                         : doc->GetDocumentTemplate() == m_startTemplate ? "start"
                                                                         : "other";
      std::fprintf(f, "doc=%s|%s\n", kind, qk::ToUtf8(doc->GetFilename()).c_str());
    }
    wxDocument* active = m_docManager->GetCurrentDocument();
    std::fprintf(f, "active=%s\n", active ? qk::ToUtf8(active->GetFilename()).c_str() : "");
    std::fprintf(f, "settings=%s\n", qk::ToUtf8(g_settingsPath).c_str());
    std::fprintf(f, "threads=%d\n", (g_heartbeatThread ? 1 : 0) + (g_autoBackupThread ? 1 : 0) +
                                        (g_debugEventThread ? 1 : 0) + (g_updateCheckThread ? 1 : 0));
    // The debugger objects as another process sees them.
    std::fprintf(f, "pid=%lu\n", static_cast<unsigned long>(wxGetProcessId()));
    if (m_mainFrame && m_mainFrame->m_pDebugMapping) {
      int32_t head, tail;
      std::memcpy(&head, m_mainFrame->m_pDebugMapping, 4);
      std::memcpy(&tail, m_mainFrame->m_pDebugMapping + kDebugMappingTailOffset, 4);
      std::string name = CMainFrame::DebugObjectName("FMapdebuger");
      qk::ipc::SharedMemory peer;
      std::fprintf(f, "mapping=%s size=%d mode=%o head=%d tail=%d\n", name.c_str(),
                   peer.Open(name, kDebugMappingSize) ? static_cast<int>(kDebugMappingSize) : 0,
                   qk::ipc::SharedMemoryMode(name), head, tail);
    }
    for (const char* base : {"LibEdebuger", "WinEdebuger"}) {
      std::string name = CMainFrame::DebugObjectName(base);
      std::fprintf(f, "event=%s mode=%o\n", name.c_str(), qk::ipc::NamedEventMode(name));
    }
  } else {
    std::fprintf(f, "quitting=%d\nlate=%d\n", g_appQuitting.load(), m_lateThreads);
    std::fprintf(f, "threads=%d\n", (g_heartbeatThread ? 1 : 0) + (g_autoBackupThread ? 1 : 0) +
                                        (g_debugEventThread ? 1 : 0) + (g_updateCheckThread ? 1 : 0));
  }
  std::fclose(f);
  if (std::string(stage) == "started" && std::getenv("QK_TEST_EXIT_AFTER_START") && m_mainFrame)
    m_mainFrame->Close(true);
}
