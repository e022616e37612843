#include "app/environment.h"

#include <wx/filename.h>

#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "platform/fileio.h"
#include "platform/msgbox.h"
#include "platform/wxtext.h"
#include "base/globals.h"
#include "base/settings.h"
#include "app/startup_services.h"
#include "catalogue/symbol_index.h"

namespace fs = std::filesystem;

wxString RunningProgramPath() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? wxString() : qk::FromUtf8(self.string());
}

namespace {

bool Exists(const wxString& path) {
  std::error_code ec;
  return fs::exists(fs::path(qk::ToUtf8(path)), ec);
}

bool IsFolder(const wxString& path) {
  std::error_code ec;
  return fs::is_directory(fs::path(qk::ToUtf8(path)), ec);
}

bool CreateFolder(const wxString& path) {
  std::error_code ec;
  return fs::create_directory(fs::path(qk::ToUtf8(path)), ec) && !ec;
}

}  // namespace

EnvironmentResult InitEnvironment(const wxString& programPath) {
  StartCompilerRunTime();
  g_settingsPath.clear();

  wxString program = programPath.empty() ? RunningProgramPath() : programPath;
  int cut = program.Find(wxFILE_SEP_PATH, true);
  g_ideFolder = cut == wxNOT_FOUND ? wxString() : program.Left(cut);

  const wxString apiPath = JoinPath(g_ideFolder, "api.xml");
  if (!Exists(apiPath)) {
    QkMessageBox("无法定位api.xml文件,可能文件被破坏,请重新安装,或者联系官方");
    return EnvironmentResult::Fatal;
  }
  if (!LoadApiCatalogueFile(apiPath)) {
    QkMessageBox("初始化API管理对象失败!");
    return EnvironmentResult::Fatal;
  }
  if (!LoadWin32ApiCatalogueFile(JoinPath(g_ideFolder, "win32api.xml"))) {
    QkMessageBox("初始化Win32API管理对象失败!");
    return EnvironmentResult::Fatal;
  }
  if (!LoadControlCatalogueFile(JoinPath(g_ideFolder, "control.xml"))) {
    QkMessageBox("初始化控件XML对象失败!");
    return EnvironmentResult::Fatal;
  }
  // No project's symbols are known yet.
  ClearSymbolIndex();
  g_exeStubPath = JoinPath(g_ideFolder, "exebak.bak");
  if (!Exists(g_exeStubPath)) {
    QkMessageBox("无法定位exebak.bak文件,可能文件被破坏,请重新安装");
    return EnvironmentResult::Fatal;
  }

  struct FolderStep {
    int parent;  // index into g_backupFolders, -1 for the install folder
    const char* name;
    const char* failure;
  };
  static const FolderStep kSteps[8] = {
      {-1, "bak", "创建备份文件夹失败"},        {0, "windows", "创建windows备份文件夹失败"},
      {0, "android", "创建android备份文件夹失败"}, {0, "云应用", "创建云应用备份文件夹失败"},
      {-1, "autobak", "创建备份文件夹失败"},    {4, "windows", "创建windows备份文件夹失败"},
      {4, "android", "创建android备份文件夹失败"}, {4, "云应用", "创建云应用备份文件夹失败"},
  };
  for (size_t i = 0; i < 8; ++i) {
    const FolderStep& s = kSteps[i];
    const wxString base = s.parent < 0 ? g_ideFolder : g_backupFolders[s.parent];
    g_backupFolders[i] = JoinPath(base, wxString::FromUTF8(s.name));
    // A file in a backup folder's place counts as present: nothing is made
    // below it and nothing is said; the backup features fail on their own later.
    if (s.parent >= 0 && !IsFolder(base) && Exists(base)) continue;
    if (!Exists(g_backupFolders[i]) && !CreateFolder(g_backupFolders[i])) {
      QkMessageBox(wxString::FromUTF8(s.failure));
      return EnvironmentResult::Partial;
    }
  }

  g_settingsPath = JoinPath(g_ideFolder, "MainSettings.ini");
  if (!Exists(g_settingsPath)) qk::WriteFileAtomic(qk::ToUtf8(g_settingsPath), "\xFF\xFE");

  LoadEditorSettings();
  LoadStartupSettings();
  return EnvironmentResult::Ready;
}
