#include "editor/code_text.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "catalogue/control_catalogue.h"
#include "platform/text.h"
#include "qlib/tokens.h"

namespace {

// The keyword tests run on UTF-16 lines and, for the re-format of large
// texts, directly on UTF-8 bytes; both share one implementation over the
// unit type, with the keyword spellings of the compiler library.
template <typename C>
using View = std::basic_string_view<C>;

template <typename C>
View<C> Keyword(TOKENS_INDEX t, bool chinese);

template <>
View<char16_t> Keyword<char16_t>(TOKENS_INDEX t, bool chinese) {
  return chinese ? qlib::ChineseKeyword(t) : qlib::EnglishKeyword(t);
}

template <>
View<char> Keyword<char>(TOKENS_INDEX t, bool chinese) {
  static const auto table = [] {
    std::array<std::array<std::string, 2>, TK_KEYWORD_COUNT> out;
    for (int i = 0; i < TK_KEYWORD_COUNT; ++i) {
      out[i][0] = WideToUtf8(qlib::EnglishKeyword(static_cast<TOKENS_INDEX>(i)));
      out[i][1] = WideToUtf8(qlib::ChineseKeyword(static_cast<TOKENS_INDEX>(i)));
    }
    return out;
  }();
  if (t < 0 || t >= TK_KEYWORD_COUNT) return {};
  return table[t][chinese ? 1 : 0];
}

bool IsAsciiBlank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Length of the blank at the front (back) of s, 0 when none: ASCII white
// space, the ideographic space and the no-break space.
size_t BlankAtFront(View<char16_t> s) {
  return !s.empty() && (IsAsciiBlank(s[0]) || s[0] == 0x3000 || s[0] == 0x00A0) ? 1 : 0;
}
size_t BlankAtBack(View<char16_t> s) { return BlankAtFront(s.substr(s.size() - (s.empty() ? 0 : 1))); }
size_t BlankAtFront(View<char> s) {
  if (s.empty()) return 0;
  if (IsAsciiBlank(s[0])) return 1;
  if (s.compare(0, 3, "\xE3\x80\x80") == 0) return 3;
  if (s.compare(0, 2, "\xC2\xA0") == 0) return 2;
  return 0;
}
size_t BlankAtBack(View<char> s) {
  if (s.empty()) return 0;
  if (IsAsciiBlank(s.back())) return 1;
  if (s.size() >= 3 && s.compare(s.size() - 3, 3, "\xE3\x80\x80") == 0) return 3;
  if (s.size() >= 2 && s.compare(s.size() - 2, 2, "\xC2\xA0") == 0) return 2;
  return 0;
}

template <typename C>
View<C> Trim(View<C> s) {
  while (size_t n = BlankAtFront(s)) s.remove_prefix(n);
  while (size_t n = BlankAtBack(s)) s.remove_suffix(n);
  return s;
}

template <typename C>
bool StartsWith(View<C> s, View<C> prefix) {
  return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}
bool StartsWith(std::u16string_view s, std::u16string_view prefix) { return StartsWith<char16_t>(s, prefix); }

// The else forms in both sets; "else" covers "elseif", "否则" covers "否则如果".
template <typename C>
bool BeginsWithElse(View<C> t) {
  return StartsWith(t, Keyword<C>(TK_ELSE, false)) || StartsWith(t, Keyword<C>(TK_ELSE, true));
}

template <typename C>
bool CloserT(View<C> line) {
  View<C> t = Trim(line);
  return t == Keyword<C>(TK_END, false) || t == Keyword<C>(TK_END, true) || BeginsWithElse(t);
}

template <typename C>
bool CloserCommentT(View<C> line) {
  // The line read with its spaces left out, compared as it is read.
  auto matches = [&](View<C> kw) {
    size_t k = 0, i = 0;
    const size_t want = kw.size() + 2;
    for (; i < line.size() && k < want; ++i) {
      const C c = line[i];
      if (c == C(' ') || c == C('\t')) continue;
      const C expect = k < kw.size() ? kw[k] : C('/');
      if (c != expect) return false;
      ++k;
    }
    return k == want;
  };
  for (TOKENS_INDEX t : {TK_END, TK_ELSE, TK_ELSEIF})
    for (bool chinese : {false, true})
      if (matches(Keyword<C>(t, chinese))) return true;
  return false;
}

template <typename C>
bool OpenerT(View<C> line) {
  View<C> t = Trim(line);
  if (BeginsWithElse(t)) return true;  // else forms open whatever follows
  auto next = [&](View<C> kw) -> int {
    if (!StartsWith(t, kw)) return -1;
    return t.size() > kw.size() ? static_cast<int>(t[kw.size()]) : 0;
  };
  auto blank = [](int c) { return c == ' ' || c == '\t'; };
  for (TOKENS_INDEX tok : {TK_IF, TK_WHILE, TK_FOR, TK_SELECT}) {
    for (bool chinese : {false, true}) {
      int c = next(Keyword<C>(tok, chinese));
      if (blank(c) || c == '(') return true;
    }
  }
  for (bool chinese : {false, true})
    if (blank(next(Keyword<C>(TK_FUNCTION, chinese)))) return true;
  return false;
}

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

std::u16string_view TrimBlanks(std::u16string_view line) { return Trim<char16_t>(line); }

bool IsBlockCloserLine(std::u16string_view line) { return CloserT<char16_t>(line); }
bool IsBlockCloserCommentLine(std::u16string_view line) { return CloserCommentT<char16_t>(line); }
bool IsBlockOpenerLine(std::u16string_view line) { return OpenerT<char16_t>(line); }
bool IsBlockMiddleLine(std::u16string_view line) { return BeginsWithElse(Trim<char16_t>(line)); }
bool IsBlockCloserLine(std::string_view line) { return CloserT<char>(line); }
bool IsBlockCloserCommentLine(std::string_view line) { return CloserCommentT<char>(line); }
bool IsBlockOpenerLine(std::string_view line) { return OpenerT<char>(line); }
bool IsBlockMiddleLine(std::string_view line) { return BeginsWithElse(Trim<char>(line)); }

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
