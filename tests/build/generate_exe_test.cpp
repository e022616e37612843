// Generation of a Windows-project program from the stub, the UI file, the
// compile folder, the resource folder and the run-time libraries.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>

#include "build/generate_exe.h"
#include "build/program_file.h"
#include "build/version_block.h"
#include "platform/text.h"
#include "temp_dir.h"
#include "test_files.h"

namespace {

using namespace qk::build;
namespace fs = std::filesystem;

struct Line {
  std::u16string text;
  bool error;
};

class Generate : public ::testing::Test {
 protected:
  void SetUp() override {
    stub = (dir / "install/exebak.bak").string();
    fs::create_directories(dir / "install");
    qk::buildtest::WriteFakeStub(stub);
    dir.Write("install/QLib.Dll", "qlib stand-in");
    dir.Write("install/QApi.Dll", "qapi stand-in");
    dir.Write("install/libq_nimbra_win32.so", "nimbra library");
    dir.Write("demo/源文件/main.qwin", "主窗口");
    dir.Write("demo/源文件/资源/图片.png", "png bytes");
    dir.Write("demo/源文件/资源/main.qwin", "an attachment of the UI file's name");
    dir.Write("demo/源文件/资源/子目录/inner.txt", "not packed");
    dir.Write("demo/编译/intermediate.qis", "compiled block");
    fs::create_directories(dir / "demo/生成");

    job.stubPath = stub;
    job.uiFilePath = (dir / "demo/源文件/main.qwin").string();
    job.resourceFolder = (dir / "demo/源文件/资源").string();
    job.compileFolder = (dir / "demo/编译").string();
    job.buildFolder = (dir / "demo/生成").string();
    job.projectName = u"demo";
    job.libraries = InstallFolderLibraries((dir / "install").string());
    job.buildByte = 0xA5;
    job.host = &host;
    job.setProjectValue = [this](std::u16string_view s, std::u16string_view k, std::u16string_view v) {
      projectWrites.push_back(std::u16string(s) + u"/" + std::u16string(k) + u"=" + std::u16string(v));
      return true;
    };
    program = (dir / "demo/生成/demo.exe").string();
  }

  std::u16string SuccessLine() const { return u">" + Utf8ToWide(program) + u" 生成成功"; }
  bool HasLine(const std::u16string& t) const {
    for (const Line& l : lines)
      if (l.text == t) return true;
    return false;
  }
  size_t BuildFolderFiles() const {
    size_t n = 0;
    for (auto& e : fs::directory_iterator(job.buildFolder)) n += e.is_regular_file();
    return n;
  }

  qk::test::TempDir dir;
  std::string stub, program;
  ExeGeneration job;
  std::vector<Line> lines;
  std::vector<int> progress;
  std::vector<std::u16string> projectWrites;

  struct Host final : IBuildHost {
    explicit Host(Generate& t) : test(t) {}
    void AddLine(const std::u16string& t, bool e) override { test.lines.push_back({t, e}); }
    void Progress(int v) override { test.progress.push_back(v); }
    Generate& test;
  };
  Host host{*this};
};

TEST_F(Generate, MakesTheStubWithTheMarkedArchive) {
  ASSERT_TRUE(GenerateExe(job));
  std::vector<std::u16string> expected = {u">开始生成...", u">开始打包附件...", u">打包源文件", u">打包资源文件",
                                          u">附件打包完成", SuccessLine()};
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(lines[i].text, expected[i]) << i;
    EXPECT_FALSE(lines[i].error);
  }
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.front(), -1);
  EXPECT_EQ(progress.back(), 0);

  // The stub's bytes come first, its own resources stay.
  std::string stubBytes = qk::test::ReadBytes(stub), programBytes = qk::test::ReadBytes(program);
  std::vector<qk::res::Resource> stubTable, table;
  uint64_t stubCode = 0, code = 0;
  ASSERT_EQ(qk::res::ReadResources(stub, stubTable, &stubCode), qk::res::ReadStatus::Ok);
  ASSERT_EQ(qk::res::ReadResources(program, table, &code), qk::res::ReadStatus::Ok);
  EXPECT_EQ(code, stubCode);
  EXPECT_EQ(programBytes.substr(0, code), stubBytes.substr(0, stubCode));
  EXPECT_EQ(qk::buildtest::Find(table, 16, 1)->bytes, stubTable[0].bytes);  // defaults: block untouched
  struct stat st;
  ASSERT_EQ(stat(program.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0755u);

  const qk::res::Resource* lc = qk::res::FindResource(table, "LC", 139, 2052);
  ASSERT_NE(lc, nullptr);
  EXPECT_EQ(static_cast<uint8_t>(lc->bytes[0]), 0xA5);
  EXPECT_EQ(lc->bytes.substr(1, 5), std::string("z\xBC\xAF\x27\x1C", 5));

  UnpackedProgram u;
  ASSERT_EQ(UnpackProgram(program, u, dir.str()), ProgramStatus::Ok);
  EXPECT_EQ(u.buildByte, 0xA5);
  ASSERT_EQ(u.entries.size(), 6u);
  EXPECT_EQ(u.entries[0], "main.qwin");
  EXPECT_EQ(qk::test::ReadBytes(fs::path(u.folder) / "main.qwin"), "主窗口");
  EXPECT_EQ(std::set<std::string>(u.entries.begin() + 1, u.entries.begin() + 3),
            (std::set<std::string>{"intermediate.qis", "图片.png"}));
  EXPECT_EQ(u.entries[3], "QLib.Dll");
  EXPECT_EQ(u.entries[4], "QApi.Dll");
  EXPECT_EQ(u.entries[5], "q_nimbra_win32.Dll");
  EXPECT_EQ(qk::test::ReadBytes(fs::path(u.folder) / "q_nimbra_win32.Dll"), "nimbra library");
  EXPECT_EQ(qk::test::ReadBytes(fs::path(u.folder) / "intermediate.qis"), "compiled block");
  RemoveUnpacked(u.folder);

  // The compile folder is emptied, the archive is gone, no temporary file stays.
  EXPECT_TRUE(fs::is_empty(job.compileFolder));
  EXPECT_EQ(BuildFolderFiles(), 1u);
  EXPECT_TRUE(projectWrites.empty());
}

TEST_F(Generate, ReservedLibraryNamesInTheResourceFolderStopIt) {
  struct Case {
    std::vector<const char*> files;
    const char16_t* line;
  } cases[] = {
      {{"qapi.dll"}, u">打包EXE出错,QApi.dll已经被打包,不能在附件中带这个文件"},
      {{"QAPI.DLL"}, u">打包EXE出错,QApi.dll已经被打包,不能在附件中带这个文件"},
      {{"qlib.DLL", "QApi.Dll"}, u">打包EXE出错,QLib.dll已经被打包,不能在附件中带这个文件"},
      {{"Q_Nimbra_Win32.dll"}, u">打包EXE出错,q_nimbra_win32.dll已经被打包,不能在附件中带这个文件"},
  };
  for (const Case& c : cases) {
    lines.clear();
    for (const char* f : c.files) dir.Write(std::string("demo/源文件/资源/") + f, "x");
    EXPECT_FALSE(GenerateExe(job));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().text, c.line);
    EXPECT_TRUE(lines.back().error);
    EXPECT_FALSE(HasLine(SuccessLine()));
    EXPECT_FALSE(fs::exists(program));
    EXPECT_EQ(BuildFolderFiles(), 0u);
    for (const char* f : c.files) fs::remove(dir / (std::string("demo/源文件/资源/") + f));
  }
}

TEST_F(Generate, FailuresKeepThePreviousProgram) {
  dir.Write("demo/生成/demo.exe", "previous program");
  fs::remove(dir / "demo/编译/intermediate.qis");
  EXPECT_FALSE(GenerateExe(job));
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(lines.back().error);
  EXPECT_EQ(progress.back(), 0);
  EXPECT_FALSE(HasLine(SuccessLine()));
  EXPECT_EQ(qk::test::ReadBytes(program), "previous program");
  EXPECT_EQ(BuildFolderFiles(), 1u);

  lines.clear();
  job.stubPath = (dir / "install/missing.bak").string();
  EXPECT_FALSE(GenerateExe(job));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().text, u">生成EXE失败,原因可能是EXE文件不存在或者正在运行");
  EXPECT_EQ(qk::test::ReadBytes(program), "previous program");

  lines.clear();
  job.stubPath = stub;
  job.projectName = u"../demo";
  EXPECT_FALSE(GenerateExe(job));
  EXPECT_FALSE(fs::exists(dir / "demo/demo.exe"));
}

TEST_F(Generate, AMissingLibraryFailsThePacking) {
  job.libraries.qapi = (dir / "install/nothing.Dll").string();
  EXPECT_FALSE(GenerateExe(job));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().text, u">生成EXE失败,无法打包EXE");
  EXPECT_TRUE(lines.back().error);
  EXPECT_FALSE(fs::exists(program));
  EXPECT_FALSE(fs::exists(dir / "demo/生成/QK.LC"));
}

TEST_F(Generate, AppliesIconAndCustomizedVersion) {
  job.iconPath = Utf8ToWide(dir.Write("demo/源文件/图标.ico", qk::buildtest::MakeIco({"i0", "i1"})).string());
  job.version.companyName = u"示例公司";
  dir.Write("demo/生成/intermediate.qis", "from an older build");
  ASSERT_TRUE(GenerateExe(job));
  EXPECT_EQ(lines.back().text, SuccessLine());
  auto table = qk::buildtest::ResourcesOf(program);
  ASSERT_NE(qk::buildtest::Find(table, 14, 0), nullptr);
  ASSERT_NE(qk::buildtest::Find(table, 3, 1), nullptr);
  VersionBlock b;
  ASSERT_TRUE(b.Parse(qk::buildtest::Find(table, 16, 1)->bytes));
  EXPECT_EQ(b.GetString(u"OriginalFilename"), u"demo.exe");
  EXPECT_EQ(b.GetString(u"CompanyName"), u"示例公司");
  EXPECT_NE(qk::res::FindResource(table, "LC", 139, 2052), nullptr);
  ASSERT_EQ(projectWrites.size(), 1u + 7u);
  EXPECT_EQ(projectWrites[0], u"ProjInfo/ExeIco=" + job.iconPath);
  EXPECT_EQ(projectWrites[6], u"VersionInfo/CompanyName=示例公司");
  EXPECT_FALSE(fs::exists(dir / "demo/生成/intermediate.qis"));
}

}  // namespace
