// 7-Zip archives of generated programs: packing the attachments, and reading
// them back out of a program's "LC" resource.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qk::build {

// One archive entry: the name it is stored under (a bare file name) and the
// file whose bytes it holds.
struct ArchiveEntry {
  std::string name;
  std::string path;
};

enum class ArchiveStatus {
  Ok,
  CannotCreate,     // the archive file or its writer could not be made
  CannotReadEntry,  // an entry's file is missing or unreadable
  BadEntryName,     // an entry name that is empty, ".", ".." or holds a separator
  WriteFailed,      // the writer failed while packing or closing
};

// Packs the entries, in order, into a new 7-Zip archive at `archivePath`
// (written to a temporary file in the same folder and renamed over it).
ArchiveStatus Compress7z(const std::string& archivePath, const std::vector<ArchiveEntry>& entries);

// Appends an entry for every regular file lying directly in `folder` (no
// subfolders, links or other files), in the folder's order, skipping a file
// named exactly `skipName`. False when the folder could not be read.
bool AppendFolderEntries(const std::string& folder, std::string_view skipName, std::vector<ArchiveEntry>& entries);

// A name an archive may carry: not empty, not "." or "..", no "/" or "\".
bool IsPlainEntryName(std::string_view name);

enum class ExtractStatus {
  Ok,
  NotAnArchive,  // not a readable 7-Zip archive
  BadEntry,      // an entry that is not a regular file, or with a refused name
  TooLarge,      // more than kMaxExtractBytes in all
  WriteFailed,   // a file could not be created (also a repeated name) or written
};

constexpr uint64_t kMaxExtractBytes = uint64_t(1) << 30;

// Extracts every entry of the 7-Zip archive held in `archive` into `folder`,
// which must exist. Files are created exclusively, owner-only. On failure the
// files made so far stay; the caller removes the folder. `names` (if given)
// gets the entry names in archive order.
ExtractStatus Extract7z(std::string_view archive, const std::string& folder, std::vector<std::string>* names);

// Makes libarchive store non-ASCII names: switches the C library's character
// type to a UTF-8 locale (the environment's, else C.UTF-8) when it is not one.
void EnsureUtf8Locale();

}  // namespace qk::build
