#include "exports/file_util.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "core/seams.h"

namespace fs = std::filesystem;

namespace qn {

bool CanReadFile(const std::string& path) {
  std::error_code ec;
  if (path.empty() || fs::is_directory(path, ec)) return false;
  std::FILE* f = std::fopen(path.c_str(), "r");
  if (!f) return false;
  std::fclose(f);
  return true;
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec) && !ec;
}

bool TargetWritable(const std::string& path) {
  std::error_code ec;
  if (path.empty() || fs::is_directory(path, ec)) return false;
  if (fs::exists(path, ec)) {
    // Opening for appending changes nothing and tells whether we may write.
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) return false;
    std::fclose(f);
    return true;
  }
  const fs::path parent = fs::path(path).parent_path();
  return parent.empty() || fs::is_directory(parent, ec);
}

ReplacingFile::ReplacingFile(std::string target) : target_(std::move(target)) {}

ReplacingFile::~ReplacingFile() {
  Close();
  if (!temp_.empty() && !committed_) {
    std::error_code ec;
    fs::remove(temp_, ec);
  }
}

bool ReplacingFile::Create() {
  for (int attempt = 0; attempt < 16; ++attempt) {
    uint8_t r[6];
    RandomBytes(r, sizeof r);
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%02x%02x%02x%02x%02x%02x.tmp", r[0], r[1], r[2], r[3],
                  r[4], r[5]);
    const std::string candidate = target_ + suffix;
    // "x": created here or not at all, never an existing file.
    std::FILE* f = std::fopen(candidate.c_str(), "wbx");
    if (f) {
      std::fclose(f);
      temp_ = candidate;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

std::FILE* ReplacingFile::Open() {
  if (!file_ && !temp_.empty()) file_ = std::fopen(temp_.c_str(), "wb");
  return file_;
}

bool ReplacingFile::Close() {
  if (!file_) return true;
  const bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  return ok && closed;
}

bool ReplacingFile::Commit(std::string* message) {
  if (!Close()) {
    if (message) *message = kWriteErrorMessage;
    return false;
  }
  std::error_code ec;
  const auto status = fs::status(target_, ec);
  if (!ec && fs::exists(status)) fs::permissions(temp_, status.permissions(), ec);
  fs::rename(temp_, target_, ec);
  if (ec) {
    if (message) *message = "rename: " + ec.message();
    return false;
  }
  committed_ = true;
  return true;
}

std::string OpenForReadingMessage(const std::string& path) {
  return "FileStore: error opening file for reading: " + path;
}

std::string OpenForWritingMessage(const std::string& path) {
  return "FileSink: error opening file for writing: " + path;
}

}  // namespace qn
