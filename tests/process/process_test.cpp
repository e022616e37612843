#include "platform/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;
using qk::process::Process;
using qk::process::StartOptions;

// Collects what a child writes.
struct Capture {
  std::mutex mutex;
  std::string text;
  StartOptions Options(const std::string& program, std::vector<std::string> args = {}) {
    StartOptions o;
    o.program = program;
    o.args = std::move(args);
    o.onOutput = [this](const std::string& chunk) {
      std::lock_guard<std::mutex> lock(mutex);
      text += chunk;
    };
    return o;
  }
  std::string Text() {
    std::lock_guard<std::mutex> lock(mutex);
    return text;
  }
};

// Runs the program to its end (at most 10 s) and gives its output.
std::string RunToEnd(Process& p, const StartOptions& o, Capture& c, int* exitCode = nullptr) {
  std::string error;
  EXPECT_TRUE(p.Start(o, error)) << error;
  EXPECT_TRUE(p.Resume(error)) << error;
  EXPECT_TRUE(p.Wait(10000));
  if (exitCode) *exitCode = p.exitCode();
  return c.Text();
}

// A long sleep, held at the gate.
bool StartSleep(Process& p) {
  std::string error;
  StartOptions o;
  o.program = "/bin/sleep";
  o.args = {"30"};
  return p.Start(o, error);
}

TEST(Process, HeldAtTheGateUntilResumed) {
  qk::test::TempDir dir;
  const fs::path mark = dir / "mark";
  Process p;
  std::string error;
  StartOptions o;
  o.program = "/usr/bin/touch";
  o.args = {mark.string()};
  ASSERT_TRUE(p.Start(o, error)) << error;
  EXPECT_GT(p.pid(), 0);
  EXPECT_FALSE(p.Wait(100));
  EXPECT_FALSE(fs::exists(mark));  // the program has not run yet
  ASSERT_TRUE(p.Resume(error)) << error;
  ASSERT_TRUE(p.Wait(10000));
  EXPECT_EQ(p.exitCode(), 0);
  EXPECT_TRUE(fs::exists(mark));
}

TEST(Process, ArgumentsReachTheProgramAsTheyStand) {
  Process p;
  Capture c;
  const std::string out = RunToEnd(p, c.Options("/bin/echo", {"a", "b c", "$HOME;ls", "\"q\""}), c);
  EXPECT_EQ(out, "a b c $HOME;ls \"q\"\n");
}

TEST(Process, RunsInTheWorkingFolder) {
  qk::test::TempDir dir;
  Process p;
  Capture c;
  StartOptions o = c.Options("/bin/pwd");
  o.workingFolder = dir.str();
  EXPECT_EQ(RunToEnd(p, o, c), fs::canonical(dir.path()).string() + "\n");
}

TEST(Process, InheritsNoDescriptor) {
  // A descriptor of this process that is not closed on exec.
  const int opened = open("/dev/null", O_RDONLY);
  ASSERT_GE(opened, 0);
  const int leaked = fcntl(opened, F_DUPFD, 50);
  close(opened);
  ASSERT_GE(leaked, 50);
  Process p;
  Capture c;
  const std::string out = RunToEnd(p, c.Options("/bin/ls", {"/proc/self/fd"}), c);
  close(leaked);
  std::set<std::string> fds;
  std::istringstream in(out);
  for (std::string fd; in >> fd;) fds.insert(fd);
  // 0 to 2 and the folder ls reads; nothing of ours.
  for (const std::string& fd : fds) EXPECT_TRUE(fd == "0" || fd == "1" || fd == "2" || fd == "3") << fd;
  EXPECT_EQ(fds.count(std::to_string(leaked)), 0u);
  // Standard input is empty.
  Process cat;
  Capture cc;
  EXPECT_EQ(RunToEnd(cat, cc.Options("/bin/cat"), cc), "");
}

TEST(Process, ExitCodes) {
  struct Case {
    const char* program;
    std::vector<std::string> args;
    int code;
  } cases[] = {
      {"/bin/true", {}, 0},
      {"/bin/false", {}, 1},
      {"/bin/sh", {"-c", "exit 7"}, 7},
      {"/bin/sh", {"-c", "kill -TERM $$"}, 128 + SIGTERM},
  };
  for (const Case& k : cases) {
    Process p;
    Capture c;
    int code = -1;
    RunToEnd(p, c.Options(k.program, k.args), c, &code);
    EXPECT_EQ(code, k.code) << k.program;
  }
}

TEST(Process, WaitHasATimeLimitAndKillEndsTheChild) {
  Process p;
  std::string error;
  ASSERT_TRUE(StartSleep(p));
  ASSERT_TRUE(p.Resume(error));
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_FALSE(p.Wait(50));
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
  // A wait on another thread sees the kill.
  bool seen = false;
  std::thread waiter([&] { seen = p.Wait(10000); });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(p.Kill());
  waiter.join();
  EXPECT_TRUE(seen);
  EXPECT_TRUE(p.ended());
  EXPECT_EQ(p.exitCode(), 128 + SIGKILL);
  EXPECT_FALSE(p.Kill());  // already ended
  EXPECT_FALSE(p.Terminate());
  // A polite end: the child may clean up first.
  Process q;
  ASSERT_TRUE(StartSleep(q));
  ASSERT_TRUE(q.Resume(error));
  EXPECT_TRUE(q.Terminate());
  ASSERT_TRUE(q.Wait(10000));
  EXPECT_EQ(q.exitCode(), 128 + SIGTERM);
}

TEST(Process, ProgramsThatCannotStartAreReported) {
  qk::test::TempDir dir;
  const fs::path plain = dir.Write("plain.txt", "not a program");
  for (const std::string& program : {(dir / "missing").string(), plain.string(), dir.str()}) {
    Process p;
    std::string error;
    StartOptions o;
    o.program = program;
    EXPECT_FALSE(p.Start(o, error)) << program;
    EXPECT_NE(error.find(program), std::string::npos) << error;
    EXPECT_FALSE(p.started());
  }
  // A working folder that is not there: the child ends before the program.
  Process p;
  std::string error;
  StartOptions o;
  o.program = "/bin/true";
  o.workingFolder = (dir / "no such folder").string();
  ASSERT_TRUE(p.Start(o, error));
  EXPECT_FALSE(p.Resume(error));
  EXPECT_NE(error.find("无法进入工作文件夹"), std::string::npos) << error;
  EXPECT_TRUE(p.Wait(10000));
  // An executable file the system cannot run.
  const fs::path bad = dir.Write("bad.bin", std::string("\x01\x02\x03\x04 not a program", 20));
  fs::permissions(bad, fs::perms::owner_all);
  Process q;
  o.program = bad.string();
  o.workingFolder.clear();
  ASSERT_TRUE(q.Start(o, error));
  EXPECT_FALSE(q.Resume(error));
  EXPECT_NE(error.find("无法执行程序"), std::string::npos) << error;
}

TEST(Process, ChildAtTheGateEndsWithItsObject) {
  pid_t pid = 0;
  {
    Process p;
    ASSERT_TRUE(StartSleep(p));
    pid = p.pid();
  }
  EXPECT_NE(kill(pid, 0), 0);  // gone and reaped
}

}  // namespace
