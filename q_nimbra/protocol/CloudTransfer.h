// Cloud-disk transfers: the table of running transfers (progress and stop
// requests, keyed by the local path) and the download and upload exchanges.
#pragma once

#include <cstdint>
#include <string>

struct TransferEntry {
  std::u16string key;  // the local path, at most 259 UTF-16 units
  int32_t progress = 0;
  uint8_t stopRequested = 0;
};

struct TransferTable {
  // All under the transfer lock; each does nothing for an empty key.
  static int32_t GetProgress(const std::string& key);
  static void SetProgress(const std::string& key, int32_t value);
  static void Remove(const std::string& key);
  static bool RequestStop(const std::string& key);
  static bool IsStopRequested(const std::string& key);
};

// The progress value of `done` bytes out of `total`.
int32_t ProgressOf(uint64_t done, uint64_t total);

// Internal codes of the transfers.
enum : uint32_t {
  kResultNoCloudFile = 0x2000C351,
  kResultFileBusy = 0x20007584,
  kResultAccessDenied = 0x20007588,
  kResultFileMissing = 0x2000755C,
  kResultFileTooLarge = 0x2000FE1A,
};

uint32_t RequestDownload(const std::string& cloudName, const std::string& localPath, const std::string& extra);
uint32_t RequestUpload(const std::string& extra, const std::string& localPath, const std::string& cloudName);
