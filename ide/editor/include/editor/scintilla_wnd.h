// The editing window of every text editor of the environment: a Scintilla
// control that reads a source file into itself and writes it back, and the
// text-model adapter the editing algorithms run on.
#pragma once

#include <wx/stc/stc.h>

#include "editor/text_model.h"

// Messages the component build in use adds to Scintilla's, provided here
// from the standard ones.
constexpr int SCI_GETACLISTRECT = 50001;
constexpr int SCN_ACLISTSELCHANGE = 50002;
constexpr int SCN_ACITEMCHOSEN = 50004;
constexpr int kEditorControlId = 10000;

class CScintillaWnd : public wxStyledTextCtrl {
 public:
  // Created as the owner's child with the control id 10000 and the text "QK".
  explicit CScintillaWnd(wxWindow* parent, wxWindowID id = kEditorControlId);

  // Replaces the whole text with the file's text: not undoable, unmodified,
  // caret at the start, every marker dropped, the end-of-line mode the
  // file's dominant line end (DominantLineEnd). Refusals are reported in a
  // message box and leave the previous text. True when loaded.
  bool LoadFile(const wxString& path);
  // Writes the whole text to an existing file (an empty path: the held path).
  // A missing file is refused silently; a failed write shows
  // "保存失败,请重试!" and leaves the document modified. True when written.
  // With `createMissing` a missing file is created (save under a new name).
  bool SaveFile(const wxString& path = wxString(), bool createMissing = false);

  // The path of the file last loaded; empty until a load succeeded.
  const wxString& GetHeldPath() const { return m_path; }
  // A rename of the file: later saves write under the new path.
  void SetHeldPath(const wxString& path) { m_path = path; }
  // True while LoadFile puts a file's text in.
  bool IsLoading() const { return m_loading; }

  // The screen rectangle of the open completion list (empty when none is open).
  wxRect GetAutoCompListRect();
  // How far below the open list's top its selected item's row starts, in
  // pixels (0 when no list is open or no item is selected or shown).
  int GetAutoCompSelectedOffset();

 private:
  wxString m_path;
  bool m_loading = false;
};

// The text model over a Scintilla control.
class StcTextModel : public ITextModel {
 public:
  explicit StcTextModel(wxStyledTextCtrl& stc) : m_stc(stc) {}

  int Length() const override;
  int LineCount() const override;
  int LineFromPosition(int pos) const override;
  int PositionFromLine(int line) const override;
  int LineEndPosition(int line) const override;
  int LineLength(int line) const override;
  std::string Line(int line) const override;
  std::string TextRange(int start, int end) const override;
  std::string Text() const override;
  std::string_view TextView() const override;
  char CharAt(int pos) const override;
  int LineIndentation(int line) const override;
  int Column(int pos) const override;
  int WordStartPosition(int pos, bool onlyWordChars) const override;
  int WordEndPosition(int pos, bool onlyWordChars) const override;
  int CurrentPos() const override;
  int SelectionStart() const override;
  int SelectionEnd() const override;
  void SetSel(int anchor, int caret) override;
  void GotoPos(int pos) override;
  void SetCurrentPos(int pos) override;
  void ReplaceSel(std::string_view text) override;
  void InsertText(int pos, std::string_view text) override;
  // One undo step, without a modification notice per byte range (the
  // component still reports leaving the save point).
  void ReplaceAll(std::string_view text) override;
  void BeginUndoAction() override;
  void EndUndoAction() override;
  int MarkerGet(int line) const override;
  void MarkerAdd(int line, int marker) override;
  void MarkerDelete(int line, int marker) override;
  void MarkerDeleteAll(int marker) override;
  int MarkerNext(int line, int mask) const override;
  int FoldLevel(int line) const override;
  void SetFoldLevel(int line, int level) override;
  bool LineVisible(int line) const override;
  bool AllLinesVisible() const override;
  void ToggleFold(int line) override;
  void BraceHighlight(int a, int b) override;
  void BraceBadLight(int pos) override;

 private:
  wxStyledTextCtrl& m_stc;
};
