// What the shell asks of the views that show documents: an editing view (code
// or XML) holds the path of its file and can go to a line; a design view holds
// the name of the window it designs.
#pragma once

#include <wx/docview.h>
#include <wx/string.h>

// Implemented by the code and XML views beside their wxView base.
class IEditorView {
 public:
  virtual ~IEditorView() = default;
  // The path the view holds: the one it was opened with, changed only by a rename.
  virtual wxString GetEditorPath() const = 0;
  virtual void SetEditorPath(const wxString& path) = 0;
  // Caret to the start of the 1-based line, editor focused.
  virtual void GoToLine(int line) = 0;
  // Goes to the 1-based line and selects the first occurrence of `text` in it.
  virtual void SelectFindResult(int line, const wxString& text) = 0;
  virtual void FocusEditor() = 0;
  // Takes the editor font (face, size in points, bold) and the tab width the
  // options chose; a view without an editing window of its own ignores it.
  virtual void ApplyEditorFont(const wxString& /*face*/, int /*size*/, bool /*bold*/, int /*tabWidth*/) {}
};

// The base of the design view: the name of the designed window (for the main
// window, the project name) and the design's own copy of it.
class CDesignViewBase : public wxView {
 public:
  wxString m_strWindowName;
  wxString m_strDesignName;
  // The icon path of the designed window; empty when it has none.
  virtual wxString GetIconPath() const { return {}; }
  // The window was renamed (the two names above already follow): the design
  // is written under the new name from now on.
  virtual void OnWindowRenamed(const wxString& /*newName*/) {}
};

// The operations on any view. A view that does not implement IEditorView is
// served through its document's file name and the first styled text control in
// its frame.
wxString GetViewPath(wxView* view);
void SetViewPath(wxView* view, const wxString& path);
void ViewGoToLine(wxView* view, int line);
void ViewSelectFindResult(wxView* view, int line, const wxString& text);
void ViewFocusEditor(wxView* view);
// The first styled text control in the view's frame; null when none.
class wxStyledTextCtrl;
wxStyledTextCtrl* ViewEditorControl(wxView* view);

// A copy of the path a document or view holds (for an editing view, its file).
wxString GetDocPathName(wxView* view);
wxString GetDocPathName(wxDocument* doc);
