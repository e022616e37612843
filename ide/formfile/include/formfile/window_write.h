// Writing a design back: its window text and locked list into the window's
// table entry, then main.qwin rewritten; and the question the writer asks for
// every event, whether the project defines the handler.
#pragma once

#include <wx/string.h>

#include <string>
#include <string_view>

#include "formtext/window_table.h"
#include "formtext/window_text.h"

// The symbol index's answer, registered as a service by the application.
class IProjectFunctionIndex {
 public:
  virtual ~IProjectFunctionIndex() = default;
  // True once the index holds at least one source file of the open project.
  virtual bool HoldsProjectFiles() const = 0;
  // A user function of exactly that name (leading blanks removed, an empty
  // name false).
  virtual bool FunctionExists(std::u16string_view name) const = 0;
};

// The answers for one write: the registered index when it holds a file of the
// project, else the functions of the project's .q sources, listed once.
class ProjectFunctions : public IFunctionQuery {
 public:
  ProjectFunctions();
  bool FunctionExists(std::u16string_view name) const override;

 private:
  const IProjectFunctionIndex* index_ = nullptr;
  std::u16string listed_;  // "\n" + each function name + "\n"
};

// True when the project defines the handler; the owner plays no part.
bool ProjectHasFunction(std::u16string_view owner, std::u16string_view handler);

// Stores the model's text and locked list in the entry of the model's window;
// false when the window left the table (nothing changes then).
bool StoreWindowText(const DesignModel& model, const IFunctionQuery& functions);
// Stores the model's text and locked list in the entry of the model's window
// and rewrites main.qwin. A window that left the table changes nothing and
// writes nothing (true). False when main.qwin could not be written; the
// entry keeps the new text.
bool WriteWindowText(const DesignModel& model);
// The text the writer builds for the model in the open project.
std::u16string BuildProjectWindowText(const DesignModel& model, const IFunctionQuery& functions);

// Resets 独立Cookie and 使用本地IE, then takes them from the main window's
// line in the table, so no project inherits another's switches.
void ApplyMainWindowSwitches(const WINDOW_TABLE& table, std::u16string_view projectName);
// The main window's line in the table rebuilt with the current switches
// (its title, size, look and events kept), then main.qwin written at that
// path. False when the table has no window of the project's name or the
// file could not be written.
bool WriteMainWindowSwitches(WINDOW_TABLE& table, std::u16string_view projectName, const IFunctionQuery& functions,
                             const wxString& uiFilePath);
