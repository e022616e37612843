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

// The block keywords of both sets in one unit type, looked up once: the
// re-format of a large text tests most of its lines.
template <typename C>
struct BlockKeywords {
  std::array<View<C>, 2> end, elseForm, elseifForm, function;
  std::array<std::array<View<C>, 2>, 4> openers;  // if, while, for, select
};

template <typename C>
const BlockKeywords<C>& Keywords() {
  static const BlockKeywords<C> k = [] {
    BlockKeywords<C> out;
    for (int chinese = 0; chinese < 2; ++chinese) {
      out.end[chinese] = Keyword<C>(TK_END, chinese);
      out.elseForm[chinese] = Keyword<C>(TK_ELSE, chinese);
      out.elseifForm[chinese] = Keyword<C>(TK_ELSEIF, chinese);
      out.function[chinese] = Keyword<C>(TK_FUNCTION, chinese);
      const TOKENS_INDEX openers[] = {TK_IF, TK_WHILE, TK_FOR, TK_SELECT};
      for (int i = 0; i < 4; ++i) out.openers[i][chinese] = Keyword<C>(openers[i], chinese);
    }
    return out;
  }();
  return k;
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
  const unsigned char c = static_cast<unsigned char>(s[0]);
  if (IsAsciiBlank(c)) return 1;
  if (c == 0xE3 && s.size() >= 3 && s[1] == '\x80' && s[2] == '\x80') return 3;
  if (c == 0xC2 && s.size() >= 2 && s[1] == '\xA0') return 2;
  return 0;
}
size_t BlankAtBack(View<char> s) {
  const size_t n = s.size();
  if (n == 0) return 0;
  const char c = s[n - 1];
  if (IsAsciiBlank(static_cast<unsigned char>(c))) return 1;
  if (c == '\x80' && n >= 3 && s[n - 2] == '\x80' && s[n - 3] == '\xE3') return 3;
  if (c == '\xA0' && n >= 2 && s[n - 2] == '\xC2') return 2;
  return 0;
}

template <typename C>
View<C> Trim(View<C> s) {
  while (size_t n = BlankAtFront(s)) s.remove_prefix(n);
  while (size_t n = BlankAtBack(s)) s.remove_suffix(n);
  return s;
}

// Keywords are a few units long: compared unit by unit.
template <typename C>
bool StartsWith(View<C> s, View<C> prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (s[i] != prefix[i]) return false;
  return true;
}
bool StartsWith(std::u16string_view s, std::u16string_view prefix) { return StartsWith<char16_t>(s, prefix); }

template <typename C>
bool Equals(View<C> s, View<C> word) {
  return s.size() == word.size() && StartsWith(s, word);
}

// The else forms in both sets; "else" covers "elseif", "否则" covers "否则如果".
template <typename C>
bool BeginsWithElse(View<C> t, const BlockKeywords<C>& k) {
  return StartsWith(t, k.elseForm[0]) || StartsWith(t, k.elseForm[1]);
}

// The tests below take the line trimmed (`t`) where they read it so.
template <typename C>
bool CloserT(View<C> t, const BlockKeywords<C>& k) {
  return Equals(t, k.end[0]) || Equals(t, k.end[1]) || BeginsWithElse(t, k);
}

template <typename C>
bool CloserCommentT(View<C> line, const BlockKeywords<C>& k) {
  // The line read with its spaces left out, compared as it is read; the
  // leading ones are passed once for all keywords.
  size_t from = 0;
  while (from < line.size() && (line[from] == C(' ') || line[from] == C('\t'))) ++from;
  auto matches = [&](View<C> kw) {
    size_t k = 0, i = from;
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
  for (const auto* forms : {&k.end, &k.elseForm, &k.elseifForm})
    for (View<C> kw : *forms)
      if (matches(kw)) return true;
  return false;
}

template <typename C>
bool OpenerT(View<C> t, const BlockKeywords<C>& k) {
  if (BeginsWithElse(t, k)) return true;  // else forms open whatever follows
  auto next = [&](View<C> kw) -> int {
    if (!StartsWith(t, kw)) return -1;
    return t.size() > kw.size() ? static_cast<int>(t[kw.size()]) : 0;
  };
  auto blank = [](int c) { return c == ' ' || c == '\t'; };
  for (const auto& forms : k.openers) {
    for (View<C> kw : forms) {
      const int c = next(kw);
      if (blank(c) || c == '(') return true;
    }
  }
  for (View<C> kw : k.function)
    if (blank(next(kw))) return true;
  return false;
}

template <typename C>
bool Closer(View<C> line) {
  return CloserT(Trim(line), Keywords<C>());
}
template <typename C>
bool CloserComment(View<C> line) {
  return CloserCommentT(line, Keywords<C>());
}
template <typename C>
bool Opener(View<C> line) {
  return OpenerT(Trim(line), Keywords<C>());
}
template <typename C>
bool Middle(View<C> line) {
  return BeginsWithElse(Trim(line), Keywords<C>());
}

// The catalogue's own recognition of a tag (CompleteLayoutTag), counted in
// UTF-16 units.
int DefaultLayoutTagMatcher(std::u16string_view text, size_t* nameLength) {
  std::string name;
  const int kind = CompleteLayoutTag(WideToUtf8(text), false, name);
  if (kind != 0 && nameLength) *nameLength = Utf8ToWide(name).size();
  return kind;
}

LayoutTagMatcher& Matcher() {
  static LayoutTagMatcher matcher = DefaultLayoutTagMatcher;
  return matcher;
}

// True while the catalogue's recognition is in place: UTF-8 texts then go
// to it without a conversion.
bool& DefaultMatcherInUse() {
  static bool inUse = true;
  return inUse;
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

std::string LanguageKeywordList() {
  std::string out;
  for (bool chinese : {false, true}) {
    for (int i = 0; i < TK_KEYWORD_COUNT; ++i) {
      out += Keyword<char>(static_cast<TOKENS_INDEX>(i), chinese);
      out += ' ';
    }
  }
  return out;
}

size_t LineEndLength(std::string_view line) {
  const size_t n = line.size();
  if (n == 0) return 0;
  if (line[n - 1] == '\r') return 1;
  if (line[n - 1] != '\n') return 0;
  return n >= 2 && line[n - 2] == '\r' ? 2 : 1;
}

std::string_view KeywordSpelling(int token, bool chinese) {
  return Keyword<char>(static_cast<TOKENS_INDEX>(token), chinese);
}

bool IsBlockCloserLine(std::u16string_view line) { return Closer<char16_t>(line); }
bool IsBlockCloserCommentLine(std::u16string_view line) { return CloserComment<char16_t>(line); }
bool IsBlockOpenerLine(std::u16string_view line) { return Opener<char16_t>(line); }
bool IsBlockMiddleLine(std::u16string_view line) { return Middle<char16_t>(line); }
bool IsBlockCloserLine(std::string_view line) { return Closer<char>(line); }
bool IsBlockCloserCommentLine(std::string_view line) { return CloserComment<char>(line); }
bool IsBlockOpenerLine(std::string_view line) { return Opener<char>(line); }
bool IsBlockMiddleLine(std::string_view line) { return Middle<char>(line); }

BlockLineKind ClassifyBlockLine(std::string_view line) {
  const BlockKeywords<char>& k = Keywords<char>();
  const std::string_view t = Trim(line);
  BlockLineKind kind;
  kind.closer = CloserT(t, k) || CloserCommentT(line, k);
  kind.opener = OpenerT(t, k);
  return kind;
}

LayoutTagMatcher SetLayoutTagMatcher(LayoutTagMatcher matcher) {
  LayoutTagMatcher old = std::move(Matcher());
  DefaultMatcherInUse() = !matcher;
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

int MatchLayoutTagUtf8(std::string_view text, size_t* nameBytes) {
  size_t n = 0;
  int kind = 0;
  if (DefaultMatcherInUse()) {
    std::string name;
    kind = CompleteLayoutTag(text, false, name);
    n = name.size();
  } else {
    const std::u16string wide = Utf8ToWide(text);
    size_t units = 0;
    kind = Matcher()(wide, &units);
    n = WideToUtf8(std::u16string_view(wide).substr(0, std::min(units, wide.size()))).size();
  }
  if (nameBytes) *nameBytes = kind != 0 ? n : 0;
  return kind;
}

BlockLineKind ClassifyXmlLine(std::string_view line) {
  BlockLineKind kind;
  const std::string_view t = Trim<char>(line);
  if (t.size() < 2 || t[0] != '<') return kind;
  if (t[1] == '/') {
    const std::string_view rest = t.substr(2);
    size_t n = 0;
    kind.closer = MatchLayoutTagUtf8(rest, &n) != 0 && n < rest.size() && rest[n] == '>';
  } else {
    kind.opener = MatchLayoutTagUtf8(t.substr(1)) != 0 && t.substr(t.size() - 2) != "/>";
  }
  return kind;
}

bool IsInStringOrCommentA(std::string_view line, int k) { return InStringOrComment<char>(line, k); }

bool IsInStringOrComment(std::u16string_view line, int k) { return InStringOrComment<char16_t>(line, k); }
