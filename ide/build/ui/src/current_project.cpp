#include "build_ui/current_project.h"

#include "base/globals.h"
#include "platform/wxtext.h"

namespace qk::build {

BuildProject CurrentBuildProject() {
  BuildProject p;
  p.isOpen = CurrentProject.open;
  p.platform = PlatformValue(g_projectPlatform);
  p.projectName = qk::ToU16(CurrentProject.name);
  p.sourceFolder = qk::ToUtf8(CurrentProject.sourceFolder);
  p.entryFilePath = qk::ToUtf8(CurrentProject.entryFile);
  p.compileFolder = qk::ToUtf8(CurrentProject.compileFolder);
  p.buildFolder = qk::ToUtf8(CurrentProject.buildFolder);
  return p;
}

}  // namespace qk::build
