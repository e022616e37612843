#include "build_ui/current_project.h"

#include "base/globals.h"
#include "platform/wxtext.h"
#include "projectfile/project_file.h"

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

qk::build::VersionFields g_versionInfo;

void ResetProjectVersionInfo() { qk::build::ResetVersionInfo(g_versionInfo); }

void LoadProjectVersionInfo() {
  qk::build::LoadVersionInfo(g_versionInfo, [](std::u16string_view section, std::u16string_view key) {
    return qk::ToU16(ReadProjectValue(qk::FromU16(section), qk::FromU16(key)));
  });
}
