#include "project/services.h"

#include <wx/app.h>
#include <wx/toplevel.h>

#include "project/filetypes.h"
#include "project/frame_hooks.h"
#include "project/project_load.h"
#include "project/recent.h"
#include "project/title.h"
#include "shell/app.h"
#include "shell/globals.h"
#include "shell/project_hooks.h"

void InstallProjectServices() {
  ProjectHooks& hooks = GetProjectHooks();
  hooks.loadProject = [](const wxString& path) { return LoadProject(path); };
  hooks.newProject = [](wxWindow* parent) { return NewProjectCommand(parent); };
  hooks.openProject = [](wxWindow* parent) { return OpenProjectCommand(parent); };
  hooks.saveAll = [] { return SaveAllDocuments(); };
  hooks.saveRecentProjects = [](const wxString& projectFile) { SaveRecentProjects(projectFile); };

  g_mainTitleBuilder = [](const wxString& deviceText) {
    // The window's own title is read only for a platform that keeps it.
    const int platform = g_projectPlatform;
    wxWindow* top = platform == 0 || platform == 1 || platform == 4 ? nullptr : ProjectTopWindow();
    return CurrentMainTitle(deviceText, top ? top->GetLabel() : wxString());
  };
  g_registerFileTypesHandler = [] { RegisterFileTypes(); };

  LoadRecentFileList();
  BindProjectCommands();
}
