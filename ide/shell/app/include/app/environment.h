// Preparing the environment before any window exists: the compiler library's
// run time, the install folder, the catalogues, the stub program, the backup
// folders and the settings file.
#pragma once

#include <wx/string.h>

enum class EnvironmentResult {
  Ready,    // everything prepared
  Partial,  // a backup folder could not be created: settings keep their defaults
  Fatal,    // a catalogue or the stub program is missing: the program must end
};

// Runs the preparation for the program at `programPath` (empty: the running
// program). Messages go through QkMessageBox. On Fatal the caller ends the
// process with exit code 0 without showing a window.
EnvironmentResult InitEnvironment(const wxString& programPath = wxString());

// Starts reading and parsing the catalogue files of the program at
// `programPath` (empty: the running program) on a thread of their own;
// InitEnvironment for that program then takes what was read instead of
// reading it again. A file the thread could not read is read again there,
// with its message.
void StartReadingCatalogues(const wxString& programPath = wxString());

// The full path of the running program.
wxString RunningProgramPath();
