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

// The text of one line into `text`, without its CRs: UTF-8 decoded here
// while it is well formed, anything else through the converters.
void LineText(std::string_view line, bool utf8, std::u16string& text) {
  text.resize(line.size());
  size_t n = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(line.data());
  const auto* end = p + line.size();
  while (p < end) {
    const unsigned c = *p;
    if (c < 0x80) {
      if (c != '\r') text[n++] = static_cast<char16_t>(c);
      ++p;
    } else if (utf8 && c >= 0xE0 && c < 0xF0 && end - p >= 3 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80) {
      const char16_t u = static_cast<char16_t>((c & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F));
      if (u < 0x800 || (u >= 0xD800 && u <= 0xDFFF)) break;  // not the shortest form, or a surrogate
      text[n++] = u;
      p += 3;
    } else if (utf8 && c >= 0xC2 && c < 0xE0 && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
      text[n++] = static_cast<char16_t>((c & 0x1F) << 6 | (p[1] & 0x3F));
      p += 2;
    } else {
      break;
    }
  }
  if (p == end) {
    text.resize(n);
    return;
  }
  text = utf8 ? Utf8ToWide(line) : AnsiToWide(line);
  text.erase(std::remove(text.begin(), text.end(), u'\r'), text.end());
}

// Splits matrix$name$points$height; false without a "$".
bool SplitLine(std::u16string_view text, DictEntry& entry) {
  size_t cut = text.find(u'$');
  if (cut == std::u16string_view::npos) return false;
  entry.matrix.assign(text.substr(0, cut));
  text.remove_prefix(cut + 1);
  std::u16string* fields[] = {&entry.name, &entry.points};
  for (std::u16string* field : fields) {
    cut = text.find(u'$');
    if (cut == std::u16string_view::npos) break;
    field->assign(text.substr(0, cut));
    text.remove_prefix(cut + 1);
  }
  entry.height.assign(text);
  return true;
}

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
  size_t lines = 0;
  for (const char* p = bytes.data(); (p = static_cast<const char*>(std::memchr(p, '\n', bytes.data() + bytes.size() - p)));
       ++p)
    ++lines;
  dictionary.reserve(lines);
  std::u16string text;
  // Bytes after the last LF never make a line.
  while (!bytes.empty()) {
    const size_t lf = bytes.find('\n');
    if (lf == std::string_view::npos) break;
    std::string_view line = bytes.substr(0, lf);
    bytes.remove_prefix(lf + 1);
    if (line.size() <= kShortestDroppedLine || line.size() >= kLineBufferBytes) continue;
    // The line is a zero-ended text: a zero byte ends it.
    if (const size_t nul = line.find('\0'); nul != std::string_view::npos) line = line.substr(0, nul);
    LineText(line, utf8, text);
    DictEntry entry;
    if (SplitLine(text, entry)) dictionary.push_back(std::move(entry));
  }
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

bool ConvertToAndroid(const std::string& path) {
  if (!FileExists(path)) return true;
  std::string bytes;
  if (!ReadFile(path, bytes)) return false;
  if (bytes.size() <= 2 || bytes.substr(0, 3) == kMarker) return true;
  return WriteFile(path, std::string(kMarker) + WideToUtf8(AnsiToWide(bytes)));
}

bool ConvertToPc(const std::string& path) {
  if (!FileExists(path)) return true;
  std::string bytes;
  if (!ReadFile(path, bytes)) return false;
  if (bytes.size() <= 2 || bytes.substr(0, 3) != kMarker) return true;
  return WriteFile(path, WideToAnsi(Utf8ToWide(std::string_view(bytes).substr(3))));
}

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
