#include "frame/editorview.h"

#include <wx/stc/stc.h>
#include <wx/window.h>

namespace {
IEditorView* Editing(wxView* view) { return dynamic_cast<IEditorView*>(view); }

// The first styled text control inside the view's frame.
wxStyledTextCtrl* FindEditor(wxWindow* w) {
  if (!w) return nullptr;
  if (auto* stc = dynamic_cast<wxStyledTextCtrl*>(w)) return stc;
  for (wxWindow* child : w->GetChildren())
    if (wxStyledTextCtrl* stc = FindEditor(child)) return stc;
  return nullptr;
}
wxStyledTextCtrl* FindEditor(wxView* view) { return view ? FindEditor(view->GetFrame()) : nullptr; }
}  // namespace

wxString GetViewPath(wxView* view) {
  if (!view) return wxString();
  if (IEditorView* e = Editing(view)) return e->GetEditorPath();
  return view->GetDocument() ? view->GetDocument()->GetFilename() : wxString();
}

void SetViewPath(wxView* view, const wxString& path) {
  if (IEditorView* e = Editing(view)) e->SetEditorPath(path);
}

void ViewGoToLine(wxView* view, int line) {
  if (IEditorView* e = Editing(view)) return e->GoToLine(line);
  if (wxStyledTextCtrl* stc = FindEditor(view)) {
    stc->GotoLine(line - 1);
    stc->SetFocus();
  }
}

void ViewSelectFindResult(wxView* view, int line, const wxString& text) {
  if (IEditorView* e = Editing(view)) return e->SelectFindResult(line, text);
  if (wxStyledTextCtrl* stc = FindEditor(view)) {
    stc->GotoLine(line - 1);
    int start = stc->PositionFromLine(line - 1), end = stc->GetLineEndPosition(line - 1);
    int at = text.empty() ? -1 : stc->FindText(start, end, text);
    if (at >= 0) stc->SetSelection(at, at + static_cast<int>(text.utf8_str().length()));
    stc->SetFocus();
  }
}

void ViewFocusEditor(wxView* view) {
  if (IEditorView* e = Editing(view)) return e->FocusEditor();
  if (wxStyledTextCtrl* stc = FindEditor(view)) stc->SetFocus();
}

wxStyledTextCtrl* ViewEditorControl(wxView* view) { return FindEditor(view); }

wxString GetDocPathName(wxView* view) { return GetViewPath(view); }

wxString GetDocPathName(wxDocument* doc) {
  if (!doc) return wxString();
  if (wxView* view = doc->GetFirstView(); view && Editing(view)) return GetViewPath(view);
  return doc->GetFilename();
}
