// What the backup manager does with one selected backup, and the folder of a
// new manual backup. Each restore and delete asks and reports through message
// boxes (platform/msgbox.h); nothing goes to the output pane.
#pragma once

#include <wx/string.h>

#include "project/backup_records.h"

// Creates the folder of a new manual backup; false when it exists already or
// cannot be made (a backup of the same second, a missing platform folder).
bool CreateManualBackupFolder(const wxString& path);

// Restores the backup of a selection record ("<folder name>*<platform>") as
// the sub-folder named after its project in `target`. An empty target does
// nothing. A sub-folder of that name is overwritten only after the question
// "存在同名工程 %s ,是否覆盖？"; files the backup lacks stay. Reports
// "还原项目 %s 成功！" or "还原项目 %s 失败！" (a backup gone since the listing,
// a copy that failed). The project name must be a plain name.
void RestoreBackup(BackupKind kind, const wxString& selection, const wxString& target);

// Deletes the backup of a selection record after the question
// "确定要删除备份项目 %s 吗！": the folder, and, for a manual backup once the
// folder is gone, its note file. A path that is missing, lies outside the
// kind's root (by resolved components), is a link or lacks the infix in its
// name is refused with "删除备份项目 %s 失败，路径非法:%s！" and nothing is
// deleted.
void DeleteBackup(BackupKind kind, const wxString& selection);
