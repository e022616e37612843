// The snapshot of the shell's project globals that the build steps take.
#include "build_ui/current_project.h"

#include <gtest/gtest.h>

#include "base/globals.h"

namespace {

TEST(CurrentBuildProject, TakesTheOpenProjectsFoldersAndPlatform) {
  const CurrentProjectInfo saved = CurrentProject;
  const ProjectPlatform savedPlatform = g_projectPlatform;
  CurrentProject.folder = wxString::FromUTF8("/home/作者/项目");
  CurrentProject.name = wxString::FromUTF8("演示");
  CurrentProject.sourceFolder = wxString::FromUTF8("/home/作者/项目/演示");
  CurrentProject.entryFile = wxString::FromUTF8("/home/作者/项目/演示/演示.q");
  CurrentProject.compileFolder = wxString::FromUTF8("/home/作者/项目/编译");
  CurrentProject.buildFolder = wxString::FromUTF8("/home/作者/项目/生成");
  CurrentProject.open = true;
  g_projectPlatform = ProjectPlatform::Android;

  const qk::build::BuildProject p = qk::build::CurrentBuildProject();
  EXPECT_TRUE(p.isOpen);
  EXPECT_EQ(p.platform, 1);
  EXPECT_EQ(p.projectName, u"演示");
  EXPECT_EQ(p.sourceFolder, "/home/作者/项目/演示");
  EXPECT_EQ(p.entryFilePath, "/home/作者/项目/演示/演示.q");
  EXPECT_EQ(p.compileFolder, "/home/作者/项目/编译");
  EXPECT_EQ(p.buildFolder, "/home/作者/项目/生成");

  CurrentProject.open = false;
  EXPECT_FALSE(qk::build::CurrentBuildProject().isOpen);
  CurrentProject = saved;
  g_projectPlatform = savedPlatform;
}

}  // namespace
