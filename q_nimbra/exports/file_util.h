// File helpers of the utility exports. Paths are UTF-8 (the names the file
// system holds on this platform).
#pragma once

#include <cstdio>
#include <string>

namespace qn {

// True when the path names a file that opens for reading (a folder does not).
bool CanReadFile(const std::string& path);

// True when the two paths name one existing file (links followed).
bool SameFile(const std::string& a, const std::string& b);

// False when a target path cannot take a new file: the path is a folder, its
// folder is missing, or an existing file there is not writable.
bool TargetWritable(const std::string& path);

// A new file for `target`, written under a temporary name in the same folder
// and moved onto the target only by Commit(), so a failed write leaves the
// old target as it was. The temporary file is removed unless committed.
class ReplacingFile {
 public:
  explicit ReplacingFile(std::string target);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Creates the temporary file; false when that fails.
  bool Create();
  const std::string& TempPath() const { return temp_; }
  // Flushes and closes the stream opened by Open() (if any) and moves the
  // temporary file onto the target, keeping an existing target's
  // permissions. False (with a message) when the move fails.
  bool Commit(std::string* message);
  // The temporary file opened for writing in binary mode (after Create()).
  std::FILE* Open();
  // Closes the stream opened by Open(); false when a write failed.
  bool Close();

 private:
  std::string target_;
  std::string temp_;
  std::FILE* file_ = nullptr;
  bool committed_ = false;
};

// Messages in the words of the dependency's file source and sink, so that a
// failure reads the same whichever side noticed it.
std::string OpenForReadingMessage(const std::string& path);
std::string OpenForWritingMessage(const std::string& path);
constexpr const char* kReadErrorMessage = "FileStore: error reading file";
constexpr const char* kWriteErrorMessage = "FileSink: error writing file";

}  // namespace qn
