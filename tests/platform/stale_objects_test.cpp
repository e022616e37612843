// The start-up clean-up of debugger objects that a killed environment left.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <semaphore.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <string>

#include "platform/ipc.h"

namespace {

using qk::ipc::NamedEvent;
using qk::ipc::SharedMemory;

// Makes the three objects of an environment with process id `pid` in a child
// process that then ends without closing them, as a killed one would.
void LeaveObjectsBehind(int pid) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto* memory = new SharedMemory;
    auto* command = new NamedEvent;
    auto* stop = new NamedEvent;
    bool ok = memory->Create("FMapdebuger" + std::to_string(pid), 4096) &&
              command->Create("LibEdebuger" + std::to_string(pid)) && stop->Create("WinEdebuger" + std::to_string(pid));
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

bool AnyExists(int pid) {
  const std::string n = std::to_string(pid);
  return qk::ipc::SharedMemoryExists("FMapdebuger" + n) || qk::ipc::NamedEventExists("LibEdebuger" + n) ||
         qk::ipc::NamedEventExists("WinEdebuger" + n);
}

bool AllExist(int pid) {
  const std::string n = std::to_string(pid);
  return qk::ipc::SharedMemoryExists("FMapdebuger" + n) && qk::ipc::NamedEventExists("LibEdebuger" + n) &&
         qk::ipc::NamedEventExists("WinEdebuger" + n);
}

void RemoveAll(int pid) {
  const std::string n = std::to_string(pid);
  shm_unlink(("/FMapdebuger" + n).c_str());
  sem_unlink(("/LibEdebuger" + n).c_str());
  sem_unlink(("/WinEdebuger" + n).c_str());
}

// The id of a process that has ended.
int DeadPid() {
  pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

}  // namespace

TEST(StaleDebuggerObjects, OnlyObjectsOfEndedProcessesGo) {
  const int dead = DeadPid();
  LeaveObjectsBehind(dead);
  ASSERT_TRUE(AllExist(dead));
  // The objects of this live process, and of process 1 (started long before).
  const int self = getpid();
  LeaveObjectsBehind(self);
  LeaveObjectsBehind(1);
  // Names that only look alike.
  SharedMemory lookalike, other;
  ASSERT_TRUE(lookalike.Create("FMapdebuger" + std::to_string(dead) + "x", 64));
  ASSERT_TRUE(other.Create("FMapdebugerx" + std::to_string(dead), 64));

  EXPECT_GE(qk::ipc::RemoveStaleDebuggerObjects(), 3);
  EXPECT_FALSE(AnyExists(dead));
  EXPECT_TRUE(AllExist(self));
  EXPECT_TRUE(AllExist(1));
  EXPECT_TRUE(qk::ipc::SharedMemoryExists(lookalike.name()));
  EXPECT_TRUE(qk::ipc::SharedMemoryExists(other.name()));
  RemoveAll(self);
  RemoveAll(1);
}

TEST(StaleDebuggerObjects, ObjectsOfAnotherUserStay) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give an object to another user";
  const int dead = DeadPid();
  LeaveObjectsBehind(dead);
  const std::string n = std::to_string(dead);
  for (const std::string& file : {"/dev/shm/FMapdebuger" + n, "/dev/shm/sem.LibEdebuger" + n, "/dev/shm/sem.WinEdebuger" + n})
    ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0) << file;
  qk::ipc::RemoveStaleDebuggerObjects();
  EXPECT_TRUE(AllExist(dead));
  RemoveAll(dead);
}

// A process id given to a new process after the environment was killed: the
// objects are older than the process that now has the id.
TEST(StaleDebuggerObjects, ObjectsOlderThanTheProcessNowHoldingTheirIdGo) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    char c;
    close(fds[1]);
    ssize_t r = read(fds[0], &c, 1);
    (void)r;
    _exit(0);
  }
  close(fds[0]);
  LeaveObjectsBehind(child);
  const std::string n = std::to_string(child);
  // As if made an hour before the child started.
  const time_t then = time(nullptr) - 3600;
  struct timespec times[2] = {{then, 0}, {then, 0}};
  for (const std::string& file : {"/dev/shm/FMapdebuger" + n, "/dev/shm/sem.LibEdebuger" + n, "/dev/shm/sem.WinEdebuger" + n})
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0) << file;
  ASSERT_TRUE(AllExist(child));
  qk::ipc::RemoveStaleDebuggerObjects();
  EXPECT_FALSE(AnyExists(child));
  close(fds[1]);
  waitpid(child, nullptr, 0);
  RemoveAll(child);
}
