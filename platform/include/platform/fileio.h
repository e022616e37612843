// Whole-file reads and crash-safe writes.
#pragma once

#include <string>
#include <string_view>

namespace qk {

// Reads the whole file into `out`; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& out);

// Writes `bytes` to a temporary file in the target's folder, flushes it to disk
// and renames it over `path`. On any failure the old file is left as it was and
// the temporary file is removed. Keeps the old file's permission bits.
bool WriteFileAtomic(const std::string& path, std::string_view bytes);

}  // namespace qk
