// The events subsystems tell each other through the notifier (base/notifier.h).
// Each is a plain value; paths are full paths as the documents hold them.
#pragma once

#include <wx/string.h>

#include <string>

#include "base/globals.h"

namespace qk::events {

// Project management made a project the current one (CurrentProject is set).
struct ProjectOpened {
  ProjectPlatform platform = ProjectPlatform::Windows;
  wxString projectFile;
};
// The current project's documents were closed for another project to load;
// what belonged to the old project (lists, history, tree) goes with it.
struct ProjectClosed {};
// One source of a Windows project being loaded (before ProjectOpened).
struct ProjectSourceLoaded {
  wxString path;
};

// A source file of the project was deleted, or renamed on disk (full
// paths): whatever remembers places in it (the navigation history, the
// plug-in list) forgets or moves them.
struct SourceFileDeleted {
  wxString path;
};
struct SourceFileRenamed {
  wxString from;
  wxString to;
};

// A code or XML document was opened, written to its file, or closed.
struct DocumentOpened {
  wxString path;
};
struct DocumentSaved {
  wxString path;
  bool codeFile = true;  // false for an XML document
};
struct DocumentClosed {
  wxString path;
  bool codeFile = true;  // false for an XML document
};
// Another view became the active one: 0 design view, 1 code view.
struct ActiveViewChanged {
  int viewKind = 1;
  wxString path;  // the file of a code view; the window name of a design view
};

// The form designer's selection changed, or a designed property was changed.
struct DesignSelectionChanged {
  wxString windowName;
};
struct PropertyModified {
  wxString windowName;
  wxString property;
};

// A compile, build or run command started, and its worker's steps ended (a
// debugged program then runs on until DebugEnded).
struct BuildStarted {};
struct BuildEnded {};

// The debugged program stopped at the line (from 1) of the file; its
// variables text in the dump form (empty when it published none).
struct DebugPaused {
  int line = 0;
  wxString path;
  std::u16string variables;
  bool hasVariables = false;
};
// The stopped program was let go on (a step or continue).
struct DebugResumed {};
// The debugged program has ended; the run flags are idle again.
struct DebugEnded {
  int exitCode = 0;
};

// A phone was connected (its display name) or the connection was lost.
struct DeviceConnected {
  wxString deviceName;
};
struct DeviceLost {};

// Settings of the section were written by the options the author changed.
struct SettingsChanged {
  wxString section;
};

}  // namespace qk::events
