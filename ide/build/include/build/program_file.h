// The attachments resource of a generated program: type "LC", id 139,
// language 2052, holding a 7-Zip archive whose first byte is replaced by the
// build byte of the compile that made the archive's compiled block.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "build/archive.h"

namespace qk::build {

constexpr char kArchiveResourceType[] = "LC";
constexpr uint32_t kArchiveResourceId = 139;
constexpr uint16_t kArchiveResourceLanguage = 2052;
constexpr char kSevenZipFirstByte = '7';

// The resource bytes for an archive: the archive with byte 0 set to the build byte.
std::string MarkArchive(std::string archive, uint8_t buildByte);

enum class ProgramStatus {
  Ok,
  Unreadable,     // the program file cannot be read
  BadTable,       // its resource table is damaged
  NoArchive,      // no "LC"/139/2052 resource
  NotAnArchive,   // the resource is empty or not a 7-Zip archive
  BadEntry,       // an entry that is not a plain file with a plain name
  TooLarge,       // the archive unpacks to more than kMaxExtractBytes
  CannotExtract,  // the private folder or a file in it could not be made
};

const char* ProgramStatusText(ProgramStatus status);

// Finds the archive resource of the program: `buildByte` gets byte 0 and
// `archive` the archive with its first byte restored.
ProgramStatus ReadProgramArchive(const std::string& programPath, uint8_t& buildByte, std::string& archive);

struct UnpackedProgram {
  uint8_t buildByte = 0;
  std::string folder;               // private temporary folder (mode 0700)
  std::vector<std::string> entries;  // entry names in archive order
};

// Reads the archive resource and extracts it into a fresh private temporary
// folder below `tempRoot` (the system's temporary folder when empty). On any
// failure the folder is removed again and `out.folder` is empty.
ProgramStatus UnpackProgram(const std::string& programPath, UnpackedProgram& out,
                            const std::string& tempRoot = std::string());

// Removes an unpacked folder and everything in it.
void RemoveUnpacked(const std::string& folder);

}  // namespace qk::build
