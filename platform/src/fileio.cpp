#include "platform/fileio.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <cstdio>
#include <functional>
#include <string>

namespace qk {
namespace {

// The characters mkstemp puts in place of "XXXXXX".
bool IsTempChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// ".<base>.XXXXXX": the writer's own temporary name for the target <base>.
bool IsOwnTemporary(const std::string& name, const std::string& base) {
  if (name.size() != base.size() + 8 || name[0] != '.' || name.compare(1, base.size(), base) != 0 ||
      name[base.size() + 1] != '.')
    return false;
  for (size_t i = base.size() + 2; i < name.size(); ++i)
    if (!IsTempChar(name[i])) return false;
  return true;
}

bool Older(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// Removes what a save of the same target left behind when its process was
// killed between creating its temporary file and renaming it: files of our
// naming pattern, of our user, last changed before this save began, that no
// save holds. Every save holds a lock on its temporary file until the rename
// is done, and the system drops the lock of a killed process, so a save still
// running here or in another process keeps its file.
void RemoveStaleTemporaries(const std::string& dir, const std::string& base, const std::string& ours,
                            const struct timespec& started) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  const int dfd = ::dirfd(d);
  while (struct dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name == ours || !IsOwnTemporary(name, base)) continue;
    // Temporaries carry their target's mode, which may deny reading.
    int fd = ::openat(dfd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) fd = ::openat(dfd, name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
        st.st_uid == ::geteuid() && Older(st.st_mtim, started)) {
      // Still the same file under that name (not renamed away meanwhile)?
      struct stat named {};
      if (::fstatat(dfd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == st.st_ino &&
          named.st_dev == st.st_dev)
        ::unlinkat(dfd, name.c_str(), 0);
    }
    ::close(fd);
  }
  ::closedir(d);
}

// Creates ".<base>.XXXXXX" in `dir` for writing, with the mode a new file
// gets (0666 less the umask, which the system applies itself: reading the
// umask would mean setting it, which races with other threads creating files).
int CreateTemporary(const std::string& dir, const std::string& base, std::string& tmp) {
  static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::atomic<uint64_t> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    uint64_t x = (uint64_t(now.tv_nsec) << 20) ^ uint64_t(now.tv_sec) ^ (uint64_t(::getpid()) << 40) ^
                 (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull);
    tmp = dir + "/." + base + ".";
    for (int i = 0; i < 6; ++i) {
      x ^= x >> 31;
      x *= 0xBF58476D1CE4E5B9ull;
      x ^= x >> 29;
      tmp += kChars[x % 62];
    }
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Makes the rename itself durable. Some file systems cannot flush a folder;
// the new bytes are in place by now either way, so that is no failure.
void SyncFolder(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string& out) {
  out.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) { ::close(fd); errno = EISDIR; return false; }
  if (st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int saved = errno;
      ::close(fd);
      errno = saved;
      return false;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

WriteStatus WriteFileReplacingStatus(const std::string& path, const std::function<bool(int fd)>& write, bool durable) {
  std::string dir = ".";
  std::string::size_type slash = path.rfind('/');
  if (slash != std::string::npos) dir = slash == 0 ? "/" : path.substr(0, slash);
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  if (base.empty()) return WriteStatus::Failed;

  // A read-only target is refused before anything is written: the rename
  // would replace it, as the folder allows, against the file's own mode. No
  // write bit at all counts as read-only also for a user the bits do not bind.
  struct stat old {};
  const bool exists = ::stat(path.c_str(), &old) == 0;
  if (exists && S_ISREG(old.st_mode) &&
      ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0))
    return WriteStatus::ReadOnly;

  std::string tmp;
  int fd = -1;
  // Held until the rename: tells the clean-up of other saves this file is
  // live. Another save's clean-up may have removed the file between its
  // creation and the lock; then a new one is made.
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    fd = CreateTemporary(dir, base, tmp);
    if (fd < 0) return WriteStatus::Failed;
    ::flock(fd, LOCK_EX);
    struct stat held {}, named {};
    if (::fstat(fd, &held) != 0 || ::lstat(tmp.c_str(), &named) != 0 || held.st_ino != named.st_ino ||
        held.st_dev != named.st_dev) {
      ::close(fd);
      fd = -1;
    }
  }
  if (fd < 0) return WriteStatus::Failed;
  struct stat mine {};
  ::fstat(fd, &mine);
  bool ok = true;
  if (exists) {
    // Someone else's file saved by a privileged user stays theirs; an
    // ordinary user cannot give files away, and that is no failure.
    if (old.st_uid != mine.st_uid || old.st_gid != mine.st_gid) {
      const int ignored = ::fchown(fd, old.st_uid, old.st_gid);
      (void)ignored;
    }
    ok = ::fchmod(fd, old.st_mode & 07777) == 0;
  }
  ok = ok && write(fd);
  if (ok && durable && ::fsync(fd) != 0) ok = false;
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) ::unlink(tmp.c_str());
  // Durable: the bytes are on disk by now (fsync above). Closing also drops
  // the lock.
  ::close(fd);
  if (!ok) return WriteStatus::Failed;
  if (durable) SyncFolder(dir);
  RemoveStaleTemporaries(dir, base, tmp.substr(tmp.rfind('/') + 1), mine.st_mtim);
  return WriteStatus::Written;
}

bool WriteAllToFd(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

WriteStatus WriteFileAtomicStatus(const std::string& path, std::string_view bytes) {
  return WriteFileReplacingStatus(path, [bytes](int fd) { return WriteAllToFd(fd, bytes); }, true);
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes) {
  return WriteFileAtomicStatus(path, bytes) == WriteStatus::Written;
}

}  // namespace qk
