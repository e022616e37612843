// Runs a check in a child process as a user the permission bits bind. Root
// reads and writes files whatever their mode, so a test of what happens to an
// unreadable file would prove nothing as root; the child drops to "nobody".
#pragma once

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace qk::test {

constexpr uid_t kNobody = 65534;

// A folder the unprivileged user may work in: `dir` itself, given to that user,
// below parents it may pass through. Nothing to do when not running as root.
inline void ShareWithUnprivileged(const std::filesystem::path& dir) {
  if (geteuid() != 0) return;
  for (std::filesystem::path p = dir.parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path()) {
    struct stat st {};
    if (stat(p.c_str(), &st) == 0 && (st.st_mode & S_IXOTH) == 0) chmod(p.c_str(), (st.st_mode & 07777) | S_IXOTH);
  }
  if (chown(dir.c_str(), kNobody, kNobody) != 0) return;
}

// The check's result (0 for success) as computed by a process whose user the
// permission bits bind: this one when not root, a child that gave up root
// otherwise. -1 when no such process could be had; `why` then says so.
inline int RunUnprivileged(const std::function<int()>& check, std::string& why) {
  if (geteuid() != 0) return check();
  pid_t pid = fork();
  if (pid < 0) {
    why = "fork failed";
    return -1;
  }
  if (pid == 0) {
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0 || geteuid() == 0) _exit(200);
    _exit(check());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status)) {
    why = "the unprivileged child did not end normally";
    return -1;
  }
  if (WEXITSTATUS(status) == 200) {
    why = "cannot drop root privileges here (setuid refused)";
    return -1;
  }
  return WEXITSTATUS(status);
}

}  // namespace qk::test
