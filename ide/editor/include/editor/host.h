// What the code editor asks of the rest of the environment: the main frame's
// status bar, output pane, breakpoint table, project tree, navigation history,
// and the symbol index and plug-in list of code intelligence. The frame
// installs its implementation with SetEditorHost; until then (and in tests
// that do not care) a host that does nothing answers.
#pragma once

#include <wx/string.h>

#include <vector>

#include "editor/conversion.h"

class wxView;
class wxWindow;

// One global of a file as the symbol index lists it.
struct EditorSymbolGlobal {
  wxString name;
  int line = 0;  // definition line, from 1
};
// One user function of a file.
struct EditorSymbolFunction {
  int line = 0;  // definition line, from 1
  wxString name;
  wxString prototype;
};
// The symbols of one source file, each list in the order of the symbol index.
struct EditorFileSymbols {
  std::vector<EditorSymbolGlobal> globals;
  std::vector<EditorSymbolFunction> functions;
};

// One breakpoint of the table: lower-cased path and line from 1.
struct EditorBreakpoint {
  wxString path;
  int line = 0;
};

class EditorHost {
 public:
  virtual ~EditorHost() = default;

  // Status bar: status text with its tip, caret line and column (both from
  // 1), text length in bytes.
  virtual void SetStatusText(const wxString& /*text*/, const wxString& /*tip*/) {}
  virtual void SetCaretPosText(int /*line*/, int /*column*/) {}
  virtual void SetFileSizeText(long long /*bytes*/) {}

  // Output pane: one plain row (not an error row).
  virtual void AppendOutputLine(const wxString& /*text*/) {}

  // The breakpoint table of the debugger mapping. Paths are the keys the
  // editor builds (trimmed, lower-cased), lines count from 1.
  // Add: false when the table is full (or sending it to a device fails).
  virtual bool AddBreakpoint(const wxString& /*path*/, int /*line*/) { return false; }
  // Remove: the entry equal to (path, line); later entries move down.
  virtual bool RemoveBreakpoint(const wxString& /*path*/, int /*line*/) { return false; }
  virtual void RemoveFileBreakpoints(const wxString& /*path*/) {}
  virtual void ClearBreakpoints() {}
  // The entries in table order.
  virtual std::vector<EditorBreakpoint> Breakpoints() const { return {}; }

  // Project tree: refresh the function nodes of a source after a save.
  virtual void RefreshFileFunctions(const wxString& /*path*/) {}
  // Code intelligence: rescan a saved source for COM plug-ins.
  virtual void ScanComPlugins(const wxString& /*path*/) {}
  // Navigation history: forget every place in a closed file.
  virtual void RemoveFileFromHistory(const wxString& /*path*/) {}
  // Symbol index: the file's globals and functions (empty when not indexed).
  virtual EditorFileSymbols GetFileSymbols(const wxString& /*path*/) { return {}; }
  // Plug-in member signature for a call tip; empty when there is none.
  virtual wxString FindPlugin(const wxString& /*member*/) { return {}; }
  // A keyword snippet accepted from the completion list: its expansion (each
  // new line indented by `indentation` blanks) and the caret offset in it.
  virtual bool ExpandKeywordSnippet(wxString& /*text*/, int /*indentation*/, int* /*caretOffset*/) {
    return false;
  }

  // Code intelligence. Each list builder fills `list` (items "text?digit"
  // joined by one blank) and answers the entered length in UTF-8 bytes.
  // The general list for a word of `path`; a layout file takes the layout
  // branch with `lineTail`.
  virtual int BuildCompletionList(const wxString& /*word*/, const wxString& /*path*/,
                                  const wxString& /*lineTail*/, wxString& list) {
    list.clear();
    return 0;
  }
  // The members of the plug-ins that `path` uses, for the part of `word`
  // after its first ".".
  virtual int GetPluginMemberList(const wxString& /*word*/, const wxString& /*path*/, wxString& list) {
    list.clear();
    return 0;
  }
  // A user function's prototype from the symbol index.
  virtual bool FindSymbolPrototype(const wxString& /*name*/, wxString& /*prototype*/) { return false; }
  // Go to definition: the line (from 1) where the symbol index has `name`
  // defined, with its file in `file`; -1 when the index lacks the name.
  // `path` is the file the author asks from.
  virtual int FindSymbolDefinition(const wxString& /*name*/, const wxString& /*path*/, wxString& /*file*/) {
    return -1;
  }

  // Debugging: whether a program is being debugged, and the "name = value"
  // text of a variable of the paused program (empty when unknown).
  virtual bool IsDebugging() const { return false; }
  virtual wxString GetVariableTip(const wxString& /*word*/) { return {}; }

  // Tip windows of the frame, keyed by the editor window they serve.
  // The completion item's description beside the list: registered for
  // `editor`, placed at the list's right edge and shown.
  virtual void ShowCompletionItemTip(wxWindow* /*editor*/, const wxString& /*text*/) {}
  // Its entry for `editor` removed, a pending show stopped, the window hidden.
  virtual void HideCompletionItemTip(wxWindow* /*editor*/) {}
  // A paused program's variable value, shown when the mouse rests on `editor`.
  virtual void SetVariableTip(wxWindow* /*editor*/, const wxString& /*text*/) {}
  virtual void RemoveVariableTip(wxWindow* /*editor*/) {}

  // Keyword conversion: saves what is modified and compiles the project
  // (editor/conversion.h). The default compiles nothing.
  virtual ConversionCompile CompileForConversion() { return ConversionCompile::Refused; }

  // Ctrl+G in a code view: the frame's go-to-line command. The default runs
  // the go-to-line dialog on that view.
  virtual void OnGoToLine(wxView* view);
};

// The host registered as the editor's service (base/services.h); a host that
// does nothing when none is registered.
EditorHost& GetEditorHost();
// Registers `host` (null for the host that does nothing); returns the previous
// one. The host must outlive every editor view.
EditorHost* SetEditorHost(EditorHost* host);
