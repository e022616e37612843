// Whole-file reads and crash-safe writes.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace qk {

// Reads the whole file into `out`; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& out);

// How a save through WriteFileAtomic ended.
enum class WriteStatus {
  Written,   // the target now holds the new bytes
  ReadOnly,  // the target exists and may not be written: left as it was
  Failed,    // anything else (folder missing or not writable, disk full, ...)
};

// The one writer of whole files. Writes `bytes` to a temporary file
// ".<name>.XXXXXX" in the target's folder, flushes it to disk, renames it over
// `path` and flushes the folder, so that after a crash the target holds either
// the old or the new bytes. On any failure the old file is left as it was and
// the temporary file is removed.
//
// A target that exists keeps its permission bits (and, where allowed, its
// owner); a new one gets 0666 less the umask. A target without any write
// permission bit, or one this process may not write, counts as read-only and
// is refused: the caller tells the user with its own message. After a
// successful save, temporaries of the same target that an earlier, killed
// save left behind are removed (only names of the writer's own pattern,
// older than this save).
WriteStatus WriteFileAtomicStatus(const std::string& path, std::string_view bytes);

// The same writer for a file made in parts: `write` gets the temporary
// file's descriptor and writes the whole content, true when it did (false
// fails the save, the old file untouched). Without `durable` nothing is
// flushed to disk: for files a crash may lose whole (pictures saved again at
// will), never half.
WriteStatus WriteFileReplacingStatus(const std::string& path, const std::function<bool(int fd)>& write, bool durable);
// Writes all of `bytes` to `fd`; false on the first failing write.
bool WriteAllToFd(int fd, std::string_view bytes);

// WriteFileAtomicStatus(...) == WriteStatus::Written.
bool WriteFileAtomic(const std::string& path, std::string_view bytes);

}  // namespace qk
