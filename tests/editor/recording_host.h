// An editor host that records what the editor asks of the frame, with a real
// 256-entry breakpoint table behind the breakpoint calls.
#pragma once

#include <map>
#include <vector>

#include "editor/breakpoints.h"
#include "editor/host.h"

namespace qk::test {

class RecordingHost : public EditorHost {
 public:
  RecordingHost() { previous_ = SetEditorHost(this); }
  ~RecordingHost() override { SetEditorHost(previous_); }

  void SetStatusText(const wxString& text, const wxString& tip) override { status.push_back(text + "|" + tip); }
  void SetCaretPosText(int line, int column) override { caret = {line, column}; }
  void SetFileSizeText(long long bytes) override { fileSize = bytes; }
  void AppendOutputLine(const wxString& text) override { output.push_back(text); }
  bool AddBreakpoint(const wxString& path, int line) override {
    calls.push_back(wxString::Format("add %s %d", path, line));
    return table.Add(path, line);
  }
  bool RemoveBreakpoint(const wxString& path, int line) override {
    calls.push_back(wxString::Format("remove %s %d", path, line));
    return table.Remove(path, line);
  }
  void RemoveFileBreakpoints(const wxString& path) override { table.RemoveFile(path); }
  void ClearBreakpoints() override { table.Clear(); }
  std::vector<EditorBreakpoint> Breakpoints() const override { return table.Entries(); }
  void RefreshFileFunctions(const wxString& path) override { refreshed.push_back(path); }
  void ScanComPlugins(const wxString& path) override { scanned.push_back(path); }
  void RemoveFileFromHistory(const wxString& path) override { forgotten.push_back(path); }
  EditorFileSymbols GetFileSymbols(const wxString& path) override {
    auto it = symbols.find(path);
    return it == symbols.end() ? EditorFileSymbols{} : it->second;
  }
  void OnGoToLine(wxView* view) override { goToLineViews.push_back(view); }
  int FindSymbolDefinition(const wxString& name, const wxString& path, wxString& file) override {
    definitionAsks.push_back(name + "|" + path);
    auto it = definitions.find(name);
    if (it == definitions.end()) return -1;
    file = it->second.first;
    return it->second.second;
  }

  // Lines of the table's entries for one path, in table order.
  std::vector<int> LinesOf(const wxString& path) const {
    std::vector<int> lines;
    for (const EditorBreakpoint& e : table.Entries())
      if (e.path == path) lines.push_back(e.line);
    return lines;
  }

  OwnedBreakpointTable table;
  std::vector<wxString> status, output, calls, refreshed, scanned, forgotten;
  std::pair<int, int> caret{0, 0};
  long long fileSize = -1;
  std::map<wxString, EditorFileSymbols> symbols;
  std::vector<wxView*> goToLineViews;
  // Go to definition: name -> (file, line from 1), and what was asked.
  std::map<wxString, std::pair<wxString, int>> definitions;
  std::vector<wxString> definitionAsks;

 private:
  EditorHost* previous_ = nullptr;
};

}  // namespace qk::test
