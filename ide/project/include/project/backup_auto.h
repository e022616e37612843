// The automatic backup: when it is due, whether the project may be backed
// up, and the rolling copy itself. Pure code over the file system; the thread
// pass that drives it is in backup_commands.h.
#pragma once

#include <wx/string.h>

#include <chrono>
#include <functional>
#include <optional>

#include "base/globals.h"

// The measurement of the interval. The thread asks once a second; the
// interval runs from the first poll that found the option on and a project
// open, and starts again after a backup, when the option goes off, when the
// project closes and when another project takes its place.
class CAutoBackupSchedule {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  // True when a backup is due at `now`; the measurement then starts again
  // with the next poll. `minutes` below 1 counts as 1.
  bool Poll(TimePoint now, bool enabled, const wxString& projectKey, int minutes);
  // Forgets the measurement (the next poll starts a new one).
  void Reset();

 private:
  std::optional<TimePoint> started_;
  wxString projectKey_;
};

// The file tests of the integrity check: each reads the first bytes of the
// file; a file that cannot be read, or is too short, fails.
bool HasUtf8Bom(const wxString& path);                // EF BB BF
bool IsXmlFile(const wxString& path);                 // "<?xm" at offset 0 or 3
bool IsWindowFormFile(const wxString& path);          // FF FE then "窗口" in UTF-16LE
bool IsAndroidFormFile(const wxString& path);         // EF BB BF, or "<?xm" at offset 0
// Every file of the project folder, sub-folders included, begins with the
// mark it is written with: .q sources a UTF-8 byte-order mark, .qwin files
// the platform's form mark (no test for a cloud project), .qkproj files XML.
// Linked folders are not walked.
bool IsProjectIntact(const wxString& folder, ProjectPlatform platform);

// The project as the thread sees it: one copy taken on the UI thread.
struct ProjectSnapshot {
  wxString name;
  wxString folder;
  ProjectPlatform platform = ProjectPlatform::Windows;
  bool open = false;
};

// How one automatic backup step ended.
enum class AutoBackupResult {
  Done,         // the rolling folder now holds the new copy
  NotIntact,    // the project failed the integrity test: nothing was done
  InBackups,    // the project lies in the automatic backups themselves: nothing was done
  CreateFailed, // the copy's folder could not be made (errorCode tells why)
  CopyFailed,   // a file could not be copied or the copy could not be put in place
  Stopped,      // the stop test ended the copy: the old backup stays
};

struct AutoBackupOutcome {
  AutoBackupResult result = AutoBackupResult::Done;
  int errorCode = 0;  // 3 when the platform folder is missing (path not found)
  wxString path;      // the new rolling folder's path
};

// One automatic backup of the project into its platform folder, named with
// `stamp`. The copy is made in a hidden sibling whose name lacks the infix and
// takes the rolling folder's place only when it is complete; the previous
// rolling folders of the project go only after that, so a failed or stopped
// copy leaves the previous backup whole.
AutoBackupOutcome RunAutoBackupStep(const ProjectSnapshot& project, const wxString& stamp,
                                    const std::function<bool()>& stop);
// The message of a failed step (empty for the results that show none).
wxString AutoBackupFailureText(const AutoBackupOutcome& outcome);
