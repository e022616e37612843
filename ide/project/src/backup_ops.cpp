#include "project/backup_ops.h"

#include <wx/msgdlg.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "base/paths.h"
#include "base/strutil.h"
#include "platform/msgbox.h"
#include "platform/wxtext.h"
#include "projectfile/project_file.h"

namespace fs = std::filesystem;

namespace {

wxString Say(const char* format, const wxString& name) { return wxString::Format(qk::FromUtf8(format), name); }

bool IsLink(const wxString& path) {
  std::error_code ec;
  return fs::is_symlink(fs::symlink_status(ToFsPath(path), ec));
}

// The project name of a selection record (before its first infix); false
// when the record has no infix.
bool ProjectOf(BackupKind kind, const wxString& selection, wxString& project) {
  const size_t at = selection.find(BackupInfix(kind));
  if (at == wxString::npos) return false;
  project = selection.substr(0, at);
  return true;
}

// The backup folder's name (field 0) and platform (field 1) of a record.
void FieldsOf(const wxString& selection, wxString& backupName, wxString& platform) {
  const std::vector<wxString> fields = SplitBackupRecord(selection);
  backupName = fields[0];
  platform = fields.size() > 1 ? fields[1] : wxString();
}

}  // namespace

bool CreateManualBackupFolder(const wxString& path) {
  std::error_code ec;
  return fs::create_directory(ToFsPath(path), ec) && !ec;
}

void RestoreBackup(BackupKind kind, const wxString& selection, const wxString& target) {
  if (target.empty()) return;
  wxString project;
  if (!ProjectOf(kind, selection, project)) return;
  const wxString failed = Say("还原项目 %s 失败！", project);
  // The destination is a sub-folder of the target named after the project:
  // a name that is no plain name would lead out of the target.
  if (!IsPlainFileName(project)) {
    QkMessageBox(failed, wxOK);
    return;
  }
  wxString backupName, platform;
  FieldsOf(selection, backupName, platform);
  const wxString platformFolder = BackupPlatformFolder(kind, platform);
  wxString found;
  // The backup is looked up before anything is made in the target: one that
  // has gone since the listing leaves the target as it was.
  if (platformFolder.empty() || !FindSubfolder(backupName, platformFolder, found)) {
    QkMessageBox(failed, wxOK);
    return;
  }
  const wxString source = JoinPath(platformFolder, found);
  if (IsLink(source) || !PathIsInside(source, BackupRoot(kind))) {
    QkMessageBox(failed, wxOK);
    return;
  }
  wxString existing;
  if (FindSubfolder(project, target, existing) &&
      QkMessageBox(Say("存在同名工程 %s ,是否覆盖？", project), wxOK | wxCANCEL) != wxOK)
    return;
  const wxString destination = JoinPath(target, project);
  if (!IsFolder(destination) && !CreateFolder(destination)) {
    QkMessageBox(failed, wxOK);
    return;
  }
  QkMessageBox(CopyFolderRecursive(source, destination) ? Say("还原项目 %s 成功！", project) : failed, wxOK);
}

void DeleteBackup(BackupKind kind, const wxString& selection) {
  wxString project;
  if (!ProjectOf(kind, selection, project)) return;
  if (QkMessageBox(Say("确定要删除备份项目 %s 吗！", project), wxOK | wxCANCEL) != wxOK) return;
  wxString backupName, platform;
  FieldsOf(selection, backupName, platform);
  const wxString platformFolder = BackupPlatformFolder(kind, platform);
  wxString found;
  const bool present = !platformFolder.empty() && FindSubfolder(backupName, platformFolder, found);
  const wxString path = present ? JoinPath(platformFolder, found) : platformFolder + wxFILE_SEP_PATH;

  // Every check comes before anything is deleted, the note included.
  const bool legal = present && PathExists(path) && !IsLink(path) && PathIsInside(path, BackupRoot(kind)) &&
                     FileNameOf(path).find(BackupInfix(kind)) != wxString::npos;
  if (!legal) {
    QkMessageBox(wxString::Format(qk::FromUtf8("删除备份项目 %s 失败，路径非法:%s！"), project, path), wxOK);
    return;
  }
  if (!DeleteFolderRecursive(path)) {
    QkMessageBox(Say("删除备份项目 %s 失败！", project), wxOK);
    return;
  }
  // The note goes only with its backup.
  wxString note;
  if (kind == BackupKind::Manual && FindFileInFolder(backupName + ".txt", platformFolder, note)) {
    std::error_code ec;
    fs::remove(ToFsPath(JoinPath(platformFolder, note)), ec);
  }
  QkMessageBox(Say("删除备份项目 %s 成功！", project), wxOK);
}
