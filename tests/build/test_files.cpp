#include "test_files.h"

#include <sys/stat.h>

#include <fstream>

#include "build/version_block.h"
#include "build/version_info.h"

namespace qk::buildtest {

std::string Le(uint64_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

std::string DefaultVersionBlock() {
  const build::VersionFields d;
  return build::MakeVersionBlock(0x10000, 0, 0x10000, 0,
                                 {{u"CompanyName", d.companyName},
                                  {u"FileVersion", u"1, 0, 0, 0"},
                                  {u"ProductName", d.productName},
                                  {u"OriginalFilename", u"exebak.bak"}})
      .Serialize();
}

void WriteFakeStub(const std::string& path, const std::string& code) {
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << code;
  }
  qk::res::WriteResources(path, {{qk::res::NumberedType(qk::res::kTypeVersion), 1, 2052, DefaultVersionBlock()}});
  chmod(path.c_str(), 0755);
}

std::string MakeIco(const std::vector<std::string>& images) {
  std::string head = Le(0, 2) + Le(1, 2) + Le(images.size(), 2);
  std::string dir, data;
  size_t offset = 6 + 16 * images.size();
  for (size_t i = 0; i < images.size(); ++i) {
    dir += static_cast<char>(16 * (i + 1));  // width
    dir += static_cast<char>(16 * (i + 1));  // height
    dir += '\0';                             // colours
    dir += '\0';                             // reserved
    dir += Le(1, 2) + Le(32, 2) + Le(images[i].size(), 4) + Le(offset + data.size(), 4);
    data += images[i];
  }
  return head + dir + data;
}

std::vector<qk::res::Resource> ResourcesOf(const std::string& path) {
  std::vector<qk::res::Resource> t;
  qk::res::ReadResources(path, t);
  return t;
}

const qk::res::Resource* Find(const std::vector<qk::res::Resource>& t, int type, uint32_t id, uint16_t lang) {
  return qk::res::FindResource(t, qk::res::NumberedType(type), id, lang);
}

}  // namespace qk::buildtest
