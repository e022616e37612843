// Loading a project file as the current project, saving every open
// document, and the open and new commands.
#pragma once

#include <wx/string.h>

class wxWindow;

// Loads the project file; true when it became the current project. A refused
// load reports why and leaves the previous project as it was.
bool LoadProject(const wxString& path);
// Saves every modified code and XML document and rewrites the window text of
// every open design; false when any of them failed.
bool SaveAllDocuments();
// The frame's reset after a load: project tree, platform panes, tree digests.
void ResetProjectUi();

// The open-file chooser for project files and the load of the chosen one.
bool BrowseProjectFile(wxWindow* parent);
// File > Open: browse, load, then the title and the cleared lists.
bool OpenProjectCommand(wxWindow* parent);
// File > New: the new-project dialog, then the load of the new project.
bool NewProjectCommand(wxWindow* parent);

// Binds the recent-list commands (57616 to 57620) on the application object.
void BindProjectCommands();
