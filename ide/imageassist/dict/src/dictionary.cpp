#include "dictcore/dictionary.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <system_error>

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

// The fields of a line in file order.
constexpr std::u16string DictEntry::*kFields[] = {&DictEntry::matrix, &DictEntry::name, &DictEntry::points,
                                                 &DictEntry::height};

// True when the bytes are ASCII without a CR: they are the field's text as
// they stand.
bool PlainAscii(std::string_view bytes) {
  unsigned char any = 0;
  bool cr = false;
  for (const char c : bytes) {
    any |= static_cast<unsigned char>(c);
    cr |= c == '\r';
  }
  return any < 0x80 && !cr;
}

void RemoveCrs(std::u16string& text) { text.erase(std::remove(text.begin(), text.end(), u'\r'), text.end()); }

// The lines of the bytes into entries. Every line is split on its bytes: "$"
// and CR are single bytes in both forms and never inside a character, and a
// byte that does not decode stands alone, so splitting first and decoding
// each field gives what decoding the line and splitting its text gives.
// Fields of plain ASCII are copied; other fields of an Android file are
// decoded at once, those of a PC file are gathered (each followed by an LF)
// and decoded by one conversion at the end.
class Parser {
 public:
  Parser(std::vector<DictEntry>& dictionary, bool utf8) : dictionary_(dictionary), utf8_(utf8) {}

  void Line(std::string_view line) {
    if (line.size() <= kShortestDroppedLine || line.size() >= kLineBufferBytes) return;
    // The line is a zero-ended text: a zero byte ends it.
    if (const void* nul = std::memchr(line.data(), 0, line.size()))
      line = line.substr(0, static_cast<const char*>(nul) - line.data());
    // CRs at the end have no byte after them to join, so they may go first.
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    size_t cut = line.find('$');
    if (cut == std::string_view::npos) return;
    const size_t index = dictionary_.size();
    dictionary_.emplace_back();
    // The matrix ends at the first "$"; name and points each end at the next
    // one and stay empty without it; the height takes the rest.
    Field(index, 0, line.substr(0, cut));
    line.remove_prefix(cut + 1);
    for (int field = 1; field < 3 && (cut = line.find('$')) != std::string_view::npos; ++field) {
      Field(index, field, line.substr(0, cut));
      line.remove_prefix(cut + 1);
    }
    Field(index, 3, line);
  }

  // Decodes the gathered fields of a PC file.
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
      std::u16string& field = dictionary_[p.entry].*kFields[p.field];
      // An LF always decodes as itself; should the pieces not match, each
      // field is decoded on its own.
      if (whole) field.assign(pieces[i]);
      else field = AnsiToWide(std::string_view(gathered_).substr(from, p.bytes));
      from += p.bytes + 1;
      RemoveCrs(field);
    }
  }

 private:
  struct Pending {
    size_t entry;
    int field;
    size_t bytes;
  };

  void Field(size_t entry, int index, std::string_view bytes) {
    std::u16string& field = dictionary_[entry].*kFields[index];
    if (PlainAscii(bytes)) {
      const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
      field.assign(p, p + bytes.size());
    } else if (utf8_) {
      field = Utf8ToWide(bytes);
      RemoveCrs(field);
    } else {
      pending_.push_back({entry, index, bytes.size()});
      gathered_.append(bytes);
      gathered_ += '\n';
    }
  }

  std::vector<DictEntry>& dictionary_;
  const bool utf8_;
  std::vector<Pending> pending_;
  std::string gathered_;
};

}  // namespace

bool EqualNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && FoldUnit(a[i]) != FoldUnit(b[i])) return false;
  return true;
}

bool SameKey(const DictEntry& a, std::u16string_view matrix, std::u16string_view height, std::u16string_view points) {
  return EqualNoCase(a.matrix, matrix) && EqualNoCase(a.height, height) && EqualNoCase(a.points, points);
}

bool SameKey(const DictEntry& a, const DictEntry& b) { return SameKey(a, b.matrix, b.height, b.points); }

std::u16string ListForm(const DictEntry& e) { return e.name + u'|' + e.points + u'|' + e.height + u'|' + e.matrix; }

std::u16string FileLine(const DictEntry& e) { return e.matrix + u'$' + e.name + u'$' + e.points + u'$' + e.height; }

std::vector<DictEntry> ParseDictionary(std::string_view bytes, int& platform) {
  const bool utf8 = bytes.substr(0, 3) == kMarker;
  platform = utf8 ? kPlatformAndroid : kPlatformPc;
  if (utf8) bytes.remove_prefix(3);
  std::vector<DictEntry> dictionary;
  // At most one entry per LF, so the entries never move while they are read.
  size_t lines = 0;
  for (const char *p = bytes.data(), *end = p + bytes.size();
       p < end && (p = static_cast<const char*>(std::memchr(p, '\n', end - p))); ++p)
    ++lines;
  dictionary.reserve(lines);
  Parser parser(dictionary, utf8);
  // Bytes after the last LF never make a line.
  for (const char *p = bytes.data(), *end = p + bytes.size(), *lf;
       p < end && (lf = static_cast<const char*>(std::memchr(p, '\n', end - p))); p = lf + 1)
    parser.Line(std::string_view(p, lf - p));
  parser.Finish();
  return dictionary;
}

std::string EncodeDictionary(const std::vector<DictEntry>& dictionary, int platform) {
  std::u16string text;
  for (const DictEntry& e : dictionary) {
    text += FileLine(e);
    text += u"\r\n";
  }
  if (platform == kPlatformAndroid) return std::string(kMarker) + WideToUtf8(text);
  return WideToAnsi(text);
}

bool ReadDictionaryFile(const std::string& path, std::vector<DictEntry>& dictionary, int& platform) {
  dictionary.clear();
  std::string bytes;
  if (path.empty() || !ReadFile(path, bytes)) return false;
  dictionary = ParseDictionary(bytes, platform);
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
  for (DictEntry& e : page.dictionary) {
    if (!SameKey(e, entry)) continue;
    if (!EqualNoCase(e.name, entry.name)) e = std::move(entry);
    return;
  }
  page.dictionary.push_back(std::move(entry));
}

std::u16string FindEntryName(const DictionaryPage& page, std::u16string_view matrix, std::u16string_view height,
                             std::u16string_view points) {
  for (const DictEntry& e : page.dictionary)
    if (SameKey(e, matrix, height, points)) return e.name;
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
