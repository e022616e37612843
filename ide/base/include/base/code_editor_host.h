// What the form designer asks of the code editor when it opens an event
// handler: show a source file in an editor, read and extend its text, save
// it and put the caret on a line. The application registers the
// implementation over the document registry (base/services.h); without one
// the designer opens nothing. UI thread only.
#pragma once

#include <string>

#include <wx/string.h>

class CodeEditorHost {
 public:
  virtual ~CodeEditorHost() = default;
  // Activates the editor that shows the file, else opens the file in a new
  // one; the members below then work on that editor. False when no editor
  // shows it.
  virtual bool ShowSource(const wxString& path) = 0;
  // The editor's text as UTF-8, unsaved edits included.
  virtual std::string Text() = 0;
  // Inserts UTF-8 text at the end of the editor's text.
  virtual void Append(const std::string& text) = 0;
  // Saves the document in place; false when the save failed (the editor has
  // told the user).
  virtual bool Save() = 0;
  virtual void FocusEditor() = 0;
  // Caret to the start of the 1-based line, editor focused.
  virtual void GoToLine(int line) = 0;
};
