#include "shell/app.h"

#include <wx/aui/aui.h>
#include <wx/config.h>
#include <wx/utils.h>
#include <wx/image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "editor/codedoc.h"
#include "imageassist/imageassistdlg.h"
#include "platform/msgbox.h"
#include "project/services.h"
#include "platform/quit.h"
#include "platform/uithread.h"
#include "platform/wxtext.h"
#include "shell/environment.h"
#include "shell/globals.h"
#include "shell/mainframe.h"
#include "shell/project_hooks.h"
#include "shell/settings.h"
#include "shell/startpage.h"
#include "shell/threads.h"

wxFont g_defaultFont;

std::function<void()> g_registerFileTypesHandler;
std::function<wxString(const wxString& deviceText)> g_mainTitleBuilder;

CQKApp* TheApp() { return dynamic_cast<CQKApp*>(wxTheApp); }

CQKApp::CQKApp() {
  SetAppName("QK");
  Bind(wxEVT_MENU, &CQKApp::OnAppAbout, this, ID_APP_ABOUT);
  Bind(wxEVT_MENU, &CQKApp::OnFileNew, this, ID_FILE_NEW);
  Bind(wxEVT_MENU, &CQKApp::OnFileOpen, this, ID_FILE_OPEN);
  Bind(wxEVT_MENU, &CQKApp::OnFileSave, this, ID_FILE_SAVE);
}

void CQKApp::OnAppAbout(wxCommandEvent&) {
  // The help file opens in the desktop's viewer for it; there is no about box.
  wxLaunchDefaultApplication(JoinPath(g_ideFolder, "RIduvero文档.chm"));
}

void CQKApp::OnFileNew(wxCommandEvent&) {
  if (m_mainFrame) m_mainFrame->NewProject();
}

void CQKApp::OnFileOpen(wxCommandEvent&) {
  if (m_mainFrame) m_mainFrame->OpenProject();
}

void CQKApp::OnFileSave(wxCommandEvent&) {
  if (m_mainFrame) m_mainFrame->SaveAll();
}

bool CQKApp::InitInstance() {
  qk::SetUiThread();
  qk::EnsureUtf8Locale();
  g_defaultFont = wxFont(wxFontInfo(wxSize(0, 12)).FaceName("新宋体").Weight(wxFONTWEIGHT_NORMAL));

  if (InitEnvironment() == EnvironmentResult::Fatal) {
    // The environment is unusable: end at once with code 0, no window shown.
    std::fflush(nullptr);
    std::exit(0);
  }
  wxInitAllImageHandlers();

  // The settings that are not in MainSettings.ini live under QDeveloper/QK.
  SetVendorName("QDeveloper");
  SetAppName("QK");

  g_imageAssistantDlg = new CMyImageAssistantDlg();

  InstallProjectServices();

  m_docManager = new wxDocManager;
  m_docManager->SetMaxDocsOpen(100000);
  m_codeTemplate = new wxDocTemplate(m_docManager, "QK Files (*.q)", "*.q", "", "q", "QK.Document", "CQKView",
                                     CLASSINFO(CQKDoc), CLASSINFO(CQKView));
  m_startTemplate = new wxDocTemplate(m_docManager, "", "", "", "", "CStartDoc", "CStartView",
                                      CLASSINFO(CStartDoc), CLASSINFO(CStartView), wxTEMPLATE_INVISIBLE);

  m_mainFrame = new CMainFrame(m_docManager, "QK" + g_ideVersion);
  SetTopWindow(m_mainFrame);
  m_mainFrame->DragAcceptFiles(true);

  RegisterFileTypes();

  wxString raw;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) raw += " ";
    raw += argv[i];
  }
  bool handled = !raw.empty() && HandleCommandLine(raw);
  if (!handled && m_startTemplate && g_showStartPage) OpenStartPage();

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

wxDocument* CQKApp::OpenStartPage() {
  if (!m_startTemplate) return nullptr;
  return m_startTemplate->CreateDocument(wxString(), wxDOC_NEW);
}

// Makes the document's view the active one and brings its tab to the front.
static void ActivateDocument(wxDocument* doc) {
  wxView* view = doc->GetFirstView();
  if (!view) return;
  if (auto* child = dynamic_cast<wxAuiMDIChildFrame*>(view->GetFrame())) child->Activate();
  view->Activate(true);
}

wxDocument* CQKApp::OpenCodeFile(const wxString& path) {
  if (!m_codeTemplate) return nullptr;
  for (wxDocument* doc : m_docManager->GetDocumentsVector()) {
    if (doc->GetDocumentTemplate() == m_codeTemplate && doc->GetFilename().CmpNoCase(path) == 0) {
      ActivateDocument(doc);
      return doc;
    }
  }
  wxDocument* doc = m_codeTemplate->CreateDocument(path, wxDOC_SILENT);
  if (doc && !doc->OnOpenDocument(path)) {
    doc->DeleteAllViews();
    return nullptr;
  }
  if (doc) ActivateDocument(doc);
  return doc;
}

bool CQKApp::OpenProject(const wxString& path) {
  if (m_mainFrame && GetProjectHooks().loadProject) return m_mainFrame->LoadProject(path);
  QkMessageBox("无法打开项目:\n" + path);
  return false;
}

void CQKApp::UpdateMainTitle(const wxString& deviceText) {
  if (!m_mainFrame) return;
  m_mainFrame->SetTitle(g_mainTitleBuilder ? g_mainTitleBuilder(deviceText) : "QK" + g_ideVersion);
  if (g_imageAssistantDlg) g_imageAssistantDlg->SetDeviceConnected(!deviceText.empty());
}

void CQKApp::RegisterFileTypes() {
  if (g_registerFileTypesHandler) g_registerFileTypesHandler();
}

int CQKApp::ExitInstance() {
  qk::SignalQuit();
  if (g_imageAssistantDlg) {
    g_imageAssistantDlg->Destroy();
    g_imageAssistantDlg = nullptr;
  }
  m_lateThreads = StopLongLivedThreads(2000);
  if (std::getenv("QK_TEST_REPORT")) WriteTestReport("exited");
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
  } else {
    std::fprintf(f, "quitting=%d\nlate=%d\n", g_appQuitting.load(), m_lateThreads);
    std::fprintf(f, "threads=%d\n", (g_heartbeatThread ? 1 : 0) + (g_autoBackupThread ? 1 : 0) +
                                        (g_debugEventThread ? 1 : 0) + (g_updateCheckThread ? 1 : 0));
  }
  std::fclose(f);
  if (std::string(stage) == "started" && std::getenv("QK_TEST_EXIT_AFTER_START") && m_mainFrame)
    m_mainFrame->Close(true);
}
