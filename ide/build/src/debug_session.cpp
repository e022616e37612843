#include "build/debug_session.h"

#include <sys/uio.h>
#include <unistd.h>

#include <chrono>

#include "platform/ipc.h"
#include "platform/process.h"
#include "platform/text.h"

namespace qk::build {

std::u16string PausedLineText(int line, const std::u16string& path) {
  return u"程序暂停在 " + Utf8ToWide(std::to_string(line)) + u" 行 \t文件:" + path;
}

std::u16string EndedLineText(int exitCode) {
  return u">程序运行结束,退出代码:" + Utf8ToWide(std::to_string(exitCode));
}

std::u16string ProgramOutputRow(const std::u16string& line, bool* error) {
  static constexpr std::u16string_view kStubPrefix = u"exebak: ";
  *error = false;
  if (line.compare(0, kStubPrefix.size(), kStubPrefix) != 0) return line;
  // What the program's run time says of itself: a script's run-time error
  // names its place as a compile error does, so it reads and jumps as one.
  *error = true;
  const std::u16string said = line.substr(kStubPrefix.size());
  const size_t at = said.find(u" 行号:");
  if (at != std::u16string::npos && at > 0 && said.find(u" 错误信息:", at) != std::u16string::npos)
    return u">错误:" + said;
  return u"错误:" + said;
}

// One start of the program: its process, its generation and the frame's run
// flag, given back when the run ends.
struct DebugSession::Run {
  uint64_t generation = 0;
  qk::process::Process process;
  RunActiveGuard busy;
  std::atomic<bool> finished{false};  // its end watcher is done
  std::atomic<bool> stopping{false};  // Stop asked it to end
  std::chrono::steady_clock::time_point killAt;  // set before stopping
  std::mutex outputMutex;  // guards output
  std::string output;      // the program's output after its last full line
};

DebugSession::DebugSession(const DebugObjects& objects, IDebugListener& listener)
    : objects_(objects), listener_(listener) {
  if (objects_.environmentPid <= 0) objects_.environmentPid = static_cast<int>(getpid());
  printChannel_.Open(
      objects_.environmentPid,
      [this](const std::u16string& text) {
        listener_.OnPrint(SplitPrintText(text));
      },
      channelError_);
  if (objects_.stopEvent && objects_.watchStops) stopWatcher_ = std::thread([this] { WatchStops(); });
}

DebugSession::~DebugSession() {
  quit_ = true;
  Stop();
  printChannel_.Close();
  if (stopWatcher_.joinable()) stopWatcher_.join();
  for (EndWatcher& w : endWatchers_)
    if (w.thread.joinable()) w.thread.join();
}

bool DebugSession::ready(std::string* error) const {
  const bool ok = printChannel_.valid() && objects_.mapping && objects_.commandEvent && objects_.stopEvent;
  if (error) *error = ok ? std::string() : !printChannel_.valid() ? channelError_ : "缺少调试对象";
  return ok;
}

pid_t DebugSession::debuggee() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return current_ ? current_->process.pid() : 0;
}

bool DebugSession::Start(const std::string& programPath, const std::string& buildFolder, RunActiveGuard busy) {
  std::string error;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (current_) return false;
    // End watchers of earlier runs that are done leave now.
    for (auto it = endWatchers_.begin(); it != endWatchers_.end();) {
      if (it->run->finished.load()) {
        it->thread.join();
        it = endWatchers_.erase(it);
      } else {
        ++it;
      }
    }
    // Without the debugger objects the start fails as below.
    if (ready(&error)) {
      for (const EndWatcher& w : endWatchers_) w.run->process.Wait(kStopGraceMs + 1000);
      // A stop signalled by an earlier run that was stopped is not this run's.
      while (objects_.stopEvent->Wait(0)) {
      }
      auto run = std::make_shared<Run>();
      run->generation = ++generation_;
      run->busy = std::move(busy);
      qk::process::StartOptions options;
      options.program = programPath;
      options.args = {DebuggerCommandLine(objects_.environmentPid)};
      options.workingFolder = buildFolder;
      // Its standard output and error: lines for the output pane (a run-time
      // error is one of them). The run outlives its output reader.
      options.onOutput = [this, r = run.get()](const std::string& chunk) { TakeOutput(*r, chunk, false); };
      if (run->process.Start(options, error)) {
        // The program's id is known before it runs: its prints and its stops
        // are taken from it alone.
        printChannel_.SetPeer(run->process.pid());
        current_ = run;
        session_ = true;
        paused_ = false;
        if (run->process.Resume(error)) {
          endWatchers_.push_back({std::thread([this, run] { WatchEnd(run); }), run});
          return true;
        }
        current_.reset();
        session_ = false;
        printChannel_.SetPeer(0);
      }
    }
  }
  listener_.OnFailedToStart(Utf8ToWide(error));
  return false;
}

bool DebugSession::SendCommand(int32_t command) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!current_ || !paused_.load()) return false;
  paused_ = false;
  objects_.mapping->command = command;
  objects_.commandEvent->Set();
  return true;
}

bool DebugSession::Step() { return SendCommand(DEBUG_CMD_STEP); }
bool DebugSession::Continue() { return SendCommand(DEBUG_CMD_CONTINUE); }

bool DebugSession::Stop() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!current_) return false;
  // One that has just ended fails quietly.
  current_->killAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStopGraceMs);
  current_->stopping = true;
  current_->process.Terminate();
  current_->busy.release();
  current_.reset();
  session_ = false;
  paused_ = false;
  printChannel_.SetPeer(0);
  return true;
}

void DebugSession::WatchEnd(std::shared_ptr<Run> run) {
  while (!run->process.Wait(100)) {
    if (run->stopping.load() && std::chrono::steady_clock::now() >= run->killAt) run->process.Kill();
  }
  // All the output has been read by now; a last line without its end comes too.
  TakeOutput(*run, std::string(), true);
  bool report = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (current_ == run) {
      current_.reset();
      session_ = false;
      paused_ = false;
      printChannel_.SetPeer(0);
      run->busy.release();
      report = true;
    } else {
      // Stopped: its end is still news unless a newer run has started, whose
      // state an old end must not touch.
      report = generation_.load() == run->generation;
    }
  }
  if (report) listener_.OnEnded(run->process.exitCode());
  run->finished = true;
}

void DebugSession::TakeOutput(Run& run, const std::string& chunk, bool end) {
  std::vector<std::u16string> lines;
  {
    std::lock_guard<std::mutex> lock(run.outputMutex);
    run.output += chunk;
    size_t start = 0;
    for (size_t nl; (nl = run.output.find('\n', start)) != std::string::npos; start = nl + 1) {
      size_t stop = nl;
      if (stop > start && run.output[stop - 1] == '\r') --stop;
      lines.push_back(Utf8ToWide(std::string_view(run.output).substr(start, stop - start)));
    }
    run.output.erase(0, start);
    if (end && !run.output.empty()) {
      lines.push_back(Utf8ToWide(run.output));
      run.output.clear();
    }
  }
  for (const std::u16string& line : lines) listener_.OnOutput(line);
}

void DebugSession::WatchStops() {
  while (!quit_.load())
    if (objects_.stopEvent->Wait(100)) TakeStop();
}

void DebugSession::TakeStop() {
  std::shared_ptr<Run> run;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Only a stop of our own running program counts.
    if (current_ && !paused_.load() && !current_->process.ended()) run = current_;
  }
  if (!run || !objects_.mapping) return;
  const MyBreakPointInfo& at = objects_.mapping->pausedAt;
  const int line = at.getDebugLineNum();
  const std::u16string path = at.debugFileNameCopy();
  bool hasText = false;
  const std::u16string dump = ReadVariables(run->process.pid(), hasText);
  listener_.OnPaused(line, path, dump, hasText);
  std::lock_guard<std::mutex> lock(mutex_);
  if (current_ == run) paused_ = true;
}

std::u16string DebugSession::ReadVariables(pid_t pid, bool& hasText) const {
  const size_t n = SafeDebugTextBytes(objects_.mapping->variablesBytes);
  hasText = n > 0;
  if (!hasText) return {};
  const uintptr_t address = objects_.mapping->variablesText;
  // A failed or short read leaves the rest zero: the text then ends there.
  std::u16string text(n / 2, u'\0');
  iovec local{text.data(), n};
  iovec remote{reinterpret_cast<void*>(address), n};
  process_vm_readv(pid, &local, 1, &remote, 1, 0);
  const size_t zero = text.find(u'\0');
  if (zero != std::u16string::npos) text.resize(zero);
  return text;
}

}  // namespace qk::build
