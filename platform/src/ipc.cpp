#include "platform/ipc.h"

#include <dirent.h>
#include <fcntl.h>
#include <semaphore.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

namespace qk::ipc {
namespace {

std::string PosixName(const std::string& name) { return "/" + name; }

sem_t* Sem(void* p) { return static_cast<sem_t*>(p); }

// Where the C library keeps named semaphores: "sem." and the name, beside the
// shared memory objects.
std::string SemaphoreFile(const std::string& name) { return "/dev/shm/sem." + name; }

// Where the C library keeps shared memory objects and named semaphores.
constexpr const char* kShmFolder = "/dev/shm";
constexpr const char* kSemaphoreFilePrefix = "sem.";

// The process id of "<prefix><digits>", or -1 for any other name.
long PidOfName(const std::string& name, const std::string& prefix) {
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
  if (name.size() - prefix.size() > 9 || name[prefix.size()] == '0') return -1;
  long pid = 0;
  for (size_t i = prefix.size(); i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return -1;
    pid = pid * 10 + (name[i] - '0');
  }
  return pid;
}

// Seconds since the epoch when the system started, or -1.
double BootTime() {
  std::ifstream in("/proc/stat");
  std::string key;
  while (in >> key) {
    if (key == "btime") {
      double t = -1;
      in >> t;
      return t;
    }
    in.ignore(1 << 20, '\n');
  }
  return -1;
}

// Seconds since the epoch when the process started, or -1 when unknown.
double ProcessStart(long pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return -1;
  // The command name may hold blanks and parentheses: fields count from the last ')'.
  const size_t close = line.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(line.substr(close + 1));
  std::string field;
  unsigned long long ticks = 0;
  for (int i = 3; i <= 22 && fields >> field; ++i)
    if (i == 22) ticks = std::strtoull(field.c_str(), nullptr, 10);
  const double boot = BootTime();
  const long hz = sysconf(_SC_CLK_TCK);
  if (boot < 0 || hz <= 0 || ticks == 0) return -1;
  return boot + double(ticks) / double(hz);
}

// True when no process `pid` can have made an object last changed at `made`:
// there is no such process, or it started after then. The boot time has whole
// seconds, so a start within a second of the change still counts as the owner.
bool OwnerGone(long pid, const struct timespec& made) {
  if (pid <= 0) return false;
  if (::kill(static_cast<pid_t>(pid), 0) != 0) return errno == ESRCH;
  const double start = ProcessStart(pid);
  return start > 0 && start > double(made.tv_sec) + double(made.tv_nsec) / 1e9 + 1.0;
}

}  // namespace

SharedMemory::~SharedMemory() { Close(); }

bool SharedMemory::Create(const std::string& name, size_t size) {
  Close();
  if (name.empty() || name.find('/') != std::string::npos || size == 0) return false;
  const std::string posix = PosixName(name);
  // A name left behind by an earlier process with the same id is stale.
  shm_unlink(posix.c_str());
  int fd = shm_open(posix.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // The creation mode is reduced by the umask; say exactly what we want.
  if (fchmod(fd, 0600) != 0 || ftruncate(fd, static_cast<off_t>(size)) != 0) {
    close(fd);
    shm_unlink(posix.c_str());
    return false;
  }
  void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  close(fd);
  if (p == MAP_FAILED) {
    shm_unlink(posix.c_str());
    return false;
  }
  name_ = name;
  data_ = p;
  size_ = size;
  owner_ = true;
  named_ = true;
  return true;
}

bool SharedMemory::Open(const std::string& name, size_t size) {
  Close();
  if (name.empty() || name.find('/') != std::string::npos || size == 0) return false;
  int fd = shm_open(PosixName(name).c_str(), O_RDWR | O_CLOEXEC, 0);
  if (fd < 0) return false;
  struct stat st {};
  if (fstat(fd, &st) != 0 || st.st_size < static_cast<off_t>(size)) {
    close(fd);
    return false;
  }
  void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  close(fd);
  if (p == MAP_FAILED) return false;
  name_ = name;
  data_ = p;
  size_ = size;
  owner_ = false;
  named_ = false;
  return true;
}

void SharedMemory::RemoveName() {
  if (owner_ && named_) shm_unlink(PosixName(name_).c_str());
  named_ = false;
}

void SharedMemory::Close() {
  RemoveName();
  if (data_) munmap(data_, size_);
  data_ = nullptr;
  size_ = 0;
  owner_ = false;
  name_.clear();
}

NamedEvent::~NamedEvent() { Close(); }

bool NamedEvent::Create(const std::string& name) {
  Close();
  if (name.empty() || name.find('/') != std::string::npos) return false;
  const std::string posix = PosixName(name);
  sem_unlink(posix.c_str());
  sem_t* s = sem_open(posix.c_str(), O_CREAT | O_EXCL, 0600, 0);
  if (s == SEM_FAILED) return false;
  name_ = name;
  sem_ = s;
  owner_ = true;
  named_ = true;
  return true;
}

bool NamedEvent::Open(const std::string& name) {
  Close();
  if (name.empty() || name.find('/') != std::string::npos) return false;
  sem_t* s = sem_open(PosixName(name).c_str(), 0);
  if (s == SEM_FAILED) return false;
  name_ = name;
  sem_ = s;
  owner_ = false;
  named_ = false;
  return true;
}

void NamedEvent::RemoveName() {
  if (owner_ && named_) sem_unlink(PosixName(name_).c_str());
  named_ = false;
}

void NamedEvent::Close() {
  RemoveName();
  if (sem_) sem_close(Sem(sem_));
  sem_ = nullptr;
  owner_ = false;
  name_.clear();
}

bool NamedEvent::Set() {
  if (!sem_) return false;
  // An event is either signalled or not: only post when nothing is pending.
  int value = 0;
  if (sem_getvalue(Sem(sem_), &value) == 0 && value > 0) return true;
  return sem_post(Sem(sem_)) == 0;
}

bool NamedEvent::Wait(int ms) {
  if (!sem_) return false;
  int rc;
  if (ms < 0) {
    do rc = sem_wait(Sem(sem_));
    while (rc != 0 && errno == EINTR);
  } else {
    timespec until {};
    clock_gettime(CLOCK_REALTIME, &until);
    until.tv_sec += ms / 1000;
    until.tv_nsec += static_cast<long>(ms % 1000) * 1000000L;
    if (until.tv_nsec >= 1000000000L) {
      until.tv_sec += 1;
      until.tv_nsec -= 1000000000L;
    }
    do rc = sem_timedwait(Sem(sem_), &until);
    while (rc != 0 && errno == EINTR);
  }
  if (rc != 0) return false;
  // Two racing Sets may both have posted: the event resets whole.
  while (sem_trywait(Sem(sem_)) == 0) {
  }
  return true;
}

int SharedMemoryMode(const std::string& name) {
  int fd = shm_open(PosixName(name).c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) return -1;
  struct stat st {};
  int mode = fstat(fd, &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
  close(fd);
  return mode;
}

bool SharedMemoryExists(const std::string& name) {
  int fd = shm_open(PosixName(name).c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) return errno == EACCES;
  close(fd);
  return true;
}

int NamedEventMode(const std::string& name) {
  struct stat st {};
  if (stat(SemaphoreFile(name).c_str(), &st) != 0) return -1;
  return static_cast<int>(st.st_mode & 07777);
}

bool NamedEventExists(const std::string& name) {
  struct stat st {};
  return stat(SemaphoreFile(name).c_str(), &st) == 0;
}

int RemoveStaleObjects(const std::vector<std::string>& memoryPrefixes,
                       const std::vector<std::string>& eventPrefixes) {
  DIR* d = opendir(kShmFolder);
  if (!d) return 0;
  const int dfd = dirfd(d);
  const uid_t me = geteuid();
  int removed = 0;
  while (struct dirent* e = readdir(d)) {
    const std::string file = e->d_name;
    long pid = -1;
    std::string objectName;
    bool event = false;
    for (const std::string& prefix : memoryPrefixes)
      if (pid < 0 && (pid = PidOfName(file, prefix)) > 0) objectName = file;
    if (pid < 0 && file.compare(0, std::strlen(kSemaphoreFilePrefix), kSemaphoreFilePrefix) == 0) {
      const std::string rest = file.substr(std::strlen(kSemaphoreFilePrefix));
      for (const std::string& prefix : eventPrefixes)
        if (pid < 0 && (pid = PidOfName(rest, prefix)) > 0) {
          objectName = rest;
          event = true;
        }
    }
    if (pid <= 0) continue;
    struct stat st {};
    if (fstatat(dfd, file.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) || st.st_uid != me)
      continue;
    // The modification time: set when the object was made (and later only
    // moved forward), so never before its maker started.
    if (!OwnerGone(pid, st.st_mtim)) continue;
    const int rc = event ? sem_unlink(PosixName(objectName).c_str()) : shm_unlink(PosixName(objectName).c_str());
    if (rc == 0) ++removed;
  }
  closedir(d);
  return removed;
}

int RemoveStaleDebuggerObjects() {
  return RemoveStaleObjects({"FMapdebuger"}, {"LibEdebuger", "WinEdebuger"});
}

}  // namespace qk::ipc
