// Reads and rewrites a settings file made of arbitrary bytes: neither may crash,
// and a write must leave the file readable with the value written.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "platform/fileio.h"
#include "platform/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = [] {
    char tmpl[] = "/tmp/qk-profile-fuzz-XXXXXX";
    int fd = mkstemp(tmpl);
    if (fd >= 0) close(fd);
    return std::string(tmpl);
  }();
  qk::WriteFileAtomic(path, std::string_view(reinterpret_cast<const char*>(data), size));
  qk::profile::GetString(u"Editor", u"FontFace", u"", path);
  qk::profile::GetString(u"", u"", u"", path);
  if (qk::profile::WriteString(u"Fuzz", u"key", u"值", path) &&
      qk::profile::GetString(u"Fuzz", u"key", u"", path) != u"值")
    std::abort();
  return 0;
}
