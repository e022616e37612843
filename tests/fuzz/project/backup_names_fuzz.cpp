// Any bytes as the name of a folder in a backup root (read as UTF-8, and as
// code page 936 like a note): splitting it, its display time, its listing
// record, the row's columns and the selection record rebuilt from them stay
// within their texts, and a well-formed backup name comes back whole.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/text.h"
#include "platform/wxtext.h"
#include "project/backup_records.h"

namespace {

bool IsStamp(const wxString& s) {
  if (s.length() != 14) return false;
  for (wxUniChar c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

void Check(const wxString& name, BackupKind kind) {
  wxString project, stamp;
  if (!SplitBackupFolderName(name, kind, project, stamp)) return;
  const wxString time = BackupDisplayTime(stamp);
  if (time.length() > 19) std::abort();
  const wxString record = BackupListingRecord(kind, project, time, "windows", name);
  const std::vector<wxString> columns = BackupRowColumns(record);
  if (columns.size() > SplitBackupRecord(record).size()) std::abort();
  if (columns.size() < 3) return;
  const wxString selection = BackupSelectionRecord(kind, columns[0], columns[1], columns[2]);
  if (IsStamp(stamp) && project.find('*') == wxString::npos && !project.empty()) {
    if (SplitBackupRecord(selection)[0] != name) std::abort();
    if (IsRollingFolderOf(name, project) != (kind == BackupKind::Automatic)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const wxString& name : {qk::FromUtf8(bytes), qk::FromU16(AnsiToWide(bytes))}) {
    Check(name, BackupKind::Manual);
    Check(name, BackupKind::Automatic);
  }
  return 0;
}
