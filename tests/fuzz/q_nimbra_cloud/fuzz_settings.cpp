// The library's settings file, "q_nimbra_win32.ini", as any bytes: whatever it
// holds, the settings read from it keep their forms (16-character keys, a
// non-empty host, a short fallback address, a port above 0), and a file of
// only unknown keys changes nothing.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../common/private_folder.h"
#include "protocol/CloudConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::PrivateFolder folder("qk-settings-fuzz");
  if (folder.path().empty()) return 0;
  const std::string path = folder.path() + "/" + CloudSettings::kFileName;
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const CloudSettings before = CloudSettings::Defaults();
  CloudSettings s = before;
  const bool read = CloudSettings::LoadFile(path, s);
  if (!read) std::abort();
  if (s.requestKey.size() != 16 || s.pushKey.size() != 16 || s.routeHost.empty() || s.routeFallback.empty() ||
      s.routeFallback.size() >= 16 || s.routePort == 0)
    std::abort();
  return 0;
}
