// The compile and clean steps on fixture projects: output lines, the compiled
// block they leave, the busy flag, the nesting guard and links in the output folders.
#include "build/compile.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "build_fixture.h"
#include "platform/text.h"
#include "qlib/qlib.h"
#include "qlib/runtime.h"
#include "temp_dir.h"

namespace {

using namespace qk::build;
using qk::buildtest::FixtureProject;
using qk::buildtest::RecordingHost;
namespace fs = std::filesystem;

const std::u16string kStartLine = u"========== 编译开始: 项目名称: demo ==========";

// The header fields of a compiled block file.
struct BlockHeader {
  std::string magic;
  int platform = -1, buildByte = -1, flags = -1;
};
BlockHeader HeaderOf(const fs::path& block) {
  const std::string b = qk::test::ReadBytes(block);
  BlockHeader h;
  if (b.size() < qlib::kBlockHeaderSize) return h;
  h.magic = b.substr(0, 4);
  h.platform = static_cast<uint8_t>(b[6]);
  h.buildByte = static_cast<uint8_t>(b[7]);
  h.flags = static_cast<uint8_t>(b[8]);
  return h;
}

class RecordingRun : public qlib::DebugHooks {
 public:
  void print(const std::u16string& text, int, int) override { out += text; }
  std::u16string out;
};

TEST(Compile, MissingEntryFile) {
  FixtureProject f;
  f.WriteGoodSources();
  fs::remove(f.project.entryFilePath);
  std::atomic<bool> busy{false};
  RecordingHost host;
  RunActiveGuard guard(busy);
  ASSERT_TRUE(guard.acquired());
  EXPECT_EQ(CompileThread(f.project, host.host, std::move(guard)), 0);
  EXPECT_EQ(host.Texts(), (std::vector<std::u16string>{u">清理开始...", u">清理完毕", kStartLine,
                                                        u">没有获得项目默认文件"}));
  EXPECT_TRUE(host.lines.back().error);
  EXPECT_FALSE(host.lines[2].error);
  // The command is available again.
  EXPECT_FALSE(busy.load());
  EXPECT_EQ(host.redraws, 1);
  EXPECT_TRUE(host.boxes.empty());
}

TEST(Compile, SyntaxErrorGivesOneErrorLineAndNoBlock) {
  struct Case {
    const char* source;
    int line;
  } cases[] = {
      {"var a = 1\nprint(a)\nif (a > \nend\n", 4},
      {"print(1)\nfunction f(x)\n  return x\n\n\nprint(f(1))\n", 2},
      {"var s = \"unclosed\nprint(s)\n", 1},
  };
  for (const Case& c : cases) {
    FixtureProject f;
    f.WriteGoodSources();
    f.WriteEntry(c.source);
    RecordingHost host;
    EXPECT_FALSE(CompileProject(f.project, 0x33, host.host)) << c.source;
    int errors = 0;
    std::u16string errorLine;
    for (const auto& l : host.lines) {
      if (l.text.rfind(u">错误:", 0) == 0) {
        ++errors;
        errorLine = l.text;
        EXPECT_TRUE(l.error);
      }
    }
    EXPECT_EQ(errors, 1) << c.source;
    // The message names the file and the line.
    EXPECT_NE(errorLine.find(Utf8ToWide(f.project.entryFilePath)), std::u16string::npos) << WideToUtf8(errorLine);
    EXPECT_NE(errorLine.find(u"行号:" + Utf8ToWide(std::to_string(c.line))), std::u16string::npos)
        << WideToUtf8(errorLine);
    EXPECT_EQ(host.Texts().back(), errorLine);
    EXPECT_FALSE(fs::exists(fs::path(f.project.compileFolder) / "intermediate.qis"));
    EXPECT_TRUE(fs::is_empty(f.project.compileFolder));
  }
}

TEST(Compile, WindowsBlockIsKeyedWithTheBuildByte) {
  FixtureProject f;
  f.WriteGoodSources();
  RecordingHost host;
  ASSERT_TRUE(CompileProject(f.project, 0xA7, host.host));
  EXPECT_EQ(host.Texts().back(), u">代码编译成功");
  EXPECT_FALSE(host.lines.back().error);
  EXPECT_EQ(host.Texts()[2], kStartLine);
  const fs::path block = fs::path(f.project.compileFolder) / "intermediate.qis";
  BlockHeader h = HeaderOf(block);
  EXPECT_EQ(h.magic, "QKIS");
  EXPECT_EQ(h.platform, 0);
  EXPECT_EQ(h.buildByte, 0xA7);
  EXPECT_EQ(h.flags & 1, 1);

  // It reads back only with its own build byte, and runs both files.
  std::shared_ptr<qlib::Program> program;
  std::u16string error;
  EXPECT_FALSE(qlib::ReadBlockFile(Utf8ToWide(block.string()), 0xA6, program, error));
  ASSERT_TRUE(qlib::ReadBlockFile(Utf8ToWide(block.string()), 0xA7, program, error)) << WideToUtf8(error);
  RecordingRun run;
  EXPECT_TRUE(qlib::Run(*program, run).ok);
  EXPECT_EQ(run.out, FixtureProject::kGoodOutput);
}

TEST(Compile, AndroidBlockHasBuildByteZeroAndNoKey) {
  FixtureProject f;
  f.WriteGoodSources();
  f.project.platform = 1;
  RecordingHost host;
  ASSERT_TRUE(CompileProject(f.project, 0xA7, host.host));
  BlockHeader h = HeaderOf(fs::path(f.project.compileFolder) / "intermediate.qis");
  EXPECT_EQ(h.platform, 1);
  EXPECT_EQ(h.buildByte, 0);
  EXPECT_EQ(h.flags & 1, 0);
}

TEST(Compile, CompileFolderMissingIsMade) {
  FixtureProject f;
  f.WriteGoodSources();
  fs::remove(f.project.compileFolder);
  RecordingHost host;
  ASSERT_TRUE(CompileProject(f.project, 1, host.host));
  // No clean ran (nothing to clean), the block is there.
  EXPECT_EQ(host.Texts(), (std::vector<std::u16string>{kStartLine, u">代码编译成功"}));
  EXPECT_TRUE(fs::exists(fs::path(f.project.compileFolder) / "intermediate.qis"));
}

TEST(Compile, ClosedProjectStopsAfterTheStartLine) {
  FixtureProject f;
  f.WriteGoodSources();
  f.project.isOpen = false;
  RecordingHost host;
  EXPECT_FALSE(CompileProject(f.project, 1, host.host));
  EXPECT_EQ(host.Texts().back(), kStartLine);
}

TEST(Compile, PlainCompileLeavesTheCompileFolderEmpty) {
  FixtureProject f;
  f.WriteGoodSources();
  std::atomic<bool> busy{false};
  RecordingHost host;
  // By the time the flag is clear (the menu is redrawn after it), the folder
  // is already empty: a build started then keeps its own block.
  struct Host final : IBuildHost {
    Host(RecordingHost& r, std::atomic<bool>& b, const std::string& folder) : rec(r), busy(b), compileFolder(folder) {}
    void AddLine(const std::u16string& t, bool e) override { rec.host.AddLine(t, e); }
    void RedrawMenu() override { emptyWhenFree = !busy.load() && fs::is_empty(compileFolder); }
    RecordingHost& rec;
    std::atomic<bool>& busy;
    std::string compileFolder;
    bool emptyWhenFree = false;
  } watching(host, busy, f.project.compileFolder);
  std::thread worker([&] { CompileThread(f.project, watching, RunActiveGuard(busy)); });
  worker.join();
  const bool emptyWhenFree = watching.emptyWhenFree;
  EXPECT_EQ(host.Texts().back(), u">代码编译成功");
  EXPECT_TRUE(fs::is_empty(f.project.compileFolder));
  EXPECT_FALSE(busy.load());
  EXPECT_TRUE(emptyWhenFree);
}

TEST(Compile, CloudProjectIsNotCompiled) {
  FixtureProject f;
  f.WriteGoodSources();
  f.project.platform = 4;
  std::atomic<bool> busy{false};
  RecordingHost host;
  CompileThread(f.project, host.host, RunActiveGuard(busy));
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].text, u"编译功能待加");
  EXPECT_TRUE(host.lines.empty());
  EXPECT_FALSE(busy.load());
  EXPECT_EQ(host.redraws, 1);
}

TEST(Compile, RunawayNestingTakesTheStackOverflowPath) {
  const int depth = 100000;
  std::string nestedIf, nestedExpr = "var x = ";
  for (int i = 0; i < depth; ++i) nestedIf += "if (1)\n";
  for (int i = 0; i < depth; ++i) nestedIf += "end\n";
  nestedExpr += std::string(depth, '(') + "1" + std::string(depth, ')') + "\n";
  for (const std::string& source : {nestedIf, nestedExpr}) {
    FixtureProject f;
    f.WriteGoodSources();
    f.WriteEntry(source);
    std::atomic<bool> busy{false};
    RecordingHost host;
    // On a worker with the default stack, as the command runs it.
    std::thread worker([&] { CompileThread(f.project, host.host, RunActiveGuard(busy)); });
    worker.join();
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, kStackOverflowText);
    EXPECT_EQ(host.boxes[0].caption, u"堆栈异常崩溃");
    EXPECT_TRUE(host.boxes[0].errorIcon);
    EXPECT_FALSE(busy.load());
    EXPECT_TRUE(fs::is_empty(f.project.compileFolder));
  }
  // An ordinary error takes no box.
  FixtureProject f;
  f.WriteGoodSources();
  f.WriteEntry("if (1\n");
  RecordingHost host;
  EXPECT_FALSE(CompileProcess(f.project, 1, host.host));
  EXPECT_TRUE(host.boxes.empty());
}

TEST(Compile, DeepButAcceptedNestingCompilesOnASmallWorkerStack) {
  // 900 nested blocks are within the compiler's limit but need more stack
  // than a 256 KiB worker has; the guarded compile brings its own stack.
  std::string source;
  for (int i = 0; i < 900; ++i) source += "if (1)\n";
  source += "print(\"deep\")\n";
  for (int i = 0; i < 900; ++i) source += "end\n";
  FixtureProject f;
  f.WriteGoodSources();
  f.WriteEntry(source);
  RecordingHost host;
  struct Job {
    const FixtureProject* f;
    RecordingHost* host;
    bool ok = false;
  } job{&f, &host};
  pthread_attr_t attr;
  ASSERT_EQ(pthread_attr_init(&attr), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attr, 256 * 1024), 0);
  pthread_t thread;
  ASSERT_EQ(pthread_create(
                &thread, &attr,
                [](void* p) -> void* {
                  Job* j = static_cast<Job*>(p);
                  j->ok = CompileProcess(j->f->project, 9, j->host->host);
                  return nullptr;
                },
                &job),
            0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
  EXPECT_TRUE(job.ok);
  EXPECT_EQ(host.Texts().back(), u">代码编译成功");
  EXPECT_TRUE(host.boxes.empty());
}

TEST(RunActive, SecondStartIsRefusedUntilTheFirstEnds) {
  std::atomic<bool> busy{false};
  RunActiveGuard first(busy);
  EXPECT_TRUE(first.acquired());
  RunActiveGuard second(busy);
  EXPECT_FALSE(second.acquired());
  second.release();  // a refused guard leaves the flag alone
  EXPECT_TRUE(busy.load());
  {
    RunActiveGuard moved(std::move(first));
    EXPECT_FALSE(first.acquired());
    EXPECT_TRUE(moved.acquired());
  }
  EXPECT_FALSE(busy.load());
  RunActiveGuard third(busy);
  EXPECT_TRUE(third.acquired());
  third = RunActiveGuard();
  EXPECT_FALSE(busy.load());
}

TEST(RunActive, QuickPressesOnManyThreadsGetItOnce) {
  std::atomic<bool> busy{false};
  std::atomic<int> got{0};
  std::vector<std::thread> threads;
  std::vector<RunActiveGuard> guards(8);
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&, i] {
      guards[i] = RunActiveGuard(busy);
      if (guards[i].acquired()) ++got;
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(got.load(), 1);
}

TEST(Clean, NoCompileFolderPrintsNothing) {
  FixtureProject f;
  fs::remove_all(f.project.compileFolder);
  RecordingHost host;
  EXPECT_FALSE(CleanProject(f.project, host.host));
  EXPECT_TRUE(host.lines.empty());
  EXPECT_EQ(host.clears, 0);
  f.project.compileFolder.clear();
  EXPECT_FALSE(CleanProject(f.project, host.host));
  EXPECT_TRUE(host.lines.empty());
}

TEST(Clean, DeletesTheOutputsAndNeverFollowsLinks) {
  FixtureProject f;
  qk::test::TempDir outside;
  outside.Write("keep.txt", "outside file");
  outside.Write("sub/keep2.txt", "outside file 2");
  const fs::path compile = f.project.compileFolder, build = f.project.buildFolder;
  f.dir.Write("demo/编译/intermediate.qis", "block");
  f.dir.Write("demo/编译/sub/deep/x.txt", "x");
  fs::create_directory_symlink(outside.path(), compile / "link-to-outside");
  fs::create_directory_symlink(outside.path(), compile / "sub/deep-link");
  fs::create_symlink(outside / "keep.txt", compile / "file-link");
  // The program is a link to a file outside: the link goes, the file stays.
  fs::create_symlink(outside / "keep.txt", build / "demo.exe");
  for (const char* name : {"intermediate.qis", "QK.LC", "qap.rc", "demo.centerqap", "other.txt"})
    f.dir.Write(std::string("demo/生成/") + name, "generated");

  RecordingHost host;
  EXPECT_TRUE(CleanProject(f.project, host.host));
  EXPECT_EQ(host.Texts(), (std::vector<std::u16string>{u">清理开始...", u">成功清理生成EXE!",
                                                        u">成功清理临时中间文件!", u">成功清理临时资源文件!",
                                                        u">成功清理QAP文件!", u">成功清理CENTERQAP文件!",
                                                        u">清理完毕"}));
  EXPECT_EQ(host.clears, 1);
  EXPECT_TRUE(fs::is_directory(compile));
  EXPECT_TRUE(fs::is_empty(compile));
  EXPECT_FALSE(fs::exists(fs::symlink_status(build / "demo.exe")));
  EXPECT_TRUE(fs::exists(build / "other.txt"));
  EXPECT_EQ(qk::test::ReadBytes(outside / "keep.txt"), "outside file");
  EXPECT_EQ(qk::test::ReadBytes(outside / "sub/keep2.txt"), "outside file 2");

  // Only the files that were there get their line.
  RecordingHost again;
  EXPECT_TRUE(CleanProject(f.project, again.host));
  EXPECT_EQ(again.Texts(), (std::vector<std::u16string>{u">清理开始...", u">清理完毕"}));
}

TEST(Clean, LinkedOutputFoldersAreLeftAlone) {
  FixtureProject f;
  qk::test::TempDir outside;
  outside.Write("demo.exe", "someone's program");
  outside.Write("intermediate.qis", "someone's file");
  fs::remove_all(f.project.buildFolder);
  fs::create_directory_symlink(outside.path(), f.project.buildFolder);
  RecordingHost host;
  EXPECT_TRUE(CleanProject(f.project, host.host));
  EXPECT_EQ(host.Texts(), (std::vector<std::u16string>{u">清理开始...", u">清理完毕"}));
  EXPECT_TRUE(fs::exists(outside / "demo.exe"));
  EXPECT_TRUE(fs::exists(outside / "intermediate.qis"));

  // A compile folder that is a link to a folder outside: its files stay.
  fs::remove_all(f.project.compileFolder);
  fs::create_directory_symlink(outside.path(), f.project.compileFolder);
  RecordingHost second;
  CleanProject(f.project, second.host);
  EXPECT_TRUE(fs::exists(outside / "intermediate.qis"));
}

TEST(Clean, CompileStartsWithTheClean) {
  FixtureProject f;
  f.WriteGoodSources();
  f.dir.Write("demo/生成/demo.exe", "old program");
  f.dir.Write("demo/编译/stale.txt", "stale");
  RecordingHost host;
  ASSERT_TRUE(CompileProject(f.project, 5, host.host));
  EXPECT_EQ(host.Texts(), (std::vector<std::u16string>{u">清理开始...", u">成功清理生成EXE!", u">清理完毕",
                                                        kStartLine, u">代码编译成功"}));
  EXPECT_FALSE(fs::exists(fs::path(f.project.buildFolder) / "demo.exe"));
  EXPECT_FALSE(fs::exists(fs::path(f.project.compileFolder) / "stale.txt"));
  EXPECT_GE(host.clears, 1);
}

}  // namespace
