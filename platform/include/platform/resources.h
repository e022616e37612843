// Resources of a program file. A program carries its resources in a table
// appended to the file, closed by a fixed trailer, so the program can read its
// own and a builder can replace them without touching the code before them.
//
// Layout after the program's own bytes:
//   entries, each: u16 type length, type bytes (UTF-8; "#<n>" for a numbered
//                  type), u32 id, u16 language, u64 size, the bytes
//   trailer (32 bytes): "QKRSRC01", u64 offset of the first entry,
//                  u64 byte count of the entries, u32 entry count, u32 CRC-32
//                  of the entry bytes
// All numbers little-endian.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qk::res {

struct Resource {
  std::string type;  // "LC", or "#3" for a numbered type such as an icon
  uint32_t id = 0;
  uint16_t language = 0;
  std::string bytes;
};

// Numbered resource types of the Windows program format.
inline std::string NumberedType(int n) { return "#" + std::to_string(n); }
constexpr int kTypeIcon = 3;
constexpr int kTypeGroupIcon = 14;
constexpr int kTypeVersion = 16;

enum class ReadStatus { Ok, NoTable, Unreadable, Damaged };

// Reads the resource table of the program file. `codeSize` (if given) gets the
// size of the bytes before the table (the whole file when there is none).
ReadStatus ReadResources(const std::string& path, std::vector<Resource>& out, uint64_t* codeSize = nullptr);

// Replaces the file's resource table with `resources` (removing it when empty),
// through a temporary file renamed over the target. Keeps the file's mode.
bool WriteResources(const std::string& path, const std::vector<Resource>& resources);

// The first entry with this type, id and language; null when there is none.
const Resource* FindResource(const std::vector<Resource>& table, const std::string& type, uint32_t id,
                             uint16_t language);

// An update of a program's resources in the manner of a resource editor: begin
// on a file (keeping the resources it has), add or replace entries, then commit
// them all at once. Nothing reaches the file before Commit; an update that is
// never committed (or is abandoned) leaves the file as it was.
class ResourceUpdate {
 public:
  // Reads the file's current table. False when the file cannot be read or its
  // table is damaged; a file without a table starts with none.
  bool Begin(const std::string& path);
  // Adds the entry, or replaces the bytes of the entry with the same type, id
  // and language. False before a successful Begin.
  bool Update(Resource resource);
  // Writes the table through a temporary file renamed over the program. The
  // update is over afterwards, whatever the result.
  bool Commit();
  // Drops the pending changes.
  void Abandon();
  bool active() const { return active_; }
  const std::vector<Resource>& table() const { return table_; }

 private:
  std::string path_;
  std::vector<Resource> table_;
  bool active_ = false;
};

uint32_t Crc32(const void* data, size_t size, uint32_t crc = 0);

// Makes the trailer of a program's bytes agree with the entries before it:
// the offset is kept (cut to where the trailer begins), the byte count and
// the CRC-32 are set for the bytes between. The entry count is kept, so the
// entries themselves still have to parse. For fuzz targets, whose mutations
// would otherwise never pass the CRC check and reach the table reader. False
// (bytes unchanged) when the bytes end in no trailer.
bool SealResourceTable(std::string& file);

}  // namespace qk::res
