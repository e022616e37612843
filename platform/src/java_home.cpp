#include "platform/java_home.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

namespace qk {

namespace {
std::mutex g_rootMutex;
std::string g_root = "/usr/lib/jvm";

std::string Root() {
  std::lock_guard<std::mutex> lock(g_rootMutex);
  return g_root;
}
}  // namespace

std::string SetJavaSearchRoot(std::string root) {
  std::lock_guard<std::mutex> lock(g_rootMutex);
  std::string old = std::move(g_root);
  g_root = root.empty() ? std::string("/usr/lib/jvm") : std::move(root);
  return old;
}

bool DetectJavaHome(std::string& folder) {
  if (const char* home = std::getenv("JAVA_HOME"); home && *home) {
    folder = home;
    return true;
  }
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path root = Root();
  if (fs::is_directory(root / "default-java", ec)) {
    folder = (root / "default-java").string();
    return true;
  }
  std::vector<std::string> names;
  for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_directory(ec)) names.push_back(it->path().filename().string());
  if (names.empty()) return false;
  std::sort(names.begin(), names.end());
  folder = (root / names.front()).string();
  return true;
}

bool SetWow64Redirection() { return false; }

}  // namespace qk
