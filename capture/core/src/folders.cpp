#include "capture/folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace lx {
namespace {

// The folder exists, is a folder of this user and is closed to others.
bool OwnPrivateFolder(const std::string& path) {
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st{};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return false;
  if ((st.st_mode & 077) != 0 && ::chmod(path.c_str(), 0700) != 0) return false;
  return true;
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v == '/' ? std::string(v) : std::string();
}

}  // namespace

std::string FolderOfProgram(const std::string& exePath) {
  const size_t slash = exePath.rfind('/');
  if (slash == std::string::npos) return "./";
  return exePath.substr(0, slash + 1);
}

std::string ProgramFolder() {
  std::vector<char> buffer(4096);
  const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) return "./";
  return FolderOfProgram(std::string(buffer.data(), static_cast<size_t>(n)));
}

std::string HandOffFolder() {
  std::string base = Env("XDG_RUNTIME_DIR");
  if (base.empty() || ::access(base.c_str(), W_OK) != 0) {
    base = Env("XDG_CACHE_HOME");
    if (base.empty()) {
      const std::string home = Env("HOME");
      if (home.empty()) return {};
      base = home + "/.cache";
    }
    if (::mkdir(base.c_str(), 0700) != 0 && errno != EEXIST) return {};
  }
  const std::string folder = base + "/lxpryx";
  return OwnPrivateFolder(folder) ? folder + "/" : std::string();
}

std::string HandOffFile(const char* name) {
  const std::string folder = HandOffFolder();
  return folder.empty() ? std::string() : folder + name;
}

}  // namespace lx
