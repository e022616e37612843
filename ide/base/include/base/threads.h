// The environment's long-lived threads: started by the main frame, ended in
// order at shutdown. Each polls g_appQuitting and wakes at once when it is set.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>

class LongLivedThread {
 public:
  LongLivedThread(std::string name, std::function<void()> body);
  ~LongLivedThread();  // joins (the quit flag must be set by then)

  // Waits at most `ms` for the thread to end; true when it ended (and was joined).
  bool WaitFor(int ms);
  const std::string& name() const { return name_; }
  bool finished() const;
  // Lets the thread run on unjoined (shutdown after an overrun wait).
  void Detach();

 private:
  std::string name_;
  std::future<void> done_;
  std::thread thread_;
};

// The thread objects the application waits for at shutdown.
extern std::unique_ptr<LongLivedThread> g_heartbeatThread;
extern std::unique_ptr<LongLivedThread> g_autoBackupThread;
extern std::unique_ptr<LongLivedThread> g_debugEventThread;
extern std::unique_ptr<LongLivedThread> g_updateCheckThread;
// The row writer of the last find all (or references search), while one
// runs; the code editor starts and stops it, shutdown ends it with the rest.
extern std::unique_ptr<LongLivedThread> g_findInFilesThread;

// Thread bodies. Each returns when g_appQuitting is set.
void DeviceHeartbeatThread();
void AutoBackupThread();
void DebugEventThread();
void UpdateCheckThread();

// Starts the four threads (the main frame calls this once).
void StartLongLivedThreads();
// Sets the quit flag and waits for each thread (the find-in-files writer
// too) at most 2000 ms. Returns the number of threads that had not ended in
// time.
int StopLongLivedThreads(int waitMs = 2000);

// The work each long-lived thread does, registered by the subsystem that owns
// it (never run on the UI thread). One pass at a time per thread; a new
// registration replaces the old one, an empty function removes it.
enum class WorkerThread { Heartbeat, AutoBackup, UpdateCheck, DebugEvent };
// Heartbeat, auto-backup and update check run their pass about once a second.
// The debug event thread runs its pass after each signal its wait reports.
void RegisterWorkerPass(WorkerThread thread, std::function<void()> pass);
// The debug event thread's wait: true when the debuggee's pause signal came
// within `ms`. The frame registers it with the event it owns.
void RegisterDebugEventWait(std::function<bool(int ms)> wait);
