#include "project/backup_auto.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "base/paths.h"
#include "base/strutil.h"
#include "platform/wxtext.h"
#include "project/backup_records.h"

namespace fs = std::filesystem;

// ---- schedule ----

bool CAutoBackupSchedule::Poll(TimePoint now, bool enabled, const wxString& projectKey, int minutes) {
  if (!enabled || projectKey.empty()) {
    Reset();
    return false;
  }
  if (!started_ || projectKey != projectKey_) {
    started_ = now;
    projectKey_ = projectKey;
  }
  const auto interval = std::chrono::minutes(minutes < 1 ? 1 : minutes);
  if (now - *started_ < interval) return false;
  Reset();
  return true;
}

void CAutoBackupSchedule::Reset() {
  started_.reset();
  projectKey_.clear();
}

// ---- integrity ----

namespace {

// The first `count` bytes of the file; false when it cannot be read or is shorter.
bool ReadHead(const wxString& path, size_t count, std::string& head) {
  std::ifstream in(ToFsPath(path), std::ios::binary);
  if (!in) return false;
  head.assign(count, '\0');
  in.read(head.data(), static_cast<std::streamsize>(count));
  return static_cast<size_t>(in.gcount()) == count;
}

bool HeadIs(const std::string& head, size_t at, const char* mark) {
  return head.compare(at, std::strlen(mark), mark) == 0;
}

bool EndsWith(const wxString& name, const char* end) { return name.EndsWith(end); }

bool IsFileIntact(const wxString& path, const wxString& name, ProjectPlatform platform) {
  if (EndsWith(name, ".q")) return HasUtf8Bom(path);
  if (EndsWith(name, ".qwin")) {
    if (platform == ProjectPlatform::Windows) return IsWindowFormFile(path);
    if (platform == ProjectPlatform::Android) return IsAndroidFormFile(path);
    return true;
  }
  if (EndsWith(name, ".qkproj")) return IsXmlFile(path);
  return true;
}

}  // namespace

bool HasUtf8Bom(const wxString& path) {
  std::string head;
  return ReadHead(path, 3, head) && HeadIs(head, 0, "\xEF\xBB\xBF");
}

bool IsXmlFile(const wxString& path) {
  // Nine bytes are read, as many as "<?xm" after a byte-order mark needs and more.
  std::string head;
  if (!ReadHead(path, 9, head)) return false;
  return HeadIs(head, 0, "<?xm") || HeadIs(head, 3, "<?xm");
}

bool IsWindowFormFile(const wxString& path) {
  std::string head;
  return ReadHead(path, 6, head) && HeadIs(head, 0, "\xFF\xFE\x97\x7A\xE3\x53");
}

bool IsAndroidFormFile(const wxString& path) {
  std::string head;
  if (!ReadHead(path, 4, head)) return HasUtf8Bom(path);
  return HeadIs(head, 0, "\xEF\xBB\xBF") || HeadIs(head, 0, "<?xm");
}

bool IsProjectIntact(const wxString& folder, ProjectPlatform platform) {
  std::error_code ec;
  for (fs::directory_iterator it(ToFsPath(folder), ec), end; !ec && it != end; it.increment(ec)) {
    const wxString path = qk::FromUtf8(it->path().string());
    const fs::file_status link = it->symlink_status(ec);
    if (fs::is_directory(link)) {
      if (!IsProjectIntact(path, platform)) return false;
      continue;
    }
    if (fs::is_symlink(link) && it->is_directory(ec)) continue;  // a linked folder is not walked
    if (!IsFileIntact(path, qk::FromUtf8(it->path().filename().string()), platform)) return false;
  }
  return true;
}

// ---- the rolling copy ----

namespace {

// The hidden siblings of a project's rolling folder: the copy being made and
// the previous backup on its way out. Neither name holds the infix, so the
// manager never lists them and no step takes them for a rolling folder.
wxString HiddenNew(const wxString& folder, const wxString& project) {
  return JoinPath(folder, "." + project + ".autobak-new");
}
wxString HiddenOld(const wxString& folder, const wxString& project) {
  return JoinPath(folder, "." + project + ".autobak-old");
}

bool Rename(const wxString& from, const wxString& to) {
  std::error_code ec;
  fs::rename(ToFsPath(from), ToFsPath(to), ec);
  return !ec;
}

// Removes what an earlier, interrupted step left at a hidden name.
void RemoveLeftover(const wxString& path) {
  if (PathExists(path)) DeleteFolderRecursive(path);
}

// The names of the project's rolling folders (real folders only).
std::vector<wxString> RollingFolders(const wxString& folder, const wxString& project) {
  std::vector<wxString> names;
  std::error_code ec;
  for (fs::directory_iterator it(ToFsPath(folder), ec), end; !ec && it != end; it.increment(ec)) {
    if (!fs::is_directory(it->symlink_status(ec))) continue;
    const wxString name = qk::FromUtf8(it->path().filename().string());
    if (IsRollingFolderOf(name, project)) names.push_back(name);
  }
  return names;
}

}  // namespace

AutoBackupOutcome RunAutoBackupStep(const ProjectSnapshot& project, const wxString& stamp,
                                    const std::function<bool()>& stop) {
  AutoBackupOutcome out;
  const wxString folder = BackupPlatformFolder(BackupKind::Automatic, BackupPlatformName(project.platform));
  const wxString newName = BackupFolderName(BackupKind::Automatic, project.name, stamp);
  out.path = JoinPath(folder, newName);
  if (!IsProjectIntact(project.folder, project.platform)) {
    out.result = AutoBackupResult::NotIntact;
    return out;
  }
  // A project opened from the automatic backups is no project to roll: its
  // own folder would be renamed or removed under it.
  if (PathIsInside(project.folder, BackupRoot(BackupKind::Automatic))) {
    out.result = AutoBackupResult::InBackups;
    return out;
  }
  // A backup folder inside the project would be copied into itself.
  if (PathIsInside(folder, project.folder)) {
    out.result = AutoBackupResult::CopyFailed;
    return out;
  }

  const wxString hiddenNew = HiddenNew(folder, project.name);
  const wxString hiddenOld = HiddenOld(folder, project.name);
  RemoveLeftover(hiddenNew);
  RemoveLeftover(hiddenOld);
  std::error_code ec;
  if (!fs::create_directory(ToFsPath(hiddenNew), ec) || ec) {
    out.result = AutoBackupResult::CreateFailed;
    out.errorCode = ec.value() == ENOENT ? 3 : (ec ? ec.value() : EEXIST);
    return out;
  }
  if (!CopyFolderRecursiveUnless(project.folder, hiddenNew, stop)) {
    if (stop && stop()) {
      // Shutdown is bounded: the partial copy is removed by the next step.
      out.result = AutoBackupResult::Stopped;
      return out;
    }
    DeleteFolderRecursive(hiddenNew);
    out.result = AutoBackupResult::CopyFailed;
    return out;
  }

  // Swap the complete copy in. A rolling folder of the same second steps
  // aside first; it comes back when the new one cannot take its name.
  std::vector<wxString> olds = RollingFolders(folder, project.name);
  bool movedAside = false;
  for (auto it = olds.begin(); it != olds.end(); ++it) {
    if (*it != newName) continue;
    if (!Rename(out.path, hiddenOld)) {
      DeleteFolderRecursive(hiddenNew);
      out.result = AutoBackupResult::CopyFailed;
      return out;
    }
    movedAside = true;
    olds.erase(it);
    break;
  }
  if (!Rename(hiddenNew, out.path)) {
    if (movedAside) Rename(hiddenOld, out.path);
    DeleteFolderRecursive(hiddenNew);
    out.result = AutoBackupResult::CopyFailed;
    return out;
  }
  if (movedAside) DeleteFolderRecursive(hiddenOld);
  for (const wxString& old : olds) {
    if (Rename(JoinPath(folder, old), hiddenOld)) DeleteFolderRecursive(hiddenOld);
  }
  return out;
}

wxString AutoBackupFailureText(const AutoBackupOutcome& outcome) {
  switch (outcome.result) {
    case AutoBackupResult::CreateFailed:
      if (outcome.errorCode == 3) return qk::FromUtf8("自动备份异常！请检查目录:") + outcome.path;
      return qk::FromUtf8("自动备份异常！请检查目录") + outcome.path;
    case AutoBackupResult::CopyFailed:
      return qk::FromUtf8("自动备份异常！请检查目录") + outcome.path;
    default:
      return wxString();
  }
}
