#include "base/strutil.h"

#include <wx/datetime.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/text.h"
#include "platform/wxtext.h"
#include "base/globals.h"

namespace fs = std::filesystem;

namespace {
fs::path ToPath(const wxString& s) { return fs::path(qk::ToUtf8(s)); }
wxString FromPath(const fs::path& p) { return qk::FromUtf8(p.string()); }

// Absolute, with "." and ".." resolved and links above the last component
// resolved; the last component itself is kept as it is (never followed).
fs::path Resolve(const fs::path& p) {
  std::error_code ec;
  fs::path abs = fs::absolute(p, ec).lexically_normal();
  if (abs.has_filename()) {
    fs::path parent = fs::weakly_canonical(abs.parent_path(), ec);
    if (!ec) return parent / abs.filename();
  }
  fs::path canon = fs::weakly_canonical(abs, ec);
  return ec ? abs : canon;
}
}  // namespace

bool SamePath(const wxString& a, const wxString& b) { return a.CmpNoCase(b) == 0; }

wxString FormatTimeStamp() { return wxDateTime::Now().Format("%Y%m%d%H%M%S"); }

static bool FindEntry(const wxString& name, const wxString& folder, wxString& out, bool wantFolder) {
  std::error_code ec;
  for (fs::directory_iterator it(ToPath(folder), ec), end; !ec && it != end; it.increment(ec)) {
    bool isDir = it->is_directory(ec);
    if (isDir != wantFolder) continue;
    wxString fileName = qk::FromUtf8(it->path().filename().string());
    if (fileName == name) {
      out = fileName;
      return true;
    }
  }
  return false;
}

bool FindSubfolder(const wxString& name, const wxString& folder, wxString& out) {
  return FindEntry(name, folder, out, true);
}

bool FindFileInFolder(const wxString& name, const wxString& folder, wxString& out) {
  return FindEntry(name, folder, out, false);
}

static bool CopyTree(const fs::path& source, const fs::path& target, const std::function<bool()>& stop) {
  std::error_code ec;
  fs::directory_iterator it(source, ec), end;
  if (ec) return false;
  bool ok = true;
  for (; it != end; it.increment(ec)) {
    if (ec) return false;
    if (stop && stop()) return false;
    const fs::path& from = it->path();
    fs::path to = target / from.filename();
    if (it->is_symlink(ec) && it->is_directory(ec)) continue;  // never loop through a linked folder
    if (it->is_directory(ec)) {
      fs::create_directory(to, ec);
      if (!fs::is_directory(to)) { ok = false; continue; }
      if (!CopyTree(from, to, stop)) {
        ok = false;
        if (stop && stop()) return false;
      }
    } else {
      if (!fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec)) return false;
    }
  }
  return ok;
}

bool CopyFolderRecursive(const wxString& source, const wxString& target) {
  return CopyTree(ToPath(source), ToPath(target), {});
}

bool CopyFolderRecursiveUnless(const wxString& source, const wxString& target, const std::function<bool()>& stop) {
  return CopyTree(ToPath(source), ToPath(target), stop);
}

bool PathIsInside(const wxString& path, const wxString& root) {
  if (root.empty()) return false;
  fs::path p = Resolve(ToPath(path));
  fs::path r = Resolve(ToPath(root));
  auto pi = p.begin(), ri = r.begin();
  for (; ri != r.end(); ++ri, ++pi) {
    if (ri->empty()) continue;  // a trailing separator
    if (pi == p.end() || *pi != *ri) return false;
  }
  for (; pi != p.end(); ++pi)
    if (!pi->empty()) return true;
  return false;
}

static bool DeleteTree(const fs::path& folder) {
  std::error_code ec;
  std::vector<fs::path> entries;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
  for (const fs::path& p : entries) {
    wxString wp = FromPath(p);
    if (!PathIsInside(wp, g_ideFolder)) return false;
    fs::file_status st = fs::symlink_status(p, ec);
    if (ec) return false;
    if (fs::is_directory(st)) {
      if (!DeleteTree(p)) return false;
    } else {
      fs::remove(p, ec);
    }
  }
  if (!fs::exists(fs::symlink_status(folder, ec))) return false;
  if (!PathIsInside(FromPath(folder), g_ideFolder)) return false;
  return fs::remove(folder, ec) && !ec;
}

bool DeleteFolderRecursive(const wxString& folder) {
  fs::path p = ToPath(folder);
  if (!PathIsInside(folder, g_ideFolder)) return false;
  std::error_code ec;
  if (fs::is_symlink(p, ec)) return false;  // the tree itself must be a real folder
  return DeleteTree(p);
}

wxString BuildResourceNameList(const wxString& prefix) {
  fs::path folder = ToPath(JoinPath(CurrentProject.sourceFolder, "资源"));
  wxString want = prefix;
  want.Trim(true).Trim(false);
  want.MakeLower();
  wxString list;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_directory(ec)) continue;
    wxString name = qk::FromUtf8(it->path().filename().string());
    wxString cmp = name;
    cmp.Trim(true).Trim(false);
    cmp.MakeLower();
    if (!want.empty() && !cmp.StartsWith(want)) continue;
    if (!list.empty()) list += ":";
    list += name + "?4";
  }
  return list;
}
