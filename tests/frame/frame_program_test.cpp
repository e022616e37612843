// The real QK program: its debugger objects as another process sees them, and
// that they are gone once it has ended; two programs use their own objects.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>

#include <filesystem>
#include <map>
#include <sstream>
#include <thread>

#include "install_dir.h"
#include "platform/ipc.h"
#include "run_program.h"

namespace fs = std::filesystem;

namespace {
struct ProgramRun {
  qk::test::ProgramResult result;
  std::map<std::string, std::string> values;  // first word of each "key=..." line
  std::vector<std::string> lines;
};

ProgramRun Start(const qk::test::InstallDir& dir, const std::string& tag) {
  fs::path report = dir.path() / ("report-" + tag + ".txt");
  fs::create_directories(dir.path() / "home");
  std::map<std::string, std::string> env{
      {"QK_TEST_REPORT", report.string()},
      {"QK_TEST_EXIT_AFTER_START", "1"},
      {"QK_TEST_MESSAGEBOX_LOG", (dir.path() / ("boxes-" + tag + ".txt")).string()},
      {"HOME", (dir.path() / "home").string()},
      {"XDG_CONFIG_HOME", (dir.path() / "home" / ".config").string()},
  };
  ProgramRun r;
  r.result = qk::test::RunProgram({dir.program()}, env, 60000);
  std::istringstream in(qk::test::ReadBytes(report));
  for (std::string line; std::getline(in, line);) {
    r.lines.push_back(line);
    size_t eq = line.find('=');
    if (eq != std::string::npos && !r.values.count(line.substr(0, eq))) r.values[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return r;
}

bool HasLine(const ProgramRun& r, const std::string& line) {
  return std::find(r.lines.begin(), r.lines.end(), line) != r.lines.end();
}
}  // namespace

TEST(FrameProgram, DebuggerObjectsOfTheRunningProgramAndNoneAfter) {
  qk::test::InstallDir dir(true);
  ProgramRun r = Start(dir, "one");
  ASSERT_EQ(r.result.exitCode, 0);
  ASSERT_TRUE(r.values.count("pid"));
  const std::string pid = r.values["pid"];
  EXPECT_TRUE(HasLine(r, "mapping=FMapdebuger" + pid + " size=134692 mode=600 head=" + pid + " tail=-1"))
      << r.values["mapping"];
  EXPECT_TRUE(HasLine(r, "event=LibEdebuger" + pid + " mode=600"));
  EXPECT_TRUE(HasLine(r, "event=WinEdebuger" + pid + " mode=600"));
  // POSIX names outlive a process unless it removes them: it did.
  EXPECT_FALSE(qk::ipc::SharedMemoryExists("FMapdebuger" + pid));
  EXPECT_FALSE(qk::ipc::NamedEventExists("LibEdebuger" + pid));
  EXPECT_FALSE(qk::ipc::NamedEventExists("WinEdebuger" + pid));
}

TEST(FrameProgram, TwoProgramsUseTheirOwnObjects) {
  qk::test::InstallDir dir(true);
  ProgramRun a, b;
  std::thread first([&] { a = Start(dir, "a"); });
  std::thread second([&] { b = Start(dir, "b"); });
  first.join();
  second.join();
  ASSERT_TRUE(a.values.count("pid") && b.values.count("pid"));
  EXPECT_NE(a.values["pid"], b.values["pid"]);
  EXPECT_TRUE(HasLine(a, "event=WinEdebuger" + a.values["pid"] + " mode=600"));
  EXPECT_TRUE(HasLine(b, "event=WinEdebuger" + b.values["pid"] + " mode=600"));
  EXPECT_EQ(a.result.exitCode, 0);
  EXPECT_EQ(b.result.exitCode, 0);
}

TEST(FrameProgram, EndedFromOutsideItStillRemovesItsObjects) {
  qk::test::InstallDir dir(true);
  fs::create_directories(dir.path() / "home");
  std::string report = (dir.path() / "report.txt").string();
  std::string home = (dir.path() / "home").string();
  pid_t child = fork();
  if (child == 0) {
    setenv("QK_TEST_REPORT", report.c_str(), 1);
    setenv("QK_TEST_MESSAGEBOX_LOG", (dir.path() / "boxes.txt").string().c_str(), 1);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    execl(dir.program().c_str(), dir.program().c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_GT(child, 0);
  std::string name = "FMapdebuger" + std::to_string(child);
  auto waitFor = [](const std::function<bool()>& done) {
    for (int i = 0; i < 600; ++i) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  };
  EXPECT_TRUE(waitFor([&] { return qk::test::ReadBytes(report).find("stage=started") != std::string::npos; }));
  EXPECT_TRUE(qk::ipc::SharedMemoryExists(name));
  kill(child, SIGTERM);
  int status = 0;
  EXPECT_TRUE(waitFor([&] { return waitpid(child, &status, WNOHANG) == child; }));
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_FALSE(qk::ipc::SharedMemoryExists(name));
  EXPECT_FALSE(qk::ipc::NamedEventExists("WinEdebuger" + std::to_string(child)));
}
