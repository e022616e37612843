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

// The names a test uses: its own prefixes, so that the clean-ups of other test
// programs running at the same time (the environment's own start-up among
// them) never meet its objects. The empty tag gives the environment's names.
struct Names {
  std::string memory, command, stop;
};
Names NamesOf(const std::string& tag) {
  if (tag.empty()) return {"FMapdebuger", "LibEdebuger", "WinEdebuger"};
  return {tag + "FMap", tag + "LibE", tag + "WinE"};
}
thread_local Names g_names = NamesOf("");

int RemoveStale() {
  return qk::ipc::RemoveStaleObjects({g_names.memory}, {g_names.command, g_names.stop});
}

// Makes the three objects of an environment with process id `pid` in a child
// process that then ends without closing them, as a killed one would.
void LeaveObjectsBehind(int pid) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto* memory = new SharedMemory;
    auto* command = new NamedEvent;
    auto* stop = new NamedEvent;
    bool ok = memory->Create(g_names.memory + std::to_string(pid), 4096) &&
              command->Create(g_names.command + std::to_string(pid)) &&
              stop->Create(g_names.stop + std::to_string(pid));
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

bool AnyExists(int pid) {
  const std::string n = std::to_string(pid);
  return qk::ipc::SharedMemoryExists(g_names.memory + n) || qk::ipc::NamedEventExists(g_names.command + n) ||
         qk::ipc::NamedEventExists(g_names.stop + n);
}

bool AllExist(int pid) {
  const std::string n = std::to_string(pid);
  return qk::ipc::SharedMemoryExists(g_names.memory + n) && qk::ipc::NamedEventExists(g_names.command + n) &&
         qk::ipc::NamedEventExists(g_names.stop + n);
}

void RemoveAll(int pid) {
  const std::string n = std::to_string(pid);
  shm_unlink(("/" + g_names.memory + n).c_str());
  sem_unlink(("/" + g_names.command + n).c_str());
  sem_unlink(("/" + g_names.stop + n).c_str());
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
  g_names = NamesOf("QkTestEnded");
  const int dead = DeadPid();
  LeaveObjectsBehind(dead);
  ASSERT_TRUE(AllExist(dead));
  // The objects of this live process, and of process 1 (started long before).
  const int self = getpid();
  LeaveObjectsBehind(self);
  LeaveObjectsBehind(1);
  // Names that only look alike.
  SharedMemory lookalike, other;
  ASSERT_TRUE(lookalike.Create(g_names.memory + std::to_string(dead) + "x", 64));
  ASSERT_TRUE(other.Create(g_names.memory + "x" + std::to_string(dead), 64));

  EXPECT_EQ(RemoveStale(), 3);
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
  g_names = NamesOf("QkTestOther");
  const int dead = DeadPid();
  LeaveObjectsBehind(dead);
  const std::string n = std::to_string(dead);
  for (const std::string& file : {"/dev/shm/" + g_names.memory + n, "/dev/shm/sem." + g_names.command + n,
                                  "/dev/shm/sem." + g_names.stop + n})
    ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0) << file;
  RemoveStale();
  EXPECT_TRUE(AllExist(dead));
  RemoveAll(dead);
}

// A process id given to a new process after the environment was killed: the
// objects are older than the process that now has the id.
TEST(StaleDebuggerObjects, ObjectsOlderThanTheProcessNowHoldingTheirIdGo) {
  g_names = NamesOf("QkTestReused");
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
  for (const std::string& file : {"/dev/shm/" + g_names.memory + n, "/dev/shm/sem." + g_names.command + n,
                                  "/dev/shm/sem." + g_names.stop + n})
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0) << file;
  ASSERT_TRUE(AllExist(child));
  RemoveStale();
  EXPECT_FALSE(AnyExists(child));
  close(fds[1]);
  waitpid(child, nullptr, 0);
  RemoveAll(child);
}

// The environment's own clean-up covers its three names.
TEST(StaleDebuggerObjects, TheEnvironmentsNamesAreCleaned) {
  g_names = NamesOf("");
  const int dead = DeadPid();
  LeaveObjectsBehind(dead);
  qk::ipc::RemoveStaleDebuggerObjects();
  EXPECT_FALSE(AnyExists(dead));
}
