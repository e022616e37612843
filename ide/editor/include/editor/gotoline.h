// The "转到行" dialog: moves the caret of the active code (or XML) view to a
// line counted from 1.
#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

class wxTextCtrl;
class wxStaticText;
class wxView;

// A view the dialog can move: its line count, caret line (from 1) and the
// go-to-line operation. The XML view reports itself with IsXmlTarget.
class IGoToLineTarget {
 public:
  virtual ~IGoToLineTarget() = default;
  virtual int GoToLineCount() const = 0;
  virtual int GoToCaretLine() const = 0;
  virtual void GoToLine(int line) = 0;
  virtual bool IsXmlTarget() const { return false; }
};

// The line the text asks for: a whole signed decimal number, else 0.
int ParseGoToLineText(const wxString& text);
// True when `line` can be jumped to in a text of `count` lines (1 to count).
bool IsGoToLineValid(int line, int count);
// The refusal of the code view, or of the XML view (blanks in parentheses).
wxString GoToLineFailureText(int line, int count, bool xml);

class CQKJumperLineDlg : public wxDialog {
 public:
  enum { IDC_LINE_EDIT = 1088, IDC_RANGE_LABEL = 1089 };

  // `view`: the frame's active view when the dialog opens (may be null or a
  // view of another kind; the dialog then only closes).
  CQKJumperLineDlg(wxWindow* parent, wxView* view);

  // The OK button: jumps and closes, or shows the refusal and stays open.
  // Returns true when the dialog is done.
  bool OnOK();

  wxTextCtrl* lineEdit() const { return m_edit; }
  wxStaticText* rangeLabel() const { return m_label; }

 private:
  void OnOkButton(wxCommandEvent& event);

  IGoToLineTarget* m_target = nullptr;
  int m_lineCount = 0;
  wxTextCtrl* m_edit = nullptr;
  wxStaticText* m_label = nullptr;
};

// Opens the dialog modally over `parent` for `view`.
void RunGoToLineDialog(wxWindow* parent, wxView* view);
