// A compiled project packed into a program by the generation step, run under
// the real stub: the script's prints reach standard output.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "build/compile.h"
#include "build/folders.h"
#include "build/generate_exe.h"
#include "build_fixture.h"
#include "platform/text.h"
#include "temp_dir.h"

namespace {

using namespace qk::build;
using qk::buildtest::FixtureProject;
using qk::buildtest::RecordingHost;
namespace fs = std::filesystem;

struct Outcome {
  int exitCode = -1;  // -1 after a signal or the time limit
  std::string out, err;
};

// Starts the program with the arguments, a non-UTF-8 locale and `tmp` as its
// temporary folder; standard output and error go to files in `capture`.
pid_t SpawnStub(const std::string& program, const std::vector<std::string>& args, const fs::path& tmp,
                const fs::path& capture, const fs::path& startFolder = fs::path()) {
  const std::string outPath = (capture / "out.txt").string(), errPath = (capture / "err.txt").string();
  pid_t pid = fork();
  if (pid == 0) {
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0) _exit(126);
    dup2(out, 1);
    dup2(err, 2);
    setenv("LC_ALL", "C", 1);
    setenv("TMPDIR", tmp.c_str(), 1);
    if (!startFolder.empty() && chdir(startFolder.c_str()) != 0) _exit(125);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  return pid;
}

// Waits at most 20 s for the program to end (then kills it) and reads what it wrote.
Outcome WaitStub(pid_t pid, const fs::path& capture) {
  Outcome o;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return o;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  o.out = qk::test::ReadBytes(capture / "out.txt");
  o.err = qk::test::ReadBytes(capture / "err.txt");
  return o;
}

class StubRun : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(tmp.path() / "capture");
    fs::create_directories(tmp.path() / "tmp");
    fs::create_directories(StartFolder());
    f.dir.Write("demo/demo/main.qwin", "主窗口");
    f.dir.Write("demo/demo/资源/附件.txt", "attached text");
  }

  std::string Build(uint8_t buildByte = 0x5C) { return f.BuildProgram(buildByte); }
  std::string Generate(uint8_t buildByte) { return f.GenerateProgram(buildByte); }

  Outcome Start(const std::string& program, const std::vector<std::string>& args = {}) {
    return WaitStub(SpawnStub(program, args, tmp.path() / "tmp", tmp.path() / "capture", StartFolder()),
                    tmp.path() / "capture");
  }
  // The folder the programs are started from.
  fs::path StartFolder() const { return tmp.path() / "start"; }

  bool UnpackedFoldersLeft() const { return !fs::is_empty(tmp.path() / "tmp"); }

  FixtureProject f;
  qk::test::TempDir tmp;
};

TEST_F(StubRun, GeneratedProgramPrintsTheScriptsOutput) {
  f.WriteGoodSources();
  const std::string program = Build();
  Outcome o = Start(program);
  EXPECT_EQ(o.exitCode, 0) << o.err;
  EXPECT_EQ(o.out, WideToUtf8(FixtureProject::kGoodOutput));
  EXPECT_EQ(o.err, "");
  EXPECT_FALSE(UnpackedFoldersLeft());
}

TEST_F(StubRun, ScriptWorksWhereItWasStartedAndReadsItsAttachments) {
  f.WriteGoodSources();
  f.WriteEntry(
      "print(readfile(\"附件.txt\"), \"|\", fileexists(\"intermediate.qis\"), \"|\", fileexists(\"main.qwin\"))\n"
      "writefile(\"scratch.txt\", \"x\")\n"
      "print(\"two\")\n");
  const std::string program = Build();
  Outcome o = Start(program);
  EXPECT_EQ(o.exitCode, 0) << o.err;
  // Each print is a line of its own; attachments are found by their names.
  EXPECT_EQ(o.out, "attached text|true|true\ntwo\n");
  // A file written by a relative path stays in the folder the program was
  // started from, after the private folder is gone.
  EXPECT_EQ(qk::test::ReadBytes(StartFolder() / "scratch.txt"), "x");
  EXPECT_FALSE(UnpackedFoldersLeft());
}

TEST_F(StubRun, EndedFromOutsideItRemovesItsFolder) {
  f.WriteGoodSources();
  f.WriteEntry("print(\"started\")\nsleep(60000)\nprint(\"never\")\n");
  const std::string program = Build();
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    const fs::path capture = tmp.path() / "capture";
    fs::remove(capture / "out.txt");
    pid_t pid = SpawnStub(program, {}, tmp.path() / "tmp", capture);
    ASSERT_GT(pid, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (qk::test::ReadBytes(capture / "out.txt") != "started\n" && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(UnpackedFoldersLeft());
    kill(pid, sig);
    Outcome o = WaitStub(pid, capture);
    EXPECT_EQ(o.exitCode, 128 + sig);
    EXPECT_EQ(o.out, "started\n");
    EXPECT_FALSE(UnpackedFoldersLeft()) << sig;
  }
}

TEST_F(StubRun, ExitCodesAndRunTimeErrors) {
  struct Case {
    const char* source;
    int exitCode;
    const char* out;
    const char* errPart;
  } cases[] = {
      {"print(\"before\")\nexit(7)\nprint(\"after\")\n", 7, "before\n", ""},
      {"print(\"x\")\nvar a = 1 / 0\n", 1, "x\n", "行号:2"},
      {"var r = sqrt(-1)\n", 1, "", "行号:1"},
  };
  for (const Case& c : cases) {
    f.WriteGoodSources();
    f.WriteEntry(c.source);
    const std::string program = Build();
    Outcome o = Start(program);
    EXPECT_EQ(o.exitCode, c.exitCode) << c.source << o.err;
    EXPECT_EQ(o.out, c.out) << c.source;
    EXPECT_NE(o.err.find(c.errPart), std::string::npos) << o.err;
    EXPECT_FALSE(UnpackedFoldersLeft());
  }
}

TEST_F(StubRun, DebuggedStartNeedsTheEnvironment) {
  f.WriteGoodSources();
  const std::string program = Build();
  Outcome o = Start(program, {"debuger" + std::to_string(getpid())});
  EXPECT_EQ(o.exitCode, 3);
  EXPECT_EQ(o.out, "");  // the script did not run unobserved
  EXPECT_NE(o.err.find("调试器"), std::string::npos) << o.err;
  EXPECT_FALSE(UnpackedFoldersLeft());
  // Other arguments are no debugger request: the script runs.
  for (const char* arg : {"debuger", "debuger12x", "debuger-5", "debuger0", "other"}) {
    Outcome plain = Start(program, {arg});
    EXPECT_EQ(plain.exitCode, 0) << arg;
    EXPECT_EQ(plain.out, WideToUtf8(FixtureProject::kGoodOutput)) << arg;
  }
}

TEST_F(StubRun, BlockOfAnotherBuildIsRefused) {
  f.WriteGoodSources();
  const std::string program = Build(0x10);
  // The same block in a program marked with another build byte no longer unkeys.
  const fs::path block = fs::path(f.project.compileFolder) / "intermediate.qis";
  const std::string bytes = qk::test::ReadBytes(block);
  DeleteFolderTree(f.project.compileFolder, false);
  f.dir.Write("demo/编译/intermediate.qis", bytes);
  ASSERT_EQ(Generate(0x11), program);
  Outcome o = Start(program);
  EXPECT_EQ(o.exitCode, 2);
  EXPECT_EQ(o.out, "");
  EXPECT_NE(o.err.find("已损坏"), std::string::npos) << o.err;
  EXPECT_FALSE(UnpackedFoldersLeft());
}

TEST_F(StubRun, AndroidBlockDoesNotRunAsAProgram) {
  f.WriteGoodSources();
  f.project.platform = 1;
  const std::string program = Build(0);
  Outcome o = Start(program);
  EXPECT_EQ(o.exitCode, 2);
  EXPECT_EQ(o.out, "");
}

}  // namespace
