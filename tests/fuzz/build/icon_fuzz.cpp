// Stores an .ico file made of arbitrary bytes as a program's icon, the way the
// build does for the project's icon: the icon directory becomes the group icon
// (id 0) and each image an icon resource (id = its index), all language 2052.
// It may not crash; it either stores the group and every image, exactly as
// they are in the file, or leaves the program as it was. The program and the
// icon lie in the input's private folder.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../common/private_folder.h"
#include "build/version_info.h"
#include "platform/fileio.h"
#include "platform/resources.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

uint32_t Le(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

// A program with code bytes and a table that already holds a version block,
// an older group icon and icons 0 to 2, as a program built from the stub does.
// Made once through the resource writer, then copied into each input's folder.
const std::string& ProgramBytes(const fuzz::PrivateFolder& folder) {
  static const std::string bytes = [&] {
    const std::string path = folder.Put("made.exe", std::string("MZ\x90\0\3\0\0\0 stub code bytes", 24));
    const std::string icon = qk::res::NumberedType(qk::res::kTypeIcon);
    Check(!path.empty() &&
          qk::res::WriteResources(
              path, {{qk::res::NumberedType(qk::res::kTypeVersion), 1, 2052, std::string("version block", 13)},
                     {qk::res::NumberedType(qk::res::kTypeGroupIcon), 0, 2052, std::string("\0\0\1\0\3\0", 6)},
                     {icon, 0, 2052, "old image 0"},
                     {icon, 1, 2052, "old image 1"},
                     {icon, 2, 2052, "old image 2"},
                     {"LC", 139, 2052, "7z attachments"}}));
    std::string b;
    Check(qk::ReadWholeFile(path, b));
    std::filesystem::remove(path);
    return b;
  }();
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::PrivateFolder folder("qk-icon-fuzz");
  if (folder.path().empty()) return 0;
  const std::string ico(reinterpret_cast<const char*>(data), size);
  const std::string iconPath = folder.Put("icon.ico", ico);
  const std::string& before = ProgramBytes(folder);
  const std::string program = folder.Put("p.exe", before);
  Check(!iconPath.empty() && !program.empty());

  // What the file holds: the directory and the images it points to.
  // An icon file (reserved 0, type 1, at least one image) whose directory
  // and images are all there.
  bool whole = ico.size() >= 6 && Le(ico, 0, 2) == 0 && Le(ico, 2, 2) == 1;
  const size_t count = whole ? Le(ico, 4, 2) : 0;
  whole = whole && count > 0 && ico.size() >= 6 + 16 * count;
  std::string group = whole ? ico.substr(0, 6) : std::string();
  std::vector<std::string> images;
  for (size_t i = 0; whole && i < count; ++i) {
    const size_t entry = 6 + 16 * i;
    const uint64_t bytes = Le(ico, entry + 8, 4), offset = Le(ico, entry + 12, 4);
    if (offset > ico.size() || bytes > ico.size() - offset) {
      whole = false;
      break;
    }
    group += ico.substr(entry, 12);
    group += static_cast<char>(i & 0xFF);
    group += static_cast<char>(i >> 8 & 0xFF);
    images.push_back(ico.substr(offset, bytes));
  }

  const bool stored = qk::build::SetExeIcon(iconPath, program);
  Check(stored == whole);
  if (!stored) {
    std::string after;
    Check(qk::ReadWholeFile(program, after) && after == before);
    return 0;
  }
  std::vector<qk::res::Resource> table;
  uint64_t codeSize = 0;
  Check(qk::res::ReadResources(program, table, &codeSize) == qk::res::ReadStatus::Ok);
  Check(codeSize == 24);
  const qk::res::Resource* g =
      qk::res::FindResource(table, qk::res::NumberedType(qk::res::kTypeGroupIcon), 0, qk::build::kResourceLanguage);
  Check(g && g->bytes == group);
  for (size_t i = 0; i < images.size(); ++i) {
    const qk::res::Resource* r = qk::res::FindResource(table, qk::res::NumberedType(qk::res::kTypeIcon),
                                                       static_cast<uint32_t>(i), qk::build::kResourceLanguage);
    Check(r && r->bytes == images[i]);
  }
  // The other resources are kept.
  const qk::res::Resource* v =
      qk::res::FindResource(table, qk::res::NumberedType(qk::res::kTypeVersion), 1, 2052);
  Check(v && v->bytes == "version block");
  const qk::res::Resource* lc = qk::res::FindResource(table, "LC", 139, 2052);
  Check(lc && lc->bytes == "7z attachments");
  return 0;
}
