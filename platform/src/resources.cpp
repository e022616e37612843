#include "platform/resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>

#include "platform/fileio.h"

namespace qk::res {
namespace {

constexpr char kMagic[8] = {'Q', 'K', 'R', 'S', 'R', 'C', '0', '1'};
constexpr size_t kTrailerSize = 32;

void Put(std::string& out, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

uint64_t Get(const unsigned char* p, int bytes) {
  uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

const std::array<uint32_t, 256>& CrcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  return table;
}

}  // namespace

uint32_t Crc32(const void* data, size_t size, uint32_t crc) {
  const auto& t = CrcTable();
  const auto* p = static_cast<const unsigned char*>(data);
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) crc = t[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

ReadStatus ReadResources(const std::string& path, std::vector<Resource>& out, uint64_t* codeSize) {
  out.clear();
  std::string file;
  if (!ReadWholeFile(path, file)) return ReadStatus::Unreadable;
  if (codeSize) *codeSize = file.size();
  if (file.size() < kTrailerSize) return ReadStatus::NoTable;
  const auto* trailer = reinterpret_cast<const unsigned char*>(file.data() + file.size() - kTrailerSize);
  if (std::memcmp(trailer, kMagic, 8) != 0) return ReadStatus::NoTable;
  uint64_t offset = Get(trailer + 8, 8), size = Get(trailer + 16, 8);
  uint32_t count = static_cast<uint32_t>(Get(trailer + 24, 4)), crc = static_cast<uint32_t>(Get(trailer + 28, 4));
  if (offset > file.size() - kTrailerSize || size != file.size() - kTrailerSize - offset) return ReadStatus::Damaged;
  const auto* p = reinterpret_cast<const unsigned char*>(file.data() + offset);
  if (Crc32(p, size) != crc) return ReadStatus::Damaged;
  const unsigned char* end = p + size;
  for (uint32_t i = 0; i < count; ++i) {
    if (end - p < 2) return ReadStatus::Damaged;
    size_t typeLen = Get(p, 2);
    p += 2;
    if (static_cast<size_t>(end - p) < typeLen + 14) return ReadStatus::Damaged;
    Resource r;
    r.type.assign(reinterpret_cast<const char*>(p), typeLen);
    p += typeLen;
    r.id = static_cast<uint32_t>(Get(p, 4));
    r.language = static_cast<uint16_t>(Get(p + 4, 2));
    uint64_t n = Get(p + 6, 8);
    p += 14;
    if (static_cast<uint64_t>(end - p) < n) return ReadStatus::Damaged;
    r.bytes.assign(reinterpret_cast<const char*>(p), n);
    p += n;
    out.push_back(std::move(r));
  }
  if (p != end) {
    out.clear();
    return ReadStatus::Damaged;
  }
  if (codeSize) *codeSize = offset;
  return ReadStatus::Ok;
}

bool WriteResources(const std::string& path, const std::vector<Resource>& resources) {
  std::vector<Resource> old;
  uint64_t codeSize = 0;
  ReadStatus st = ReadResources(path, old, &codeSize);
  if (st == ReadStatus::Unreadable || st == ReadStatus::Damaged) return false;
  std::string file;
  if (!ReadWholeFile(path, file)) return false;
  file.resize(codeSize);
  if (!resources.empty()) {
    std::string table;
    for (const Resource& r : resources) {
      if (r.type.size() > 0xFFFF) return false;
      Put(table, r.type.size(), 2);
      table += r.type;
      Put(table, r.id, 4);
      Put(table, r.language, 2);
      Put(table, r.bytes.size(), 8);
      table += r.bytes;
    }
    uint64_t offset = file.size();
    file += table;
    file.append(kMagic, 8);
    Put(file, offset, 8);
    Put(file, table.size(), 8);
    Put(file, resources.size(), 4);
    Put(file, Crc32(table.data(), table.size()), 4);
  }
  return WriteFileAtomic(path, file);
}

bool SealResourceTable(std::string& file) {
  if (file.size() < kTrailerSize) return false;
  const size_t at = file.size() - kTrailerSize;
  auto* trailer = reinterpret_cast<unsigned char*>(&file[at]);
  if (std::memcmp(trailer, kMagic, 8) != 0) return false;
  uint64_t offset = Get(trailer + 8, 8);
  if (offset > at) offset = at;
  const uint64_t size = at - offset;
  const uint32_t crc = Crc32(file.data() + offset, size);
  for (int i = 0; i < 8; ++i) {
    trailer[8 + i] = static_cast<unsigned char>(offset >> (8 * i));
    trailer[16 + i] = static_cast<unsigned char>(size >> (8 * i));
  }
  for (int i = 0; i < 4; ++i) trailer[28 + i] = static_cast<unsigned char>(crc >> (8 * i));
  return true;
}

const Resource* FindResource(const std::vector<Resource>& table, const std::string& type, uint32_t id,
                             uint16_t language) {
  for (const Resource& r : table)
    if (r.type == type && r.id == id && r.language == language) return &r;
  return nullptr;
}

bool ResourceUpdate::Begin(const std::string& path) {
  Abandon();
  ReadStatus st = ReadResources(path, table_);
  if (st != ReadStatus::Ok && st != ReadStatus::NoTable) {
    table_.clear();
    return false;
  }
  path_ = path;
  active_ = true;
  return true;
}

bool ResourceUpdate::Update(Resource resource) {
  if (!active_) return false;
  for (Resource& r : table_) {
    if (r.type == resource.type && r.id == resource.id && r.language == resource.language) {
      r.bytes = std::move(resource.bytes);
      return true;
    }
  }
  table_.push_back(std::move(resource));
  return true;
}

bool ResourceUpdate::Commit() {
  if (!active_) return false;
  bool ok = WriteResources(path_, table_);
  Abandon();
  return ok;
}

void ResourceUpdate::Abandon() {
  active_ = false;
  path_.clear();
  table_.clear();
}

}  // namespace qk::res
