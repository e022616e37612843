// Debugged runs end to end: a compiled project generated into a program,
// started under the debug session as a real second process that speaks to
// the debugger block, the two events and the print channel. Every wait is
// bounded.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include "build/debug_mapping.h"
#include "build/debug_session.h"
#include "build/print_channel.h"
#include "build_fixture.h"
#include "editor/breakpoints.h"
#include "platform/ipc.h"
#include "platform/text.h"

namespace {

using namespace qk::build;
using qk::buildtest::FixtureProject;
namespace fs = std::filesystem;

constexpr auto kLimit = std::chrono::seconds(20);

// What the session reported, with bounded waits for it.
struct Recorder {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::pair<int, std::u16string>> pauses;
  std::vector<std::u16string> dumps, lines, failures;
  std::vector<int> ends;

  struct Listener final : IDebugListener {
    explicit Listener(Recorder& r) : rec(r) {}
    void OnPaused(int line, const std::u16string& path, const std::u16string& dump, bool hasDump) override {
      rec.Add([&] {
        rec.pauses.push_back({line, path});
        if (hasDump) rec.dumps.push_back(dump);
      });
    }
    void OnPrint(const std::vector<std::u16string>& l) override {
      rec.Add([&] { rec.lines.insert(rec.lines.end(), l.begin(), l.end()); });
    }
    void OnEnded(int code) override { rec.Add([&] { rec.ends.push_back(code); }); }
    void OnFailedToStart(const std::u16string& m) override { rec.Add([&] { rec.failures.push_back(m); }); }
    Recorder& rec;
  };
  Listener listener{*this};
  template <class F>
  void Add(F f) {
    std::lock_guard<std::mutex> lock(mutex);
    f();
    changed.notify_all();
  }
  template <class P>
  bool WaitFor(P done) {
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, kLimit, done);
  }
};

// Polls a condition that no callback announces.
template <class P>
bool Eventually(P done) {
  const auto deadline = std::chrono::steady_clock::now() + kLimit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

bool ProcessGone(pid_t pid) { return kill(pid, 0) != 0 && errno == ESRCH; }

class DebugRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const int pid = static_cast<int>(getpid());
    ASSERT_TRUE(memory.Create(DebugMappingName(pid), sizeof(DEBUG_MAPPING)));
    ASSERT_TRUE(commandEvent.Create(CommandEventName(pid)));
    ASSERT_TRUE(stopEvent.Create(StopEventName(pid)));
    block = reinterpret_cast<DEBUG_MAPPING*>(memory.data());
    InitDebugMapping(*block, static_cast<uint32_t>(pid));
    f.dir.Write("demo/demo/main.qwin", "主窗口");
    f.WriteGoodSources();
    // The programs unpack their attachments below a folder of the test's.
    fs::create_directories(unpackRoot);
    const char* tmp = std::getenv("TMPDIR");
    oldTmp = tmp ? std::optional<std::string>(tmp) : std::nullopt;
    setenv("TMPDIR", unpackRoot.c_str(), 1);
    session = std::make_unique<DebugSession>(DebugObjects{block, &commandEvent, &stopEvent}, rec.listener);
    std::string error;
    ASSERT_TRUE(session->ready(&error)) << error;
  }
  void TearDown() override {
    session.reset();
    if (oldTmp) {
      setenv("TMPDIR", oldTmp->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }
  bool UnpackedFoldersLeft() const { return !fs::is_empty(unpackRoot); }

  // Builds the entry source into the program.
  std::string Program(const std::string& source) {
    f.WriteEntry(source);
    return f.BuildProgram();
  }
  bool Start(const std::string& program) {
    return session->Start(program, f.project.buildFolder, RunActiveGuard(runActive));
  }
  std::u16string EntryPath() const { return Utf8ToWide(f.project.entryFilePath); }
  wxString EntryKey() const { return BreakpointKeyPath(wxString::FromUTF8(f.project.entryFilePath)); }
  BreakpointTable Table() { return BreakpointTable(&block->breakpointCount, block->breakpoints); }
  bool Idle() const { return !session->sessionActive() && !session->debugPaused() && !runActive.load(); }

  FixtureProject f;
  const fs::path unpackRoot = f.dir / "unpacked";
  std::optional<std::string> oldTmp;
  qk::ipc::SharedMemory memory;
  qk::ipc::NamedEvent commandEvent, stopEvent;
  DEBUG_MAPPING* block = nullptr;
  Recorder rec;
  std::atomic<bool> runActive{false};
  std::unique_ptr<DebugSession> session;
};

constexpr char kSteppedScript[] =
    "var a = 5\n"
    "var b = \"文字\"\n"
    "array c[3]\n"
    "c[1] = 2\n"
    "print(\"a\\r\\nb\\n\")\n"
    "a = a + 1\n"
    "a = a + 2\n"
    "print(\"after \", a)\n"
    "a = 100\n";

TEST_F(DebugRun, StopsAtTheBreakpointStepsAndRunsOn) {
  const std::string program = Program(kSteppedScript);
  ASSERT_TRUE(Table().Add(EntryKey(), 7));
  ASSERT_TRUE(Start(program));
  EXPECT_TRUE(session->sessionActive());
  EXPECT_TRUE(runActive.load());
  ASSERT_TRUE(rec.WaitFor([&] { return !rec.pauses.empty(); }));
  ASSERT_TRUE(Eventually([&] { return session->debugPaused(); }));
  // The stop names the file in its own case, and the variables are there.
  EXPECT_EQ(rec.pauses[0].first, 7);
  EXPECT_EQ(rec.pauses[0].second, EntryPath());
  ASSERT_EQ(rec.dumps.size(), 1u);
  const std::u16string end = u"\u00A5\u00A6";
  EXPECT_NE(rec.dumps[0].find(u"a" + end + u"整型" + end + u"6" + end), std::u16string::npos);
  EXPECT_NE(rec.dumps[0].find(u"b" + end + u"字符串" + end + u"文字" + end), std::u16string::npos);
  EXPECT_NE(rec.dumps[0].find(u"c" + end + u"数组" + end + u"\u00A9\u00AA"), std::u16string::npos);
  // The print before the stop came line by line, the carriage return kept.
  EXPECT_EQ(rec.lines, (std::vector<std::u16string>{u"a\r", u"b"}));

  // F8: command 1, one statement on.
  ASSERT_TRUE(session->Step());
  EXPECT_EQ(block->command, DEBUG_CMD_STEP);
  EXPECT_FALSE(session->debugPaused());
  EXPECT_FALSE(session->Step());  // not stopped now: nothing happens
  ASSERT_TRUE(rec.WaitFor([&] { return rec.pauses.size() == 2; }));
  ASSERT_TRUE(Eventually([&] { return session->debugPaused(); }));
  EXPECT_EQ(rec.pauses[1].first, 8);
  EXPECT_NE(rec.dumps.back().find(u"a" + end + u"整型" + end + u"8" + end), std::u16string::npos);

  // F7: command 2, on to the end (no breakpoint is left ahead).
  ASSERT_TRUE(session->Continue());
  EXPECT_EQ(block->command, DEBUG_CMD_CONTINUE);
  ASSERT_TRUE(rec.WaitFor([&] { return !rec.ends.empty(); }));
  EXPECT_EQ(rec.ends[0], 0);
  EXPECT_EQ(rec.lines.back(), u"after 8");
  EXPECT_EQ(rec.pauses.size(), 2u);
  EXPECT_TRUE(Idle());
  EXPECT_TRUE(rec.failures.empty());
  EXPECT_FALSE(UnpackedFoldersLeft());
}

TEST_F(DebugRun, ProgramThatEndsByItselfLeavesEverythingIdle) {
  const std::string program = Program("print(\"one\")\nprint(\"\")\nexit(4)\n");
  ASSERT_TRUE(Start(program));
  ASSERT_TRUE(rec.WaitFor([&] { return !rec.ends.empty(); }));
  EXPECT_EQ(rec.ends[0], 4);
  EXPECT_TRUE(Idle());
  EXPECT_EQ(rec.lines, (std::vector<std::u16string>{u"one", u""}));  // an empty text is one empty line
  EXPECT_TRUE(rec.pauses.empty());
  // A new run may start at once.
  ASSERT_TRUE(Start(program));
  ASSERT_TRUE(rec.WaitFor([&] { return rec.ends.size() == 2; }));
  EXPECT_TRUE(Idle());
}

TEST_F(DebugRun, StopEndsTheProgramAtOnce) {
  const std::string program = Program("var a = 1\nsleep(60000)\nprint(\"never\")\n");
  ASSERT_TRUE(Table().Add(EntryKey(), 2));
  // Stopped at a line, and running freely.
  for (bool atLine : {true, false}) {
    ASSERT_TRUE(Start(program));
    const pid_t pid = session->debuggee();
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(Eventually([&] { return session->debugPaused(); }));
    if (!atLine) {
      ASSERT_TRUE(session->Continue());
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(session->Stop());
    EXPECT_TRUE(Idle());  // at once, not only when the end is seen
    EXPECT_FALSE(session->Step());
    EXPECT_FALSE(session->Continue());
    EXPECT_FALSE(session->Stop());
    EXPECT_TRUE(Eventually([&] { return ProcessGone(pid); }));
    // Its end is told before the next run starts (after that it is no news).
    const size_t ends = atLine ? 1 : 2;
    ASSERT_TRUE(rec.WaitFor([&] { return rec.ends.size() == ends; }));
  }
  // Asked to end, the program removed its unpacked folder on the way out.
  EXPECT_EQ(rec.ends[0], 128 + SIGTERM);
  EXPECT_EQ(rec.ends[1], 128 + SIGTERM);
  EXPECT_FALSE(UnpackedFoldersLeft());
  EXPECT_TRUE(std::find(rec.lines.begin(), rec.lines.end(), u"never") == rec.lines.end());
}

TEST_F(DebugRun, ProgramThatIgnoresTheEndIsKilled) {
  const fs::path script = f.dir.Write("demo/生成/stubborn", "#!/bin/sh\ntrap '' TERM\nwhile :; do sleep 0.05; done\n");
  fs::permissions(script, fs::perms::owner_all);
  ASSERT_TRUE(Start(script.string()));
  const pid_t pid = session->debuggee();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the trap is set
  ASSERT_TRUE(session->Stop());
  EXPECT_TRUE(Idle());
  ASSERT_TRUE(rec.WaitFor([&] { return !rec.ends.empty(); }));
  EXPECT_EQ(rec.ends[0], 128 + SIGKILL);
  EXPECT_TRUE(ProcessGone(pid));
}

TEST_F(DebugRun, FastStopThenStartKeepsTheNewRunsState) {
  const std::string program = Program("var a = 1\nsleep(60000)\n");
  ASSERT_TRUE(Table().Add(EntryKey(), 2));
  ASSERT_TRUE(Start(program));
  const pid_t first = session->debuggee();
  ASSERT_TRUE(Eventually([&] { return session->debugPaused(); }));
  ASSERT_TRUE(session->Stop());
  ASSERT_TRUE(Start(program));  // before the first run's end was seen
  const pid_t second = session->debuggee();
  EXPECT_NE(first, second);
  ASSERT_TRUE(Eventually([&] { return ProcessGone(first); }));
  ASSERT_TRUE(Eventually([&] { return session->debugPaused(); }));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the old end is handled by now
  EXPECT_TRUE(session->sessionActive());
  EXPECT_TRUE(session->debugPaused());
  EXPECT_TRUE(runActive.load());
  EXPECT_TRUE(rec.ends.empty());  // the old end is no news once a new run started
  ASSERT_TRUE(session->Stop());
  ASSERT_TRUE(rec.WaitFor([&] { return rec.ends.size() == 1; }));
}

TEST_F(DebugRun, ProgramThatCannotStartIsReported) {
  const std::string program = Program("print(1)\n");
  struct Case {
    std::string program, folder;
  } cases[] = {
      {(fs::path(f.project.buildFolder) / "missing.exe").string(), f.project.buildFolder},
      {program, (f.dir / "no such folder").string()},
  };
  for (const Case& c : cases) {
    rec.failures.clear();
    EXPECT_FALSE(session->Start(c.program, c.folder, RunActiveGuard(runActive)));
    ASSERT_EQ(rec.failures.size(), 1u) << c.program;
    EXPECT_FALSE(rec.failures[0].empty());
    EXPECT_TRUE(Idle());
  }
  EXPECT_TRUE(rec.ends.empty());
}

TEST_F(DebugRun, The257thBreakpointIsRefusedAndTheFirst256StayInForce) {
  const std::string program = Program(kSteppedScript);
  BreakpointTable table = Table();
  for (int i = 0; i < 255; ++i) ASSERT_TRUE(table.Add("/elsewhere/file" + std::to_string(i) + ".q", 1));
  ASSERT_TRUE(table.Add(EntryKey(), 7));  // the 256th
  EXPECT_FALSE(table.Add(EntryKey(), 8));  // the 257th
  EXPECT_EQ(block->breakpointCount, 256);
  ASSERT_TRUE(Start(program));
  ASSERT_TRUE(Eventually([&] { return session->debugPaused(); }));
  EXPECT_EQ(rec.pauses.at(0).first, 7);
  ASSERT_TRUE(session->Continue());
  ASSERT_TRUE(rec.WaitFor([&] { return !rec.ends.empty(); }));
  EXPECT_EQ(rec.pauses.size(), 1u);  // line 8 never stops
}

TEST_F(DebugRun, StopSignalWithoutOurRunningProgramIsIgnored) {
  block->pausedAt.setFielName(u"/x.q");
  block->pausedAt.setLineNum(3);
  stopEvent.Set();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(rec.pauses.empty());
  EXPECT_FALSE(session->debugPaused());
  EXPECT_FALSE(session->Step());
}

TEST_F(DebugRun, VariablesAreReadCappedAndEven) {
  // A session whose stops the test hands over itself, so it can write the
  // block as a misbehaving program would.
  session.reset();
  DebugObjects objects{block, &commandEvent, &stopEvent};
  objects.watchStops = false;
  session = std::make_unique<DebugSession>(objects, rec.listener);
  ASSERT_TRUE(Start(Program("sleep(60000)\n")));
  block->pausedAt.setFielName(u"/x.q");
  block->pausedAt.setLineNum(3);
  struct Case {
    uint32_t address;
    int32_t bytes;
  } stops[] = {{0x1000, 7}, {0xFFFFF000u, 1 << 30}, {0, 0}};
  for (const Case& s : stops) {
    block->variablesText = s.address;
    block->variablesBytes = s.bytes;
    session->TakeStop();
    EXPECT_TRUE(session->debugPaused());
    session->TakeStop();  // a second signal while stopped is not a new stop
    ASSERT_TRUE(session->Continue());
  }
  // Unreadable addresses give an empty text; no text gives no variables call.
  EXPECT_EQ(rec.pauses.size(), 3u);
  EXPECT_EQ(rec.dumps, (std::vector<std::u16string>{u"", u""}));
  ASSERT_TRUE(session->Stop());
  struct Count {
    int64_t bytes;
    size_t safe;
  } counts[] = {{-1, 0}, {0, 0}, {1, 0}, {5, 4}, {6, 6}, {int64_t{1} << 40, kMaxDebugTextBytes}};
  for (const Count& c : counts) EXPECT_EQ(SafeDebugTextBytes(c.bytes), c.safe) << c.bytes;
}

// Waits at most 20 s for a child (or an adopted descendant) to end; its
// status, or -1.
int WaitChild(pid_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + kLimit;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return status;
}

// An environment that disappears while its program stands at a line: the
// program notices, removes its unpacked folder and ends.
TEST(DebuggedProgram, EndsWhenItsEnvironmentIsGone) {
  FixtureProject f;
  f.dir.Write("demo/demo/main.qwin", "主窗口");
  f.WriteGoodSources();
  f.WriteEntry("var a = 1\nprint(a)\nsleep(60000)\n");
  const std::string program = f.BuildProgram();
  const fs::path unpackRoot = f.dir / "unpacked";
  fs::create_directories(unpackRoot);
  setenv("TMPDIR", unpackRoot.c_str(), 1);
  // The program outlives its parent, the environment; this test adopts it.
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  const pid_t environment = fork();
  ASSERT_GE(environment, 0);
  if (environment == 0) {
    // The environment: its own objects, a stop at line 2, then gone without a word.
    const int pid = static_cast<int>(getpid());
    qk::ipc::SharedMemory memory;
    qk::ipc::NamedEvent commandEvent, stopEvent;
    if (!memory.Create(DebugMappingName(pid), sizeof(DEBUG_MAPPING)) || !commandEvent.Create(CommandEventName(pid)) ||
        !stopEvent.Create(StopEventName(pid)))
      _exit(2);
    auto* block = reinterpret_cast<DEBUG_MAPPING*>(memory.data());
    InitDebugMapping(*block, static_cast<uint32_t>(pid));
    block->breakpoints[0].setFielName(LowerCasePath(Utf8ToWide(f.project.entryFilePath)).c_str());
    block->breakpoints[0].setLineNum(2);
    block->breakpointCount = 1;
    struct : IDebugListener {
    } quiet;
    auto* session = new DebugSession({block, &commandEvent, &stopEvent}, quiet);
    if (!session->Start(program, f.project.buildFolder)) _exit(3);
    const pid_t debuggee = session->debuggee();
    if (write(report[1], &debuggee, sizeof debuggee) != sizeof debuggee) _exit(4);
    if (!Eventually([&] { return session->debugPaused(); })) _exit(5);
    memory.RemoveName();
    commandEvent.RemoveName();
    stopEvent.RemoveName();
    unlink(PrintChannelPath(pid).c_str());
    _exit(0);
  }
  close(report[1]);
  pid_t debuggee = 0;
  pollfd p{report[0], POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, 20000), 1);
  ASSERT_EQ(read(report[0], &debuggee, sizeof debuggee), static_cast<ssize_t>(sizeof debuggee));
  close(report[0]);
  const int envStatus = WaitChild(environment);
  ASSERT_TRUE(WIFEXITED(envStatus));
  ASSERT_EQ(WEXITSTATUS(envStatus), 0);
  const int status = WaitChild(debuggee);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
  EXPECT_TRUE(fs::is_empty(unpackRoot));
}

TEST(PrintText, PausedLine) {
  EXPECT_EQ(PausedLineText(7, u"/项目/Demo.q"), u"程序暂停在 7 行 \t文件:/项目/Demo.q");
}

TEST(PrintText, Lines) {
  struct Case {
    std::u16string text;
    std::vector<std::u16string> lines;
  } cases[] = {
      {u"a\r\nb\n", {u"a\r", u"b"}},
      {u"", {u""}},
      {u"  x \t", {u"x"}},
      {u"a\n\n  b\nc", {u"a", u"b", u"c"}},
      {u"\n\n", {u""}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitPrintText(c.text), c.lines);
}

TEST(BreakpointPaths, LowerCasedAndComparedByLine) {
  EXPECT_EQ(LowerCasePath(u"/Tmp/ÄB/Demo.Q"), u"/tmp/äb/demo.q");
  EXPECT_EQ(LowerCasePath(u"/项目/文件.q"), u"/项目/文件.q");
  DEBUG_MAPPING* block = new DEBUG_MAPPING{};
  block->breakpoints[0].setFielName(u"/tmp/demo.q");
  block->breakpoints[0].setLineNum(3);
  block->breakpointCount = 1;
  EXPECT_TRUE(HasBreakpoint(*block, u"/tmp/demo.q", 3));
  EXPECT_FALSE(HasBreakpoint(*block, u"/tmp/demo.q", 4));
  EXPECT_FALSE(HasBreakpoint(*block, u"/tmp/other.q", 3));
  // A count outside the table is clamped, never read beyond it.
  block->breakpointCount = 100000;
  EXPECT_TRUE(HasBreakpoint(*block, u"/tmp/demo.q", 3));
  block->breakpointCount = -5;
  EXPECT_FALSE(HasBreakpoint(*block, u"/tmp/demo.q", 3));
  delete block;
}

// The channel takes messages only from the expected process, evens odd
// counts and answers each message.
TEST(PrintChannel, PeerCheckedAndLengthsEvened) {
  const std::string folder = PrintChannelFolder();
  ASSERT_FALSE(folder.empty());
  struct stat st {};
  ASSERT_EQ(lstat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  std::mutex m;
  std::vector<std::u16string> got;
  PrintChannelServer server;
  std::string error;
  const int pid = static_cast<int>(getpid());
  ASSERT_TRUE(server.Open(pid, [&](const std::u16string& t) { std::lock_guard<std::mutex> l(m); got.push_back(t); }, error))
      << error;
  ASSERT_EQ(lstat(server.path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // Another process is expected: this one is refused.
  server.SetPeer(pid + 1);
  {
    PrintChannelClient client;
    ASSERT_TRUE(client.Connect(pid));
    EXPECT_FALSE(client.Send(u"refused"));
  }
  server.SetPeer(pid);
  PrintChannelClient client;
  ASSERT_TRUE(client.Connect(pid));
  EXPECT_TRUE(client.Send(u"文字 text"));
  // An odd byte count on the wire: the last byte is dropped.
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, server.path().c_str(), sizeof addr.sun_path - 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  const unsigned char msg[] = {5, 0, 0, 0, 'o', 0, 'k', 0, 'X'};
  ASSERT_EQ(send(fd, msg, sizeof msg, 0), static_cast<ssize_t>(sizeof msg));
  char answer = 0;
  EXPECT_EQ(recv(fd, &answer, 1, 0), 1);
  close(fd);
  std::lock_guard<std::mutex> l(m);
  EXPECT_EQ(got, (std::vector<std::u16string>{u"文字 text", u"ok"}));
}

// The program speaks only to the environment it was told of: a channel under
// that environment's name held by another process is refused.
TEST(PrintChannel, ClientChecksTheListenerIsTheEnvironment) {
  const int pid = static_cast<int>(getpid());
  PrintChannelServer own, impostor;
  std::string error;
  ASSERT_TRUE(own.Open(pid, nullptr, error));
  ASSERT_TRUE(impostor.Open(pid + 1, nullptr, error));  // named after another id, held by this one
  PrintChannelClient client;
  EXPECT_TRUE(client.Connect(pid));
  EXPECT_FALSE(client.Connect(pid + 1));
  EXPECT_FALSE(client.connected());
}

}  // namespace
