// The backup commands of the main frame and the automatic backup's pass on
// its long-lived thread. The wiring installs them (SetFrameCommand,
// RegisterWorkerPass).
#pragma once

#include <chrono>

#include "project/backup_auto.h"

class wxWindow;

// 项目备份: saves every document, asks for the note, then copies the project
// folder into a new dated folder of bak/ on a worker under the progress
// dialog, with the status bar at 10, 30 and 90 and an output row at the end.
// True when the backup was made.
bool OnBackupProject(wxWindow* parent);
// 备份管理: the backup manager, modal.
void OnBackupManager(wxWindow* parent);

// The open project's name, folder and platform as one copy, taken on the UI
// thread (from any thread; not open when the program is quitting).
ProjectSnapshot TakeProjectSnapshot();

// The automatic backup thread's pass, run about once a second: the schedule's
// poll and, when a backup is due, one backup step. A failure is told on the UI
// thread and switches the automatic backup off until the author switches it
// on again (the settings file keeps its value).
void AutoBackupPass();
// The same at a given time of the steady clock (tests).
void RunAutoBackupPoll(std::chrono::steady_clock::time_point now);
// Forgets the pass's measurement of the interval (tests).
void ResetAutoBackupSchedule();
