#include "build_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "build/generate_exe.h"

namespace qk::buildtest {

namespace fs = std::filesystem;

const std::u16string FixtureProject::kGoodOutput = u"你好, 世界\n和 = 5050\n";

FixtureProject::FixtureProject() {
  dir.Write("demo/demo.qkproj",
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<QKProject><ProjInfo><EnterFile>demo.q</EnterFile>"
            "<Platform>pc</Platform></ProjInfo></QKProject>\n");
  fs::create_directories(dir / "demo/demo/资源");
  fs::create_directories(dir / "demo/编译");
  fs::create_directories(dir / "demo/生成");
  project.isOpen = true;
  project.platform = 0;
  project.projectName = u"demo";
  project.sourceFolder = (dir / "demo/demo").string();
  project.entryFilePath = (dir / "demo/demo/demo.q").string();
  project.compileFolder = (dir / "demo/编译").string();
  project.buildFolder = (dir / "demo/生成").string();
}

void FixtureProject::WriteGoodSources() const {
  dir.Write("demo/demo/工具.q",
            "\xEF\xBB\xBF// 工具函数\n"
            "功能 求和(n)\n"
            "  变量 s = 0\n"
            "  遍历 (变量 i = 1; i <= n; i++)\n"
            "    s += i\n"
            "  结束\n"
            "  返回 s\n"
            "结束\n");
  WriteEntry(
      "var greeting = \"你好, 世界\"\n"
      "print(greeting, \"\\n\")\n"
      "print(\"和 = \", 求和(100), \"\\n\")\n");
}

void FixtureProject::WriteEntry(const std::string& source) const {
  dir.Write("demo/demo/demo.q", "\xEF\xBB\xBF" + source);
}

std::string FixtureProject::BuildProgram(uint8_t buildByte) const {
  RecordingHost host;
  EXPECT_TRUE(qk::build::CompileProject(project, buildByte, host.host));
  return GenerateProgram(buildByte);
}

std::string FixtureProject::GenerateProgram(uint8_t buildByte) const {
  qk::build::ExeGeneration job;
  job.stubPath = std::string(QK_STAGE_DIR) + "/exebak.bak";
  job.uiFilePath = (dir / "demo/demo/main.qwin").string();
  job.resourceFolder = (dir / "demo/demo/资源").string();
  job.compileFolder = project.compileFolder;
  job.buildFolder = project.buildFolder;
  job.projectName = project.projectName;
  job.libraries = qk::build::InstallFolderLibraries(QK_STAGE_DIR);
  job.buildByte = buildByte;
  EXPECT_TRUE(qk::build::GenerateExe(job));
  return qk::build::ProgramPath(job.buildFolder, job.projectName);
}

std::vector<std::u16string> RecordingHost::Texts() const {
  std::vector<std::u16string> t;
  for (const Line& l : lines) t.push_back(l.text);
  return t;
}

}  // namespace qk::buildtest
