// What the main frame and the application ask of project management. Project
// management implements it; the application registers it (base/services.h).
#pragma once

#include <wx/string.h>

#include <vector>

class wxWindow;

// The commands of the recent-project list's entries: the newest entry's,
// then one more per entry.
constexpr int kRecentProjectCommandFirst = 57616;

class IProjectService {
 public:
  virtual ~IProjectService() = default;
  // Loads the project file as the current project; false when refused.
  virtual bool LoadProject(const wxString& path) = 0;
  // The new-project dialog; true when a project was made and opened.
  virtual bool NewProject(wxWindow* parent) = 0;
  // The open-file chooser for projects; true when one was opened.
  virtual bool OpenProject(wxWindow* parent) = 0;
  // Saves every modified document; false when any of them fails.
  virtual bool SaveAll() = 0;
  // Puts the project file first in the recent-project list and saves the list.
  virtual void SaveRecentProjects(const wxString& projectFile) = 0;
  // The recent-project list, newest first; the entry at index i opens with
  // the command kRecentProjectCommandFirst + i.
  virtual std::vector<wxString> RecentProjects() { return {}; }
  // The main window's title for the current project and device text.
  virtual wxString MainTitle(const wxString& deviceText) = 0;
  // Registers the .qkproj, .q and .qll file types with the desktop.
  virtual void RegisterFileTypes() = 0;
  // Renames a source file of the source folder (new name with extension), or
  // a window's source file (names without extension), with their nodes in
  // the project tree; false when refused (the reason was shown).
  virtual bool RenameSourceFile(const wxString& /*oldPath*/, const wxString& /*newName*/) { return false; }
  virtual bool RenameWindowFile(const wxString& /*oldName*/, const wxString& /*newName*/) { return false; }
};
