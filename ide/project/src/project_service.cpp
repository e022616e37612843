#include "project/project_service.h"

#include <wx/app.h>
#include <wx/toplevel.h>

#include "base/globals.h"
#include "project/filetypes.h"
#include "project/frame_service.h"
#include "project/project_load.h"
#include "project/project_tree.h"
#include "project/recent.h"
#include "project/title.h"

namespace {

class ProjectService final : public IProjectService {
 public:
  bool LoadProject(const wxString& path) override { return ::LoadProject(path); }
  bool NewProject(wxWindow* parent) override { return NewProjectCommand(parent); }
  bool OpenProject(wxWindow* parent) override { return OpenProjectCommand(parent); }
  bool SaveAll() override { return SaveAllDocuments(); }
  void SaveRecentProjects(const wxString& projectFile) override { ::SaveRecentProjects(projectFile); }
  std::vector<wxString> RecentProjects() override {
    wxArrayString files;
    GetRecentFiles(files);
    return std::vector<wxString>(files.begin(), files.end());
  }
  wxString MainTitle(const wxString& deviceText) override {
    // The window's own title is read only for a platform that keeps it.
    const ProjectPlatform platform = g_projectPlatform;
    const bool known = platform == ProjectPlatform::Windows || platform == ProjectPlatform::Android ||
                       platform == ProjectPlatform::Cloud;
    wxWindow* top = known ? nullptr : ProjectTopWindow();
    return CurrentMainTitle(deviceText, top ? top->GetLabel() : wxString());
  }
  void RegisterFileTypes() override { ::RegisterFileTypes(); }
  bool RenameSourceFile(const wxString& oldPath, const wxString& newName) override {
    return GetProjectTree().RenameSourceFile(oldPath, newName);
  }
  bool RenameWindowFile(const wxString& oldName, const wxString& newName) override {
    return GetProjectTree().RenameWindowFile(oldName, newName);
  }
};

}  // namespace

IProjectService& GetProjectService() {
  static ProjectService service;
  return service;
}

void InstallProjectCommands() {
  LoadRecentFileList();
  BindProjectCommands();
}
