// Child processes, the stand-in for a suspended CreateProcess with resume,
// wait and terminate.
//
// Start forks a child that waits at a start gate (a pipe) before it runs the
// program, so the caller can note the process id (for checks of peers or for
// reading its memory) before the program does anything. Resume opens the gate;
// the child then enters the working folder, closes every descriptor it does
// not need and executes the program with exactly the given argument vector.
// Nothing runs through a shell. The child inherits no descriptor of the
// caller: standard input is /dev/null, standard output and error are the
// caller's own unless captured.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock.h"

namespace qk::process {

struct StartOptions {
  std::string program;               // path of the program file
  std::vector<std::string> args;     // the arguments after the program's name
  std::string workingFolder;         // empty: the caller's
  // "NAME=value" entries that replace or add to the caller's environment in
  // the child; empty: the caller's environment as it is.
  std::vector<std::string> environment;
  // When set, the child's standard output and error go to a pipe read on a
  // worker thread, which hands each chunk read to this callback.
  std::function<void(const std::string& chunk)> onOutput;
};

class Process {
 public:
  Process() = default;
  // A child that is still alive is killed and reaped.
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // Creates the child, held at the start gate. False (and `error` says why)
  // when the program is not an executable file or no process can be made.
  bool Start(const StartOptions& options, std::string& error);
  // Opens the gate and waits until the program was executed. False (the child
  // has then ended) when the working folder or the program could not be
  // entered or executed; `error` says why.
  bool Resume(std::string& error);
  // Waits up to `ms` milliseconds (negative: without limit) for the end.
  // True when the child has ended (also when it had ended before); captured
  // output has then been handed over completely.
  bool Wait(int ms);
  // Ends the child at once (SIGKILL); false when it has already ended or was
  // never started. Safe beside a Wait on another thread.
  bool Kill();
  // Asks the child to end (SIGTERM), so it can clean up; same results as Kill.
  bool Terminate();

  pid_t pid() const { return pid_; }
  bool started() const { return pid_ > 0; }
  bool ended() const { return ended_.load(); }
  // After the end: the exit code, or 128 + the signal that ended the child.
  int exitCode() const { return exitCode_.load(); }

 private:
  bool Reap(bool block);
  bool Signal(int sig);
  void JoinReader();

  pid_t pid_ = -1;
  int pidfd_ = -1;
  int gateFd_ = -1;   // write end of the start gate
  int errorFd_ = -1;  // read end of the exec report pipe
  std::mutex mutex_;  // guards reaping against a kill of a reaped id
  std::atomic<bool> ended_{false};
  std::atomic<int> exitCode_{-1};
  std::mutex readerMutex_;
  std::thread reader_;
};

// The outcome of RunAndCapture.
struct CaptureResult {
  bool started = false;   // the program was executed
  bool timedOut = false;  // still running at its deadline: killed and reaped
  int exitCode = -1;      // as Process::exitCode (after a kill: 128 + 9)
  // Standard output and error together as the program wrote them, at most
  // capacity - 1 bytes, cut on a UTF-8 character boundary.
  std::string output;
};

// Runs argv[0] with the rest as its arguments (no shell), captures its output
// and error, and waits up to `timeoutMs` on `clock`. A child still running at
// the deadline, or when the program begins quitting, is killed and reaped and
// what it wrote until then is kept. The waits poll in slices of at most
// 100 ms, so a clock that a test moves on is noticed at once.
// `environment` is as StartOptions::environment.
CaptureResult RunAndCapture(const std::vector<std::string>& argv, size_t capacity, int timeoutMs,
                            const qk::Clock& clock = qk::SystemClock(),
                            const std::vector<std::string>& environment = {});

}  // namespace qk::process
