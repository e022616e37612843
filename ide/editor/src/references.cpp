// Find all references over the sources of the open project, and their rows
// in the output pane's find tab.
#include "editor/references.h"

#include "editor/find_in_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "base/globals.h"
#include "base/paths.h"
#include "editor/find_in_files.h"
#include "frame/frame_ids.h"
#include "frame/mainframe.h"
#include "frame/outputwnd.h"
#include "platform/wxtext.h"

namespace {

bool EndsWith(const wxString& s, const wxString& tail, bool ignoreCase) {
  if (s.length() < tail.length()) return false;
  const wxString end = s.Right(tail.length());
  return ignoreCase ? end.CmpNoCase(tail) == 0 : end == tail;
}

// The room one file is read into, kept from file to file and never cleared.
class ReadBuffer {
 public:
  char* Room(size_t size) {
    if (size > m_size) {
      m_data.reset(new char[size]);
      m_size = size;
    }
    return m_data.get();
  }
  size_t size() const { return m_size; }

 private:
  std::unique_ptr<char[]> m_data;
  size_t m_size = 0;
};

// The whole file; false when it cannot be opened or read.
bool ReadWholeFile(const wxString& path, ReadBuffer& buffer, std::string_view& text) {
  const int fd = ::open(qk::ToUtf8(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  // One byte more than the file, so that the read that finds its end needs no room.
  size_t room = std::max<size_t>(ok ? static_cast<size_t>(st.st_size) + 1 : 0, 4096);
  char* data = buffer.Room(room);
  size_t used = 0;
  while (ok) {
    if (used == room) {  // the file grew while it was read
      std::string kept(data, used);
      room *= 2;
      data = buffer.Room(room);
      std::memcpy(data, kept.data(), used);
    }
    const ssize_t n = ::read(fd, data + used, room - used);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    used += static_cast<size_t>(n);
  }
  ::close(fd);
  text = std::string_view(data, used);
  return ok;
}

// The line ends in [from, to).
int CountLineEnds(const char* from, const char* to) {
  int n = 0;
  while ((from = static_cast<const char*>(std::memchr(from, '\n', static_cast<size_t>(to - from))))) {
    ++n;
    if (++from >= to) break;
  }
  return n;
}

}  // namespace

std::vector<wxString> CollectSourceFilesForReferences(const wxString& folder) {
  std::vector<wxString> files;
  if (folder.empty()) return files;
  std::error_code ec;
  std::filesystem::directory_iterator it(ToFsPath(folder), ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    // Regular files only: a pipe or a device under a source's name would
    // block the read or never end.
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    const wxString name = qk::FromUtf8(it->path().filename().string());
    wxString trimmed = name;
    trimmed.Trim(true).Trim(false);
    if (EndsWith(trimmed, ".q", false) || EndsWith(trimmed, ".xml", true)) files.push_back(JoinPath(folder, name));
  }
  std::sort(files.begin(), files.end());
  return files;
}

namespace {

// A hit before it becomes a record: which file, its line and start.
struct Place {
  size_t file;
  int line;
  int start;
};

void FindPlaces(std::string_view text, const std::string& utf8Name, size_t file, std::vector<Place>& places) {
  const size_t n = utf8Name.size();
  if (n == 0) return;
  const char* const data = text.data();
  const char* const end = data + text.size();
  const char* counted = data;  // line ends are counted up to here
  int line = 0;
  for (const char* p = data; p + n <= end; ++p) {  // from the next byte: overlapping hits count
    p = static_cast<const char*>(memmem(p, static_cast<size_t>(end - p), utf8Name.data(), n));
    if (!p) break;
    // The line ends before the hit and at its first byte.
    line += CountLineEnds(counted, p + 1);
    counted = p + 1;
    places.push_back({file, line, static_cast<int>(p - data)});
  }
}

// The records of the places, made once each: a record's path does not move
// without a copy, so the list is not let grow under them.
void AppendHits(const std::vector<Place>& places, const std::vector<wxString>& paths, const std::string& utf8Name,
                std::vector<FIND_RESULT>& hits) {
  hits.reserve(hits.size() + places.size());
  for (const Place& place : places) {
    FIND_RESULT& hit = hits.emplace_back();
    hit.path = paths[place.file];
    hit.lineText = utf8Name;
    hit.line = place.line;
    hit.start = place.start;
    hit.end = place.start + static_cast<int>(utf8Name.size());
  }
}

}  // namespace

void FindReferencesInText(std::string_view text, const std::string& utf8Name, const wxString& path,
                          std::vector<FIND_RESULT>& hits) {
  std::vector<Place> places;
  FindPlaces(text, utf8Name, 0, places);
  AppendHits(places, {path}, utf8Name, hits);
}

std::vector<FIND_RESULT> FindReferencesInFile(const std::vector<wxString>& files, const wxString& name) {
  std::vector<FIND_RESULT> hits;
  const std::string utf8Name = qk::ToUtf8(name);
  if (utf8Name.empty()) return hits;
  std::vector<Place> places;
  ReadBuffer buffer;
  for (size_t i = 0; i < files.size(); ++i) {
    std::string_view text;
    if (!ReadWholeFile(files[i], buffer, text)) continue;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    FindPlaces(text, utf8Name, i, places);
  }
  AppendHits(places, files, utf8Name, hits);
  return hits;
}

void ListReferences(const wxString& name) {
  if (!g_mainFrame) return;
  CMainFrame& frame = *g_mainFrame;
  // A find all still writing its rows ends before the list it copied changes.
  StopFindInFiles();
  frame.m_findResults.clear();
  // Without an open project there is no source folder to search.
  if (CurrentProject.open)
    frame.m_findResults = FindReferencesInFile(CollectSourceFilesForReferences(CurrentProject.sourceFolder), name);
  FindInFiles(frame);
}
