// The main frame as the code editor's host: the status texts go to its status
// bar, plain rows to its output pane, breakpoints to the one table in the
// debugger block it shares with a debugged program, Ctrl+G to the
// go-to-line dialog, and completion, call tips and hover texts to code
// intelligence (the symbol index, the completion lists, the plug-in list).
// The navigation history forgets a closed file and is emptied when a project
// is loaded or closed; the frame's find-references command reaches the
// active code view.
#include <wx/docview.h>

#include <memory>

#include "base/events.h"
#include "base/globals.h"
#include "base/notifier.h"
#include "build/debug_mapping.h"
#include "build_ui/build_commands.h"
#include "catalogue/completion.h"
#include "catalogue/symbol_index.h"
#include "editor/breakpoints.h"
#include "editor/codedoc.h"
#include "editor/gotoline.h"
#include "editor/host.h"
#include "editor/navigation_history.h"
#include "platform/msgbox.h"
#include "frame/docregistry.h"
#include "frame/frame_ids.h"
#include "frame/frame_services.h"
#include "frame/infotip.h"
#include "frame/mainframe.h"
#include "app/wiring.h"
#include "intelligence.h"
#include "platform/wxtext.h"
#include "project/project_tree.h"

namespace {

// A definition line as the index keeps it (decimal digits) as a number.
int LineNumber(const std::string& digits) {
  long value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9' || value > 100000000) break;
    value = value * 10 + (c - '0');
  }
  return static_cast<int>(value);
}

// Told once each time the table turns a breakpoint away; told again only
// after an entry was freed.
const wxString kBreakpointTableFull =
    wxString::Format("断点已达到上限(%d个),这一行的断点不会生效。", kMaxBreakpoints);

class FrameEditorHost : public EditorHost {
 public:
  void SetStatusText(const wxString& text, const wxString& tip) override {
    if (g_mainFrame) g_mainFrame->SetStatusText(text, tip);
  }
  void SetCaretPosText(int line, int column) override {
    if (g_mainFrame) g_mainFrame->SetCaretPosText(line, column);
  }
  void SetFileSizeText(long long bytes) override {
    if (g_mainFrame) g_mainFrame->SetFileSizeText(static_cast<long>(bytes));
  }
  void AppendOutputLine(const wxString& text) override {
    if (g_mainFrame) g_mainFrame->AppendOutputLine(text);
  }

  bool AddBreakpoint(const wxString& path, int line) override {
    if (line < 0) return false;
    if (Table().Add(path, line)) return ResendPhoneBreakpoints();
    if (!m_toldFull) {
      m_toldFull = true;
      QkMessageBox(kBreakpointTableFull);
    }
    return false;
  }
  bool RemoveBreakpoint(const wxString& path, int line) override {
    const bool removed = Table().Remove(path, line);
    if (!removed) return false;
    m_toldFull = false;
    return ResendPhoneBreakpoints();
  }
  void RemoveFileBreakpoints(const wxString& path) override {
    Table().RemoveFile(path);
    m_toldFull = false;
    ResendPhoneBreakpoints();
  }
  void ClearBreakpoints() override {
    Table().Clear();
    m_toldFull = false;
    ResendPhoneBreakpoints();
  }
  std::vector<EditorBreakpoint> Breakpoints() const override { return Table().Entries(); }

  void RemoveFileFromHistory(const wxString& path) override { TheNavigationHistory().RemoveFile(path); }

  void OnGoToLine(wxView* view) override { RunGoToLine(view); }
  ConversionCompile CompileForConversion() override {
    return g_mainFrame ? ::CompileForConversion(*g_mainFrame) : ConversionCompile::Refused;
  }

  // Code intelligence over the symbol index, the completion lists and the
  // frame's plug-in list.
  void RefreshFileFunctions(const wxString& path) override { GetProjectTree().RefreshFileSymbols(path); }
  void ScanComPlugins(const wxString& path) override { ScanFramePlugins(path); }
  EditorFileSymbols GetFileSymbols(const wxString& path) override {
    const SYMBOL_FILE file = ::GetFileSymbols(qk::ToUtf8(path));
    EditorFileSymbols symbols;
    for (const SYMBOL_GLOBAL& g : file.globals) symbols.globals.push_back({qk::FromUtf8(g.name), LineNumber(g.line)});
    for (const SYMBOL_FUNCTION& f : file.functions)
      symbols.functions.push_back({LineNumber(f.line), qk::FromUtf8(f.name), qk::FromUtf8(f.prototype)});
    return symbols;
  }
  wxString FindPlugin(const wxString& member) override {
    const ComPluginList* list = FramePlugins();
    return list ? qk::FromUtf8(::FindPlugin(*list, qk::ToUtf8(member))) : wxString();
  }
  bool ExpandKeywordSnippet(wxString& text, int indentation, int* caretOffset) override {
    std::string entry = qk::ToUtf8(text);
    if (!::ExpandKeywordSnippet(entry, indentation, caretOffset)) return false;
    text = qk::FromUtf8(entry);
    return true;
  }
  int BuildCompletionList(const wxString& word, const wxString& path, const wxString& lineTail,
                          wxString& list) override {
    std::string items;
    const int entered = ::BuildCompletionList(items, qk::ToUtf8(word), qk::ToUtf8(path), qk::ToUtf8(lineTail),
                                              PlatformValue(g_projectPlatform));
    list = qk::FromUtf8(items);
    return entered;
  }
  int GetPluginMemberList(const wxString& word, const wxString&, wxString& list) override {
    std::string items;
    int entered = 0;
    if (const ComPluginList* plugins = FramePlugins()) entered = ::GetPluginMemberList(*plugins, items, qk::ToUtf8(word));
    list = qk::FromUtf8(items);
    return entered;
  }
  int FindSymbolDefinition(const wxString& name, const wxString& /*path*/, wxString& file) override {
    std::string found;
    const int line = ::FindSymbolDefinition(qk::ToUtf8(name), found);
    file = qk::FromUtf8(found);
    return line;
  }
  bool FindSymbolPrototype(const wxString& name, wxString& prototype) override {
    std::string found;
    if (!::FindSymbolPrototype(found, qk::ToUtf8(name))) return false;
    prototype = qk::FromUtf8(found);
    return true;
  }
  bool IsDebugging() const override { return IsDebugSessionActive(); }
  wxString GetVariableTip(const wxString& word) override {
    return g_mainFrame ? g_mainFrame->GetVariableTip(qk::ToUtf8(word)) : wxString();
  }
  // The frame's tip windows.
  void ShowCompletionItemTip(wxWindow* editor, const wxString& text) override {
    CXInfoTip* tip = g_mainFrame ? g_mainFrame->GetInfoTip() : nullptr;
    if (!tip || !editor) return;
    tip->AddTool(editor, text);
    // As a key-up of the view: the tip places itself at the list's right edge.
    tip->RelayEvent(TipEventKind::KeyUp);
  }
  void HideCompletionItemTip(wxWindow* editor) override {
    if (CXInfoTip* tip = g_mainFrame ? g_mainFrame->GetInfoTip() : nullptr) tip->RemoveTool(editor);
  }
  void SetVariableTip(wxWindow* editor, const wxString& text) override {
    CXInfoTipDebug* tip = g_mainFrame ? g_mainFrame->GetInfoTipDebug() : nullptr;
    if (tip && editor) tip->AddTool(editor, text);
  }
  void RemoveVariableTip(wxWindow* editor) override {
    if (CXInfoTipDebug* tip = g_mainFrame ? g_mainFrame->GetInfoTipDebug() : nullptr) tip->RemoveTool(editor);
  }

  // The go-to-line dialog over the frame for `view`, else the active editing view.
  static void RunGoToLine(wxView* view) {
    if (!g_mainFrame) return;
    if (!view)
      if (CDocRegistry* registry = DocRegistry()) view = registry->FindAnyEditorView();
    RunGoToLineDialog(g_mainFrame, view);
  }

 private:
  // The table over the frame's debugger block; a table of the host's own
  // while there is no block (no frame, or the block could not be made).
  BreakpointTable Table() const {
    if (g_mainFrame && g_mainFrame->m_pDebugMapping) {
      auto* block = reinterpret_cast<qk::build::DEBUG_MAPPING*>(g_mainFrame->m_pDebugMapping);
      return BreakpointTable(&block->breakpointCount, block->breakpoints);
    }
    return m_ownTable;
  }

  mutable OwnedBreakpointTable m_ownTable;
  bool m_toldFull = false;
};

FrameEditorHost g_frameEditorHost;
qk::Subscriptions g_editorSubscriptions;

// The code view the frame's commands act on: the active view when it is one.
CQKView* ActiveCodeView(CMainFrame& frame) {
  wxDocManager* manager = frame.GetDocumentManager();
  return manager ? dynamic_cast<CQKView*>(manager->GetCurrentView()) : nullptr;
}

}  // namespace

void InstallEditorWiring() {
  SetEditorHost(&g_frameEditorHost);
  SetFrameCommand(ID_GOTO_LINE, [](CMainFrame&) { FrameEditorHost::RunGoToLine(nullptr); });
  // The ribbon's and Ctrl+Y's find references, when no code view took it.
  SetFrameCommand(
      ID_EDIT_FINDREFERENCES,
      [](CMainFrame& frame) {
        if (CQKView* view = ActiveCodeView(frame)) view->OnFindAllReferences();
      },
      [](CMainFrame& frame, wxUpdateUIEvent& event) { event.Enable(ActiveCodeView(frame) != nullptr); });
  TheNavigationHistory().Clear();
  g_editorSubscriptions.Clear();
  g_editorSubscriptions.Add<qk::events::ProjectOpened>([](const qk::events::ProjectOpened&) {
    TheNavigationHistory().Clear();
  });
  g_editorSubscriptions.Add<qk::events::ProjectClosed>([](const qk::events::ProjectClosed&) {
    TheNavigationHistory().Clear();
  });
  // A source deleted from the project tree takes its places with it; a
  // renamed one keeps them under its new path.
  g_editorSubscriptions.Add<qk::events::SourceFileDeleted>([](const qk::events::SourceFileDeleted& e) {
    TheNavigationHistory().RemoveFile(e.path);
  });
  g_editorSubscriptions.Add<qk::events::SourceFileRenamed>([](const qk::events::SourceFileRenamed& e) {
    TheNavigationHistory().RenameFile(e.from, e.to);
  });
  // A closed XML text leaves no stamp behind in the symbol index.
  g_editorSubscriptions.Add<qk::events::DocumentClosed>([](const qk::events::DocumentClosed& e) {
    if (!e.codeFile) ForgetSymbolStamps(qk::ToUtf8(e.path));
  });
}
