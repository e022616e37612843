// The XML view's editing algorithms on the text model (xml_editing.h).
#include "editor/xml_editing.h"

#include <algorithm>

#include "editor/code_text.h"
#include "editor/editing.h"
#include "editor/text_model.h"
#include "platform/text.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The tag a text after "<" names, through the one recognition of tags.
bool TagName(std::string_view afterLt, std::string& name) {
  size_t length = 0;
  if (MatchLayoutTagUtf8(afterLt, &length) == 0) return false;
  name.assign(afterLt.substr(0, length));
  return true;
}

}  // namespace

std::string FindEnclosingElement(const ITextModel& text, int line) {
  bool complete = false;
  for (int l = std::min(line, text.LineCount() - 1); l >= 1; --l) {
    const std::string buffer = text.Line(l);
    const std::string_view t = Trimmed(buffer);
    if (t.size() >= 2 && t[0] == '<' && t[1] == '/') return {};
    const bool endsTag = l != line && !t.empty() && t.back() == '>';
    if (!t.empty() && t[0] == '<') {
      std::string name;
      if (TagName(t.substr(1), name)) {
        if (complete || endsTag) name += '>';
        return name;
      }
    }
    if (endsTag) complete = true;
  }
  return {};
}

XmlCompletionQuery XmlCompletionRequest(const ITextModel& text) {
  XmlCompletionQuery q;
  const int pos = text.CurrentPos();
  const int line = text.LineFromPosition(pos);
  const int lineStart = text.PositionFromLine(line);
  // The word around the character before the caret: its first byte, not the
  // last byte of a character of several bytes, whose word bounds the
  // component takes from the bytes around it.
  int before = pos - 1;
  while (before > 0 && (static_cast<unsigned char>(text.CharAt(before)) & 0xC0) == 0x80) --before;
  const int ws = text.WordStartPosition(before, false), we = text.WordEndPosition(before, false);
  if (text.LineLength(line) >= kLineLimit || we - ws > kLineLimit) {
    q.kind = XmlCompletionQuery::kLimit;
    return q;
  }
  const char after = text.CharAt(we);
  const bool atWordEnd = we >= text.Length() || after == '\r' || after == '\n' || after == ' ' || after == '=' ||
                         after == '>' || text.LineLength(line) == 2;
  if (!atWordEnd || IsInStringOrCommentA(text.Line(line), pos - lineStart - 1)) return q;
  q.kind = XmlCompletionQuery::kAsk;
  q.word = text.TextRange(ws, we);
  // The component's word bounds take the blanks and the line end before a
  // typed "<" into the word; the tag list needs no context all the same.
  std::string_view typed = q.word;
  while (!typed.empty() && IsBlank(typed.front())) typed.remove_prefix(1);
  if (typed != "<") q.context = FindEnclosingElement(text, line);
  return q;
}

bool ShowsXmlCompletion(std::string_view listUtf8, int entered) {
  return !listUtf8.empty() && static_cast<int>(listUtf8.size()) != entered + 2;
}

bool XmlAutoIndentAfterEnter(ITextModel& text, int tabWidth) {
  const int line = text.LineFromPosition(text.CurrentPos());
  if (line <= 0) return true;
  const int prev = line - 1;
  const int ip = text.LineIndentation(prev);
  if (text.LineLength(line) >= kLineLimit || ip + text.LineLength(prev) >= kLineLimit) return false;
  const int ls = text.PositionFromLine(line), le = text.LineEndPosition(line);
  const std::string current = text.Line(line);
  const std::string_view c = Trimmed(current);
  const bool opens = IsXmlOpenTagLine(Utf8ToWide(Trimmed(text.Line(prev))));
  const int indent = std::max(opens ? ip + tabWidth : ip, 0);
  if (indent + static_cast<int>(c.size()) >= kLineLimit) return false;
  text.SetSel(ls, le);
  text.ReplaceSel(std::string(static_cast<size_t>(indent), ' ') + std::string(c));
  text.GotoPos(ls + indent);
  return true;
}

bool XmlReformatAll(ITextModel& text, int tabWidth, bool removeBlankLines) {
  ReformatOptions options;
  options.tabWidth = tabWidth;
  options.removeBlankLines = removeBlankLines;
  options.xml = true;
  const int caretLine = text.LineFromPosition(text.CurrentPos());
  ReformatResult r = ReformatTextChanges(text.TextView(), options);
  if (!r.ok) return false;
  if (r.changed) {
    const CollapsedFolds folds = RememberCollapsedFolds(text, r.lineMap);
    text.ReplaceAll(r.text);
    RestoreCollapsedFolds(text, folds);
  }
  text.GotoPos(text.LineEndPosition(std::min(caretLine, text.LineCount() - 1)));
  return true;
}

void HighlightTags(ITextModel& text, int back) { HighlightBracketPair(text, back, '<', '>'); }

int XmlMapFullWidthPunctuation(int code, bool slashKeyDown) {
  switch (code) {
    case 0x3001: return slashKeyDown ? '/' : '\\';
    case 0x300A: return '<';
    default: return code;
  }
}
