// The navigation history: the places where the author edited and where go to
// definition jumped from, walked back and forward with Ctrl+Left and
// Ctrl+Right across the open files. One history serves the environment (the
// code and the XML views record into it); it needs no display, so the line
// tracking is tested and fuzzed on the text model.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>
#include <vector>

class ITextModel;

// One place: the line (from 0), the column in bytes from the line start, the
// line's length without its line end when it was recorded, and the file.
struct NavigationEntry {
  int line = 0;
  int column = 0;
  int length = 0;
  wxString path;
};

// One direction of the history: four parallel lists, the newest last.
class NavigationList {
 public:
  std::vector<int> lines, columns, lengths;
  std::vector<wxString> paths;

  size_t size() const { return lines.size(); }
  bool empty() const { return lines.empty() || columns.empty(); }
  NavigationEntry Newest() const;
  NavigationEntry At(size_t i) const;
  void Append(const NavigationEntry& entry);
  void RemoveAt(size_t i);
  void RemoveNewest() { RemoveAt(size() - 1); }
  // Keeps the newest `count` entries.
  void KeepNewest(size_t count);
  void Clear();
};

class NavigationHistory {
 public:
  // A list holding more than kCutAbove entries when an edit is recorded is
  // cut to its newest kKeepAfterCut.
  static constexpr size_t kCutAbove = 100;
  static constexpr size_t kKeepAfterCut = 50;

  NavigationList& back() { return m_back; }
  NavigationList& forward() { return m_forward; }
  const NavigationList& back() const { return m_back; }
  const NavigationList& forward() const { return m_forward; }
  NavigationList& list(bool backward) { return backward ? m_back : m_forward; }

  // One edit of the file `path` at the caret line `line` that changed the
  // line count by `delta`. The entries of the file follow the added or
  // removed lines; with `record`, the place (line, column, length) becomes
  // the newest back entry, or replaces the newest one when that is on the
  // same line of the same file.
  void TrackEdit(const wxString& path, int line, int column, int length, int delta, bool record);

  // Walking: when the newest entry of the list is the place the author stands
  // on (this file, this line), it moves to the other list first.
  void StepOffCurrent(bool backward, const wxString& path, int caretLine);
  // The newest entry of the list moves to the other one.
  void MoveNewest(bool backward);

  // Every entry of the file, from both lists (the forward list first).
  void RemoveFile(const wxString& path);
  // The entries of a renamed file follow it to its new path.
  void RenameFile(const wxString& from, const wxString& to);
  void Clear();

 private:
  NavigationList m_back, m_forward;
};

// The history of the environment.
NavigationHistory& TheNavigationHistory();

// The history step of one change of a view's text, told while it happens
// (`deleted` 1 for a removal, 0 for an insertion), the caret where the
// editing component has it then: the history follows the line count, kept in
// `lineCount` between calls, and the caret's place is recorded unless the
// change typed a line end, the caret stands at 0 or its line reaches
// 1024 bytes.
void TrackTextChange(const ITextModel& text, const wxString& path, int deleted, int& lineCount,
                     NavigationHistory& history);

// The caret position an entry names in a text now: the recorded column
// shifted by the change of its line's length, plus one byte.
int EntryPosition(const ITextModel& text, const NavigationEntry& entry);
int EntryPosition(int lineEnd, const NavigationEntry& entry);

// The name a command works on: the selection when it is 1 to 1023 bytes long,
// else the word around the caret (a run of bytes of one class). False when
// that word is 1024 bytes or more.
bool NameAtCaret(const ITextModel& text, std::string& name);
// Go to definition's name: a leading operator removed (each of the
// operators in turn, once), then blanks trimmed; empty when nothing is left.
wxString DefinitionName(const std::string& utf8Name);
