#include "backup_test_util.h"

#include <wx/msgdlg.h>

#include <algorithm>

#include "base/globals.h"
#include "base/settings.h"
#include "platform/choosers.h"
#include "platform/uithread.h"
#include "platform/wxtext.h"
#include "project/backup_commands.h"

namespace fs = std::filesystem;

namespace qk::test {

wxString W(const fs::path& p) { return qk::FromUtf8(p.string()); }

void MakeBackupRoots(const fs::path& install) {
  g_ideFolder = W(install);
  const char* names[8] = {"bak", "bak/windows", "bak/android", "bak/云应用",
                          "autobak", "autobak/windows", "autobak/android", "autobak/云应用"};
  for (size_t i = 0; i < 8; ++i) {
    fs::create_directories(install / names[i]);
    g_backupFolders[i] = W(install / names[i]);
  }
}

void BackupTest::SetUp() {
  qk::SetUiThread();
  MakeBackupRoots(install_.path());
  g_settingsPath.clear();
  ResetSettingsToDefaults();
  ResetAutoBackupSchedule();
  previous_ = SetMessageBoxHandler([this](const wxString& text, const wxString&, long style) {
    boxes_.push_back(text);
    if (!answers_.empty()) {
      const int a = answers_.front();
      answers_.erase(answers_.begin());
      return a;
    }
    return DefaultMessageBoxAnswer(style);
  });
}

void BackupTest::TearDown() {
  SetMessageBoxHandler(previous_);
  SetFolderChooser(nullptr);
  CurrentProject = CurrentProjectInfo();
  g_projectPlatform = ProjectPlatform::Windows;
  ResetSettingsToDefaults();
  ResetAutoBackupSchedule();
}

void BackupTest::ChooseFolderAnswer(const wxString& folder) {
  SetFolderChooser([folder](wxWindow*, const wxString&) { return folder; });
}

fs::path MakeCurrentProject(const TempDir& work_, const std::string& name, int platform) {
  const fs::path root = work_.path() / name;
  work_.Write(name + "/" + name + ".qkproj", "\xEF\xBB\xBF<?xml version=\"1.0\"?><QKProject/>");
  const std::string form = platform == 0 ? std::string("\xFF\xFE\x97\x7A\xE3\x53", 6) : std::string("<?xml ?>");
  work_.Write(name + "/" + name + "/main.qwin", form);
  work_.Write(name + "/" + name + "/" + name + ".q", "\xEF\xBB\xBF" "print(1)\n");
  fs::create_directories(root / "编译");
  fs::create_directories(root / "生成");
  CurrentProject.folder = W(root);
  CurrentProject.name = qk::FromUtf8(name);
  CurrentProject.projectFile = W(root / (name + ".qkproj"));
  CurrentProject.sourceFolder = W(root / name);
  CurrentProject.open = true;
  g_projectPlatform = static_cast<ProjectPlatform>(platform);
  return root;
}

std::vector<std::string> EntryNames(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace qk::test
