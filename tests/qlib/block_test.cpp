// The compiled block and the environment's compile calls.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include <cstring>
#include <set>
#include <filesystem>
#include <fstream>

#include "qlib/qlib.h"
#include "qlib/runtime.h"
#include "test_util.h"

namespace fs = std::filesystem;

namespace {

class Output : public qlib::DebugHooks {
 public:
  void print(const std::u16string& text, int, int) override { out += text; }
  std::u16string out;
};

std::shared_ptr<qlib::Program> CompileOk(const std::u16string& source) {
  auto r = qlib::CompileSources({{u"/p/main.q", source}});
  EXPECT_TRUE(r.program) << U8(r.error);
  return r.program;
}

std::string RunProgram(const qlib::Program& p) {
  Output o;
  EXPECT_TRUE(qlib::Run(p, o).ok);
  return U8(o.out);
}

const std::u16string kSource =
    u"var greeting = \"你好\"\nfunction twice(x, y = 2)\n return x * y\nend\nprint(greeting, twice(21), 1.5, 9999999999)";

TEST(Block, RoundTripKeyedAndPlain) {
  const auto program = CompileOk(kSource);
  ASSERT_TRUE(program);
  uint8_t key[16];
  GlobalRunTime::blockKey(0x37, key);
  struct Case {
    int platform;
    uint8_t byte;
    const uint8_t* key;
  } cases[] = {{Q_PLATFORM_WINDOWS, 0x37, key}, {Q_PLATFORM_ANDROID, 0, nullptr}};
  for (const Case& c : cases) {
    const auto block = qlib::EncodeBlock(*program, c.platform, c.byte, c.key);
    ASSERT_GT(block.size(), qlib::kBlockHeaderSize);
    EXPECT_EQ(std::memcmp(block.data(), "QKIS", 4), 0);
    EXPECT_EQ(block[6], c.platform);
    EXPECT_EQ(block[7], c.byte);
    EXPECT_EQ(block[8], c.key ? 1 : 0);
    std::shared_ptr<qlib::Program> back;
    std::u16string error;
    int platform = -1;
    ASSERT_TRUE(qlib::DecodeBlock(block.data(), block.size(), c.byte, back, error, &platform)) << U8(error);
    EXPECT_EQ(platform, c.platform);
    EXPECT_EQ(RunProgram(*back), "你好421.59999999999");
  }
}

TEST(Block, KeyedPayloadHidesItsText) {
  const auto program = CompileOk(u"print(\"plainly-visible\")");
  uint8_t key[16];
  GlobalRunTime::blockKey(200, key);
  const auto keyed = qlib::EncodeBlock(*program, Q_PLATFORM_WINDOWS, 200, key);
  const auto plain = qlib::EncodeBlock(*program, Q_PLATFORM_ANDROID, 0, nullptr);
  const std::u16string needle = u"plainly";
  const auto* n = reinterpret_cast<const uint8_t*>(needle.data());
  const size_t nb = needle.size() * 2;
  EXPECT_NE(std::search(plain.begin(), plain.end(), n, n + nb), plain.end());
  EXPECT_EQ(std::search(keyed.begin(), keyed.end(), n, n + nb), keyed.end());
}

TEST(Block, KeyDependsOnTheBuildByte) {
  uint8_t a[16], b[16], a2[16];
  GlobalRunTime::blockKey(1, a);
  GlobalRunTime::blockKey(2, b);
  GlobalRunTime::blockKey(1, a2);
  EXPECT_NE(std::memcmp(a, b, 16), 0);
  EXPECT_EQ(std::memcmp(a, a2, 16), 0);
}

TEST(Block, RejectsDamage) {
  const auto program = CompileOk(kSource);
  uint8_t key[16];
  GlobalRunTime::blockKey(9, key);
  const auto good = qlib::EncodeBlock(*program, Q_PLATFORM_WINDOWS, 9, key);
  std::shared_ptr<qlib::Program> back;
  std::u16string error;

  EXPECT_FALSE(qlib::DecodeBlock(good.data(), good.size(), 10, back, error));
  EXPECT_EQ(U8(error), "编译块与程序不匹配");

  for (size_t n = 0; n < good.size(); ++n) {  // every truncation
    EXPECT_FALSE(qlib::DecodeBlock(good.data(), n, 9, back, error)) << n;
    EXPECT_FALSE(back);
  }
  for (size_t i = 0; i < good.size(); ++i) {  // every single flipped byte
    auto bad = good;
    bad[i] ^= 0x5A;
    EXPECT_FALSE(qlib::DecodeBlock(bad.data(), bad.size(), 9, back, error)) << i;
  }
  auto bad = good;
  bad[4] = 2;  // another format version, header checksum mended
  const uint32_t crc = [&] {
    // The header's own checksum covers bytes 0..19: recompute it the reader's way.
    uint32_t c = 0xFFFFFFFFu;
    for (int i = 0; i < 20; ++i) {
      c ^= bad[i];
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
  }();
  for (int i = 0; i < 4; ++i) bad[20 + i] = static_cast<uint8_t>(crc >> (8 * i));
  EXPECT_FALSE(qlib::DecodeBlock(bad.data(), bad.size(), 9, back, error));
  EXPECT_EQ(U8(error), "编译块的版本不受支持");
}

// ---- GlobalRunTime on a project folder

class ProjectFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("qlib_project_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    src_ = root_ / "demo";
    fs::create_directories(src_);
    GlobalRunTime::initialize();
  }
  void TearDown() override { fs::remove_all(root_); }
  void Write(const std::string& name, const std::string& utf8) {
    std::ofstream(src_ / name, std::ios::binary) << "\xEF\xBB\xBF" << utf8;
  }
  std::u16string Src() const { return Utf8ToWide(src_.string()); }
  fs::path root_, src_;
};

TEST_F(ProjectFolder, CompileWriteReadRun) {
  Write("demo.q", "输出(\"入口\")\n");
  Write("a.q", "print(\"a\")\n");
  Write("b.q", "print(\"b\")\n");
  Write("notes.txt", "not a source");
  char16_t error[GlobalRunTime::kErrorTextUnits] = {};
  ASSERT_TRUE(GlobalRunTime::compiler(Q_PLATFORM_WINDOWS, Src().c_str(), 0x42, error)) << U8(error);
  uint8_t key[16];
  GlobalRunTime::blockKey(0x42, key);
  const std::u16string block = Utf8ToWide((root_ / "intermediate.qis").string());
  ASSERT_TRUE(GlobalRunTime::writeBlock(block.c_str(), Q_PLATFORM_WINDOWS, 0x42, key, false));
  std::shared_ptr<qlib::Program> program;
  std::u16string why;
  ASSERT_TRUE(qlib::ReadBlockFile(block, 0x42, program, why)) << U8(why);
  EXPECT_EQ(RunProgram(*program), "ab入口");  // the entry file runs last
}

TEST_F(ProjectFolder, EntryFileFromTheProjectFile) {
  Write("demo.q", "print(\"demo\")\n");
  Write("start.q", "print(\"start\")\n");
  std::ofstream(root_ / "demo.qkproj") << "<ProjInfo><EnterFile>start.q</EnterFile></ProjInfo>";
  const auto r = qlib::CompileFolder(Src());
  ASSERT_TRUE(r.program) << U8(r.error);
  EXPECT_EQ(RunProgram(*r.program), "demostart");
}

TEST_F(ProjectFolder, CompileErrorInTheBuffer) {
  Write("demo.q", "var a = 1\nif(a\n");
  char16_t error[GlobalRunTime::kErrorTextUnits];
  std::fill(std::begin(error), std::end(error), u'#');
  EXPECT_FALSE(GlobalRunTime::compiler(Q_PLATFORM_WINDOWS, Src().c_str(), 1, error));
  EXPECT_FALSE(GlobalRunTime::stackGuardTripped());
  const std::u16string text(error);
  EXPECT_LT(text.size(), GlobalRunTime::kErrorTextUnits);
  EXPECT_EQ(U8(text), (src_ / "demo.q").string() + " 行号:2 错误信息:缺少 ')'");
  // No compiled result to write after a failed compile.
  const std::u16string block = Utf8ToWide((root_ / "intermediate.qis").string());
  EXPECT_FALSE(GlobalRunTime::writeBlock(block.c_str(), Q_PLATFORM_ANDROID, 0, nullptr, false));
  EXPECT_FALSE(fs::exists(root_ / "intermediate.qis"));
}

TEST_F(ProjectFolder, LongMessageIsCut) {
  Write("demo.q", "var x = " + std::string(3000, 'y') + "\n");
  char16_t error[GlobalRunTime::kErrorTextUnits];
  std::fill(std::begin(error), std::end(error), u'#');
  EXPECT_FALSE(GlobalRunTime::compiler(Q_PLATFORM_WINDOWS, Src().c_str(), 1, error));
  EXPECT_EQ(std::u16string(error).size(), GlobalRunTime::kErrorTextUnits - 1);
}

TEST_F(ProjectFolder, NestingTakesTheStackGuardPath) {
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "if(1)\n";
  Write("demo.q", deep);
  char16_t error[GlobalRunTime::kErrorTextUnits] = {};
  EXPECT_FALSE(GlobalRunTime::compiler(Q_PLATFORM_WINDOWS, Src().c_str(), 1, error));
  EXPECT_TRUE(GlobalRunTime::stackGuardTripped());
  // The next compile starts clean.
  Write("demo.q", "print(1)\n");
  EXPECT_TRUE(GlobalRunTime::compiler(Q_PLATFORM_WINDOWS, Src().c_str(), 1, error));
  EXPECT_FALSE(GlobalRunTime::stackGuardTripped());
}

TEST_F(ProjectFolder, WriteBlockRefusesAForeignKey) {
  Write("demo.q", "print(1)\n");
  char16_t error[GlobalRunTime::kErrorTextUnits] = {};
  ASSERT_TRUE(GlobalRunTime::compiler(Q_PLATFORM_WINDOWS, Src().c_str(), 5, error));
  const uint8_t foreign[16] = {1, 2, 3};
  const std::u16string block = Utf8ToWide((root_ / "intermediate.qis").string());
  EXPECT_FALSE(GlobalRunTime::writeBlock(block.c_str(), Q_PLATFORM_WINDOWS, 5, foreign, false));
  EXPECT_FALSE(fs::exists(root_ / "intermediate.qis"));
}

TEST_F(ProjectFolder, EmptyOrMissingFolder) {
  char16_t error[GlobalRunTime::kErrorTextUnits] = {};
  EXPECT_FALSE(GlobalRunTime::compiler(Q_PLATFORM_WINDOWS, Src().c_str(), 1, error));
  EXPECT_EQ(U8(error), "没有可编译的源文件(.q)");
  const std::u16string missing = Src() + u"/nope";
  EXPECT_FALSE(GlobalRunTime::compiler(Q_PLATFORM_WINDOWS, missing.c_str(), 1, error));
  EXPECT_NE(U8(error).find("无法读取源文件目录"), std::string::npos);
  EXPECT_FALSE(GlobalRunTime::compiler(Q_PLATFORM_WINDOWS, nullptr, 1, error));
}

}  // namespace

namespace {

TEST_F(ProjectFolder, ScriptFileFunctions) {
  const std::string file = (root_ / "out.txt").string();
  const std::u16string path = Utf8ToWide(file);
  const std::u16string source =
      u"var p = \"" + path + u"\"\n"
      u"print(fileexists(p), writefile(p, \"第一行\\n\"), appendfile(p, \"two\"), fileexists(p))\n"
      u"print(readfile(p), \"|\", len(readfile(p)))\n"
      u"print(deletefile(p), fileexists(p), typeof(readfile(p)), deletefile(p))\n";
  const auto r = qlib::CompileSources({{u"/p/main.q", source}});
  ASSERT_TRUE(r.program) << U8(r.error);
  EXPECT_EQ(RunProgram(*r.program), "falsetruetruetrue第一行\ntwo|7truefalse空false");
  EXPECT_FALSE(fs::exists(root_ / "out.txt.tmp~"));
}

}  // namespace

namespace {

// Every source folder the install folder ships (templates, examples) compiles.
TEST(ShippedSources, Compile) {
  const fs::path data = fs::path(QK_SOURCE_DIR) / "data";
  std::set<fs::path> folders;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(data, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".q") folders.insert(it->path().parent_path());
  if (fs::exists(data)) {
    EXPECT_FALSE(folders.empty());
  }
  for (const fs::path& folder : folders) {
    const auto r = qlib::CompileFolder(Utf8ToWide(folder.string()));
    EXPECT_TRUE(r.program) << folder << ": " << U8(r.error);
  }
}

}  // namespace
