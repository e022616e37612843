// The application object: start-up, shutdown, the document templates and the
// command line. Its document registry (docregistry.h) is how every subsystem
// opens, finds and closes documents.
#pragma once

#include <wx/app.h>
#include <wx/docview.h>

#include "frame/defaultfont.h"
#include "frame/docregistry.h"
#include "frame/frame_ids.h"

class CMainFrame;

class CQKApp : public wxApp, public CDocRegistry {
 public:
  CQKApp();

  // Opens the display; see app.cpp for what is left out of that.
  bool Initialize(int& argc, wxChar** argv) override;
  bool OnInit() override { return InitInstance(); }
  int OnExit() override { return ExitInstance(); }

  bool InitInstance();
  int ExitInstance();
  // Registers the named context menus that views and panes show.
  void PreLoadState();

  // Opens a project file through the main frame's project loading.
  bool OpenProject(const wxString& path);
  // Sets the main window's title from the project and the device text.
  void UpdateMainTitle(const wxString& deviceText);
  // Registers the .qkproj, .q and .qll file types with the desktop.
  void RegisterFileTypes();

  // Handles the raw command-line text after the program name. Returns true
  // when a path was handled (no start page is then opened by the caller).
  bool HandleCommandLine(const wxString& raw);

  CMainFrame* mainFrame() const { return m_mainFrame; }
  // A phone is connected (the device text of the main title is not empty).
  bool deviceConnected() const { return m_deviceConnected; }
  // The panes' and the library trees' pictures in high colours (else the
  // plain sets).
  bool m_bHighColourIcons = true;

 private:
  static void OnTerminateSignal(int signal);
  void WriteTestReport(const char* stage);
  void OnAppAbout(wxCommandEvent& event);
  void OnFileNew(wxCommandEvent& event);
  void OnFileOpen(wxCommandEvent& event);
  void OnFileSave(wxCommandEvent& event);
  CMainFrame* m_mainFrame = nullptr;
  int m_lateThreads = 0;
  bool m_deviceConnected = false;
};

// The running application (null in programs that are not QK).
CQKApp* TheApp();
