// What the main frame and the application ask of project management. The
// project subsystem installs these at start-up (InstallProjectServices); the
// frame's members forward to them, so the frame holds no project logic.
#pragma once

#include <wx/string.h>

#include <functional>

class wxWindow;

struct ProjectHooks {
  // Loads the project file as the current project; false when refused.
  std::function<bool(const wxString& path)> loadProject;
  // The new-project dialog; true when a project was made and opened.
  std::function<bool(wxWindow* parent)> newProject;
  // The open-file chooser for projects; true when one was opened.
  std::function<bool(wxWindow* parent)> openProject;
  // Saves every modified document; false when any of them fails.
  std::function<bool()> saveAll;
  // Puts the project file first in the recent-project list and saves the list
  // at once (after a project was opened through the frame's commands).
  std::function<void(const wxString& projectFile)> saveRecentProjects;
};

ProjectHooks& GetProjectHooks();
