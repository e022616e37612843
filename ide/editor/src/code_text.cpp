#include "editor/code_text.h"

#include <algorithm>
#include <initializer_list>

#include "catalogue/control_catalogue.h"
#include "platform/text.h"
#include "qlib/tokens.h"

namespace {

bool IsBlankUnit(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == 0x3000 ||
         c == 0x00A0;
}

bool StartsWith(std::u16string_view s, std::u16string_view prefix) {
  return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

std::u16string_view En(TOKENS_INDEX t) { return qlib::EnglishKeyword(t); }
std::u16string_view Cn(TOKENS_INDEX t) { return qlib::ChineseKeyword(t); }

// The else forms in both sets; "else" covers "elseif", "否则" covers "否则如果".
bool BeginsWithElse(std::u16string_view t) { return StartsWith(t, En(TK_ELSE)) || StartsWith(t, Cn(TK_ELSE)); }

int DefaultLayoutTagMatcher(std::u16string_view text, size_t* nameLength) {
  for (std::u16string_view tag : {std::u16string_view(u"线性布局"), std::u16string_view(u"相对布局")}) {
    if (StartsWith(text, tag)) {
      if (nameLength) *nameLength = tag.size();
      return 1;
    }
  }
  for (const LAYOUT_CONTROL& c : g_controlCatalogue.controls) {
    if (c.name.empty()) continue;
    std::u16string name = Utf8ToWide(c.name);
    if (StartsWith(text, name)) {
      if (nameLength) *nameLength = name.size();
      return 2;
    }
  }
  return 0;
}

LayoutTagMatcher& Matcher() {
  static LayoutTagMatcher matcher = DefaultLayoutTagMatcher;
  return matcher;
}

template <typename Unit>
bool InStringOrComment(std::basic_string_view<Unit> line, int k) {
  size_t len = std::min(line.find(Unit(0)), line.size());
  if (k < 0) return false;
  const size_t col = static_cast<size_t>(k);
  if (col > len) return true;
  bool quoted = false;
  for (size_t i = 0; i <= col && i < len; ++i) {
    Unit c = line[i];
    if (c == Unit('\\')) {
      ++i;  // the next unit is taken literally, inside a string or not
      continue;
    }
    if (c == Unit('"')) {
      quoted = !quoted;
      continue;
    }
    if (!quoted && c == Unit('/') && i + 1 < len && line[i + 1] == Unit('/')) return true;
  }
  return quoted;
}

}  // namespace

bool IsNonAsciiByte(signed char c) {
  const int v = c;
  return v < 0 || v > 223;
}

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::u16string_view TrimBlanks(std::u16string_view line) {
  size_t b = 0, e = line.size();
  while (b < e && IsBlankUnit(line[b])) ++b;
  while (e > b && IsBlankUnit(line[e - 1])) --e;
  return line.substr(b, e - b);
}

bool IsBlockCloserLine(std::u16string_view line) {
  std::u16string_view t = TrimBlanks(line);
  return t == En(TK_END) || t == Cn(TK_END) || BeginsWithElse(t);
}

bool IsBlockCloserCommentLine(std::u16string_view line) {
  std::u16string packed;
  packed.reserve(line.size());
  for (char16_t c : line)
    if (c != u' ' && c != u'\t') packed += c;
  for (TOKENS_INDEX t : {TK_END, TK_ELSE, TK_ELSEIF}) {
    for (std::u16string_view kw : {En(t), Cn(t)}) {
      std::u16string withComment(kw);
      withComment += u"//";
      if (StartsWith(packed, withComment)) return true;
    }
  }
  return false;
}

bool IsBlockOpenerLine(std::u16string_view line) {
  std::u16string_view t = TrimBlanks(line);
  if (BeginsWithElse(t)) return true;  // else forms open whatever follows
  auto next = [&](std::u16string_view kw) -> int {
    if (!StartsWith(t, kw)) return -1;
    return t.size() > kw.size() ? t[kw.size()] : 0;
  };
  auto blank = [](int c) { return c == u' ' || c == u'\t'; };
  for (TOKENS_INDEX tok : {TK_IF, TK_WHILE, TK_FOR, TK_SELECT}) {
    for (std::u16string_view kw : {En(tok), Cn(tok)}) {
      int c = next(kw);
      if (blank(c) || c == u'(') return true;
    }
  }
  for (std::u16string_view kw : {En(TK_FUNCTION), Cn(TK_FUNCTION)}) {
    if (blank(next(kw))) return true;
  }
  return false;
}

bool IsBlockMiddleLine(std::u16string_view line) { return BeginsWithElse(TrimBlanks(line)); }

LayoutTagMatcher SetLayoutTagMatcher(LayoutTagMatcher matcher) {
  LayoutTagMatcher old = std::move(Matcher());
  Matcher() = matcher ? std::move(matcher) : LayoutTagMatcher(DefaultLayoutTagMatcher);
  return old;
}

int MatchLayoutTag(std::u16string_view text, size_t* nameLength) {
  size_t n = 0;
  int kind = Matcher()(text, &n);
  if (nameLength) *nameLength = n;
  return kind;
}

bool IsXmlOpenTagLine(std::u16string_view line) {
  std::u16string_view t = TrimBlanks(line);
  if (t.empty() || t[0] != u'<') return false;
  return MatchLayoutTag(t.substr(1)) != 0;
}

bool IsXmlCloseTagLine(std::u16string_view line) {
  std::u16string_view t = TrimBlanks(line);
  if (!StartsWith(t, u"</")) return false;
  std::u16string_view rest = t.substr(2);
  size_t n = 0;
  if (MatchLayoutTag(rest, &n) == 0) return false;
  return n < rest.size() && rest[n] == u'>';
}

bool IsInStringOrCommentA(std::string_view line, int k) { return InStringOrComment<char>(line, k); }

bool IsInStringOrComment(std::u16string_view line, int k) { return InStringOrComment<char16_t>(line, k); }
