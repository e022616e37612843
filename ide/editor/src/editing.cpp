#include "editor/editing.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "editor/breakpoints.h"
#include "editor/code_text.h"
#include "editor/host.h"
#include "editor/text_model.h"
#include "platform/text.h"

namespace {

bool IsSpaceOrTab(char c) { return c == ' ' || c == '\t'; }

std::string Blanks(int n) { return std::string(static_cast<size_t>(std::max(n, 0)), ' '); }

// The line as the editor's 1024-byte buffers hold it: cut at the first NUL.
std::string_view CutAtNul(std::string_view s) {
  size_t z = s.find('\0');
  return z == std::string_view::npos ? s : s.substr(0, z);
}

std::string_view TrimBoth(std::string_view s) {
  size_t b = 0, e = s.size();
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  while (b < e && blank(s[b])) ++b;
  while (e > b && blank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

std::string_view StripLeadingBlanks(std::string_view s) {
  size_t b = 0;
  while (b < s.size() && IsSpaceOrTab(s[b])) ++b;
  return s.substr(b);
}

}  // namespace

int MapFullWidthPunctuation(int code, bool slashKeyDown) {
  switch (code) {
    case 0x201C: case 0x201D: return '"';
    case 0x3001: return slashKeyDown ? '/' : '\\';
    case 0x3002: return '.';
    case 0x300A: return '<';
    case 0x300B: return '>';
    case 0x3010: return '[';
    case 0x3011: return ']';
    case 0xFF01: return '!';
    case 0xFF08: return '(';
    case 0xFF09: return ')';
    case 0xFF0C: return ',';
    case 0xFF1A: return ':';
    case 0xFF1B: return ';';
    case 0xFFE5: return '%';
    default: return code;
  }
}

int ReplaceTypedChar(ITextModel& text, int pos, int typed, int mapped) {
  if (typed == mapped) return pos;
  const int n = typed < 0x80 ? 1 : typed < 0x800 ? 2 : typed < 0x10000 ? 3 : 4;
  text.SetSel(pos - n, pos);
  text.ReplaceSel(std::string(1, static_cast<char>(mapped)));
  return pos - n + 1;
}

void HighlightBracketPair(ITextModel& text, int back, char open, char close) {
  text.BraceBadLight(-1);
  int pos = text.CurrentPos();
  if (pos > 0) pos -= back;
  const int line = text.LineFromPosition(pos);
  const int start = text.PositionFromLine(line);
  if (text.LineLength(line) >= kLineLimit) return;
  const std::string buffer = text.Line(line);
  const std::string_view buf = CutAtNul(buffer);
  const int len = static_cast<int>(buf.size());
  const int col = pos - start;
  if (col < 0 || col >= len) return;
  auto counts = [&](int i) { return (buf[i] == open || buf[i] == close) && !IsInStringOrCommentA(buf, i); };

  int opener = -1, closer = -1;
  for (int j = col; j < len; ++j) {
    if (!counts(j)) continue;
    if (buf[j] == open && j == col) {
      opener = col;
      int depth = 1;
      for (int k = col + 1; k < len; ++k) {
        if (!counts(k)) continue;
        depth += buf[k] == open ? 1 : -1;
        if (depth == 0) { closer = k; break; }
      }
    } else if (buf[j] == open) {
      // The caret is inside a pair that opens left of it.
      int count = 0;
      for (int k = col; k >= 1; --k) {
        if (!counts(k)) continue;
        if (buf[k] == close) --count;
        else if (count == 0) { opener = k; break; }
        else ++count;
      }
      int depth = opener >= 0 ? 1 : 0;
      for (int k = col; k < len; ++k) {
        if (!counts(k)) continue;
        depth += buf[k] == open ? 1 : -1;
        if (depth == 0) { closer = k; break; }
      }
    } else {
      closer = j;
      int depth = 1;
      for (int k = j - 1; k >= 0; --k) {
        if (!counts(k)) continue;
        depth += buf[k] == close ? 1 : -1;
        if (depth == 0) { opener = k; break; }
      }
    }
    break;
  }
  if (opener >= 0 && closer > opener) text.BraceHighlight(start + opener, start + closer);
}

void HighlightBraces(ITextModel& text, int back) { HighlightBracketPair(text, back, '(', ')'); }

std::string IdentifierToHighlight(const ITextModel& text) {
  const int pos = text.CurrentPos();
  const int ws = text.WordStartPosition(pos, false), we = text.WordEndPosition(pos, false);
  if (we <= ws || we - ws >= kLineLimit) return {};
  if (text.CharAt(pos - 1) == ' ') return {};
  std::string word = text.TextRange(ws, we);
  const int line = text.LineFromPosition(pos);
  if (text.LineLength(line) >= kLineLimit) return {};
  if (IsInStringOrCommentA(text.Line(line), pos - text.PositionFromLine(line) - 1)) return {};
  size_t b = 0;
  while (b < word.size() && IsSpaceOrTab(word[b])) ++b;
  word.erase(0, b);
  if (word.empty()) return {};
  static const char* const kLeads[] = {"\r", "\n", "(", "+", "-", "*", "/", "&", ">", ">=", "=", "==", "<",
                                       "<=", "!=", "&&", "||", "!", "%", ",", "[", "+=", "-=", "*=", "/=", "&="};
  for (const char* lead : kLeads) {
    size_t n = std::strlen(lead);
    if (word.compare(0, n, lead) == 0) word.erase(0, n);
  }
  // What is left may end in the blanks after the word: the keyword list holds words only.
  while (!word.empty() && (IsSpaceOrTab(word.back()) || word.back() == '\r' || word.back() == '\n')) word.pop_back();
  return word;
}

bool AutoIndentAfterEnter(ITextModel& text, int tabWidth) {
  const int pos = text.CurrentPos();
  const int line = text.LineFromPosition(pos);
  const int ls = text.PositionFromLine(line), le = text.LineEndPosition(line);
  if (text.LineLength(line) >= kLineLimit) return false;
  if (line <= 0) return true;
  const std::string current = text.Line(line);
  const int prev = line - 1;
  const int ip = text.LineIndentation(prev);
  const std::string tp = text.Line(prev);
  if (ip + text.LineLength(prev) >= kLineLimit) return false;
  const std::string_view c = TrimBoth(CutAtNul(current));
  const std::string_view tp16 = CutAtNul(tp);
  const int cLen = static_cast<int>(c.size());

  auto setLine = [&](int m, bool caretAtIndent) {
    if (m + cLen >= kLineLimit) return false;
    text.SetSel(ls, le);
    text.ReplaceSel(Blanks(m) + std::string(c));
    if (caretAtIndent) text.GotoPos(ls + m);
    return true;
  };

  if (IsBlockCloserLine(tp16)) {
    const int n = text.LineIndentation(line - 2) - tabWidth;
    const bool middle = IsBlockMiddleLine(tp16);
    if (n > 0 && n != ip) {
      const std::string_view stripped = StripLeadingBlanks(CutAtNul(tp));
      const int m = middle ? ip : n;
      const int sLen = static_cast<int>(stripped.size());
      if (n + sLen > kLineLimit || cLen + 2 * m + sLen > kLineLimit) return false;
      text.SetSel(text.PositionFromLine(prev), le);
      text.ReplaceSel(Blanks(n) + std::string(stripped) + Blanks(m) + std::string(c));
      return true;
    }
    if (n > 0) return setLine(middle ? ip + tabWidth : ip, true);
    if (n == 0) return setLine(middle ? ip + tabWidth : 0, true);
    return true;
  }
  if (IsBlockOpenerLine(tp16)) return setLine(ip + tabWidth, false);
  return setLine(ip, true);
}

bool CallTipParameter(std::string_view tip, int index, int* start, int* end) {
  size_t open = tip.find('(');
  if (open == std::string_view::npos || index < 0) return false;
  size_t s = open + 1;
  for (int i = 0;; ++i) {
    if (s > tip.size()) return false;
    size_t e = tip.find(',', s);
    if (e == std::string_view::npos) e = tip.find(')', s);
    if (e == std::string_view::npos) return false;
    if (i == index) {
      *start = static_cast<int>(s);
      *end = static_cast<int>(e);
      return true;
    }
    s = e + 1;
  }
}

bool FindCallArgument(const ITextModel& text, int pos, int* openPos, int* commas) {
  const int line = text.LineFromPosition(pos);
  const int ls = text.PositionFromLine(line);
  const std::string lineText = text.Line(line);
  int depth = 0;
  for (int q = pos; q > ls; --q) {
    const char c = text.CharAt(q);
    if (c == ')' && q != pos) --depth;
    else if (c == '(') ++depth;
    if (c != '(' || depth <= 0) continue;
    int n = 0;
    bool inside = false;
    for (int r = pos; r > q; --r) {
      const char d = text.CharAt(r);
      if (d == ')' && r != pos) inside = true;
      else if (d == '(') inside = false;
      else if (d == ',' && r != pos && !inside && !IsInStringOrCommentA(lineText, r - ls)) ++n;
    }
    if (n > 0) {
      *openPos = q;
      *commas = n;
      return true;
    }
  }
  return false;
}

std::optional<ResourceQuery> ResourceNameQuery(std::string_view before, std::string_view word) {
  auto endsWith = [&](std::string_view tail) {
    return before.size() >= tail.size() && before.compare(before.size() - tail.size(), tail.size(), tail) == 0;
  };
  if (word.compare(0, 3, "rc:") == 0) return ResourceQuery{"", 0};
  if (!word.empty() && word[0] == ':' && endsWith("rc"))
    return ResourceQuery{std::string(word.substr(1)), static_cast<int>(word.size()) - 1};
  if (endsWith("rc:")) return ResourceQuery{std::string(word), static_cast<int>(word.size())};
  return std::nullopt;
}

namespace {

// The lines a comment command works on: the selection's lines, without the
// last one when the selection ends at its very start.
void SelectedLines(const ITextModel& text, int start, int end, int* first, int* last) {
  *first = text.LineFromPosition(start);
  *last = text.LineFromPosition(end);
  if (*last > *first && end == text.PositionFromLine(*last)) --*last;
}

void RestoreSelection(ITextModel& text, bool backwards, int start, int end) {
  if (backwards) {
    text.GotoPos(end);
    text.SetCurrentPos(start);
  } else {
    text.SetSel(start, end);
  }
}

// The frame both commands share: one undo action over the selected lines;
// `step` changes one line (start, end, text) and returns the byte shift of
// the selection. A line longer than 1023 bytes stops the command.
template <typename Step, typename Finish>
bool EachSelectedLine(ITextModel& text, Step step, Finish finish) {
  int start = text.SelectionStart(), end = text.SelectionEnd();
  const bool backwards = text.CurrentPos() < end;
  int first, last;
  SelectedLines(text, start, end, &first, &last);
  text.BeginUndoAction();
  for (int line = first; line <= last; ++line) {
    const int ls = text.PositionFromLine(line);
    const int le = text.LineEndPosition(line);
    if (le - ls > kLineLimit - 1) {
      text.EndUndoAction();
      return false;
    }
    const int shift = step(ls, le);
    end += shift;
    if (line == first) start += shift;
  }
  finish(text.PositionFromLine(first), start, end);
  RestoreSelection(text, backwards, start, end);
  text.EndUndoAction();
  return true;
}

}  // namespace

bool CommentSelection(ITextModel& text) {
  return EachSelectedLine(
      text,
      [&](int ls, int le) {
        if (le == ls) return 0;  // empty lines stay as they are
        text.InsertText(ls, "//");
        return 2;
      },
      [](int, int&, int&) {});
}

bool UncommentSelection(ITextModel& text) {
  return EachSelectedLine(
      text,
      [&](int ls, int le) {
        int p = ls;
        while (p < le && text.CharAt(p) == ' ') ++p;
        if (p + 2 > le || text.CharAt(p) != '/' || text.CharAt(p + 1) != '/') return 0;
        text.SetSel(p, p + 2);
        text.ReplaceSel("");
        return -2;
      },
      [](int firstStart, int& start, int& end) {
        if (start < firstStart) {
          if (end - start < 3) end = firstStart;
          start = firstStart;
        }
        if (end < start) end = start;
      });
}

void ApplySmartLayout(std::string& line) {
  const std::string in = line;
  const size_t n = in.size();
  std::string out;
  out.reserve(n + n / 4 + 8);
  auto trim = [&] {
    while (!out.empty() && IsSpaceOrTab(out.back())) out.pop_back();
  };
  auto isOperator = [](char c) { return c && std::strchr("!%&*+-/<=>|", c) != nullptr; };
  auto endsWithAny = [&](const char* set) { return !out.empty() && std::strchr(set, out.back()) != nullptr; };
  size_t i = 0;
  // Input blanks after a written operator or separator are dropped, so that
  // the rules give the same line when they run again.
  auto skipBlanks = [&] {
    while (i < n && IsSpaceOrTab(in[i])) ++i;
  };
  while (i < n) {
    const char c = in[i];
    const char next = i + 1 < n ? in[i + 1] : '\0';
    if (c == '"') {
      size_t j = i + 1;
      while (j < n && !(in[j] == '"' && in[j - 1] != '\\')) ++j;
      size_t stop = j < n ? j + 1 : n;
      out.append(in, i, stop - i);
      i = stop;
      continue;
    }
    if (c == '/' && next == '/') {
      out.append(in, i, std::string::npos);
      break;
    }
    if (isOperator(c) && (next == '=' || next == '&' || next == '|')) {
      trim();
      out += ' ';
      out += c;
      out += next;
      out += ' ';
      i += 2;
      skipBlanks();
      continue;
    }
    if (isOperator(c) && next == '+') {
      trim();
      out += c;
      out += next;
      i += 2;
      continue;
    }
    if (c == '-' && next == '-') {
      trim();
      out += "--";
      i += 2;
      continue;
    }
    if (isOperator(c) && next == '-') {
      trim();
      out += ' ';
      out += c;
      out += ' ';
      ++i;
      continue;
    }
    if (c == '!') {
      trim();
      if (i >= 2 && endsWithAny("(")) out += '!';
      else out += " !";
      ++i;
      continue;
    }
    if (c == '&') {
      trim();
      if (endsWithAny(",")) out += " &";
      else if (endsWithAny("(")) out += '&';
      else out += " & ";
      ++i;
      skipBlanks();
      continue;
    }
    if (c == '-') {
      trim();
      if (endsWithAny("(")) out += '-';
      else if (endsWithAny(",<=>") || out == "条件" || out == "case" || out == "返回" || out == "return")
        out += " -";
      else out += " - ";
      ++i;
      skipBlanks();
      continue;
    }
    if (isOperator(c)) {
      trim();
      out += ' ';
      out += c;
      out += ' ';
      ++i;
      skipBlanks();
      continue;
    }
    if (c == '(' || c == '[') {
      trim();
      if (endsWithAny("%&*+,-/;<=>|")) out += ' ';
      out += c;
      ++i;
      skipBlanks();
      continue;
    }
    if (c == ')' || c == ']') {
      trim();
      out += c;
      ++i;
      continue;
    }
    if (c == ',' || c == ';') {
      trim();
      out += c;
      out += ' ';
      ++i;
      skipBlanks();
      continue;
    }
    out += c;
    ++i;
  }
  line = std::move(out);
}

void ApplySmartLayout(std::u16string& line) {
  std::string bytes = WideToUtf8(line);
  ApplySmartLayout(bytes);
  line = Utf8ToWide(bytes);
}

namespace {

// The end of the line that starts at `start`, its line end included: lines
// end as the editing component splits them, at "\r\n", "\n" or a lone "\r".
size_t LineEndAfter(std::string_view text, size_t start) {
  const char* p = text.data();
  const size_t n = text.size();
  size_t i = start;
  while (i < n) {
    // Eight bytes at a time while none of them is a control byte up to
    // '\r' (the borrow trick finds a byte below 0x0E in a word).
    if (i + 8 <= n) {
      uint64_t word;
      std::memcpy(&word, p + i, 8);
      if (((word - 0x0E0E0E0E0E0E0E0EULL) & ~word & 0x8080808080808080ULL) == 0) {
        i += 8;
        continue;
      }
    }
    const unsigned char c = static_cast<unsigned char>(p[i]);
    if (c == '\n') return i + 1;
    if (c == '\r') return i + 1 < n && p[i + 1] == '\n' ? i + 2 : i + 1;
    ++i;
  }
  return n;
}

// The first bytes a block keyword can begin with after blanks (`body` is the
// line without its leading spaces and tabs): e, i, w, f, s and the lead
// bytes of the Chinese keywords. Other lines need no test.
bool MayHoldBlockKeyword(std::string_view body) {
  if (body.empty()) return false;
  switch (static_cast<unsigned char>(body[0])) {
    case 'e': case 'i': case 'w': case 'f': case 's': case 0xE5: case 0xE7: case 0xE9: return true;
    case 0xE3: case 0xC2: case '\v': case '\f': return true;  // other blanks: the full test decides
    default: return false;
  }
}

}  // namespace

ReformatResult ReformatTextChanges(std::string_view text, const ReformatOptions& options) {
  ReformatResult r;
  const int tab = std::max(options.tabWidth, 0);
  int depth = 0;
  int kept = 0;
  int index = 0;
  // Up to the first line that comes out changed, the result is the input
  // itself: nothing is copied and the line map (so far every line in its
  // place) is not built. Most files opened are formatted already.
  bool diverged = false;
  auto diverge = [&](size_t lineStart) {
    diverged = true;
    r.text.reserve(text.size() + text.size() / 8);
    r.text.assign(text.substr(0, lineStart));
    r.lineMap.resize(static_cast<size_t>(index));
    for (int i = 0; i < index; ++i) r.lineMap[i] = i;
  };
  std::string laid;
  for (size_t start = 0;; ++index) {
    const size_t end = LineEndAfter(text, start);
    const std::string_view line = text.substr(start, end - start);
    if (line.size() >= static_cast<size_t>(kLineLimit)) {
      r.errorLine = index + 1;
      r.text.clear();
      r.lineMap.clear();
      return r;
    }
    const size_t eol = LineEndLength(line);
    size_t lead = 0;
    while (lead < line.size() && IsSpaceOrTab(line[lead])) ++lead;
    if (options.removeBlankLines && lead == line.size() - eol) {
      if (!diverged) diverge(start);
      r.lineMap.push_back(-1);
      // The last line: the line end in front of it goes too.
      if (eol == 0) r.text.resize(r.text.size() - LineEndLength(r.text));
    } else {
      std::string_view body = line.substr(lead);
      BlockLineKind kind;
      if (options.xml) {
        if (!body.empty() && body[0] == '<') kind = ClassifyXmlLine(body);
      } else if (MayHoldBlockKeyword(body)) {
        kind = ClassifyBlockLine(line);
      }
      const bool closer = kind.closer, opener = kind.opener;
      if (options.smartLayout) {
        laid.assign(body);
        ApplySmartLayout(laid);
        body = laid;
      }
      if (closer && depth > 0) --depth;
      // The indentation never makes a line reach the length limit.
      const long long want = static_cast<long long>(depth) * tab;
      const long long room = std::max<long long>(0, kLineLimit - 1 - static_cast<long long>(body.size()));
      int indent = static_cast<int>(std::min(want, room));
      // A line end of its own after a lone CR must not lose the blanks in
      // front of it: CR and LF would join into one line end.
      const bool afterLoneCr = diverged ? (!r.text.empty() && r.text.back() == '\r') : (start > 0 && text[start - 1] == '\r');
      if (afterLoneCr && indent == 0 && !body.empty() && body[0] == '\n') body = line;
      if (opener) {
        ++depth;
      } else if (!options.xml && indent == 0 && (body.compare(0, 9, "function ") == 0 || body.compare(0, 7, "功能 ") == 0)) {
        depth = 1;
      }
      if (!diverged) {
        const size_t width = static_cast<size_t>(indent);
        const bool same = width + body.size() == line.size() &&
                          (!options.smartLayout || line.compare(width, std::string_view::npos, body) == 0) &&
                          std::all_of(line.begin(), line.begin() + width, [](char c) { return c == ' '; });
        if (!same) diverge(start);
      }
      if (diverged) {
        r.text.append(static_cast<size_t>(indent), ' ');
        r.text.append(body);
        r.lineMap.push_back(kept);
      }
      ++kept;
    }
    if (eol == 0) break;
    start = end;
  }
  r.changed = diverged;
  r.ok = true;
  return r;
}

ReformatResult ReformatText(std::string_view text, const ReformatOptions& options) {
  ReformatResult r = ReformatTextChanges(text, options);
  if (r.ok && !r.changed) {
    r.text.assign(text);
    for (size_t start = 0;;) {
      r.lineMap.push_back(static_cast<int>(r.lineMap.size()));
      const size_t end = LineEndAfter(text, start);
      if (LineEndLength(text.substr(start, end - start)) == 0) break;
      start = end;
    }
  }
  return r;
}

wxString OverlongLineRow(const wxString& path, int line) {
  return wxString::Format(">错误:%s 行号:%d 错误信息:单行的代码长度超过QK限制的代码长度(1024).", path, line);
}

CollapsedFolds RememberCollapsedFolds(const ITextModel& text, const std::vector<int>& lineMap) {
  CollapsedFolds folds;
  if (text.AllLinesVisible()) return folds;
  bool inRun = false;
  int counter = -1;
  for (size_t i = 0; i < lineMap.size(); ++i) {
    if (lineMap[i] < 0) continue;
    const int line = static_cast<int>(i);
    folds.levels.push_back(text.FoldLevel(line));
    const bool visible = text.LineVisible(line);
    if (!visible && !inRun) {
      inRun = true;
      if (counter >= 0) folds.headers.push_back(counter);
    } else if (visible) {
      inRun = false;
    }
    ++counter;
  }
  return folds;
}

void RestoreCollapsedFolds(ITextModel& text, const CollapsedFolds& folds) {
  if (folds.headers.empty()) return;
  for (size_t i = 0; i < folds.levels.size(); ++i) text.SetFoldLevel(static_cast<int>(i), folds.levels[i]);
  for (int h : folds.headers) text.ToggleFold(h);
}

bool ReformatAll(ITextModel& text, const ReformatOptions& options, const wxString& displayPath,
                 const wxString& keyPath, EditorHost& host) {
  const std::vector<int> breakLines = LinesWithMarker(text, kBreakpointMask);
  const std::vector<int> stopLines = LinesWithMarker(text, kDebugLineMask);
  const int caretLine = text.LineFromPosition(text.CurrentPos());
  // In place on the model's own buffer; an unchanged text is neither copied
  // nor given a line map.
  ReformatResult r = ReformatTextChanges(text.TextView(), options);
  if (!r.ok) {
    host.AppendOutputLine(OverlongLineRow(displayPath, r.errorLine));
    return false;
  }
  if (r.changed) {
    // A dropped blank line hands its markers to the next kept line.
    const int oldCount = static_cast<int>(r.lineMap.size());
    std::vector<int> target(oldCount, -1);
    int next = -1;
    for (int i = oldCount - 1; i >= 0; --i) {
      if (r.lineMap[i] >= 0) next = r.lineMap[i];
      target[i] = next;
    }
    int lastNew = 0;
    for (int m : r.lineMap) lastNew = std::max(lastNew, m);
    auto mapLine = [&](int old) { return old >= 0 && old < oldCount && target[old] >= 0 ? target[old] : lastNew; };

    const CollapsedFolds folds = RememberCollapsedFolds(text, r.lineMap);
    text.ReplaceAll(r.text);
    text.MarkerDeleteAll(kBreakpointMarker);
    text.MarkerDeleteAll(kDebugLineMarker);
    for (int l : breakLines) text.MarkerAdd(mapLine(l), kBreakpointMarker);
    for (int l : stopLines) text.MarkerAdd(mapLine(l), kDebugLineMarker);
    RestoreCollapsedFolds(text, folds);
  }
  text.GotoPos(text.LineEndPosition(caretLine));
  CollectBreakpointMarkers(text, keyPath, host);
  RestoreBreakpointMarkers(text, keyPath, host);
  return true;
}
