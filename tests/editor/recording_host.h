// An editor host that records what the editor asks of the frame, with a real
// 256-entry breakpoint table behind the breakpoint calls, and code
// intelligence answered by the real completion lists and symbol index over
// the test's own catalogue, index and plug-in list.
#pragma once

#include <map>
#include <vector>

#include "catalogue/completion.h"
#include "catalogue/plugins.h"
#include "catalogue/symbol_index.h"
#include "editor/breakpoints.h"
#include "editor/host.h"
#include "platform/wxtext.h"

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

  int BuildCompletionList(const wxString& word, const wxString& path, const wxString& lineTail,
                          wxString& list) override {
    std::string items;
    const int entered =
        ::BuildCompletionList(items, qk::ToUtf8(word), qk::ToUtf8(path), qk::ToUtf8(lineTail), platform);
    list = qk::FromUtf8(items);
    asks.push_back("list " + word + " " + path);
    return entered;
  }
  int GetPluginMemberList(const wxString& word, const wxString&, wxString& list) override {
    std::string items;
    const int entered = ::GetPluginMemberList(plugins, items, qk::ToUtf8(word));
    list = qk::FromUtf8(items);
    asks.push_back("members " + word);
    return entered;
  }
  wxString FindPlugin(const wxString& member) override {
    asks.push_back("plugin " + member);
    return qk::FromUtf8(::FindPlugin(plugins, qk::ToUtf8(member)));
  }
  bool FindSymbolPrototype(const wxString& name, wxString& prototype) override {
    std::string found;
    if (!::FindSymbolPrototype(found, qk::ToUtf8(name))) return false;
    prototype = qk::FromUtf8(found);
    return true;
  }
  bool ExpandKeywordSnippet(wxString& text, int indentation, int* caretOffset) override {
    std::string entry = qk::ToUtf8(text);
    if (!::ExpandKeywordSnippet(entry, indentation, caretOffset)) return false;
    text = qk::FromUtf8(entry);
    return true;
  }
  bool IsDebugging() const override { return debugging; }
  wxString GetVariableTip(const wxString& word) override {
    auto it = variables.find(word);
    return it == variables.end() ? wxString() : it->second;
  }
  void ShowCompletionItemTip(wxWindow* editor, const wxString& text) override { Tip(editor, "item " + text); }
  void HideCompletionItemTip(wxWindow* editor) override { Tip(editor, "hide"); }
  void SetVariableTip(wxWindow* editor, const wxString& text) override { Tip(editor, "variable " + text); }
  void RemoveVariableTip(wxWindow* editor) override { Tip(editor, "remove variable"); }
  void Tip(wxWindow* editor, const wxString& what) {
    tips.push_back(what);
    tipEditors.push_back(editor);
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
  // Code intelligence: the platform of the lists, the plug-ins, the
  // debugging flag with the variables' texts, what was asked, the tip calls.
  int platform = 0;
  ComPluginList plugins;
  bool debugging = false;
  std::map<wxString, wxString> variables;
  std::vector<wxString> asks, tips;
  std::vector<wxWindow*> tipEditors;
  // Go to definition: name -> (file, line from 1), and what was asked.
  std::map<wxString, std::pair<wxString, int>> definitions;
  std::vector<wxString> definitionAsks;

 private:
  EditorHost* previous_ = nullptr;
};

}  // namespace qk::test
