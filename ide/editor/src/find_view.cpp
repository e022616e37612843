#include "editor/find_view.h"

#include <string>

#include "editor/find_search.h"
#include "editor/text_model.h"
#include "platform/wxtext.h"

bool FindAllInText(ITextModel& text, const wxString& path, const wxString& what, int flags,
                   std::vector<FIND_RESULT>& out) {
  const TextSearcher searcher(qk::ToUtf8(what), flags);
  if (searcher.empty()) return true;
  const std::string_view view = text.TextView();
  for (size_t pos = 0;;) {
    const TextMatch m = searcher.Next(view, pos);
    if (!m.found()) break;
    const int line = text.LineFromPosition(static_cast<int>(m.start));
    if (text.LineLength(line) >= kMaxFindLineBytes) return false;
    FIND_RESULT hit;
    hit.path = path;
    hit.lineText = text.Line(line);
    hit.line = line;
    hit.start = static_cast<int>(m.start);
    hit.end = static_cast<int>(m.end);
    out.push_back(std::move(hit));
    pos = static_cast<size_t>(m.end);
  }
  return true;
}

namespace {

bool SelectionMatches(ITextModel& text, const std::string& find, int flags, bool exactCompare) {
  const std::string selected = text.TextRange(text.SelectionStart(), text.SelectionEnd());
  if (exactCompare || (flags & kFindMatchCase)) return selected == find;
  return EqualsIgnoringCase(selected, find);
}

}  // namespace

bool ReplaceNextInText(ITextModel& text, const wxString& find, const wxString& replace, int flags,
                       bool exactCompare) {
  const std::string f = qk::ToUtf8(find);
  if (f.empty()) return false;
  const bool replaced = SelectionMatches(text, f, flags, exactCompare);
  if (replaced) text.ReplaceSel(qk::ToUtf8(replace));
  const TextSearcher searcher(f, flags);
  const TextMatch m = searcher.Next(text.TextView(), static_cast<size_t>(text.CurrentPos()));
  if (!m.found()) {
    text.SetSel(0, 0);
    return replaced;
  }
  text.GotoPos(static_cast<int>(m.start));
  text.SetSel(static_cast<int>(m.start), static_cast<int>(m.end));
  return replaced;
}

void ReplaceAllInText(ITextModel& text, const wxString& find, const wxString& replace, int flags,
                      bool exactCompare) {
  const std::string f = qk::ToUtf8(find), r = qk::ToUtf8(replace);
  if (f.empty() || (!exactCompare && f == r)) return;
  const TextSearcher searcher(f, flags);
  for (size_t pos = 0;;) {
    const TextMatch m = searcher.Next(text.TextView(), pos);
    if (!m.found()) break;
    text.GotoPos(static_cast<int>(m.start));
    text.SetSel(static_cast<int>(m.start), static_cast<int>(m.end));
    if (SelectionMatches(text, f, flags, exactCompare)) text.ReplaceSel(r);
    // Behind the replacement, or behind the match left as it was.
    pos = static_cast<size_t>(text.CurrentPos());
  }
}

namespace xmlview {

bool FindAllInView(ITextModel& text, const wxString& path, const wxString& what, int flags,
                   std::vector<FIND_RESULT>& out) {
  return FindAllInText(text, path, what, flags, out);
}

bool ReplaceNext(ITextModel& text, const wxString& find, const wxString& replace, int flags) {
  return ReplaceNextInText(text, find, replace, flags, true);
}

void ReplaceAllInView(ITextModel& text, const wxString& find, const wxString& replace, int flags) {
  ReplaceAllInText(text, find, replace, flags, true);
}

void SetSelection(ITextModel& text, int start, int end) { text.SetSel(start, end); }

}  // namespace xmlview
