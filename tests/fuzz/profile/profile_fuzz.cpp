// Reads and rewrites a settings file made of arbitrary bytes: neither may crash,
// and a write must leave the file readable with the value written. Each input
// gets a private folder in the temporary folder, removed before the next one,
// so the campaign leaves nothing behind.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../common/private_folder.h"
#include "platform/fileio.h"
#include "platform/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::PrivateFolder folder("qk-profile-fuzz");
  if (folder.path().empty()) return 0;
  const std::string path = folder.path() + "/MainSettings.ini";
  if (!qk::WriteFileAtomic(path, std::string_view(reinterpret_cast<const char*>(data), size))) std::abort();
  qk::profile::GetString(u"Editor", u"FontFace", u"", path);
  qk::profile::GetString(u"", u"", u"", path);
  if (!qk::profile::WriteString(u"Fuzz", u"key", u"值", path) ||
      qk::profile::GetString(u"Fuzz", u"key", u"", path) != u"值")
    std::abort();
  qk::profile::DeleteKey(u"Fuzz", u"key", path);
  return 0;
}
