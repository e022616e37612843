#include "platform/profile.h"

#include <sys/stat.h>

#include <cerrno>
#include <mutex>
#include <string>
#include <vector>

#include "platform/fileio.h"
#include "platform/text.h"

namespace qk::profile {
namespace {

std::mutex g_profileMutex;

enum class Encoding { Utf16le, Ansi };

struct ProfileText {
  Encoding encoding = Encoding::Ansi;
  std::vector<std::u16string> lines;  // without their line ends
  bool endsWithNewline = true;
};

char16_t Lower(char16_t c) {
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c - u'A' + u'a');
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 0x20);
  if (c >= 0xFF21 && c <= 0xFF3A) return static_cast<char16_t>(c + 0x20);  // full-width A-Z
  return c;
}

bool SameName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f'; }

std::u16string_view Trim(std::u16string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

ProfileText Decode(const std::string& bytes) {
  ProfileText t;
  std::u16string text;
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xFE) {
    t.encoding = Encoding::Utf16le;
    size_t units = (bytes.size() - 2) / 2;  // an odd trailing byte is ignored
    text.resize(units);
    for (size_t i = 0; i < units; ++i)
      text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 + 2 * i]) |
                                      (static_cast<unsigned char>(bytes[3 + 2 * i]) << 8));
  } else {
    t.encoding = Encoding::Ansi;
    text = AnsiToWide(bytes);
  }
  size_t start = 0;
  while (start < text.size()) {
    size_t nl = text.find(u'\n', start);
    if (nl == std::u16string::npos) {
      t.lines.emplace_back(text.substr(start));
      t.endsWithNewline = false;
      break;
    }
    size_t end = nl;
    if (end > start && text[end - 1] == u'\r') --end;
    t.lines.emplace_back(text.substr(start, end - start));
    start = nl + 1;
  }
  return t;
}

std::string Encode(const ProfileText& t) {
  std::u16string text;
  for (size_t i = 0; i < t.lines.size(); ++i) {
    text += t.lines[i];
    if (i + 1 < t.lines.size() || t.endsWithNewline) text += u"\r\n";
  }
  if (t.encoding == Encoding::Ansi) return WideToAnsi(text);
  std::string out("\xFF\xFE", 2);
  out.reserve(2 + text.size() * 2);
  for (char16_t c : text) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
  return out;
}

// A section header line: "[name]" after leading blanks. Returns false otherwise.
bool SectionName(const std::u16string& line, std::u16string_view& name) {
  std::u16string_view s = Trim(line);
  if (s.empty() || s[0] != u'[') return false;
  size_t close = s.find(u']');
  name = close == std::u16string_view::npos ? s.substr(1) : s.substr(1, close - 1);
  name = Trim(name);
  return true;
}

// A key line: "key=value". Returns false for lines without '='.
bool KeyValue(const std::u16string& line, std::u16string_view& key, std::u16string_view& value) {
  size_t eq = line.find(u'=');
  if (eq == std::u16string::npos) return false;
  std::u16string_view v(line);
  key = Trim(v.substr(0, eq));
  value = Trim(v.substr(eq + 1));
  return true;
}

// Index range of a section's lines: [header, end). header == npos when absent.
struct SectionRange {
  size_t header = std::u16string::npos;
  size_t end = 0;
};

SectionRange FindSection(const ProfileText& t, const std::u16string& section) {
  SectionRange r;
  for (size_t i = 0; i < t.lines.size(); ++i) {
    std::u16string_view name;
    if (!SectionName(t.lines[i], name)) continue;
    if (r.header != std::u16string::npos) {
      r.end = i;
      return r;
    }
    if (SameName(name, section)) r.header = i;
  }
  if (r.header != std::u16string::npos) r.end = t.lines.size();
  return r;
}

size_t FindKey(const ProfileText& t, const SectionRange& r, const std::u16string& key) {
  for (size_t i = r.header + 1; i < r.end; ++i) {
    std::u16string_view k, v;
    if (KeyValue(t.lines[i], k, v) && SameName(k, key)) return i;
  }
  return std::u16string::npos;
}

enum class LoadResult { Read, Missing, Unreadable };

// A file that is not there is an empty profile; one that is there but cannot
// be read (no read permission, a folder, an I/O error) is not, and must never
// be rewritten from nothing.
LoadResult Load(const std::string& path, ProfileText& t) {
  std::string bytes;
  if (ReadWholeFile(path, bytes)) {
    t = Decode(bytes);
    return LoadResult::Read;
  }
  t = ProfileText{};
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 && errno == ENOENT) return LoadResult::Missing;
  return LoadResult::Unreadable;
}

}  // namespace

std::u16string GetString(const std::u16string& section, const std::u16string& key,
                         const std::u16string& def, const std::string& path, size_t bufferSize) {
  std::lock_guard<std::mutex> lock(g_profileMutex);
  auto cut = [bufferSize](std::u16string s) {
    if (bufferSize == 0) return std::u16string();
    if (s.size() > bufferSize - 1) s.resize(bufferSize - 1);
    return s;
  };
  ProfileText t;
  if (Load(path, t) != LoadResult::Read) return cut(def);
  SectionRange r = FindSection(t, section);
  if (r.header == std::u16string::npos) return cut(def);
  size_t i = FindKey(t, r, key);
  if (i == std::u16string::npos) return cut(def);
  std::u16string_view k, v;
  KeyValue(t.lines[i], k, v);
  if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  // The caller's buffer ends the text at its first terminator.
  size_t nul = v.find(u'\0');
  if (nul != std::u16string_view::npos) v = v.substr(0, nul);
  return cut(std::u16string(v));
}

bool WriteString(const std::u16string& section, const std::u16string& key,
                 const std::u16string& value, const std::string& path) {
  std::lock_guard<std::mutex> lock(g_profileMutex);
  ProfileText t;
  if (Load(path, t) == LoadResult::Unreadable) return false;
  std::u16string line = key + u"=" + value;
  SectionRange r = FindSection(t, section);
  if (r.header == std::u16string::npos) {
    if (!t.lines.empty() && !t.lines.back().empty() && !t.endsWithNewline) t.endsWithNewline = true;
    t.lines.push_back(u"[" + section + u"]");
    t.lines.push_back(line);
    t.endsWithNewline = true;
  } else {
    size_t i = FindKey(t, r, key);
    if (i != std::u16string::npos) {
      t.lines[i] = line;
    } else {
      // After the section's last non-blank line.
      size_t at = r.end;
      while (at > r.header + 1 && Trim(t.lines[at - 1]).empty()) --at;
      t.lines.insert(t.lines.begin() + static_cast<long>(at), line);
      if (at == t.lines.size() - 1) t.endsWithNewline = true;
    }
  }
  return WriteFileAtomic(path, Encode(t));
}

bool DeleteKey(const std::u16string& section, const std::u16string& key, const std::string& path) {
  std::lock_guard<std::mutex> lock(g_profileMutex);
  ProfileText t;
  const LoadResult loaded = Load(path, t);
  if (loaded == LoadResult::Missing) return true;
  if (loaded == LoadResult::Unreadable) return false;
  SectionRange r = FindSection(t, section);
  if (r.header == std::u16string::npos) return true;
  size_t i = FindKey(t, r, key);
  if (i == std::u16string::npos) return true;
  t.lines.erase(t.lines.begin() + static_cast<long>(i));
  return WriteFileAtomic(path, Encode(t));
}

}  // namespace qk::profile
