#include "build/generate_exe.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "build/archive.h"
#include "build/folders.h"
#include "build/program_file.h"
#include "platform/fileio.h"
#include "platform/resources.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace qk::build {
namespace {

constexpr char kCompiledBlock[] = "intermediate.qis";
constexpr char kUiFileName[] = "main.qwin";
constexpr char kArchiveName[] = "QK.LC";

bool SameNameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

class Generation {
 public:
  explicit Generation(const ExeGeneration& job) : job_(job), report_(job.host) {}
  ~Generation() {
    if (!work_.empty()) ::unlink(work_.c_str());
  }
  bool Run();

 private:
  void Line(const std::u16string& text, bool error = false) { report_.Line(text, error); }
  void Progress(int v) { report_.Progress(v); }
  bool Fail(const char16_t* text) { return report_.Fail(text); }
  bool CopyStub();

  const ExeGeneration& job_;
  StepReport report_;
  std::string work_;  // the temporary program file
};

bool Generation::CopyStub() {
  std::string stub;
  struct stat st;
  if (!ReadWholeFile(job_.stubPath, stub) || ::stat(job_.stubPath.c_str(), &st) != 0) return false;
  std::string program = ProgramPath(job_.buildFolder, job_.projectName);
  std::string tmpl = program + ".XXXXXX";
  int fd = mkostemp(tmpl.data(), O_CLOEXEC);
  if (fd < 0) return false;
  work_ = tmpl;
  // The stub's mode, and writable by us: the resources are written into the
  // work copy before it becomes the program.
  bool ok = fchmod(fd, (st.st_mode & 0777) | S_IWUSR) == 0;
  for (size_t done = 0; ok && done < stub.size();) {
    ssize_t w = ::write(fd, stub.data() + done, stub.size() - done);
    if (w <= 0) ok = false;
    else done += static_cast<size_t>(w);
  }
  if (::close(fd) != 0) ok = false;
  return ok;
}

bool Generation::Run() {
  Line(u">开始生成...");
  Progress(-1);
  Progress(10);
  const std::string program = ProgramPath(job_.buildFolder, job_.projectName);
  // The project name becomes a file name in the build folder: it must stay one.
  if (!IsPlainEntryName(WideToUtf8(job_.projectName)) || !CopyStub()) return Fail(u">生成EXE失败,原因可能是EXE文件不存在或者正在运行");

  std::error_code ec;
  if (!fs::is_regular_file(fs::path(job_.compileFolder) / kCompiledBlock, ec))
    return Fail(u">生成EXE失败,缺少编译文件intermediate.qis,请先编译项目");

  Line(u">开始打包附件...");
  Progress(20);
  Line(u">打包源文件");
  std::vector<ArchiveEntry> entries{{kUiFileName, job_.uiFilePath}};

  // The run-time libraries are packed by the build itself; an attachment of
  // the same name would shadow them.
  struct Reserved {
    const char* name;
    const char16_t* line;
  };
  static const Reserved kReserved[] = {
      {"QLib.Dll", u">打包EXE出错,QLib.dll已经被打包,不能在附件中带这个文件"},
      {"QApi.Dll", u">打包EXE出错,QApi.dll已经被打包,不能在附件中带这个文件"},
      {"q_nimbra_win32.Dll", u">打包EXE出错,q_nimbra_win32.dll已经被打包,不能在附件中带这个文件"},
  };
  std::vector<std::string> resourceNames;
  if (fs::is_directory(job_.resourceFolder, ec))
    for (fs::directory_iterator it(job_.resourceFolder, ec), end; !ec && it != end; it.increment(ec))
      if (!it->is_directory()) resourceNames.push_back(it->path().filename().string());
  for (const Reserved& r : kReserved)
    for (const std::string& n : resourceNames)
      if (SameNameNoCase(n, r.name)) return Fail(r.line);
  if (!CopyFolderFiles(job_.resourceFolder, job_.compileFolder))
    return Fail(u">编译资源文件出错,请检查是否有文件正在使用");

  Line(u">打包资源文件");
  if (!AppendFolderEntries(job_.compileFolder, kUiFileName, entries)) return Fail(u">编译资源文件出错,请检查是否有文件正在使用");
  entries.push_back({"QLib.Dll", job_.libraries.qlib});
  entries.push_back({"QApi.Dll", job_.libraries.qapi});
  entries.push_back({"q_nimbra_win32.Dll", job_.libraries.nimbra});

  Line(u">附件打包完成");
  Progress(40);
  const std::string archivePath = (fs::path(job_.buildFolder) / kArchiveName).string();
  ArchiveStatus packed = Compress7z(archivePath, entries);
  DeleteFolderTree(job_.compileFolder, false);
  Progress(70);
  if (packed != ArchiveStatus::Ok) return Fail(u">生成EXE失败,无法打包EXE");

  std::string archive;
  if (!ReadWholeFile(archivePath, archive) || archive.empty()) return Fail(u">生成EXE失败,无法打包EXE");
  Progress(95);
  res::ResourceUpdate update;
  if (!update.Begin(work_) ||
      !update.Update({kArchiveResourceType, kArchiveResourceId, kArchiveResourceLanguage,
                      MarkArchive(std::move(archive), job_.buildByte)}) ||
      !update.Commit())
    return Fail(u">生成EXE失败,无法打包EXE");
  Progress(90);

  if (!job_.iconPath.empty()) {
    SetExeIcon(WideToUtf8(job_.iconPath), work_);
    if (job_.setProjectValue) job_.setProjectValue(u"ProjInfo", u"ExeIco", job_.iconPath);
  }
  if (IsVersionInfoCustomized(job_.version))
    WriteVersionResource(work_, job_.projectName, job_.version, job_.setProjectValue);

  if (std::rename(work_.c_str(), program.c_str()) != 0)
    return Fail(u">生成EXE失败,原因可能是EXE文件不存在或者正在运行");
  work_.clear();
  fs::remove(fs::path(job_.buildFolder) / kCompiledBlock, ec);
  fs::remove(archivePath, ec);
  Progress(100);
  Progress(0);
  Line(u">" + Utf8ToWide(program) + u" 生成成功");
  return true;
}

}  // namespace

RunTimeLibraries InstallFolderLibraries(const std::string& installFolder) {
  fs::path d(installFolder);
  return {(d / "QLib.Dll").string(), (d / "QApi.Dll").string(), (d / "libq_nimbra_win32.so").string()};
}

std::string ProgramPath(const std::string& buildFolder, std::u16string_view projectName) {
  return (fs::path(buildFolder) / (WideToUtf8(projectName) + ".exe")).string();
}

bool GenerateExe(const ExeGeneration& job) {
  Generation g(job);
  return g.Run();
}

}  // namespace qk::build
