// The process-wide quit flag that long-lived threads poll, with a wait that
// wakes as soon as the flag is set instead of sleeping out its period.
#pragma once

#include <atomic>

// 0 until shutdown begins; set once by the application's exit path.
extern std::atomic<int> g_appQuitting;

namespace qk {

// Sets g_appQuitting and wakes every thread waiting in SleepUnlessQuitting.
void SignalQuit();
// Clears the flag again (a test that runs the start-up twice in one process).
void ResetQuitForTests();
// Sleeps up to `ms` milliseconds; returns true when quitting (at once if so).
bool SleepUnlessQuitting(int ms);

}  // namespace qk
