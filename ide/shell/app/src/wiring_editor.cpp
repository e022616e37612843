// The main frame as the code editor's host: the status texts go to its status
// bar, plain rows to its output pane, breakpoints to the one table in the
// debugger block it shares with a debugged program, and Ctrl+G to the
// go-to-line dialog. The navigation history forgets a closed file and is
// emptied when a project is loaded or closed; the frame's find-references
// command reaches the active code view.
#include <wx/docview.h>

#include <memory>

#include "base/events.h"
#include "base/notifier.h"
#include "build/debug_mapping.h"
#include "editor/breakpoints.h"
#include "editor/codedoc.h"
#include "editor/gotoline.h"
#include "editor/host.h"
#include "editor/navigation_history.h"
#include "platform/msgbox.h"
#include "frame/docregistry.h"
#include "frame/frame_ids.h"
#include "frame/frame_services.h"
#include "frame/mainframe.h"
#include "app/wiring.h"

namespace {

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
    if (Table().Add(path, line)) return true;
    if (!m_toldFull) {
      m_toldFull = true;
      QkMessageBox(kBreakpointTableFull);
    }
    return false;
  }
  bool RemoveBreakpoint(const wxString& path, int line) override {
    const bool removed = Table().Remove(path, line);
    if (removed) m_toldFull = false;
    return removed;
  }
  void RemoveFileBreakpoints(const wxString& path) override {
    Table().RemoveFile(path);
    m_toldFull = false;
  }
  void ClearBreakpoints() override {
    Table().Clear();
    m_toldFull = false;
  }
  std::vector<EditorBreakpoint> Breakpoints() const override { return Table().Entries(); }

  void RemoveFileFromHistory(const wxString& path) override { TheNavigationHistory().RemoveFile(path); }

  void OnGoToLine(wxView* view) override { RunGoToLine(view); }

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
}
