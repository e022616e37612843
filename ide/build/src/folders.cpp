#include "build/folders.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace qk::build {

void DeleteFolderTree(const std::string& folder, bool removeFolder) {
  std::error_code ec;
  if (!fs::is_directory(fs::symlink_status(folder, ec))) return;
  std::vector<fs::path> children;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) children.push_back(it->path());
  for (const fs::path& p : children) {
    std::error_code e;
    fs::file_status st = fs::symlink_status(p, e);
    if (fs::is_directory(st)) {
      DeleteFolderTree(p.string(), true);
    } else {
      // A file the owner cannot write is made writable first, as a read-only
      // attribute would be cleared.
      if (!e && (st.permissions() & fs::perms::owner_write) == fs::perms::none && !fs::is_symlink(st))
        fs::permissions(p, fs::perms::owner_write, fs::perm_options::add, e);
      fs::remove(p, e);
    }
  }
  if (removeFolder) fs::remove(folder, ec);
}

bool CopyFolderFiles(const std::string& source, const std::string& target) {
  std::error_code ec;
  if (!fs::is_directory(source, ec)) return true;
  for (fs::directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e;
    if (fs::is_directory(it->path(), e) || !fs::is_regular_file(it->path(), e)) continue;
    if (!fs::copy_file(it->path(), fs::path(target) / it->path().filename(), fs::copy_options::none, e) || e)
      return false;
  }
  return !ec;
}

}  // namespace qk::build
