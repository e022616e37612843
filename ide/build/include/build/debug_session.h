// The environment's side of a debugged run of a generated program: starts the
// program with "debuger<pid>" at the start gate, watches its end, takes its
// stops, reads its variables text, sends the step commands and takes its
// prints. Display-free: everything it learns goes to callbacks, which run on
// the session's worker threads (the frame posts them to its UI thread and, for
// paused and print, waits until they were handled, as a blocking send does).
#pragma once

#include <sys/types.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "build/compile.h"
#include "build/debug_mapping.h"
#include "build/print_channel.h"

namespace qk::ipc {
class NamedEvent;
}

namespace qk::build {

// What the session tells of a run, on its worker threads. Each member does
// nothing unless the listener overrides it.
class IDebugListener {
 public:
  virtual ~IDebugListener() = default;
  // The program stands at the line (from 1) of the file; path as the program
  // wrote it; `variables` is its variables text in the dump form
  // (`hasVariables` false when it published none). Runs before the stop is
  // accepted.
  virtual void OnPaused(int /*line*/, const std::u16string& /*path*/, const std::u16string& /*variables*/,
                        bool /*hasVariables*/) {}
  // The lines of one printed text.
  virtual void OnPrint(const std::vector<std::u16string>& /*lines*/) {}
  // One line the program wrote to its standard output or error (its run
  // time's own messages among them), without its line end.
  virtual void OnOutput(const std::u16string& /*line*/) {}
  // The run has ended (by itself or by Stop); the flags are idle again.
  virtual void OnEnded(int /*exitCode*/) {}
  // The program could not be started; the flags are idle again.
  virtual void OnFailedToStart(const std::u16string& /*message*/) {}
};

// The objects the frame made: the block and the two events, all named after
// the environment's process id.
struct DebugObjects {
  DEBUG_MAPPING* mapping = nullptr;
  qk::ipc::NamedEvent* commandEvent = nullptr;  // "LibEdebuger<pid>"
  qk::ipc::NamedEvent* stopEvent = nullptr;     // "WinEdebuger<pid>"
  int environmentPid = 0;                       // 0: this process
  // The session waits for stops on a worker of its own. A frame that keeps
  // its own waiting thread sets this false and calls TakeStop after each
  // signal of the stop event.
  bool watchStops = true;
};

// The output line of a stop: "程序暂停在 <line> 行 ", a tab, "文件:<path>".
std::u16string PausedLineText(int line, const std::u16string& path);
// The output line of a run's end: ">程序运行结束,退出代码:<code>".
std::u16string EndedLineText(int exitCode);
// The output-pane row of a line the program wrote, and whether it is an error
// row: the stub's own messages ("exebak: ...") are errors, and a run-time
// error naming its place becomes ">错误:<path> 行号:<n> 错误信息:<message>",
// the row form that jumps to the line. Other lines stay as they are.
std::u16string ProgramOutputRow(const std::u16string& line, bool* error);

class DebugSession {
 public:
  static constexpr int kStopGraceMs = 2000;

  // Opens the print channel and starts the worker that waits for stops. The
  // listener must outlive the session.
  DebugSession(const DebugObjects& objects, IDebugListener& listener);
  // Kills a running program and ends the workers.
  ~DebugSession();
  DebugSession(const DebugSession&) = delete;
  DebugSession& operator=(const DebugSession&) = delete;

  // False when the print channel could not be opened (`error` says why).
  bool ready(std::string* error = nullptr) const;

  // Starts <buildFolder>/<program> under the debugger, working in the build
  // folder. `busy` is the frame's run flag, given back when this run ends.
  // A program stopped just before is first waited for (bounded by the stop's
  // grace period), so none of its signals can reach the new run.
  // False when a run is active or the program could not be started (then
  // failedToStart was called and the flags are idle).
  bool Start(const std::string& programPath, const std::string& buildFolder, RunActiveGuard busy = {});
  // F8 and F7: only while stopped; write the command, then signal.
  bool Step();
  bool Continue();
  // Shift+F5: ends the program (asked first, so it removes its unpacked
  // folder; killed when it has not ended within kStopGraceMs); the flags are
  // idle at once.
  bool Stop();

  // Handles one signal of the stop event: ignored unless this session's own
  // program runs and is not stopped already; else paused, then variables,
  // then the stop is accepted (debugPaused turns true).
  void TakeStop();

  bool sessionActive() const { return session_.load(); }  // m_bDebugSession
  bool debugPaused() const { return paused_.load(); }     // m_bDebugPaused
  pid_t debuggee() const;

 private:
  struct Run;
  bool SendCommand(int32_t command);
  void WatchStops();
  void WatchEnd(std::shared_ptr<Run> run);
  void EndRun(Run& run, bool reportEnd);
  void TakeOutput(Run& run, const std::string& chunk, bool end);
  std::u16string ReadVariables(pid_t pid, bool& hasText) const;

  DebugObjects objects_;
  IDebugListener& listener_;
  PrintChannelServer printChannel_;
  std::string channelError_;

  mutable std::mutex mutex_;      // guards current_ and the flags' changes
  std::shared_ptr<Run> current_;  // the run of the current generation
  std::atomic<uint64_t> generation_{0};
  std::atomic<bool> session_{false};
  std::atomic<bool> paused_{false};
  std::atomic<bool> quit_{false};
  std::thread stopWatcher_;
  struct EndWatcher {
    std::thread thread;
    std::shared_ptr<Run> run;
  };
  std::vector<EndWatcher> endWatchers_;  // one per run, joined once done
};

}  // namespace qk::build
