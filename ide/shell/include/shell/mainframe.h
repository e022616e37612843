// The main frame: the tabbed document area and the hub through which the
// subsystems reach each other.
#pragma once

#include <wx/aui/framemanager.h>

#include <functional>

#include "shell/childframe.h"

// Command ids the frame answers.
enum FrameCommandId {
  ID_SHOW_IMAGE_ASSISTANT = 32800,
};

class CMainFrame : public QKParentFrameBase {
 public:
  CMainFrame(wxDocManager* manager, const wxString& title);
  ~CMainFrame() override;

  wxAuiManager& auiManager() { return m_auiManager; }

  // Project commands, carried out by project management.
  bool LoadProject(const wxString& path);
  bool NewProject();
  bool OpenProject();
  bool SaveAll();

 private:
  void OnShowImageAssistant(wxCommandEvent& event);

  wxAuiManager m_auiManager;
};

// The main frame while it exists; null before it is made and after it is gone.
extern CMainFrame* g_mainFrame;

// Runs `work` on the UI thread with the main frame, if the frame still exists
// and the program is not quitting by then. Safe from any thread.
void PostToMainFrame(std::function<void(CMainFrame&)> work);
