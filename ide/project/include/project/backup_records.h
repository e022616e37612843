// Names and records of the project backups. A manual backup is the folder
// "<name>_bak_<stamp>" in a platform folder of bak/, with its note file
// "<name>_bak_<stamp>.txt" beside it; an automatic backup is the one rolling
// folder "<name>_autobak_<stamp>" in a platform folder of autobak/. The stamp
// is 14 digits of local time (year, month, day, hour, minute, second).
//
// The backup manager lists each backup as a record "*name*time*platform" (and
// "*note" on the manual page) and works on a selected row as the record
// "<backup folder name>*<platform>". Everything here is pure text work except
// the listing and the note files, which read and write the backup folders.
#pragma once

#include <wx/string.h>

#include <vector>

#include "base/globals.h"

enum class BackupKind { Manual, Automatic };

// "_bak_" or "_autobak_".
wxString BackupInfix(BackupKind kind);
// The platform folders' names in listing order: "windows", "android", "云应用".
const std::vector<wxString>& BackupPlatformNames();
// The name of the platform folder of a project's platform ("windows" for an
// unknown one).
wxString BackupPlatformName(ProjectPlatform platform);
// bak/ or autobak/ (g_backupFolders).
wxString BackupRoot(BackupKind kind);
// The platform folder of a platform name below the kind's root; "" for a
// name that is not one of the three.
wxString BackupPlatformFolder(BackupKind kind, const wxString& platformName);

// "<project>_bak_<stamp>" or "<project>_autobak_<stamp>".
wxString BackupFolderName(BackupKind kind, const wxString& project, const wxString& stamp);
// True for a name made of the project's name, "_autobak_" and exactly 14
// digits: the project's own rolling folder (mydemo's never counts for demo).
bool IsRollingFolderOf(const wxString& folderName, const wxString& project);

// Splits a backup folder's name at the first infix; false when there is none.
bool SplitBackupFolderName(const wxString& folderName, BackupKind kind, wxString& project, wxString& stamp);
// The stamp as "yyyy-mm-dd hh:mm:ss"; characters past the 14th are dropped and
// a short stamp leaves its missing parts empty.
wxString BackupDisplayTime(const wxString& stamp);

// "*name*time*platform", with "*note" appended for a manual backup.
wxString BackupListingRecord(BackupKind kind, const wxString& project, const wxString& time,
                             const wxString& platform, const wxString& note);
// The fields of a record split at "*" (the leading "*" gives an empty field 0).
std::vector<wxString> SplitBackupRecord(const wxString& record);
// The texts of a listed row's columns 1, 2, …: the record's fields from 1 up
// to the first empty one.
std::vector<wxString> BackupRowColumns(const wxString& record);
// The selection record of a row: name, infix, the time column without its
// blanks, dashes and colons, "*", the platform column.
wxString BackupSelectionRecord(BackupKind kind, const wxString& nameColumn, const wxString& timeColumn,
                               const wxString& platformColumn);

// The order of the manager's column sort: the texts compared without regard
// to case, the operands swapped when descending. Negative, 0 or positive.
int CompareBackupRows(const wxString& a, const wxString& b, bool descending);

// The note file of a manual backup: "<platform folder>/<backup name>.txt".
wxString BackupNotePath(const wxString& platformFolder, const wxString& backupName);
// The note as stored: code page 936 without byte-order mark or terminating
// NUL, written through the crash-safe writer. False when it could not be written.
bool WriteBackupNote(const wxString& platformFolder, const wxString& backupName, const wxString& note);
// The note read back; "" for a missing or unreadable file. The text ends at a
// NUL byte, as a narrow text does.
wxString ReadBackupNote(const wxString& platformFolder, const wxString& backupName);

// The listing records of every backup of the kind, platform by platform in
// the order of BackupPlatformNames(), each platform's folders in the order the
// file system gives them; entries that are no folder or whose name has no
// infix are passed over.
std::vector<wxString> CollectBackupRecords(BackupKind kind);
