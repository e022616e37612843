#include "dictcore/dictionary.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/fileio.h"
#include "platform/text.h"

namespace qk::dict {

namespace {

std::atomic<bool> g_readFails{false};
std::atomic<bool> g_writeFails{false};

constexpr std::string_view kMarker = "\xEF\xBB\xBF";
// A line of this many bytes or fewer before its LF (a CR counts) is dropped.
constexpr size_t kShortestDroppedLine = 6;

char16_t FoldUnit(char16_t c) {
  if (c < 0x80) return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
  if (c >= 0xD800 && c <= 0xDFFF) return c;
  const char32_t f = FoldCaseSimple(c);
  return f <= 0xFFFF ? static_cast<char16_t>(f) : c;
}

bool ReadFile(const std::string& path, std::string& bytes) {
  if (g_readFails) return false;
  return ReadWholeFile(path, bytes);
}

bool WriteFile(const std::string& path, std::string_view bytes) {
  if (g_writeFails) return false;
  return WriteFileAtomic(path, bytes);
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// Removes the CRs from `n` units at `text`; returns how many stay.
size_t RemoveCrs(char16_t* text, size_t n) { return std::remove(text, text + n, u'\r') - text; }

// What widening bytes found: where the first one of 0x80 or more stands
// (the count when none does) and whether a CR was among them.
struct Widened {
  size_t firstHigh, lastHigh;  // the last one where there is one
  bool cr;
  bool Plain(size_t n) const { return firstHigh == n && !cr; }
};

// Widens `n` bytes at `in` to units at `out`: those before the first byte
// of 0x80 or more are the text of their bytes. Reads no byte at or after
// `inEnd`; may write up to 16 units after the n-th.
inline __attribute__((always_inline)) Widened Widen(const char* in, size_t n, const char* inEnd, char16_t* out) {
  Widened w{n, 0, false};
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), cr = _mm_set1_epi8('\r');
  for (; i < n && (n - i >= 16 || inEnd - (in + i) >= 16); i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    int high = _mm_movemask_epi8(v), crs = _mm_movemask_epi8(_mm_cmpeq_epi8(v, cr));
    if (n - i < 16) {
      high &= (1 << (n - i)) - 1;
      crs &= (1 << (n - i)) - 1;
    }
    if (high) {
      if (w.firstHigh == n) w.firstHigh = i + static_cast<size_t>(__builtin_ctz(high));
      w.lastHigh = i + 31 - static_cast<size_t>(__builtin_clz(static_cast<unsigned>(high)));
    }
    w.cr |= crs != 0;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(v, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(v, zero));
  }
#endif
  for (; i < n; ++i) {
    const auto c = static_cast<unsigned char>(in[i]);
    if (c >= 0x80) {
      if (w.firstHigh == n) w.firstHigh = i;
      w.lastHigh = i;
    }
    w.cr |= c == '\r';
    out[i] = c;
  }
  return w;
}

// The bits of the LFs, "$" and zero bytes among `n` (at most 64) bytes.
struct Marks {
  uint64_t lf = 0, dollar = 0, zero = 0;
};
Marks MarksOf(const char* p, size_t n) {
  char padded[64];
  if (n < 64) {
    std::memset(padded, 'x', sizeof padded);
    std::memcpy(padded, p, n);
    p = padded;
  }
  Marks m;
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n'), dollar = _mm_set1_epi8('$'), zero = _mm_setzero_si128();
  for (int k = 0; k < 4; ++k) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    m.lf |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)))) << (16 * k);
    m.dollar |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, dollar))))
                << (16 * k);
    m.zero |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, zero)))) << (16 * k);
  }
#else
  for (int i = 0; i < 64; ++i) {
    const uint64_t bit = uint64_t(1) << i;
    if (p[i] == '\n') m.lf |= bit;
    if (p[i] == '$') m.dollar |= bit;
    if (p[i] == 0) m.zero |= bit;
  }
#endif
  return m;
}

}  // namespace

// The lines of the bytes into entries, in one pass over the bytes that finds
// the LFs, "$" and zero bytes 64 at a time. Every line is split on its bytes:
// "$" and CR are single bytes in both forms and never inside a character,
// and a byte that does not decode stands alone, so splitting first and
// decoding each field gives what decoding the line and splitting its text
// gives. Fields of plain ASCII are widened into the dictionary's text; other
// fields of an Android file are decoded there at once, those of a PC file
// are gathered (each followed by an LF), decoded by one conversion at the
// end and written after the rest.
class DictionaryReader {
 public:
  DictionaryReader(Dictionary& dictionary, std::string_view bytes, bool utf8)
      : d_(dictionary), bytes_(bytes), utf8_(utf8) {}

  void Read() {
    if (bytes_.size() > UINT32_MAX - 64) throw std::length_error("dictionary file too large");
    // At most one entry per 8 bytes (a kept line has more than 6 before its
    // LF), at most one unit per byte, and room for what widening writes
    // beyond the last unit.
    d_.records_.reserve(bytes_.size() / (kShortestDroppedLine + 2) + 1);
    d_.text_.resize(bytes_.size() + 16);
    base_ = reinterpret_cast<char16_t*>(d_.text_.data());
    out_ = base_;
    const char* const p = bytes_.data();
    const size_t n = bytes_.size();
    size_t start = 0, dollar[3];
    int dollars = 0;
    bool zero = false;
    // Bytes after the last LF never make a line.
    for (size_t at = 0; at < n; at += 64) {
      const Marks m = MarksOf(p + at, std::min<size_t>(64, n - at));
      for (uint64_t bits = m.lf | m.dollar | m.zero; bits; bits &= bits - 1) {
        const uint64_t bit = bits & (~bits + 1);
        const size_t pos = at + static_cast<size_t>(__builtin_ctzll(bits));
        if (m.lf & bit) {
          Line(p + start, pos - start, dollar, dollars, zero);
          start = pos + 1;
          dollars = 0;
          zero = false;
        } else if (m.dollar & bit) {
          if (dollars < 3) dollar[dollars++] = pos - start;
        } else {
          zero = true;
        }
      }
    }
    d_.text_.resize(out_ - base_);
    Finish();
  }

 private:
  struct Pending {
    size_t entry;
    int field;
    size_t bytes;
  };

  // One line of `size` bytes before its LF with the first (up to three) "$"
  // in it.
  void Line(const char* line, size_t size, const size_t* dollar, int dollars, bool zero) {
    if (size <= kShortestDroppedLine || size >= kLineBufferBytes) return;
    // The line is a zero-ended text: a zero byte ends it.
    if (zero) {
      size = static_cast<const char*>(std::memchr(line, 0, size)) - line;
      while (dollars > 0 && dollar[dollars - 1] >= size) --dollars;
    }
    // CRs at the end have no byte after them to join, so they may go first.
    while (size > 0 && line[size - 1] == '\r') --size;
    if (dollars == 0) return;
    Dictionary::Record& r = d_.records_.emplace_back();
    const auto at = static_cast<uint32_t>(out_ - base_);
    // Most lines are widened whole: their "$" stay between the fields.
    const Widened w = Widen(line, size, bytes_.data() + bytes_.size(), out_);
    if (w.Plain(size)) {
      Split(r, at, dollar, dollars, size);
      out_ += size;
      return;
    }
    if (utf8_ && !w.cr) {
      // The bytes from the first to the last one of 0x80 or more are decoded
      // (no sequence runs on into the ASCII after them); the widened ASCII
      // on either side stands as it is, the part after moved up to the
      // decoded units. A "$" among the decoded ones is found again there
      // (one unit each, as every "$" byte gives).
      const size_t first = w.firstHigh, after = w.lastHigh + 1;
      const size_t middle = Utf8ToWideInto(std::string_view(line + first, after - first), out_ + first);
      const size_t shift = after - first - middle;
      std::memmove(out_ + first + middle, out_ + after, (size - after) * sizeof(char16_t));
      size_t unitDollar[3] = {};
      for (int k = 0; k < dollars; ++k) {
        if (dollar[k] < first) {
          unitDollar[k] = dollar[k];
        } else if (dollar[k] >= after) {
          unitDollar[k] = dollar[k] - shift;
        } else {
          size_t i = k > 0 && unitDollar[k - 1] >= first ? unitDollar[k - 1] + 1 : first;
          while (out_[i] != u'$') ++i;
          unitDollar[k] = i;
        }
      }
      Split(r, at, unitDollar, dollars, size - shift);
      out_ += size - shift;
      return;
    }
    // The matrix ends at the first "$"; name and points each end at the next
    // one and stay empty without it; the height takes the rest.
    const size_t entry = d_.records_.size() - 1;
    Field(r, entry, 0, line, dollar[0]);
    size_t from = dollar[0] + 1;
    for (int field = 1; field < 3; ++field) {
      if (field < dollars) {
        Field(r, entry, field, line + from, dollar[field] - from);
        from = dollar[field] + 1;
      } else {
        r.begin[field] = static_cast<uint32_t>(out_ - base_);
        r.size[field] = 0;
      }
    }
    Field(r, entry, 3, line + from, size - from);
  }

  // The fields of a text of `size` units at `at` with the first (up to
  // three) "$" at `dollar`, as Line splits them.
  static void Split(Dictionary::Record& r, uint32_t at, const size_t* dollar, int dollars, size_t size) {
    size_t from = 0;
    for (int field = 0; field < 3; ++field) {
      // The matrix always ends at a "$"; without theirs name and points are
      // empty where the height begins.
      const size_t to = field == 0 || field < dollars ? dollar[field] : from;
      r.begin[field] = static_cast<uint32_t>(at + from);
      r.size[field] = static_cast<uint32_t>(to - from);
      if (field == 0 || field < dollars) from = to + 1;
    }
    r.begin[3] = static_cast<uint32_t>(at + from);
    r.size[3] = static_cast<uint32_t>(size - from);
  }

  void Field(Dictionary::Record& r, size_t entry, int field, const char* bytes, size_t size) {
    r.begin[field] = static_cast<uint32_t>(out_ - base_);
    size_t units = size;
    if (Widen(bytes, size, bytes_.data() + bytes_.size(), out_).Plain(size)) {
    } else if (utf8_) {
      units = RemoveCrs(out_, Utf8ToWideInto(std::string_view(bytes, size), out_));
    } else {
      pending_.push_back({entry, field, size});
      gathered_.append(bytes, size);
      gathered_ += '\n';
      units = 0;
    }
    r.size[field] = static_cast<uint32_t>(units);
    out_ += units;
  }

  // Decodes the gathered fields of a PC file and writes them after the text.
  void Finish() {
    if (pending_.empty()) return;
    const std::u16string text = AnsiToWide(gathered_);
    std::u16string_view rest = text;
    std::vector<std::u16string_view> pieces;
    pieces.reserve(pending_.size());
    for (size_t lf; pieces.size() < pending_.size() && (lf = rest.find(u'\n')) != std::u16string_view::npos;
         rest.remove_prefix(lf + 1))
      pieces.push_back(rest.substr(0, lf));
    const bool whole = pieces.size() == pending_.size();
    size_t from = 0;
    for (size_t i = 0; i < pending_.size(); ++i) {
      const Pending& p = pending_[i];
      // An LF always decodes as itself; should the pieces not match, each
      // field is decoded on its own.
      std::u16string own;
      if (!whole) own = AnsiToWide(std::string_view(gathered_).substr(from, p.bytes));
      const std::u16string_view field = whole ? pieces[i] : own;
      from += p.bytes + 1;
      const size_t at = d_.text_.size();
      if (at + field.size() > UINT32_MAX) throw std::length_error("dictionary too large");
      d_.text_.insert(d_.text_.end(), field.begin(), field.end());
      Dictionary::Record& r = d_.records_[p.entry];
      r.begin[p.field] = static_cast<uint32_t>(at);
      r.size[p.field] = static_cast<uint32_t>(RemoveCrs(reinterpret_cast<char16_t*>(d_.text_.data()) + at, field.size()));
      d_.text_.resize(at + r.size[p.field]);
    }
  }

  Dictionary& d_;
  const std::string_view bytes_;
  const bool utf8_;
  char16_t* base_ = nullptr;
  char16_t* out_ = nullptr;
  std::vector<Pending> pending_;
  std::string gathered_;
};

DictEntry DictEntryView::ToEntry() const {
  return {std::u16string(name_), std::u16string(matrix_), std::u16string(points_), std::u16string(height_)};
}

Dictionary::Dictionary(std::initializer_list<DictEntry> entries) {
  for (const DictEntry& e : entries) push_back(e);
}

DictEntryView Dictionary::operator[](size_t i) const {
  const Record& r = records_[i];
  return {Field(r, 1), Field(r, 0), Field(r, 2), Field(r, 3)};
}

Dictionary::Record Dictionary::Write(DictEntryView entry) {
  const std::u16string_view fields[] = {entry.matrix(), entry.name(), entry.points(), entry.height()};
  size_t total = 0;
  for (const std::u16string_view f : fields) total += f.size();
  if (text_.size() + total > UINT32_MAX) throw std::length_error("dictionary too large");
  if (text_.capacity() - text_.size() < total) {
    // Growing moves the text: texts of this dictionary are copied first.
    const auto* first = reinterpret_cast<const char16_t*>(text_.data());
    for (const std::u16string_view f : fields)
      if (!f.empty() && f.data() >= first && f.data() < first + text_.size()) return Write(entry.ToEntry());
    text_.reserve(std::max(text_.size() + total, 2 * text_.capacity()));
  }
  Record r;
  for (int i = 0; i < 4; ++i) {
    r.begin[i] = static_cast<uint32_t>(text_.size());
    r.size[i] = static_cast<uint32_t>(fields[i].size());
    text_.insert(text_.end(), fields[i].begin(), fields[i].end());
  }
  return r;
}

void Dictionary::push_back(DictEntryView entry) {
  const Record r = Write(entry);
  records_.push_back(r);
}

void Dictionary::Replace(size_t i, DictEntryView entry) {
  const Record r = Write(entry);
  records_[i] = r;
}

void Dictionary::erase(size_t i) { records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(i)); }

void Dictionary::clear() {
  text_.clear();
  records_.clear();
}

bool EqualNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && FoldUnit(a[i]) != FoldUnit(b[i])) return false;
  return true;
}

bool SameKey(DictEntryView a, std::u16string_view matrix, std::u16string_view height, std::u16string_view points) {
  return EqualNoCase(a.matrix(), matrix) && EqualNoCase(a.height(), height) && EqualNoCase(a.points(), points);
}

bool SameKey(DictEntryView a, DictEntryView b) { return SameKey(a, b.matrix(), b.height(), b.points()); }

namespace {

// The four texts with a separator between each two.
std::u16string Joined(std::u16string_view a, char16_t sep, std::u16string_view b, std::u16string_view c,
                      std::u16string_view d) {
  std::u16string out;
  out.reserve(a.size() + b.size() + c.size() + d.size() + 3);
  for (const std::u16string_view f : {a, b, c}) {
    out += f;
    out += sep;
  }
  out += d;
  return out;
}

}  // namespace

std::u16string ListForm(DictEntryView e) { return Joined(e.name(), u'|', e.points(), e.height(), e.matrix()); }

std::u16string FileLine(DictEntryView e) { return Joined(e.matrix(), u'$', e.name(), e.points(), e.height()); }

Dictionary ParseDictionary(std::string_view bytes, int& platform) {
  const bool utf8 = bytes.substr(0, 3) == kMarker;
  platform = utf8 ? kPlatformAndroid : kPlatformPc;
  if (utf8) bytes.remove_prefix(3);
  Dictionary dictionary;
  DictionaryReader(dictionary, bytes, utf8).Read();
  return dictionary;
}

std::string EncodeDictionary(const Dictionary& dictionary, int platform) {
  std::u16string text;
  for (const DictEntryView e : dictionary) {
    for (const std::u16string_view f : {e.matrix(), e.name(), e.points()}) {
      text += f;
      text += u'$';
    }
    text += e.height();
    text += u"\r\n";
  }
  if (platform == kPlatformAndroid) return std::string(kMarker) + WideToUtf8(text);
  return WideToAnsi(text);
}

bool ReadDictionaryFile(const std::string& path, Dictionary& dictionary, int& platform) {
  dictionary.clear();
  std::string bytes;
  if (path.empty() || !ReadFile(path, bytes)) return false;
  // A file beyond what the entries' 32-bit offsets can hold is refused like
  // an unreadable one, so it is never replaced by the empty dictionary.
  try {
    dictionary = ParseDictionary(bytes, platform);
  } catch (const std::length_error&) {
    dictionary.clear();
    return false;
  }
  return true;
}

void TakePlatformFromRadios(DictionaryPage& page, PlatformRadio radios) {
  if (radios == PlatformRadio::Android) page.platform = kPlatformAndroid;
  else if (radios == PlatformRadio::Pc) page.platform = kPlatformPc;
}

LoadResult LoadDictionary(DictionaryPage& page, PlatformRadio radios) {
  if (page.path.empty()) return LoadResult::NoPath;
  page.dictionary.clear();
  if (!FileExists(page.path) && !WriteFile(page.path, {})) return LoadResult::Unreadable;
  // A file that cannot be read is never replaced by the empty dictionary.
  if (!ReadDictionaryFile(page.path, page.dictionary, page.platform)) return LoadResult::Unreadable;
  return SaveDictionary(page, radios) ? LoadResult::Loaded : LoadResult::WriteFailed;
}

bool SaveDictionary(DictionaryPage& page, PlatformRadio radios) {
  TakePlatformFromRadios(page, radios);
  if (page.path.empty()) return true;
  return WriteFile(page.path, EncodeDictionary(page.dictionary, page.platform));
}

bool SaveDictionaryAs(DictionaryPage& page, PlatformRadio radios, const std::string& chosenPath) {
  TakePlatformFromRadios(page, radios);
  return WriteFile(chosenPath, EncodeDictionary(page.dictionary, page.platform));
}

namespace {

// Recodes the whole file into the Android form or the PC form unless it is
// missing, of 2 bytes or fewer, or in that form already.
bool Recode(const std::string& path, bool toAndroid) {
  if (!FileExists(path)) return true;
  std::string bytes;
  if (!ReadFile(path, bytes)) return false;
  const std::string_view view = bytes;
  if (view.size() <= 2 || (view.substr(0, 3) == kMarker) == toAndroid) return true;
  return WriteFile(path, toAndroid ? std::string(kMarker) + WideToUtf8(AnsiToWide(view))
                                   : WideToAnsi(Utf8ToWide(view.substr(3))));
}

}  // namespace

bool ConvertToAndroid(const std::string& path) { return Recode(path, true); }

bool ConvertToPc(const std::string& path) { return Recode(path, false); }

void StoreDictionaryEntry(DictionaryPage& page, DictEntry entry) {
  for (size_t i = 0; i < page.dictionary.size(); ++i) {
    const DictEntryView e = page.dictionary[i];
    if (!SameKey(e, entry)) continue;
    if (!EqualNoCase(e.name(), entry.name)) page.dictionary.Replace(i, entry);
    return;
  }
  page.dictionary.push_back(entry);
}

std::u16string FindEntryName(const DictionaryPage& page, std::u16string_view matrix, std::u16string_view height,
                             std::u16string_view points) {
  for (const DictEntryView e : page.dictionary)
    if (SameKey(e, matrix, height, points)) return std::u16string(e.name());
  return {};
}

void AddExtracted(DictionaryPage& page, std::u16string matrix, std::u16string height, std::u16string points) {
  for (const DictEntry& e : page.extracted)
    if (SameKey(e, matrix, height, points)) return;
  DictEntry entry;
  entry.name = FindEntryName(page, matrix, height, points);
  entry.matrix = std::move(matrix);
  entry.height = std::move(height);
  entry.points = std::move(points);
  page.extracted.push_back(std::move(entry));
}

void SetDictionaryReadFailsForTests(bool fails) { g_readFails = fails; }
void SetDictionaryWriteFailsForTests(bool fails) { g_writeFails = fails; }

}  // namespace qk::dict
