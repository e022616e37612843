#include "build_android/android_package.h"

#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "build/archive.h"
#include "build/folders.h"
#include "build_android/apk_builder.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace qk::android {
namespace {

constexpr char kUiFileName[] = "main.qwin";

class Driver {
 public:
  explicit Driver(const AndroidBuildJob& job) : job_(job), report_(job.host) {}

  void Line(const std::u16string& text) { report_.Line(text); }
  void Progress(int v) { report_.Progress(v); }
  bool Fail(const std::u16string& text) { return report_.Fail(text); }
  void Dialog(ApkDialog kind) {
    if (job_.environment) job_.environment->ShowDialog(kind);
  }
  // The Java lookup; a path found elsewhere becomes the setting.
  void LookUpJava() {
    std::string setting = job_.javaSetting;
    FindJdk(setting);
    if (!setting.empty() && setting != job_.javaSetting && job_.environment) job_.environment->SaveJavaPath(setting);
  }
  bool PackScripts(bool alone);
  bool Generate();

 private:
  const AndroidBuildJob& job_;
  qk::build::StepReport report_;
};

bool Driver::PackScripts(bool alone) {
  std::error_code ec;
  const fs::path compile(job_.compileFolder);
  if (!fs::is_regular_file(compile / qk::build::kCompiledBlockName, ec))
    return Fail(u">生成安卓失败,没有找到qis中间文件");
  Line(u">开始生成安卓项目...");
  Progress(-1);
  Progress(10);
  const std::string archivePath = (fs::path(job_.buildFolder) / "qap.rc").string();
  Line(u">开始打包附件...");
  Progress(20);
  Line(u">打包源文件");
  std::vector<qk::build::ArchiveEntry> entries{{kUiFileName, job_.uiFilePath}};
  if (!qk::build::CopyFolderFiles((fs::path(job_.sourceFolder) / "资源").string(), job_.compileFolder))
    return Fail(u">编译资源文件出错,请检查是否有文件正在使用");
  Line(u">打包资源文件");
  const bool listed = qk::build::AppendFolderEntries(job_.compileFolder, kUiFileName, entries);
  Line(u">附件打包完成");
  Progress(40);
  const bool packed = listed && qk::build::Compress7z(archivePath, entries) == qk::build::ArchiveStatus::Ok;
  qk::build::DeleteFolderTree(job_.compileFolder, false);
  if (!packed) return Fail(u">生成安卓失败,打包附件出错");
  Progress(70);
  if (alone) {
    Progress(100);
    Progress(0);
  } else {
    Progress(80);
  }
  return true;
}

bool Driver::Generate() {
  CApkBuilder environment;
  LookUpJava();
  if (!CheckJavaVersion()) {
    Dialog(ApkDialog::Jdk);
    return false;
  }
  if (!CheckToolsVersion(job_.ideVersion)) {
    Dialog(ApkDialog::Environment);
    return false;
  }
  if (!PackScripts(false)) return false;
  Line(u">准备生成APK...");
  const std::string name = WideToUtf8(job_.projectName);
  const fs::path build(job_.buildFolder);
  CApkBuilder builder;
  LookUpJava();
  // The project name becomes a file name in the build folder: it must stay one.
  const int result = qk::build::IsPlainEntryName(name)
                         ? builder.BuildApk((build / "qap.rc").string(),
                                            (fs::path(job_.sourceFolder) / "资源" / "main.png").string(), name,
                                            job_.packageName, (build / name).string(), job_.packageProblem)
                         : kApkScriptPackageNotCopied;
  if (result != kApkOk) {
    Fail(ApkResultLine(result));
    Dialog(ApkDialog::General);
    return false;
  }
  Progress(0);
  Line(u">apk生成成功");
  std::error_code ec;
  fs::remove(build / qk::build::kCompiledBlockName, ec);
  Progress(100);
  Progress(0);
  return true;
}

}  // namespace

std::u16string ApkResultLine(int result) {
  switch (result) {
    case kApkScriptPackageNotCopied: return u">APK打包出错,拷贝资源文件失败,请检查是否安装好了APK打包环境";
    case kApkPackingFailed: return u">APK打包出错,打包失败,请检查是否安装好了APK打包环境";
    case kApkSigningFailed: return u">APK打包出错,签名失败,请检查是否安装好了APK打包环境";
    case kApkNoJava: return u">APK打包出错,jdk java.exe未找到路径,请检查是否安装好了APK打包环境";
    default: return u">APK打包出错,未知错误,请检查是否安装好了APK打包环境";
  }
}

bool BuildAndroidQapRC(const AndroidBuildJob& job) { return Driver(job).PackScripts(true); }

bool GenerateApk(const AndroidBuildJob& job) { return Driver(job).Generate(); }

}  // namespace qk::android
