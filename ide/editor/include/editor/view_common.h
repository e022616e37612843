// What the code view and the XML view do alike with their editing window:
// the line-number and marker margins, the editor font, the completion
// pictures, the Ctrl shortcuts both know, and the walk through the
// navigation history with the unfolding of a hidden target line.
#pragma once

#include <wx/string.h>

#include <initializer_list>

#include <wx/stc/stc.h>

class ITextModel;
class wxDocument;
class wxFrame;
class wxPanel;
class wxStyledTextCtrl;
class wxView;

// The command ids both editing views answer (the code view adds its own).
struct EditorViewCommands {
  enum {
    ID_REFORMAT = 32773,
    ID_FOLD_ALL = 32774,
    ID_DELETE = 32793,
    ID_NAVIGATE_BACK = 32845,
    ID_NAVIGATE_FORWARD = 32822,
    ID_FIND_REPLACE = 57636,
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_FIND = 57636,
    ID_EDIT_SELECT_ALL = 57642,
    ID_EDIT_UNDO = 57643,
    ID_EDIT_REDO = 57644,
  };
};

// The child frame of a new editing view with the panel that fills it; the
// panel hands chosen context-menu items on as their commands. The caller
// puts its windows on the panel, then SetFrame and shows the frame.
wxPanel* CreateViewPanel(wxView& view, wxDocument* doc, wxFrame** frame);
// The view's frame gone with the view (when `deleteWindow`).
void CloseViewFrame(wxView& view, bool deleteWindow);
// The document's file of a view; a rename moves it, and the editor (once it
// has loaded a file) then saves under the new name.
wxString ViewDocumentPath(const wxView& view);
void SetViewDocumentPath(wxView& view, wxStyledTextCtrl* editor, const wxString& path);
// The caret's line and column (from 1) in the status bar.
void ShowCaretPosition(wxStyledTextCtrl& editor);
// The editor focused; the caret to the start of the 1-based line; that
// line's first occurrence of `text` selected.
void FocusEditorWindow(wxStyledTextCtrl& editor);
void GoToEditorLine(wxStyledTextCtrl& editor, int line);
void SelectFoundText(wxStyledTextCtrl& editor, int line, const wxString& text);
// The caret's line from 1 (0 without an editor).
int EditorCaretLine(const wxStyledTextCtrl* editor);

// Margin 0 line numbers (42 pixels), margin 1 symbols answering clicks, and
// the breakpoint and debug-line markers.
void SetupMarkerMargins(wxStyledTextCtrl& editor);
// The default style's font face, size and weight, and the tab width.
void ApplyEditorFontTo(wxStyledTextCtrl& editor, const wxString& face, int size, bool bold, int tabWidth);
// Registers the 18 x 18 completion pictures: item digit n (from 1) shows
// g_completionIcons[icons[n - 1]].
void RegisterCompletionImages(wxStyledTextCtrl& editor, std::initializer_list<size_t> icons);

// The Ctrl shortcuts of both views: C copy, X cut, V paste, A select all,
// Z undo, R redo (as menu commands to `view`), G the go-to-line dialog and
// F find and replace (up from the editor to whoever handles it). True when
// `key` was one of them.
bool HandleEditingCtrlKey(wxView& view, wxStyledTextCtrl& editor, int key);

// Makes a hidden line visible: the nearest expanded fold header above it is
// toggled, and the line is shown whatever nesting is left.
void EnsureLineUnfolded(wxStyledTextCtrl& editor, int line);
// One step back or forward through the navigation history from the caret of
// the view showing `path`; a place in another open file is shown in its
// view, one in this file after `focus` of the editor.
void WalkNavigationHistory(wxStyledTextCtrl& editor, ITextModel& text, const wxString& path, bool backward,
                           void (*focus)(wxStyledTextCtrl&));

// The seven editing commands of a view (cut, copy, paste, select all,
// delete, undo, redo) on its editor, each followed by the caret display, and
// the enable rules of undo and redo. `View` has editor(), UpdateCaretPosition()
// and the command ids of the code view.
template <typename View>
void BindEditingCommands(View& view) {
  auto edit = [&view](int id, void (wxStyledTextCtrl::*action)()) {
    view.Bind(wxEVT_MENU, [&view, action](wxCommandEvent&) {
      if (!view.editor()) return;
      (static_cast<wxStyledTextCtrl&>(*view.editor()).*action)();
      view.UpdateCaretPosition();
    }, id);
  };
  edit(View::ID_EDIT_CUT, &wxStyledTextCtrl::Cut);
  edit(View::ID_EDIT_COPY, &wxStyledTextCtrl::Copy);
  edit(View::ID_EDIT_PASTE, &wxStyledTextCtrl::Paste);
  edit(View::ID_EDIT_SELECT_ALL, &wxStyledTextCtrl::SelectAll);
  edit(View::ID_DELETE, &wxStyledTextCtrl::Clear);
  edit(View::ID_EDIT_UNDO, &wxStyledTextCtrl::Undo);
  edit(View::ID_EDIT_REDO, &wxStyledTextCtrl::Redo);
  view.Bind(wxEVT_UPDATE_UI, [&view](wxUpdateUIEvent& ev) { ev.Enable(view.editor() && view.editor()->CanUndo()); },
            View::ID_EDIT_UNDO);
  view.Bind(wxEVT_UPDATE_UI, [&view](wxUpdateUIEvent& ev) { ev.Enable(view.editor() && view.editor()->CanRedo()); },
            View::ID_EDIT_REDO);
}

// The editor's notices both views handle alike: text changes, margin
// clicks, a hidden line the caret enters, the context menu, and the view's
// Ctrl shortcuts taken before the frames' accelerators see them (the
// toolkit tries those before the key-down).
template <typename View>
void BindEditorNotices(View& view, wxStyledTextCtrl& e) {
  e.Bind(wxEVT_STC_MODIFIED, [&view](wxStyledTextEvent& ev) {
    view.HandleModified(ev.GetModificationType());
    ev.Skip();
  });
  e.Bind(wxEVT_STC_MARGINCLICK, [&view](wxStyledTextEvent& ev) { view.HandleMarginClick(ev.GetMargin(), ev.GetPosition()); });
  e.Bind(wxEVT_STC_NEEDSHOWN, [&e](wxStyledTextEvent&) {
    const int line = e.LineFromPosition(e.GetCurrentPos());
    if (!e.GetFoldExpanded(line)) e.ToggleFold(line);
  });
  e.Bind(wxEVT_CONTEXT_MENU, [&view, &e](wxContextMenuEvent& ev) {
    wxPoint pt = ev.GetPosition();
    if (pt == wxDefaultPosition) pt = e.ClientToScreen(wxPoint(0, 0));
    view.ShowContextMenu(pt);
  });
  e.Bind(wxEVT_CHAR_HOOK, [&view](wxKeyEvent& ev) {
    if (ev.ControlDown() && !ev.AltDown()) {
      view.UpdateCaretPosition();
      if (view.HandleCtrlShortcut(ev.GetKeyCode())) return;
    }
    ev.Skip();
  });
}

// Back and forward through the navigation history (the view's
// OnNavigateBack and OnNavigateForward), enabled while their list holds a place.
bool NavigationListEmpty(bool backward);
template <typename View>
void BindNavigationWalk(View& view) {
  view.Bind(wxEVT_MENU, [&view](wxCommandEvent&) { view.OnNavigateBack(); }, View::ID_NAVIGATE_BACK);
  view.Bind(wxEVT_MENU, [&view](wxCommandEvent&) { view.OnNavigateForward(); }, View::ID_NAVIGATE_FORWARD);
  view.Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& ev) { ev.Enable(!NavigationListEmpty(true)); }, View::ID_NAVIGATE_BACK);
  view.Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& ev) { ev.Enable(!NavigationListEmpty(false)); },
            View::ID_NAVIGATE_FORWARD);
}
