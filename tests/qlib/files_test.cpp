// Saves of the run time: a script's writefile and the compiled block go
// through the one crash-safe writer of the platform layer.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "qlib/qlib.h"
#include "qlib/runtime.h"
#include "temp_dir.h"
#include "test_util.h"

namespace fs = std::filesystem;

namespace {

class Quiet : public qlib::DebugHooks {
 public:
  void print(const std::u16string& text, int, int) override { out += text; }
  std::u16string out;
};

// Runs `writefile(path, text)` and returns what the script printed.
std::string WriteFromScript(const fs::path& path, const std::string& text) {
  const std::u16string source =
      u"print(writefile(\"" + Utf8ToWide(path.string()) + u"\", \"" + Utf8ToWide(text) + u"\"))";
  const auto c = qlib::CompileSources({{u"/p/main.q", source}});
  EXPECT_TRUE(c.program) << U8(c.error);
  Quiet hooks;
  EXPECT_TRUE(qlib::Run(*c.program, hooks).ok);
  return U8(hooks.out);
}

bool WriteBlockFile(const fs::path& path) {
  char16_t error[GlobalRunTime::kErrorTextUnits] = {};
  qk::test::TempDir src;
  src.Write("demo.q", "print(1)\n");
  EXPECT_TRUE(GlobalRunTime::compiler(Q_PLATFORM_ANDROID, Utf8ToWide(src.str()).c_str(), 0, error)) << U8(error);
  return GlobalRunTime::writeBlock(Utf8ToWide(path.string()).c_str(), Q_PLATFORM_ANDROID, 0, nullptr, false);
}

mode_t ModeOf(const fs::path& p) {
  struct stat st {};
  stat(p.c_str(), &st);
  return st.st_mode & 07777;
}

std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(RunTimeSaves, WritefileAndBlocksKeepModeAndRefuseReadOnlyFiles) {
  struct Case {
    const char* what;
    bool block;    // writeBlock, else writefile
    mode_t mode;   // of the existing target
    bool written;
  } cases[] = {
      {"script, 0640", false, 0640, true},
      {"script, 0600", false, 0600, true},
      {"script, read-only", false, 0444, false},
      {"block, 0640", true, 0640, true},
      {"block, read-only", true, 0444, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qk::test::TempDir dir;
    const auto p = dir.Write("target", "old");
    chmod(p.c_str(), c.mode);
    const bool ok = c.block ? WriteBlockFile(p) : WriteFromScript(p, "新的") == "true";
    EXPECT_EQ(ok, c.written);
    EXPECT_EQ(ModeOf(p), c.mode);
    chmod(p.c_str(), 0600);
    const std::string now = qk::test::ReadBytes(p);
    if (c.written) EXPECT_NE(now, "old");
    else EXPECT_EQ(now, "old");
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"target"});
  }
}

// The old writer's fixed "<name>.tmp~" failed whenever that name was taken.
TEST(RunTimeSaves, ATakenFixedTemporaryNameDoesNotStopASave) {
  qk::test::TempDir dir;
  const auto p = dir.path() / "out.txt";
  fs::create_directories(dir.path() / "out.txt.tmp~");
  const auto q = dir.path() / "intermediate.qis";
  fs::create_directories(dir.path() / "intermediate.qis.tmp~");
  EXPECT_EQ(WriteFromScript(p, "abc"), "true");
  EXPECT_EQ(qk::test::ReadBytes(p), "abc");
  EXPECT_TRUE(WriteBlockFile(q));
  EXPECT_EQ(Names(dir.path()),
            (std::vector<std::string>{"intermediate.qis", "intermediate.qis.tmp~", "out.txt", "out.txt.tmp~"}));
}
