// Lifetime of the session threads. The heartbeat and receive threads start
// with the first successful login; when the library unloads (or the process
// exits) they are told to stop, every socket wait is cancelled and both are
// joined before any code of the library goes away.
#pragma once

#include <functional>

// Sleeps ms milliseconds unless the library is stopping; false when it is.
bool WaitOrStop(int ms);
bool LibraryStopping();

// Starts the two session threads once per process; later calls do nothing.
void StartSessionThreads(std::function<void()> heartbeat, std::function<void()> receiver);
bool SessionThreadsStarted();

// Stops and joins the session threads (the unload path; also used by tests).
void StopSessionThreads();
