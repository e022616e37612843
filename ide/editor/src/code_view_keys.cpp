// The code view's navigation and keys: walking the navigation history, the
// unfolding of a hidden target line, go to definition, find all references,
// fold all, the editor's Ctrl shortcuts, and what the view shows when it
// becomes the active one.
#include <wx/docview.h>

#include "base/events.h"
#include "base/notifier.h"
#include "base/paths.h"
#include "base/properties_service.h"
#include "editor/codedoc.h"
#include "editor/host.h"
#include "editor/navigation_history.h"
#include "editor/references.h"
#include "editor/scintilla_wnd.h"
#include "editor/view_common.h"
#include "frame/docregistry.h"
#include "frame/editorview.h"
#include "frame/mainframe.h"
#include "platform/wxtext.h"

bool GoToHistoryEntry(const NavigationEntry& entry) {
  CDocRegistry* registry = DocRegistry();
  if (!registry) return false;
  const bool code = entry.path.Right(2).CmpNoCase(".q") == 0;
  wxView* view = registry->FindEditorView(code ? registry->m_codeTemplate : registry->m_xmlTemplate, entry.path);
  wxStyledTextCtrl* editor = ViewEditorControl(view);
  if (!editor) return false;
  ActivateViewFrame(view);
  editor->GotoPos(EntryPosition(editor->GetLineEndPosition(entry.line), entry));
  ViewFocusEditor(view);
  return true;
}

void CQKView::OnNavigateBack() { Navigate(true); }
void CQKView::OnNavigateForward() { Navigate(false); }

void CQKView::Navigate(bool backward) {
  if (!m_editor) return;
  WalkNavigationHistory(*m_editor, text(), GetEditorPath(), backward, [](wxStyledTextCtrl& editor) {
    editor.SetFocus();
    editor.SetSTCFocus(true);
  });
}

void CQKView::EnsureLineUnfolded(int line) {
  if (m_editor) ::EnsureLineUnfolded(*m_editor, line);
}

void CQKView::OnGoToDefinition() {
  if (!m_editor) return;
  std::string selected;
  if (!NameAtCaret(text(), selected)) return;
  const wxString name = DefinitionName(selected);
  if (name.empty()) return;
  const wxString path = GetEditorPath();
  wxString file;
  const int line = GetEditorHost().FindSymbolDefinition(name, path, file);
  if (line < 0) return;
  const int pos = m_editor->GetCurrentPos();
  const int caretLine = m_editor->LineFromPosition(pos);
  const int start = m_editor->PositionFromLine(caretLine);
  TheNavigationHistory().back().Append({caretLine, pos - start, m_editor->GetLineEndPosition(caretLine) - start, path});
  CDocRegistry* registry = DocRegistry();
  if (wxView* view = registry ? registry->GetCodeView(file) : nullptr) ViewSelectFindResult(view, line, name);
}

void CQKView::OnFindAllReferences() {
  if (!m_editor) return;
  if (g_mainFrame) g_mainFrame->m_findResults.clear();
  std::string selected;
  if (!NameAtCaret(text(), selected)) return;
  wxString name = qk::FromUtf8(selected);
  name.Trim(true).Trim(false);
  ListReferences(name);
}

void CQKView::OnFoldAll() {
  if (m_editor) m_editor->FoldAll(wxSTC_FOLDACTION_TOGGLE);
}

bool CQKView::HandleCtrlShortcut(int key) {
  if (!m_editor) return false;
  if (HandleEditingCtrlKey(*this, *m_editor, key)) return true;
  switch (key) {
    case 'Y': {
      wxCommandEvent event(wxEVT_MENU, ID_EDIT_REDO);
      event.SetEventObject(m_editor);
      ProcessEvent(event);
      return true;
    }
    case 'K': OnComment(); return true;
    case 'L': OnUncomment(); return true;
    case 'M': OnFoldAll(); return true;
    case WXK_LEFT:
      if (!TheNavigationHistory().back().empty()) OnNavigateBack();
      return true;
    case WXK_RIGHT:
      if (!TheNavigationHistory().forward().empty()) OnNavigateForward();
      return true;
    case 'W': OnFindAllReferences(); return true;
    default: return false;
  }
}

void CQKView::BindNavigationCommands() {
  BindNavigationWalk(*this);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnFoldAll(); }, ID_FOLD_ALL);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnGoToDefinition(); }, ID_GO_TO_DEFINITION);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnFindAllReferences(); }, ID_FIND_ALL_REFERENCES);
}

void CQKView::ShowActivation() {
  UpdateCaretPosition();
  // A code view is active: the properties pane lists no designed controls.
  if (g_mainFrame) g_mainFrame->m_nActiveViewKind = 1;
  IPropertiesService& properties = PropertiesService();
  properties.ResetObjectList();
  properties.AddObjectComboEntry("QK文档视类添加的");
  GetEditorHost().SetFileSizeText(m_editor->GetLength());
  const wxString path = GetEditorPath();
  wxString key = path;
  key.Trim(true).Trim(false).MakeLower();
  if (key.EndsWith(".q")) properties.ShowFileProperties(FileNameOf(path), path);
  qk::Publish(qk::events::ActiveViewChanged{1, path});
}
