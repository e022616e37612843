// Starts the real QK program from a temporary install folder and reads back
// what it did: its message boxes, exit code, documents and shutdown.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "install_dir.h"
#include "run_program.h"

namespace fs = std::filesystem;

namespace {

struct StartRun {
  qk::test::ProgramResult result;
  std::string report;
  std::string boxes;
  bool Has(const std::string& line) const { return report.find(line + "\n") != std::string::npos; }
  int Count(const std::string& prefix) const {
    int n = 0;
    std::istringstream in(report);
    for (std::string l; std::getline(in, l);)
      if (l.rfind(prefix, 0) == 0) ++n;
    return n;
  }
};

StartRun Start(const qk::test::InstallDir& dir, const std::vector<std::string>& args) {
  std::vector<std::string> argv{dir.program()};
  argv.insert(argv.end(), args.begin(), args.end());
  fs::path report = dir.path() / "report.txt", boxes = dir.path() / "boxes.txt";
  fs::create_directories(dir.path() / "home");
  std::map<std::string, std::string> env{
      {"QK_TEST_REPORT", report.string()},
      {"QK_TEST_EXIT_AFTER_START", "1"},
      {"QK_TEST_MESSAGEBOX_LOG", boxes.string()},
      {"HOME", (dir.path() / "home").string()},
      {"XDG_CONFIG_HOME", (dir.path() / "home" / ".config").string()},
  };
  StartRun r;
  r.result = qk::test::RunProgram(argv, env, 60000);
  r.report = qk::test::ReadBytes(report);
  r.boxes = qk::test::ReadBytes(boxes);
  return r;
}

}  // namespace

TEST(StartupTest, MissingCatalogueEndsWithCodeZeroAndNoWindow) {
  qk::test::InstallDir dir(true);
  dir.Remove("api.xml");
  StartRun r = Start(dir, {});
  ASSERT_TRUE(r.result.started);
  EXPECT_FALSE(r.result.timedOut);
  EXPECT_EQ(r.result.exitCode, 0);
  EXPECT_EQ(r.boxes, "无法定位api.xml文件,可能文件被破坏,请重新安装,或者联系官方\n\f\n");
  EXPECT_EQ(r.report, "") << "no main window may have been made";
}

TEST(StartupTest, PlainStartShowsTheFrameAndTheStartPage) {
  qk::test::InstallDir dir(true);
  StartRun r = Start(dir, {});
  EXPECT_EQ(r.result.exitCode, 0);
  EXPECT_TRUE(r.Has("title=QK7.0")) << r.report;
  EXPECT_TRUE(r.Has("shown=1"));
  EXPECT_EQ(r.Count("doc=start|"), 1);
  EXPECT_EQ(r.Count("doc="), 1);
  EXPECT_TRUE(r.Has("threads=4"));
  EXPECT_EQ(r.boxes, "");
  // Shutdown set the quit flag and every long-lived thread ended in time.
  EXPECT_TRUE(r.Has("stage=exited"));
  EXPECT_TRUE(r.Has("quitting=1"));
  EXPECT_TRUE(r.Has("late=0"));
  EXPECT_EQ(r.Count("threads=0"), 1);
}

TEST(StartupTest, StartPageOffLeavesNoDocument) {
  qk::test::InstallDir dir(true);
  dir.Write("MainSettings.ini", qk::test::Utf16File(u"[StartPage]\r\nShow=False\r\n"));
  StartRun r = Start(dir, {});
  EXPECT_TRUE(r.Has("stage=started")) << r.report;
  EXPECT_EQ(r.Count("doc="), 0);
}

TEST(StartupTest, CommandLinePaths) {
  qk::test::InstallDir dir(true);
  fs::path source = dir.Write("proj/main.q", "\xEF\xBB\xBF" "var a = 1\n");
  fs::path upper = dir.Write("proj/DEMO.QKPROJ", "<x/>");
  fs::path project = dir.Write("proj/demo.qkproj", "<x/>");

  // A source opens after a start page and is the active document.
  StartRun r = Start(dir, {source.string()});
  EXPECT_EQ(r.Count("doc=start|"), 1) << r.report;
  EXPECT_TRUE(r.Has("doc=code|" + source.string()));
  EXPECT_TRUE(r.Has("active=" + source.string()));

  // The project suffix is case-sensitive; a quoted path does not expand: both
  // fall back to the start-page rule.
  for (const std::string& arg : {upper.string(), "\"" + project.string() + "\""}) {
    fs::remove(dir.path() / "report.txt");
    StartRun other = Start(dir, {arg});
    EXPECT_EQ(other.Count("doc=start|"), 1) << arg;
    EXPECT_EQ(other.Count("doc="), 1) << arg;
    EXPECT_EQ(other.boxes, "") << arg;
  }

  // A project path goes to project opening, which refuses this broken file
  // with its own message; no start page is opened and the title stays.
  fs::remove(dir.path() / "report.txt");
  fs::remove(dir.path() / "boxes.txt");
  StartRun proj = Start(dir, {project.string()});
  EXPECT_EQ(proj.Count("doc="), 0) << proj.report;
  EXPECT_TRUE(proj.Has("title=QK7.0"));
  EXPECT_NE(proj.boxes.find("项目配置文件出错!"), std::string::npos) << proj.boxes;
}

TEST(StartupTest, TheFirstRunNoticeAtTheFirstStartOnly) {
  qk::test::InstallDir dir(true);
  StartRun first = Start(dir, {});
  EXPECT_TRUE(first.Has("stage=started")) << first.report;
  EXPECT_EQ(first.Count("notice=shown"), 1) << first.report;
  // The settings file remembers it before the notice shows.
  const std::string settings = qk::test::ReadBytes(dir.path() / "MainSettings.ini");
  EXPECT_NE(settings.find(qk::test::Utf16File(u"FRIST=FALSE").substr(2)), std::string::npos);
  fs::remove(dir.path() / "report.txt");
  StartRun second = Start(dir, {});
  EXPECT_TRUE(second.Has("stage=started")) << second.report;
  EXPECT_EQ(second.Count("notice=shown"), 0) << second.report;
}
