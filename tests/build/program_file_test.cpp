// Reading a program's attachments back, as the stub does, and the stub itself.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "build/archive.h"
#include "build/generate_exe.h"
#include "build/program_file.h"
#include "temp_dir.h"
#include "test_files.h"

namespace {

using namespace qk::build;
namespace fs = std::filesystem;

size_t Children(const fs::path& p) {
  size_t n = 0;
  for (fs::directory_iterator it(p), end; it != end; ++it) ++n;
  return n;
}

// A program file "stub code" + a resource table holding `lc` as "LC"/139/2052.
std::string ProgramWithArchive(qk::test::TempDir& dir, const std::string& lc) {
  std::string path = dir.Write("p.exe", "stub code").string();
  qk::res::WriteResources(path, {{"LC", 139, 2052, lc}});
  return path;
}

TEST(ProgramFile, UnpacksIntoAPrivateFolderAndSplitsTheBuildByte) {
  qk::test::TempDir dir;
  std::string a = dir.Write("in/a.txt", "alpha").string();
  ASSERT_EQ(Compress7z((dir / "x.7z").string(), {{"a.txt", a}, {"intermediate.qis", a}}), ArchiveStatus::Ok);
  std::string archive = qk::test::ReadBytes(dir / "x.7z");
  std::string program = ProgramWithArchive(dir, MarkArchive(archive, 0));
  fs::create_directory(dir / "tmp");

  uint8_t byte = 1;
  std::string back;
  ASSERT_EQ(ReadProgramArchive(program, byte, back), ProgramStatus::Ok);
  EXPECT_EQ(byte, 0);
  EXPECT_EQ(back, archive);

  UnpackedProgram u;
  ASSERT_EQ(UnpackProgram(program, u, (dir / "tmp").string()), ProgramStatus::Ok);
  EXPECT_EQ(fs::path(u.folder).parent_path(), dir / "tmp");
  struct stat st;
  ASSERT_EQ(stat(u.folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(u.entries, (std::vector<std::string>{"a.txt", "intermediate.qis"}));
  EXPECT_EQ(qk::test::ReadBytes(fs::path(u.folder) / "a.txt"), "alpha");
  RemoveUnpacked(u.folder);
  EXPECT_EQ(Children(dir / "tmp"), 0u);
}

TEST(ProgramFile, ReportsWhatIsWrongAndLeavesNoFolder) {
  qk::test::TempDir dir;
  fs::create_directory(dir / "tmp");
  struct Case {
    std::string program;
    ProgramStatus expected;
  };
  std::string noTable = dir.Write("plain.exe", "stub code only").string();
  std::string otherLanguage = dir.Write("other.exe", "stub").string();
  qk::res::WriteResources(otherLanguage, {{"LC", 139, 1033, "7z"}});
  std::string damaged = ProgramWithArchive(dir, "whatever");
  std::string bytes = qk::test::ReadBytes(damaged);
  bytes[12] ^= 1;
  dir.Write("damaged.exe", bytes);
  Case cases[] = {
      {(dir / "missing.exe").string(), ProgramStatus::Unreadable},
      {noTable, ProgramStatus::NoArchive},
      {otherLanguage, ProgramStatus::NoArchive},
      {(dir / "damaged.exe").string(), ProgramStatus::BadTable},
  };
  for (const Case& c : cases) {
    UnpackedProgram u;
    EXPECT_EQ(UnpackProgram(c.program, u, (dir / "tmp").string()), c.expected) << c.program;
    EXPECT_TRUE(u.folder.empty());
  }
  for (std::string lc : {std::string(), std::string("\x01not an archive")}) {
    std::string p = ProgramWithArchive(dir, lc);
    UnpackedProgram u;
    EXPECT_EQ(UnpackProgram(p, u, (dir / "tmp").string()), ProgramStatus::NotAnArchive);
  }
  EXPECT_EQ(Children(dir / "tmp"), 0u);
  EXPECT_NE(std::string(ProgramStatusText(ProgramStatus::BadEntry)), "");
}

// Runs a program with its standard output in a file; returns the exit code.
int RunCapturing(const std::string& program, const std::string& outPath) {
  pid_t pid = fork();
  if (pid == 0) {
    int fd = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) _exit(126);
    dup2(fd, 1);
    setenv("LC_ALL", "C", 1);  // names must survive a locale that is not UTF-8
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Stub, RefusesAttachmentsWithoutAWorkingCompiledBlock) {
  qk::test::TempDir dir;
  dir.Write("demo/main.qwin", "窗口");
  dir.Write("demo/编译/intermediate.qis", "compiled block");
  fs::create_directories(dir / "demo/生成");
  ExeGeneration job;
  job.stubPath = std::string(QK_STAGE_DIR) + "/exebak.bak";
  job.uiFilePath = (dir / "demo/main.qwin").string();
  dir.Write("demo/资源/图片.png", "png");
  job.resourceFolder = (dir / "demo/资源").string();
  job.compileFolder = (dir / "demo/编译").string();
  job.buildFolder = (dir / "demo/生成").string();
  job.projectName = u"演示";
  job.libraries = InstallFolderLibraries(QK_STAGE_DIR);
  job.buildByte = 42;
  ASSERT_TRUE(GenerateExe(job));

  // The attachments unpack (also under a locale that is not UTF-8), but the
  // block is no compiled script: nothing runs, nothing is printed.
  std::string program = ProgramPath(job.buildFolder, job.projectName);
  std::string out = (dir / "out.txt").string();
  EXPECT_EQ(RunCapturing(program, out), 2);
  EXPECT_EQ(qk::test::ReadBytes(out), "");

  // The bare stub carries no attachments.
  EXPECT_EQ(RunCapturing(job.stubPath, out), 1);
  EXPECT_EQ(qk::test::ReadBytes(out), "");
}

}  // namespace
