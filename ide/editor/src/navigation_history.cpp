// The navigation history's lists, the line tracking of edits and the names
// go to definition and find references work on.
#include "editor/navigation_history.h"

#include "editor/editing.h"
#include "editor/text_model.h"
#include "platform/wxtext.h"

NavigationEntry NavigationList::Newest() const { return At(size() - 1); }

NavigationEntry NavigationList::At(size_t i) const { return {lines[i], columns[i], lengths[i], paths[i]}; }

void NavigationList::Append(const NavigationEntry& entry) {
  lines.push_back(entry.line);
  columns.push_back(entry.column);
  lengths.push_back(entry.length);
  paths.push_back(entry.path);
}

void NavigationList::RemoveAt(size_t i) {
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
  columns.erase(columns.begin() + static_cast<std::ptrdiff_t>(i));
  lengths.erase(lengths.begin() + static_cast<std::ptrdiff_t>(i));
  paths.erase(paths.begin() + static_cast<std::ptrdiff_t>(i));
}

void NavigationList::KeepNewest(size_t count) {
  if (size() <= count) return;
  const auto drop = static_cast<std::ptrdiff_t>(size() - count);
  lines.erase(lines.begin(), lines.begin() + drop);
  columns.erase(columns.begin(), columns.begin() + drop);
  lengths.erase(lengths.begin(), lengths.begin() + drop);
  paths.erase(paths.begin(), paths.begin() + drop);
}

void NavigationList::Clear() {
  lines.clear();
  columns.clear();
  lengths.clear();
  paths.clear();
}

namespace {

// The entries of `path` follow `delta` lines added or removed at `line`: a
// removal takes the entries of the removed lines with it (from `firstRemoved`
// on), later entries move by delta.
void FollowLines(NavigationList& list, const wxString& path, int line, int delta, int firstRemoved) {
  if (delta == 0) return;
  for (size_t i = list.size(); i-- > 0;) {
    if (list.paths[i] != path) continue;
    const int l = list.lines[i];
    if (delta < 0 && l >= firstRemoved && l < line - delta) list.RemoveAt(i);
    else if (l > line) list.lines[i] = l + delta;
  }
}

}  // namespace

void NavigationHistory::TrackEdit(const wxString& path, int line, int column, int length, int delta, bool record) {
  // The back list loses the entries of removed lines from the caret line on;
  // the forward list keeps the one on the caret line itself.
  FollowLines(m_back, path, line, delta, line);
  const bool cutBack = m_back.size() > kCutAbove;
  FollowLines(m_forward, path, line, delta, line + 1);
  const bool cutForward = m_forward.size() > kCutAbove;
  if (record) {
    if (!m_back.empty() && m_back.paths.back() == path && m_back.lines.back() == line) {
      m_back.columns.back() = column;
      m_back.lengths.back() = length;
    } else {
      m_back.Append({line, column, length, path});
    }
  }
  if (cutBack) m_back.KeepNewest(kKeepAfterCut);
  if (cutForward) m_forward.KeepNewest(kKeepAfterCut);
}

void NavigationHistory::StepOffCurrent(bool backward, const wxString& path, int caretLine) {
  NavigationList& from = list(backward);
  if (!from.empty() && from.paths.back() == path && from.lines.back() == caretLine) MoveNewest(backward);
}

void NavigationHistory::MoveNewest(bool backward) {
  NavigationList& from = list(backward);
  if (from.empty()) return;
  list(!backward).Append(from.Newest());
  from.RemoveNewest();
}

void NavigationHistory::RemoveFile(const wxString& path) {
  for (NavigationList* l : {&m_forward, &m_back})
    for (size_t i = l->size(); i-- > 0;)
      if (l->paths[i] == path) l->RemoveAt(i);
}

void NavigationHistory::RenameFile(const wxString& from, const wxString& to) {
  for (NavigationList* l : {&m_forward, &m_back})
    for (wxString& p : l->paths)
      if (p == from) p = to;
}

void NavigationHistory::Clear() {
  m_back.Clear();
  m_forward.Clear();
}

NavigationHistory& TheNavigationHistory() {
  static NavigationHistory history;
  return history;
}

void TrackTextChange(const ITextModel& text, const wxString& path, int deleted, int& lineCount,
                     NavigationHistory& history) {
  int pos = text.CurrentPos();
  // A caret at 0 and an over-long line record no place, but the entries
  // still follow the lines, or later edits would move the wrong ones.
  bool record = pos != 0;
  if (deleted && pos > 0) --pos;
  const int line = text.LineFromPosition(pos);
  if (text.LineLength(line) >= kLineLimit) record = false;
  const int count = text.LineCount();
  const int delta = count - lineCount;
  lineCount = count;
  const int lineStart = text.PositionFromLine(line);
  const char ch = text.CharAt(pos);
  if (ch == '\r' || ch == '\n') record = false;
  history.TrackEdit(path, line, pos - lineStart, text.LineEndPosition(line) - lineStart, delta, record);
}

int EntryPosition(int lineEnd, const NavigationEntry& entry) { return lineEnd - entry.length + entry.column + 1; }

int EntryPosition(const ITextModel& text, const NavigationEntry& entry) {
  return EntryPosition(text.LineEndPosition(entry.line), entry);
}

bool NameAtCaret(const ITextModel& text, std::string& name) {
  const int start = text.SelectionStart(), end = text.SelectionEnd();
  if (end - start >= 1 && end - start < kLineLimit) {
    name = text.TextRange(start, end);
    return true;
  }
  const int caret = text.CurrentPos();
  const int ws = text.WordStartPosition(caret, false), we = text.WordEndPosition(caret, false);
  if (we - ws >= kLineLimit) return false;
  name = text.TextRange(ws, we);
  return true;
}

wxString DefinitionName(const std::string& utf8Name) {
  static const char* const kLeading[] = {"\r", "\n", "(", "+",  "-",  "*",  "/",  "&", ">",  ">=", "=",  "==", "<",
                                         "<=", "!=", "&&", "||", "!", "%", ",", "[", "+=", "-=", "*=", "/=", "&="};
  std::string name = utf8Name;
  for (const char* op : kLeading) {
    const std::string_view o(op);
    if (name.compare(0, o.size(), o) == 0) name.erase(0, o.size());
  }
  if (name.empty()) return {};
  wxString result = qk::FromUtf8(name);
  result.Trim(true).Trim(false);
  return result;
}
