#include "project/current_project.h"

#include <wx/filename.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/paths.h"
#include "platform/wxtext.h"
#include "projectfile/project_file.h"
#include "base/globals.h"

namespace fs = std::filesystem;

bool g_projectLoaded = false;

namespace {

constexpr size_t kSearchLimit = 260;

wxString LowerAscii(wxString s) {
  for (auto it = s.begin(); it != s.end(); ++it)
    if (*it >= 'A' && *it <= 'Z') *it = static_cast<wxUniChar>(static_cast<int>((*it).GetValue()) + 32);
  return s;
}

// Names of the entries of a folder, sorted (the listing order of the Windows
// file system these projects come from).
std::vector<std::pair<wxString, bool>> ListEntries(const wxString& folder) {
  std::vector<std::pair<wxString, bool>> entries;
  std::error_code ec;
  for (fs::directory_iterator it(fs::path(qk::ToUtf8(folder)), ec), end; !ec && it != end; it.increment(ec))
    entries.emplace_back(qk::FromUtf8(it->path().filename().string()), it->is_directory(ec));
  std::sort(entries.begin(), entries.end());
  return entries;
}

}  // namespace

void SetCurrentProject(const wxString& projectFolder, const wxString& projectName, const wxString& projectFile,
                       const wxString& sourceFolder, const wxString& entryFilePath, const wxString& uiFilePath,
                       const wxString& buildFolder, const wxString& compileFolder, int language) {
  CurrentProject.folder = projectFolder;
  CurrentProject.name = projectName;
  CurrentProject.projectFile = projectFile;
  CurrentProject.sourceFolder = sourceFolder;
  CurrentProject.entryFile = entryFilePath;
  CurrentProject.uiFilePath = uiFilePath;
  CurrentProject.buildFolder = buildFolder;
  CurrentProject.compileFolder = compileFolder;
  CurrentProject.language = language;
  CurrentProject.open = true;
}

wxString CurrentEntryFileName() { return FileNameOf(CurrentProject.entryFile); }

bool ResolvesInside(const wxString& file, const wxString& folder) {
  std::error_code ec;
  const fs::path f = fs::path(qk::ToUtf8(file));
  if (!fs::exists(fs::symlink_status(f, ec))) return true;
  const fs::path target = fs::weakly_canonical(f, ec);
  if (ec) return false;
  const fs::path root = fs::weakly_canonical(fs::path(qk::ToUtf8(folder)), ec);
  if (ec) return false;
  auto t = target.begin();
  for (auto r = root.begin(); r != root.end(); ++r, ++t) {
    if (r->empty()) continue;
    if (t == target.end() || *t != *r) return false;
  }
  return t != target.end();
}

wxString ProjectPathInSourceFolder(const wxString& name) {
  if (!IsPlainFileName(name) || CurrentProject.sourceFolder.empty()) return wxString();
  const wxString path = JoinPath(CurrentProject.sourceFolder, name);
  return ResolvesInside(path, CurrentProject.sourceFolder) ? path : wxString();
}

bool ListFilesInFolder(const wxString& pattern, const wxString& folder, std::vector<wxString>& files) {
  if (folder.length() + pattern.length() >= kSearchLimit) return false;
  const wxString want = LowerAscii(pattern);
  bool any = false;
  for (const auto& [name, isFolder] : ListEntries(folder)) {
    (void)isFolder;
    if (!wxMatchWild(want, LowerAscii(name), false)) continue;
    files.push_back(folder + name);
    any = true;
  }
  return any;
}

void ListResourceImages(wxArrayString& names) {
  names.Clear();
  const wxString folder = CurrentProject.sourceFolder + wxString::FromUTF8("//资源//");
  if (folder.length() + 3 > kSearchLimit) return;
  for (const auto& [name, isFolder] : ListEntries(folder)) {
    if (isFolder || name.length() < 4) continue;
    const wxString ext = LowerAscii(name.Right(4));
    if (ext == ".jpg" || ext == ".bmp" || ext == ".png" || ext == ".ico" || ext == ".gif") names.Add(name);
  }
}
