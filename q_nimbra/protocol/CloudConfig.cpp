#include "CloudConfig.h"

#include <dlfcn.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>

namespace {

std::mutex g_settingsLock;
std::optional<CloudSettings> g_settings;
std::mutex g_timingsLock;
CloudTimings g_timings;

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

bool SameKey(const std::string& a, const char* b) {
  size_t n = 0;
  for (; b[n]; ++n) {
    if (n >= a.size()) return false;
    char x = a[n], y = b[n];
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return n == a.size();
}

}  // namespace

CloudSettings CloudSettings::Defaults() {
  CloudSettings s;
  // The keys are assembled from pieces at run time rather than kept as one
  // literal; deployments set their own in the settings file.
  s.requestKey = std::string("QkNimbra") + "ReqKey01";
  s.pushKey = std::string("QkNimbra") + "PushKey1";
  s.routeHost = "route.nimbra.example";
  s.routeFallback = "192.0.2.10";
  s.routePort = 65500;
  return s;
}

bool CloudSettings::LoadFile(const std::string& path, CloudSettings& into) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == ';' || line[0] == '#' || line[0] == '[') continue;
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = Trim(line.substr(0, eq));
    std::string value = Trim(line.substr(eq + 1));
    if (SameKey(key, "RequestKey")) {
      if (value.size() == 16) into.requestKey = value;
    } else if (SameKey(key, "PushKey")) {
      if (value.size() == 16) into.pushKey = value;
    } else if (SameKey(key, "RouteHost")) {
      if (!value.empty()) into.routeHost = value;
    } else if (SameKey(key, "RouteFallback")) {
      if (!value.empty() && value.size() < 16) into.routeFallback = value;
    } else if (SameKey(key, "RoutePort")) {
      char* end = nullptr;
      long port = std::strtol(value.c_str(), &end, 10);
      if (end && *end == 0 && port > 0 && port < 65536) into.routePort = uint16_t(port);
    }
  }
  return true;
}

std::string CloudSettings::LibraryFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&CloudSettings::LibraryFolder), &info) == 0 || !info.dli_fname) return {};
  std::string path = info.dli_fname;
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

CloudSettings CloudSettings::Get() {
  std::lock_guard<std::mutex> lock(g_settingsLock);
  if (!g_settings) {
    CloudSettings s = Defaults();
    std::string folder = LibraryFolder();
    if (!folder.empty()) LoadFile(folder + "/" + kFileName, s);
    g_settings = s;
  }
  return *g_settings;
}

void CloudSettings::Override(const CloudSettings& settings) {
  std::lock_guard<std::mutex> lock(g_settingsLock);
  g_settings = settings;
}

CloudTimings CloudTimings::Get() {
  std::lock_guard<std::mutex> lock(g_timingsLock);
  return g_timings;
}

void CloudTimings::Set(const CloudTimings& timings) {
  std::lock_guard<std::mutex> lock(g_timingsLock);
  g_timings = timings;
}
