// The small text interface every editing algorithm of the code editor works
// on: the subset of the editing component's messages they use, with its
// meanings (positions are byte offsets into UTF-8 text, lines count from 0,
// line ends are "\r\n", "\n" or a lone "\r"). The program uses the adapter
// over the editing window (scintilla_wnd.h); tests and fuzzing use
// MemoryTextModel, which needs no display.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

class ITextModel {
 public:
  virtual ~ITextModel() = default;

  // Text and positions.
  virtual int Length() const = 0;
  virtual int LineCount() const = 0;
  virtual int LineFromPosition(int pos) const = 0;
  // Start of the line; Length() for a line at or past the count.
  virtual int PositionFromLine(int line) const = 0;
  // End of the line's text, before its line end.
  virtual int LineEndPosition(int line) const = 0;
  // Length of the line including its line end.
  virtual int LineLength(int line) const = 0;
  // The line's bytes with its line end.
  virtual std::string Line(int line) const = 0;
  virtual std::string TextRange(int start, int end) const = 0;
  virtual std::string Text() const = 0;
  // The whole text without a copy, valid until the next change.
  virtual std::string_view TextView() const = 0;
  // The byte at pos, 0 outside the text.
  virtual char CharAt(int pos) const = 0;
  // Indentation of the line in columns (tabs at the model's tab width).
  virtual int LineIndentation(int line) const = 0;
  // Column of pos, tabs expanded.
  virtual int Column(int pos) const = 0;
  // Word bounds as the component finds them (onlyWordChars false: a run of
  // bytes of the same class around pos).
  virtual int WordStartPosition(int pos, bool onlyWordChars) const = 0;
  virtual int WordEndPosition(int pos, bool onlyWordChars) const = 0;

  // Selection and caret.
  virtual int CurrentPos() const = 0;
  virtual int SelectionStart() const = 0;
  virtual int SelectionEnd() const = 0;
  virtual void SetSel(int anchor, int caret) = 0;
  virtual void GotoPos(int pos) = 0;
  virtual void SetCurrentPos(int pos) = 0;

  // Changes.
  virtual void ReplaceSel(std::string_view text) = 0;
  virtual void InsertText(int pos, std::string_view text) = 0;
  // Replaces the whole text as one undo step.
  virtual void ReplaceAll(std::string_view text) {
    SetSel(0, Length());
    ReplaceSel(text);
  }
  virtual void BeginUndoAction() = 0;
  virtual void EndUndoAction() = 0;

  // Markers: bit n of MarkerGet is marker n.
  virtual int MarkerGet(int line) const = 0;
  virtual void MarkerAdd(int line, int marker) = 0;
  virtual void MarkerDelete(int line, int marker) = 0;
  // marker -1 deletes every marker.
  virtual void MarkerDeleteAll(int marker) = 0;
  // The first line at or after `line` with a marker in `mask`, or -1.
  virtual int MarkerNext(int line, int mask) const = 0;

  // Folding.
  virtual int FoldLevel(int line) const = 0;
  virtual void SetFoldLevel(int line, int level) = 0;
  virtual bool LineVisible(int line) const = 0;
  virtual bool AllLinesVisible() const = 0;
  virtual void ToggleFold(int line) = 0;

  // Brace highlight: positions or -1.
  virtual void BraceHighlight(int a, int b) = 0;
  virtual void BraceBadLight(int pos) = 0;
};

// The text model in memory. Markers follow their lines the way the editing
// component moves them (a deleted line's markers join the line that takes
// its place); undo keeps whole-text snapshots per undo action.
class MemoryTextModel : public ITextModel {
 public:
  explicit MemoryTextModel(std::string_view text = {}, int tabWidth = 4);

  int Length() const override { return static_cast<int>(text_.size()); }
  int LineCount() const override { return static_cast<int>(starts_.size()); }
  int LineFromPosition(int pos) const override;
  int PositionFromLine(int line) const override;
  int LineEndPosition(int line) const override;
  int LineLength(int line) const override;
  std::string Line(int line) const override;
  std::string TextRange(int start, int end) const override;
  std::string Text() const override { return text_; }
  std::string_view TextView() const override { return text_; }
  char CharAt(int pos) const override;
  int LineIndentation(int line) const override;
  int Column(int pos) const override;
  int WordStartPosition(int pos, bool onlyWordChars) const override;
  int WordEndPosition(int pos, bool onlyWordChars) const override;

  int CurrentPos() const override { return caret_; }
  int SelectionStart() const override { return std::min(anchor_, caret_); }
  int SelectionEnd() const override { return std::max(anchor_, caret_); }
  void SetSel(int anchor, int caret) override;
  void GotoPos(int pos) override;
  void SetCurrentPos(int pos) override;

  void ReplaceSel(std::string_view text) override;
  void InsertText(int pos, std::string_view text) override;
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
  // Hides a line directly (tests of collapsed folds).
  void SetLineVisible(int line, bool visible);

  void BraceHighlight(int a, int b) override { braceA_ = a, braceB_ = b, badBrace_ = -2; }
  void BraceBadLight(int pos) override { badBrace_ = pos, braceA_ = braceB_ = -2; }
  int braceA() const { return braceA_; }
  int braceB() const { return braceB_; }
  int badBrace() const { return badBrace_; }

  // One undo step back; false when there is none.
  bool Undo();
  bool CanUndo() const { return !undo_.empty(); }
  // Lines ToggleFold was sent for, in order.
  const std::vector<int>& toggledFolds() const { return toggled_; }

 private:
  struct Snapshot {
    std::string text;
    std::vector<int> markers;
  };
  void Clamp(int& pos) const;
  void Reindex();
  // Replaces [start, end) and moves the per-line data as the component does.
  void Edit(int start, int end, std::string_view text);

  std::string text_;
  std::vector<int> starts_;
  std::vector<int> markers_;
  std::vector<int> folds_;
  std::vector<char> visible_;
  int tabWidth_;
  int anchor_ = 0, caret_ = 0;
  int braceA_ = -2, braceB_ = -2, badBrace_ = -2;
  int undoDepth_ = 0;
  bool actionSnapshotTaken_ = false;
  std::vector<int> toggled_;
  std::vector<Snapshot> undo_;
};

// The byte classes the component uses for word bounds.
enum class CharClass { Space, NewLine, Word, Punctuation };
CharClass ClassifyByte(unsigned char c);
