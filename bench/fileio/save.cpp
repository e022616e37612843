// 1,000 saves of a 10 kB file: through qk::WriteFileAtomic (temporary file,
// fsync, rename, folder fsync, clean-up of stale temporaries), as a plain
// write of a temporary file renamed over the target, and as that with the
// file flushed before the rename; in the same run and the same folder,
// alternating rounds so that all meet the same disk state.
//   bench_fileio_save [folder] [saves]   (folder: a new one in $TMPDIR)
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/fileio.h"

namespace {

using Clock = std::chrono::steady_clock;

// A temporary file written and renamed over the target; with `sync`, the
// file (not its folder) flushed before the rename.
bool PlainSave(const std::string& path, const std::string& bytes, bool sync) {
  const std::string tmp = path + ".plain-tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  if (sync) ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  return ok && ::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path folder;
  bool own = false;
  if (argc > 1) {
    folder = argv[1];
  } else {
    std::string tmpl = (std::filesystem::temp_directory_path() / "qk-bench-fileio-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return 1;
    folder = tmpl;
    own = true;
  }
  const int saves = argc > 2 ? std::atoi(argv[2]) : 1000;
  std::string bytes(10 * 1024, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 26);
  const std::string atomicPath = (folder / "atomic.txt").string(), plainPath = (folder / "plain.txt").string(),
                    syncedPath = (folder / "synced.txt").string();

  double atomicMs = 0, plainMs = 0, syncedMs = 0;
  const int rounds = 10;
  for (int r = 0; r < rounds; ++r) {
    auto t0 = Clock::now();
    for (int i = 0; i < saves / rounds; ++i)
      if (!qk::WriteFileAtomic(atomicPath, bytes)) return 2;
    auto t1 = Clock::now();
    for (int i = 0; i < saves / rounds; ++i)
      if (!PlainSave(plainPath, bytes, false)) return 3;
    auto t2 = Clock::now();
    for (int i = 0; i < saves / rounds; ++i)
      if (!PlainSave(syncedPath, bytes, true)) return 4;
    auto t3 = Clock::now();
    atomicMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
    plainMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    syncedMs += std::chrono::duration<double, std::milli>(t3 - t2).count();
  }
  std::printf("folder: %s\n", folder.c_str());
  std::printf("%d saves of %zu bytes\n", saves, bytes.size());
  std::printf("WriteFileAtomic:      %9.1f ms  (%.3f ms a save)\n", atomicMs, atomicMs / saves);
  std::printf("plain write+rename:   %9.1f ms  (%.3f ms a save)\n", plainMs, plainMs / saves);
  std::printf("write+fsync+rename:   %9.1f ms  (%.3f ms a save; no folder fsync)\n", syncedMs, syncedMs / saves);
  std::printf("ratio to plain:       %9.1f x\n", plainMs > 0 ? atomicMs / plainMs : 0.0);
  std::printf("ratio to file fsync:  %9.1f x\n", syncedMs > 0 ? atomicMs / syncedMs : 0.0);
  if (own) {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  return 0;
}
