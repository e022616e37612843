// The application object: start-up, shutdown, the document templates and the
// command line.
#pragma once

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/font.h>

#include <functional>

class CMainFrame;

// The application's own commands.
enum AppCommandId {
  ID_FILE_NEW = 57600,
  ID_FILE_OPEN = 57601,
  ID_FILE_SAVE = 57603,
  ID_APP_ABOUT = 57664,
};

// The default font of dialogs: 12-pixel 新宋体.
extern wxFont g_defaultFont;

class CQKApp : public wxApp {
 public:
  CQKApp();

  bool OnInit() override { return InitInstance(); }
  int OnExit() override { return ExitInstance(); }

  bool InitInstance();
  int ExitInstance();

  // Opens a project file through the main frame's project loading.
  bool OpenProject(const wxString& path);
  // Sets the main window's title from the project and the device text.
  void UpdateMainTitle(const wxString& deviceText);
  // Registers the .qkproj, .q and .qll file types with the desktop.
  void RegisterFileTypes();

  // Handles the raw command-line text after the program name. Returns true
  // when a path was handled (no start page is then opened by the caller).
  bool HandleCommandLine(const wxString& raw);
  wxDocument* OpenStartPage();
  wxDocument* OpenCodeFile(const wxString& path);

  wxDocManager* docManager() const { return m_docManager; }
  wxDocTemplate* m_codeTemplate = nullptr;
  wxDocTemplate* m_startTemplate = nullptr;
  wxDocTemplate* m_xmlTemplate = nullptr;
  wxDocTemplate* m_designTemplate = nullptr;
  CMainFrame* mainFrame() const { return m_mainFrame; }

 private:
  void WriteTestReport(const char* stage);
  void OnAppAbout(wxCommandEvent& event);
  void OnFileNew(wxCommandEvent& event);
  void OnFileOpen(wxCommandEvent& event);
  void OnFileSave(wxCommandEvent& event);
  wxDocManager* m_docManager = nullptr;
  CMainFrame* m_mainFrame = nullptr;
  int m_lateThreads = 0;
};

// The running application (null in programs that are not QK).
CQKApp* TheApp();

// The desktop file-type registration the project subsystem installs.
extern std::function<void()> g_registerFileTypesHandler;
// Builds the main window's title; the project subsystem installs the real one.
extern std::function<wxString(const wxString& deviceText)> g_mainTitleBuilder;
