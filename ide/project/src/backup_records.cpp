#include "project/backup_records.h"

#include <filesystem>
#include <system_error>

#include "base/paths.h"
#include "platform/fileio.h"
#include "platform/text.h"
#include "platform/wxtext.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kStampLength = 14;

// Characters [from, from + count) of the text, cut at its end.
wxString Part(const wxString& text, size_t from, size_t count) {
  return from >= text.length() ? wxString() : text.Mid(from, count);
}

}  // namespace

wxString BackupInfix(BackupKind kind) { return kind == BackupKind::Manual ? "_bak_" : "_autobak_"; }

const std::vector<wxString>& BackupPlatformNames() {
  static const std::vector<wxString> names = {"windows", "android", qk::FromUtf8("云应用")};
  return names;
}

wxString BackupPlatformName(ProjectPlatform platform) {
  switch (platform) {
    case ProjectPlatform::Android: return BackupPlatformNames()[1];
    case ProjectPlatform::Cloud: return BackupPlatformNames()[2];
    default: return BackupPlatformNames()[0];
  }
}

wxString BackupRoot(BackupKind kind) { return g_backupFolders[kind == BackupKind::Manual ? 0 : 4]; }

wxString BackupPlatformFolder(BackupKind kind, const wxString& platformName) {
  const std::vector<wxString>& names = BackupPlatformNames();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == platformName) return g_backupFolders[(kind == BackupKind::Manual ? 1 : 5) + i];
  return wxString();
}

wxString BackupFolderName(BackupKind kind, const wxString& project, const wxString& stamp) {
  return project + BackupInfix(kind) + stamp;
}

bool IsRollingFolderOf(const wxString& folderName, const wxString& project) {
  const wxString prefix = project + BackupInfix(BackupKind::Automatic);
  if (folderName.length() != prefix.length() + kStampLength || !folderName.StartsWith(prefix)) return false;
  for (size_t i = prefix.length(); i < folderName.length(); ++i) {
    const wxUniChar c = folderName[i];
    if (c < '0' || c > '9') return false;
  }
  return true;
}

bool SplitBackupFolderName(const wxString& folderName, BackupKind kind, wxString& project, wxString& stamp) {
  const wxString infix = BackupInfix(kind);
  const size_t at = folderName.find(infix);
  if (at == wxString::npos) return false;
  project = folderName.substr(0, at);
  stamp = folderName.substr(at + infix.length());
  return true;
}

wxString BackupDisplayTime(const wxString& stamp) {
  return Part(stamp, 0, 4) + "-" + Part(stamp, 4, 2) + "-" + Part(stamp, 6, 2) + " " + Part(stamp, 8, 2) + ":" +
         Part(stamp, 10, 2) + ":" + Part(stamp, 12, 2);
}

wxString BackupListingRecord(BackupKind kind, const wxString& project, const wxString& time,
                             const wxString& platform, const wxString& note) {
  wxString record = "*" + project + "*" + time + "*" + platform;
  if (kind == BackupKind::Manual) record += "*" + note;
  return record;
}

std::vector<wxString> SplitBackupRecord(const wxString& record) {
  std::vector<wxString> fields;
  size_t start = 0;
  for (;;) {
    const size_t star = record.find('*', start);
    if (star == wxString::npos) {
      fields.push_back(record.substr(start));
      return fields;
    }
    fields.push_back(record.substr(start, star - start));
    start = star + 1;
  }
}

std::vector<wxString> BackupRowColumns(const wxString& record) {
  std::vector<wxString> fields = SplitBackupRecord(record);
  std::vector<wxString> columns;
  for (size_t i = 1; i < fields.size() && !fields[i].empty(); ++i) columns.push_back(fields[i]);
  return columns;
}

wxString BackupSelectionRecord(BackupKind kind, const wxString& nameColumn, const wxString& timeColumn,
                               const wxString& platformColumn) {
  wxString digits;
  for (wxUniChar c : timeColumn)
    if (c != ' ' && c != '-' && c != ':') digits += c;
  return nameColumn + BackupInfix(kind) + digits + "*" + platformColumn;
}

int CompareBackupRows(const wxString& a, const wxString& b, bool descending) {
  return descending ? b.CmpNoCase(a) : a.CmpNoCase(b);
}

wxString BackupNotePath(const wxString& platformFolder, const wxString& backupName) {
  return JoinPath(platformFolder, backupName + ".txt");
}

bool WriteBackupNote(const wxString& platformFolder, const wxString& backupName, const wxString& note) {
  return qk::WriteFileAtomic(qk::ToUtf8(BackupNotePath(platformFolder, backupName)), WideToAnsi(qk::ToU16(note)));
}

wxString ReadBackupNote(const wxString& platformFolder, const wxString& backupName) {
  std::string bytes;
  if (!qk::ReadWholeFile(qk::ToUtf8(BackupNotePath(platformFolder, backupName)), bytes)) return wxString();
  const size_t nul = bytes.find('\0');
  if (nul != std::string::npos) bytes.resize(nul);
  return qk::FromU16(AnsiToWide(bytes));
}

std::vector<wxString> CollectBackupRecords(BackupKind kind) {
  std::vector<wxString> records;
  for (const wxString& platform : BackupPlatformNames()) {
    const wxString folder = BackupPlatformFolder(kind, platform);
    if (folder.empty()) continue;
    std::error_code ec;
    for (fs::directory_iterator it(ToFsPath(folder), ec), end; !ec && it != end; it.increment(ec)) {
      if (!it->is_directory(ec)) continue;
      const wxString name = qk::FromUtf8(it->path().filename().string());
      wxString project, stamp;
      if (!SplitBackupFolderName(name, kind, project, stamp)) continue;
      const wxString note = kind == BackupKind::Manual ? ReadBackupNote(folder, name) : wxString();
      records.push_back(BackupListingRecord(kind, project, BackupDisplayTime(stamp), platform, note));
    }
  }
  return records;
}
