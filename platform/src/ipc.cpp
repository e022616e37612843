#include "platform/ipc.h"

#include <fcntl.h>
#include <semaphore.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace qk::ipc {
namespace {

std::string PosixName(const std::string& name) { return "/" + name; }

sem_t* Sem(void* p) { return static_cast<sem_t*>(p); }

// Where the C library keeps named semaphores: "sem." and the name, beside the
// shared memory objects.
std::string SemaphoreFile(const std::string& name) { return "/dev/shm/sem." + name; }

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

}  // namespace qk::ipc
