// The editing algorithms of the code view, on the text model: full-width
// punctuation, brace and identifier highlight, automatic indentation after
// Enter, call-tip parameters, resource-name completion, comment and
// uncomment, smart layout and the whole-text re-format. Lines of 1024 bytes
// or more (line end included) stop every operation that reads a line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <wx/string.h>

class ITextModel;
class EditorHost;

constexpr int kLineLimit = 1024;

// The ASCII form of a full-width punctuation mark typed through an input
// method, or the code itself. 、 becomes "/" while the "/" key is held, else "\".
int MapFullWidthPunctuation(int code, bool slashKeyDown = false);

// Puts the mapped mark in place of the character just typed before `pos`
// (its UTF-8 bytes); answers the caret position after it. Nothing changes
// when the two are the same.
int ReplaceTypedChar(ITextModel& text, int pos, int typed, int mapped);

// Highlights the pair of parentheses around the caret on its line; `back` 1
// looks from one position before the caret (right after typing).
void HighlightBraces(ITextModel& text, int back);
// The same highlight for another pair of brackets (the XML view's "<" ">").
void HighlightBracketPair(ITextModel& text, int back, char open, char close);

// The word the identifier highlight should paint (keyword set 2), or "" for
// none (caret after a blank, inside a string or comment, only operators...).
std::string IdentifierToHighlight(const ITextModel& text);

// Indentation of the line the Enter key just started, from the line before
// it (block closers re-indent that line). False when a line limit stopped it.
bool AutoIndentAfterEnter(ITextModel& text, int tabWidth);

// Byte range [start, end) of parameter `index` (from 0) in a call-tip text;
// false when the tip has no such parameter.
bool CallTipParameter(std::string_view tip, int index, int* start, int* end);
// After typing ",": the nearest unclosed "(" on the caret line before `pos`
// and the number of arguments typed after it (commas outside nested calls,
// strings and comments). False when no "(" gives a count.
bool FindCallArgument(const ITextModel& text, int pos, int* openPos, int* commas);

// What a typed character inside a string asks of the resource-name list:
// `word` is the word around the character and `before` the line's bytes in
// front of the word. Empty when no list is wanted.
struct ResourceQuery {
  std::string prefix;  // UTF-8
  int entered = 0;     // bytes already typed of the name
};
std::optional<ResourceQuery> ResourceNameQuery(std::string_view before, std::string_view word);

// Comment: "//" at column 0 of each non-empty selected line, as one undo
// action. False when a line longer than 1023 bytes stopped it (earlier lines
// keep their change).
bool CommentSelection(ITextModel& text);
// Uncomment: removes a "//" that follows leading spaces of each selected line.
bool UncommentSelection(ITextModel& text);

// The spacing rules of one line (without its leading blanks), on UTF-8 bytes
// and on UTF-16 text. Strings and "//" comments are copied unchanged.
void ApplySmartLayout(std::string& line);
void ApplySmartLayout(std::u16string& line);

struct ReformatOptions {
  int tabWidth = 4;
  bool removeBlankLines = false;
  bool smartLayout = false;
  // Nesting by XML elements (ClassifyXmlLine) instead of block keywords.
  bool xml = false;
};
struct ReformatResult {
  bool ok = false;
  int errorLine = 0;  // from 1: the line that stopped the re-format
  std::string text;
  // False when the text came out exactly as it went in.
  bool changed = false;
  // New line index of every old line; -1 for a dropped blank line.
  std::vector<int> lineMap;
};
// Re-formats a whole text: indentation by block keywords, optional removal of
// blank lines and smart layout. Line ends are kept as they are.
ReformatResult ReformatText(std::string_view text, const ReformatOptions& options);
// The same re-format without copying a text that stays as it is: when
// `changed` is false, `text` and `lineMap` are empty (the caller holds the
// text, and every line keeps its place).
ReformatResult ReformatTextChanges(std::string_view text, const ReformatOptions& options);

// Re-formats the model's text as one undo step: breakpoint and stop markers
// move with their statements, collapsed folds are collapsed again, the caret
// goes to the end of its old line number, and the file's breakpoints are
// filed again under `keyPath`. A line of 1024 bytes or more writes the error
// row naming `displayPath` to the output pane and changes nothing. A text
// that is already formatted is left untouched (not even marked modified).
bool ReformatAll(ITextModel& text, const ReformatOptions& options, const wxString& displayPath,
                 const wxString& keyPath, EditorHost& host);

// The fold levels of the lines a re-format keeps (lineMap as in
// ReformatResult) and the kept lines that head a collapsed fold, counted in
// the new text; put back after the text was replaced, so collapsed folds
// stay collapsed. Nothing is remembered while every line is visible.
struct CollapsedFolds {
  std::vector<int> levels;
  std::vector<int> headers;
};
CollapsedFolds RememberCollapsedFolds(const ITextModel& text, const std::vector<int>& lineMap);
void RestoreCollapsedFolds(ITextModel& text, const CollapsedFolds& folds);

// The error row of a re-format stopped by an over-long line.
wxString OverlongLineRow(const wxString& path, int line);
