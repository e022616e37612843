// Running a piece of work on the UI thread from a worker, and waiting for it.
#pragma once

#include <functional>

namespace qk {

// Marks the calling thread as the UI thread (the application does this at start).
void SetUiThread();
bool IsUiThread();

// Runs `work` on the UI thread and waits for it to finish. On the UI thread it
// runs at once. From a worker the wait gives up, returning false, when the
// program starts quitting (g_appQuitting) before the UI thread got to it, so a
// worker never blocks shutdown. True when the work ran.
bool RunOnUiThreadAndWait(std::function<void()> work);

// Queues `work` for the UI thread and returns at once (on the UI thread too).
// Dropped when there is no application or the program is quitting.
void PostToUiThread(std::function<void()> work);

}  // namespace qk

namespace qk {
// Makes the character conversions UTF-8 again after the toolkit's start-up
// reset the locale from the environment.
void EnsureUtf8Locale();
}  // namespace qk
