#include "app/environment.h"

#include <wx/filename.h>

#include <filesystem>
#include <future>
#include <optional>
#include <system_error>
#include <unistd.h>
#include <utility>

#include "platform/fileio.h"
#include "platform/msgbox.h"
#include "platform/wxtext.h"
#include "base/globals.h"
#include "base/settings.h"
#include "app/startup_services.h"
#include "catalogue/api_catalogue.h"
#include "catalogue/catalogue_files.h"
#include "catalogue/control_catalogue.h"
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

wxString InstallFolderOf(const wxString& program) {
  int cut = program.Find(wxFILE_SEP_PATH, true);
  return cut == wxNOT_FOUND ? wxString() : program.Left(cut);
}

std::future<CatalogueFiles>& CataloguesBeingRead() {
  static std::future<CatalogueFiles> reading;
  return reading;
}

// What the reading thread read, when it read these very files.
std::optional<CatalogueFiles> TakeCatalogues(const wxString& api, const wxString& win32, const wxString& controls) {
  std::future<CatalogueFiles>& reading = CataloguesBeingRead();
  if (!reading.valid()) return std::nullopt;
  CatalogueFiles files = reading.get();
  if (files.apiPath != qk::ToUtf8(api) || files.win32Path != qk::ToUtf8(win32) ||
      files.controlPath != qk::ToUtf8(controls))
    return std::nullopt;
  return files;
}

}  // namespace

void StartReadingCatalogues(const wxString& programPath) {
  // A read still running is waited for, so only one thread fills a result.
  if (CataloguesBeingRead().valid()) CataloguesBeingRead().wait();
  const wxString folder = InstallFolderOf(programPath.empty() ? RunningProgramPath() : programPath);
  CataloguesBeingRead() =
      std::async(std::launch::async, ReadCatalogueFiles, qk::ToUtf8(JoinPath(folder, "api.xml")),
                 qk::ToUtf8(JoinPath(folder, "win32api.xml")), qk::ToUtf8(JoinPath(folder, "control.xml")));
}

EnvironmentResult InitEnvironment(const wxString& programPath) {
  StartCompilerRunTime();
  g_settingsPath.clear();

  wxString program = programPath.empty() ? RunningProgramPath() : programPath;
  g_ideFolder = InstallFolderOf(program);

  const wxString apiPath = JoinPath(g_ideFolder, "api.xml");
  const wxString win32Path = JoinPath(g_ideFolder, "win32api.xml");
  const wxString controlPath = JoinPath(g_ideFolder, "control.xml");
  // A catalogue the reading thread could not read is loaded again here by
  // its own loader, which reports the failure.
  std::optional<CatalogueFiles> read = TakeCatalogues(apiPath, win32Path, controlPath);
  if (!Exists(apiPath)) {
    QkMessageBox("无法定位api.xml文件,可能文件被破坏,请重新安装,或者联系官方");
    return EnvironmentResult::Fatal;
  }
  if (read && read->apiRead) {
    g_apiCatalogue.platforms = std::move(read->api);
  } else if (!LoadApiCatalogueFile(apiPath)) {
    QkMessageBox("初始化API管理对象失败!");
    return EnvironmentResult::Fatal;
  }
  if (read && read->win32Read) {
    for (API_PLATFORM& platform : read->win32) g_apiCatalogue.platforms.push_back(std::move(platform));
  } else if (!LoadWin32ApiCatalogueFile(win32Path)) {
    QkMessageBox("初始化Win32API管理对象失败!");
    return EnvironmentResult::Fatal;
  }
  if (read && read->controlsRead) {
    g_controlCatalogue = std::move(read->controls);
  } else if (!LoadControlCatalogueFile(controlPath)) {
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
