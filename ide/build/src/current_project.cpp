#include "build/current_project.h"

#include "platform/text.h"
#include "shell/globals.h"

namespace qk::build {

namespace {
std::string Utf8(const wxString& s) { return std::string(s.utf8_str()); }
}  // namespace

BuildProject CurrentBuildProject() {
  BuildProject p;
  p.isOpen = CurrentProject.open;
  p.platform = g_projectPlatform;
  p.projectName = Utf8ToWide(Utf8(CurrentProject.name));
  p.sourceFolder = Utf8(CurrentProject.sourceFolder);
  p.entryFilePath = Utf8(CurrentProject.entryFile);
  p.compileFolder = Utf8(CurrentProject.compileFolder);
  p.buildFolder = Utf8(CurrentProject.buildFolder);
  return p;
}

}  // namespace qk::build
