#include "editor/qk_lexer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "editor/code_text.h"
#include "qlib/lexer.h"
#include "qlib/tokens.h"

namespace {

// The deepest block the fold levels can tell apart; deeper blocks are
// counted but share the last level.
constexpr int kMaxDepth = kQkFoldNumberMask - kQkFoldBase;

// Lines are read from the document in runs of about this many bytes (one
// longer line is read whole).
constexpr int kChunkBytes = 1 << 20;

enum BlockKind : uint8_t { kBlockPlain, kBlockIf, kBlockSelect, kBlockArm };

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(unsigned char c) { return IsDigit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); }
bool IsBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\0'; }

// The code point at s[i] (before `end`) and its length in bytes; a byte that
// starts no well-formed sequence is one unit of its own that is no letter.
char32_t DecodeAt(const char* s, size_t i, size_t end, size_t* units) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  *units = 1;
  if (c < 0x80) return c;
  auto cont = [&](size_t k) {
    return i + k < end && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
  };
  auto at = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
  if (c >= 0xC2 && c <= 0xDF && cont(1)) {
    *units = 2;
    return (char32_t(c & 0x1F) << 6) | (at(1) & 0x3F);
  }
  if (c >= 0xE0 && c <= 0xEF && cont(1) && cont(2)) {
    const char32_t cp = (char32_t(c & 0x0F) << 12) | (char32_t(at(1) & 0x3F) << 6) | (at(2) & 0x3F);
    if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
    *units = 3;
    return cp;
  }
  if (c >= 0xF0 && c <= 0xF4 && cont(1) && cont(2) && cont(3)) {
    const char32_t cp = (char32_t(c & 0x07) << 18) | (char32_t(at(1) & 0x3F) << 12) |
                        (char32_t(at(2) & 0x3F) << 6) | (at(3) & 0x3F);
    if (cp < 0x10000 || cp > 0x10FFFF) return 0xFFFD;
    *units = 4;
    return cp;
  }
  return 0xFFFD;
}

// The keyword tokens of both sets by their UTF-8 spelling.
const std::unordered_map<std::string_view, int>& KeywordTokens() {
  static const auto* const table = [] {
    auto* m = new std::unordered_map<std::string_view, int>;
    for (int t = 0; t < TK_KEYWORD_COUNT; ++t)
      for (bool chinese : {false, true}) {
        const std::string_view w = KeywordSpelling(t, chinese);
        if (!w.empty()) m->emplace(w, t);
      }
    return m;
  }();
  return *table;
}

void LowerAscii(std::string& s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

// Calls f(first, last, start, bytes) for runs of whole lines of [first, last].
template <typename F>
void ForEachChunk(QkLexerDocument& doc, int first, int last, F f) {
  for (int a = first; a <= last;) {
    const int start = doc.LineStart(a);
    int b = a;
    while (b < last && doc.LineStart(b + 2) - start <= kChunkBytes) ++b;
    const int stop = doc.LineStart(b + 1);
    const int length = std::max(stop - start, 0);
    const char* bytes = length > 0 ? doc.Bytes(start, length) : "";
    f(a, b, start, std::string_view(bytes, static_cast<size_t>(length)));
    a = b + 1;
  }
}

}  // namespace

QkLexer::QkLexer() : checkpoints_(1) {}

bool QkLexer::SetLibraryNames(std::string_view words) {
  std::vector<std::string> store;
  for (size_t i = 0; i < words.size();) {
    while (i < words.size() && words[i] == ' ') ++i;
    const size_t j = std::min(words.find(' ', i), words.size());
    if (j > i) {
      store.emplace_back(words.substr(i, j - i));
      LowerAscii(store.back());
    }
    i = j;
  }
  std::sort(store.begin(), store.end());
  store.erase(std::unique(store.begin(), store.end()), store.end());
  if (store == libraryStore_) return false;
  libraryStore_ = std::move(store);
  library_.clear();
  maxLibraryLength_ = 0;
  for (const std::string& w : libraryStore_) {
    library_.insert(w);
    maxLibraryLength_ = std::max(maxLibraryLength_, w.size());
  }
  return true;
}

bool QkLexer::SetHighlightWord(std::string_view word) {
  if (word == highlight_) return false;
  highlight_.assign(word);
  return true;
}

QkLexer::WordClass QkLexer::Classify(std::string_view word) const {
  const auto& keywords = KeywordTokens();
  if (word.size() <= 12) {
    auto it = keywords.find(word);
    if (it != keywords.end()) return {kQkStyleKeyword, it->second};
  }
  if (word.size() <= maxLibraryLength_) {
    bool upper = false;
    for (char c : word) upper |= c >= 'A' && c <= 'Z';
    if (upper) {
      std::string lowered(word);
      LowerAscii(lowered);
      if (library_.count(lowered)) return {kQkStyleLibrary, -1};
    } else if (library_.count(word)) {
      return {kQkStyleLibrary, -1};
    }
  }
  if (!highlight_.empty() && word == highlight_) return {kQkStyleHighlight, -1};
  return {kQkStyleDefault, -1};
}

int QkLexer::LexLine(std::string_view line, char* styles, FoldState& state) const {
  const char* s = line.data();
  const size_t end = line.size() - LineEndLength(line);
  auto paint = [&](size_t from, size_t to, char style) {
    if (styles && to > from) std::memset(styles + from, style, to - from);
  };
  int minDepth = state.depth;
  auto top = [&]() -> int {
    if (state.depth == 0 || state.depth > static_cast<int>(state.kinds.size())) return kBlockPlain;
    return state.kinds[state.depth - 1];
  };
  auto push = [&](BlockKind kind) {
    if (state.depth < kMaxDepth) state.kinds.push_back(kind);
    ++state.depth;
  };
  auto pop = [&] {
    if (state.depth == 0) return;
    if (state.depth <= static_cast<int>(state.kinds.size())) state.kinds.pop_back();
    --state.depth;
    minDepth = std::min(minDepth, state.depth);
  };
  auto block = [&](int token) {
    switch (token) {
      case TK_FUNCTION: case TK_WHILE: case TK_FOR: push(kBlockPlain); break;
      case TK_IF: push(kBlockIf); break;
      case TK_SELECT: push(kBlockSelect); break;
      case TK_ELSEIF: case TK_ELSE:
        pop();
        push(kBlockIf);
        break;
      case TK_CASE: case TK_DEFAULT:
        if (top() == kBlockArm) {
          pop();
          push(kBlockArm);
        } else if (top() == kBlockSelect) {
          push(kBlockArm);
        }
        break;
      case TK_END:
        if (top() == kBlockArm) pop();
        pop();
        break;
      default: break;
    }
  };

  bool visible = false;
  size_t i = 0;
  while (i < end) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (IsBlank(c)) {
      paint(i, i + 1, kQkStyleDefault);
      ++i;
      continue;
    }
    visible = true;
    if (c == '/' && i + 1 < end && s[i + 1] == '/') {
      paint(i, end, kQkStyleComment);
      i = end;
      break;
    }
    if (c == '"') {
      size_t j = i + 1;
      while (j < end) {
        if (s[j] == '"') {
          ++j;
          break;
        }
        if (s[j] == '\\' && j + 1 < end) ++j;
        ++j;
      }
      paint(i, j, kQkStyleString);
      i = j;
      continue;
    }
    size_t units = 1;
    const char32_t cp = DecodeAt(s, i, end, &units);
    if (qlib::IsIdentStart(cp)) {
      size_t j = i + units;
      while (j < end) {
        size_t n = 1;
        if (!qlib::IsIdentPart(DecodeAt(s, j, end, &n))) break;
        j += n;
      }
      const WordClass w = Classify(std::string_view(s + i, j - i));
      paint(i, j, w.style);
      if (w.token >= 0) block(w.token);
      i = j;
      continue;
    }
    if (IsDigit(c)) {
      size_t j = i;
      if (c == '0' && j + 1 < end && (s[j + 1] | 0x20) == 'x') {
        j += 2;
        while (j < end && IsHexDigit(static_cast<unsigned char>(s[j]))) ++j;
      } else {
        while (j < end && IsDigit(static_cast<unsigned char>(s[j]))) ++j;
        if (j + 1 < end && s[j] == '.' && IsDigit(static_cast<unsigned char>(s[j + 1]))) {
          j += 2;
          while (j < end && IsDigit(static_cast<unsigned char>(s[j]))) ++j;
        }
        if (j < end && (s[j] | 0x20) == 'e') {
          size_t q = j + 1;
          if (q < end && (s[q] == '+' || s[q] == '-')) ++q;
          if (q < end && IsDigit(static_cast<unsigned char>(s[q]))) {
            j = q;
            while (j < end && IsDigit(static_cast<unsigned char>(s[j]))) ++j;
          }
        }
      }
      // A number run into letters is one (bad) number, as the compiler reads it.
      while (j < end) {
        size_t n = 1;
        if (!qlib::IsIdentPart(DecodeAt(s, j, end, &n))) break;
        j += n;
      }
      paint(i, j, kQkStyleNumber);
      i = j;
      continue;
    }
    const bool op = c < 0x80 && std::strchr("()[]{},;:.+-*/%=<>!&|^~?", c) != nullptr;
    paint(i, i + units, op ? kQkStyleOperator : kQkStyleDefault);
    i += units;
  }
  paint(end, line.size(), kQkStyleDefault);

  const int lowest = std::min(minDepth, kMaxDepth);
  int level = kQkFoldBase + lowest;
  if (!visible) level |= kQkFoldWhiteFlag;
  else if (std::min(state.depth, kMaxDepth) > lowest) level |= kQkFoldHeaderFlag;
  return level;
}

void QkLexer::StyleLine(std::string_view line, char* styles) const {
  FoldState scratch;
  LexLine(line, styles, scratch);
}

void QkLexer::Lex(QkLexerDocument& doc, int first, int last) {
  const int count = doc.LineCount();
  first = std::max(first, 0);
  last = std::min(last, count - 1);
  if (first > last) return;
  // Checkpoints past `first` may hold the state of a text changed since.
  size_t k = static_cast<size_t>(first / kCheckpointLines);
  if (k >= checkpoints_.size()) k = checkpoints_.size() - 1;
  checkpoints_.resize(k + 1);
  FoldState state = checkpoints_[k];
  const int from = static_cast<int>(k) * kCheckpointLines;
  if (from < first) {
    ForEachChunk(doc, from, first - 1, [&](int a, int b, int start, std::string_view bytes) {
      for (int line = a; line <= b; ++line) {
        const int ls = doc.LineStart(line) - start, le = doc.LineStart(line + 1) - start;
        LexLine(bytes.substr(static_cast<size_t>(ls), static_cast<size_t>(le - ls)), nullptr, state);
      }
    });
  }
  std::vector<char> styles;
  ForEachChunk(doc, first, last, [&](int a, int b, int start, std::string_view bytes) {
    styles.resize(bytes.size());
    for (int line = a; line <= b; ++line) {
      if (line % kCheckpointLines == 0 && static_cast<size_t>(line / kCheckpointLines) == checkpoints_.size())
        checkpoints_.push_back(state);
      const int ls = doc.LineStart(line) - start, le = doc.LineStart(line + 1) - start;
      const int level =
          LexLine(bytes.substr(static_cast<size_t>(ls), static_cast<size_t>(le - ls)), styles.data() + ls, state);
      doc.SetFoldLevel(line, level);
    }
    if (!bytes.empty()) doc.SetStyles(start, static_cast<int>(bytes.size()), styles.data());
  });
}

void QkLexer::Colour(QkLexerDocument& doc, int first, int last) const {
  first = std::max(first, 0);
  last = std::min(last, doc.LineCount() - 1);
  if (first > last) return;
  std::vector<char> styles;
  ForEachChunk(doc, first, last, [&](int a, int b, int start, std::string_view bytes) {
    styles.resize(bytes.size());
    for (int line = a; line <= b; ++line) {
      const int ls = doc.LineStart(line) - start, le = doc.LineStart(line + 1) - start;
      StyleLine(bytes.substr(static_cast<size_t>(ls), static_cast<size_t>(le - ls)), styles.data() + ls);
    }
    if (!bytes.empty()) doc.SetStyles(start, static_cast<int>(bytes.size()), styles.data());
  });
}

MemoryLexerDocument::MemoryLexerDocument(std::string_view text) { SetText(text); }

int MemoryLexerDocument::SetText(std::string_view text) {
  size_t same = 0;
  while (same < text.size() && same < text_.size() && text[same] == text_[same]) ++same;
  text_.assign(text);
  starts_.assign(1, 0);
  for (size_t i = 0; i < text_.size(); ++i) {
    if (text_[i] == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n') continue;
    if (text_[i] == '\n' || text_[i] == '\r') starts_.push_back(static_cast<int>(i + 1));
  }
  const int changed = static_cast<int>(std::upper_bound(starts_.begin(), starts_.end(), static_cast<int>(same)) -
                                       starts_.begin()) - 1;
  const size_t keep = static_cast<size_t>(starts_[std::max(changed, 0)]);
  styles_.resize(std::min(styles_.size(), keep));
  styles_.resize(text_.size(), '\xFF');
  levels_.resize(std::min(levels_.size(), static_cast<size_t>(std::max(changed, 0))));
  return std::max(changed, 0);
}

int MemoryLexerDocument::LineStart(int line) const {
  if (line < 0) return 0;
  if (line >= LineCount()) return static_cast<int>(text_.size());
  return starts_[static_cast<size_t>(line)];
}

const char* MemoryLexerDocument::Bytes(int start, int length) {
  if (start < 0 || length < 0 || static_cast<size_t>(start) + static_cast<size_t>(length) > text_.size()) std::abort();
  return text_.data() + start;
}

void MemoryLexerDocument::SetStyles(int start, int length, const char* styles) {
  if (start < 0 || length < 0 || static_cast<size_t>(start) + static_cast<size_t>(length) > text_.size()) std::abort();
  std::memcpy(&styles_[static_cast<size_t>(start)], styles, static_cast<size_t>(length));
  styledBytes_ += length;
}

void MemoryLexerDocument::SetFoldLevel(int line, int level) {
  if (line < 0 || line >= LineCount()) std::abort();
  if (levels_.size() <= static_cast<size_t>(line)) levels_.resize(static_cast<size_t>(line) + 1, 0);
  levels_[static_cast<size_t>(line)] = level;
}

int MemoryLexerDocument::FoldLevel(int line) const {
  return line >= 0 && static_cast<size_t>(line) < levels_.size() ? levels_[static_cast<size_t>(line)] : 0;
}
