#include "editor/find_search.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "base/globals.h"
#include "editor/text_model.h"
#include "platform/text.h"
#include "platform/wxtext.h"

namespace {

// One code point from UTF-8 at p (n bytes available). A byte that does not
// start a well-formed sequence stands for itself as a code point of its own
// (above the Unicode range), so it matches only the same byte.
char32_t DecodeAt(const unsigned char* p, size_t n, size_t& length) {
  const unsigned char b = p[0];
  length = 1;
  if (b < 0x80) return b;
  size_t need;
  char32_t cp;
  if (b >= 0xC2 && b <= 0xDF) need = 1, cp = b & 0x1F;
  else if (b >= 0xE0 && b <= 0xEF) need = 2, cp = b & 0x0F;
  else if (b >= 0xF0 && b <= 0xF4) need = 3, cp = b & 0x07;
  else return 0x110000 + b;
  if (n < need + 1) return 0x110000 + b;
  for (size_t i = 1; i <= need; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0x110000 + b;
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  if ((need == 2 && cp < 0x800) || (need == 3 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
    return 0x110000 + b;
  length = need + 1;
  return cp;
}

char32_t Fold(char32_t c) { return c > 0x10FFFF ? c : FoldCaseSimple(c); }

unsigned char LowerAscii(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

}  // namespace

CharClassTable BuildCharClassTable() {
  CharClassTable table{};
  for (int b = 0; b < 256; ++b) table[b] = static_cast<unsigned char>(ClassifyByte(static_cast<unsigned char>(b)));
  return table;
}

const CharClassTable& DefaultCharClassTable() {
  static const CharClassTable table = BuildCharClassTable();
  return table;
}

bool IsWholeWordEnd(std::string_view data, size_t e, const CharClassTable& classes) {
  if (e >= data.size()) return true;
  if (e == 0) return false;
  const unsigned char c = classes[static_cast<unsigned char>(data[e - 1])];
  if (c != 2 && c != 3) return false;
  return classes[static_cast<unsigned char>(data[e])] != c;
}

bool IsWholeWordMatch(std::string_view data, size_t p, size_t e, const CharClassTable& classes) {
  if (p > 0 && p < data.size()) {
    const unsigned char c = classes[static_cast<unsigned char>(data[p])];
    if (c != 2 && c != 3) return false;
    if (classes[static_cast<unsigned char>(data[p - 1])] == c) return false;
  }
  return IsWholeWordEnd(data, e, classes);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  const auto* pa = reinterpret_cast<const unsigned char*>(a.data());
  const auto* pb = reinterpret_cast<const unsigned char*>(b.data());
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    size_t la, lb;
    const char32_t ca = DecodeAt(pa + i, a.size() - i, la);
    const char32_t cb = DecodeAt(pb + j, b.size() - j, lb);
    if (ca != cb && Fold(ca) != Fold(cb)) return false;
    i += la;
    j += lb;
  }
  return i == a.size() && j == b.size();
}

// ---------------------------------------------------------------------------
// TextSearcher

namespace {
// How often a byte stands in source text, roughly: blanks and common
// lower-case letters most, capitals and rare punctuation least.
int ByteFrequency(unsigned char b) {
  static const char kByOrder[] = " etaoinsrhldcumfpgwybvkxjqz";
  if (const char* at = std::strchr(kByOrder, b); at && b) return 100 - static_cast<int>(at - kByOrder) * 3;
  if (b == '\n' || b == '\r' || b == '\t') return 60;
  if (b >= 0x80) return 40;
  if (b >= '0' && b <= '9') return 25;
  if (std::strchr("=();,.\"", b)) return 30;
  return 5;
}
}  // namespace

void TextSearcher::ChooseAnchor(const std::string& bytes, const std::array<size_t, 256>* counts) {
  // How often the byte, in both letter cases when case does not count,
  // stands in the sample, else in source text at large.
  auto weight = [&](unsigned char b) -> size_t {
    if (!counts) return static_cast<size_t>(ByteFrequency(b));
    size_t n = (*counts)[b];
    if (caseless_ && b >= 'a' && b <= 'z') n += (*counts)[b - 32];
    return n;
  };
  anchor_ = 0;
  for (size_t i = 1; i < bytes.size(); ++i)
    if (weight(static_cast<unsigned char>(bytes[i])) < weight(static_cast<unsigned char>(bytes[anchor_]))) anchor_ = i;
  anchorLower_ = anchorUpper_ = bytes[anchor_];
  if (caseless_ && anchorLower_ >= 'a' && anchorLower_ <= 'z') anchorUpper_ = static_cast<char>(anchorLower_ - 32);
}

void TextSearcher::TuneTo(std::string_view sample) {
  if (what_.empty() || (caseless_ && !asciiText_)) return;
  std::array<size_t, 256> counts{};
  for (unsigned char b : sample.substr(0, 1 << 16)) ++counts[b];
  ChooseAnchor(caseless_ ? lowered_ : what_, &counts);
}

TextSearcher::TextSearcher(std::string_view what, int flags, const CharClassTable& classes)
    : what_(what), flags_(flags), classes_(classes), caseless_(!(flags & kFindMatchCase)) {
  if (what_.empty()) return;
  const auto* p = reinterpret_cast<const unsigned char*>(what_.data());
  if (!caseless_) {
    first_[p[0]] = true;
    ChooseAnchor(what_);
    return;
  }
  for (size_t i = 0; i < what_.size();) {
    size_t len;
    folded_.push_back(Fold(DecodeAt(p + i, what_.size() - i, len)));
    i += len;
  }
  asciiText_ = std::all_of(what_.begin(), what_.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  for (char c : what_) lowered_ += static_cast<char>(LowerAscii(static_cast<unsigned char>(c)));
  if (asciiText_) ChooseAnchor(lowered_);
  const char32_t f = folded_[0];
  if (f < 0x80) {
    // Only ASCII letters fold to ASCII letters.
    first_[f] = true;
    if (f >= 'a' && f <= 'z') first_[f - 32] = true;
  } else {
    // Any lead byte of a sequence may fold to the first letter; a byte
    // standing for itself starts only its own match.
    for (int b = 0xC2; b <= 0xF4; ++b) first_[b] = true;
    if (f > 0x10FFFF) first_[f - 0x110000] = true;
  }
}

size_t TextSearcher::MatchCaselessAt(std::string_view text, size_t p, size_t to) const {
  const auto* t = reinterpret_cast<const unsigned char*>(text.data());
  size_t i = p;
  for (char32_t want : folded_) {
    if (i >= to) return std::string_view::npos;
    size_t len;
    const char32_t c = DecodeAt(t + i, to - i, len);
    if (c != want && Fold(c) != want) return std::string_view::npos;
    i += len;
  }
  return i;
}

size_t TextSearcher::MatchAt(std::string_view text, size_t p, size_t to) const {
  if (what_.empty() || p >= to) return std::string_view::npos;
  size_t end;
  const size_t n = what_.size();
  const unsigned char* t = reinterpret_cast<const unsigned char*>(text.data()) + p;
  if (caseless_ && asciiText_) {
    // An ASCII find text matches only ASCII bytes, letter for letter.
    if (to - p < n || LowerAscii(t[n - 1]) != lowered_[n - 1]) return std::string_view::npos;
    for (size_t i = 0; i < n; ++i)
      if (LowerAscii(t[i]) != lowered_[i]) return std::string_view::npos;
    end = p + n;
  } else if (caseless_) {
    // The same bytes always match, also where they are no whole characters.
    if (to - p >= n && std::memcmp(t, what_.data(), n) == 0)
      end = p + n;
    else
      end = MatchCaselessAt(text, p, to);
    if (end == std::string_view::npos) return end;
  } else {
    // The last byte first, then the rest.
    if (to - p < n || t[n - 1] != static_cast<unsigned char>(what_[n - 1]) || std::memcmp(t, what_.data(), n) != 0)
      return std::string_view::npos;
    end = p + n;
  }
  if ((flags_ & kFindWholeWord) && !IsWholeWordMatch(text, p, end, classes_)) return std::string_view::npos;
  return end;
}

TextMatch TextSearcher::Next(std::string_view text, size_t from, size_t to) const {
  TextMatch m;
  if (what_.empty()) return m;
  to = std::min(to, text.size());
  const char* base = text.data();
  // The shortest match is one byte per letter of the find text.
  const size_t shortest = caseless_ ? folded_.size() : what_.size();
  size_t p = from;
  size_t lowerAt = std::string_view::npos, upperAt = std::string_view::npos;
  while (p < to && to - p >= shortest) {
    if (!caseless_ || asciiText_) {
      // Candidates by the find text's rarest byte at its place, found by
      // memchr in both letter cases (a case found stays good until the walk
      // passes it); every match has the find text's length here.
      const size_t span = to - what_.size() + 1 + anchor_;
      auto next = [&](char c, size_t& at) {
        if (at != std::string_view::npos && at >= p + anchor_) return;
        const size_t start = p + anchor_;
        const void* hit = start < span ? std::memchr(base + start, c, span - start) : nullptr;
        at = hit ? static_cast<size_t>(static_cast<const char*>(hit) - base) : span;
      };
      next(anchorLower_, lowerAt);
      if (anchorUpper_ != anchorLower_) next(anchorUpper_, upperAt);
      const size_t at = anchorUpper_ != anchorLower_ ? std::min(lowerAt, upperAt) : lowerAt;
      if (at >= span) break;
      p = at - anchor_;
    } else {
      const size_t last = to - shortest;
      while (p <= last && !first_[static_cast<unsigned char>(base[p])]) ++p;
      if (p > last) break;
    }
    const size_t end = MatchAt(text, p, to);
    if (end != std::string_view::npos) {
      m.start = static_cast<long long>(p);
      m.end = static_cast<long long>(end);
      return m;
    }
    ++p;
  }
  return m;
}

// ---------------------------------------------------------------------------
// Closed files

bool ReadFileForSearch(const wxString& path, std::string& buffer, std::string_view& text) {
  buffer.clear();
  text = {};
  namespace fs = std::filesystem;
  const fs::path name(qk::ToUtf8(path));
  std::error_code ec;
  if (!fs::is_regular_file(name, ec)) return false;
  std::ifstream in(name, std::ios::binary);
  if (!in) return false;
  // The whole file in one read straight into the buffer; a file that grows
  // meanwhile is read as far as it was long.
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) return false;
  in.seekg(0);
  buffer.resize(static_cast<size_t>(size));
  in.read(buffer.data(), size);
  buffer.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  if (in.bad()) return false;
  text = buffer;
  if (text.size() >= 3 && std::memcmp(text.data(), "\xEF\xBB\xBF", 3) == 0) text.remove_prefix(3);
  return true;
}

bool ReadFileForSearch(const wxString& path, std::string& bytes) {
  std::string buffer;
  std::string_view text;
  const bool ok = ReadFileForSearch(path, buffer, text);
  bytes.assign(text);
  return ok;
}

void FindHitsInBytes(std::string_view data, const wxString& path, const TextSearcher& searcher, int lineBase,
                     bool withLineText, std::vector<FIND_RESULT>& out) {
  // Lines are counted incrementally between hits: the line feeds up to and
  // including the hit's first byte.
  size_t counted = 0;
  long long line = lineBase;
  size_t lineStart = 0;
  for (size_t p = 0;;) {
    const TextMatch m = searcher.Next(data, p);
    if (!m.found()) break;
    const size_t at = static_cast<size_t>(m.start);
    while (counted <= at) {
      const void* lf = std::memchr(data.data() + counted, '\n', at + 1 - counted);
      if (!lf) {
        counted = at + 1;
        break;
      }
      counted = static_cast<size_t>(static_cast<const char*>(lf) - data.data()) + 1;
      ++line;
      lineStart = counted;
    }
    FIND_RESULT hit;
    hit.path = path;
    hit.line = static_cast<int>(line);
    hit.start = static_cast<int>(m.start);
    hit.end = static_cast<int>(m.end);
    if (withLineText) {
      // A hit that begins with a line feed belongs to the line after it.
      const size_t lf = data.find('\n', data[at] == '\n' ? at + 1 : at);
      const size_t stop = lf == std::string_view::npos ? data.size() : lf + 1;
      hit.lineText.assign(data.data() + lineStart, stop > lineStart ? stop - lineStart : 0);
    }
    out.push_back(std::move(hit));
    p = at + 1;
  }
}

void CollectProjectSourceFiles(const wxString& folder, std::vector<wxString>& files) {
  if (folder.empty()) return;
  namespace fs = std::filesystem;
  std::error_code ec;
  for (fs::directory_iterator it(fs::path(qk::ToUtf8(folder)), ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    wxString name = qk::FromUtf8(it->path().filename().string());
    name.Trim(true).Trim(false);
    const wxString lower = name.Lower();
    if (name.EndsWith(".q") || lower.EndsWith(".xml") || lower.EndsWith(".qwin")) files.push_back(JoinPath(folder, name));
  }
}

namespace {
bool SearchClosedFiles(const std::vector<wxString>& paths, const wxString& text, int flags,
                       const CharClassTable& classes, int lineBase, bool withLineText, std::vector<FIND_RESULT>& out) {
  TextSearcher searcher(qk::ToUtf8(text), flags, classes);
  if (searcher.empty()) return true;
  std::string buffer;
  std::string_view data;
  bool tuned = false;
  for (const wxString& path : paths) {
    if (!ReadFileForSearch(path, buffer, data)) continue;
    // The first file read tells which byte of the find text is rare in
    // files like these.
    if (!tuned && !data.empty()) searcher.TuneTo(data), tuned = true;
    FindHitsInBytes(data, path, searcher, lineBase, withLineText, out);
  }
  return true;
}
}  // namespace

bool FindAllInFileOnDisk(const std::vector<wxString>& paths, const wxString& text, int flags,
                         std::vector<FIND_RESULT>& out) {
  return SearchClosedFiles(paths, text, flags, DefaultCharClassTable(), 1, false, out);
}

bool FindAllInXmlFileOnDisk(const std::vector<wxString>& paths, const wxString& text, int flags,
                            std::vector<FIND_RESULT>& out) {
  return FindAllInFileOnDisk(paths, text, flags, out);
}

bool FindAllInFileBytes(int flags, const CharClassTable& classes, const std::vector<wxString>& paths,
                        const wxString& text, std::vector<FIND_RESULT>& out) {
  return SearchClosedFiles(paths, text, flags, classes, 0, true, out);
}
