// The timers of the tip windows, behind a seam: the program runs them on the
// toolkit's timers; a test installs a factory of timers it fires itself, so
// a tip's delay needs no waiting.
#pragma once

#include <memory>

// What a tip timer calls when it fires, with the identifier it was started with.
class ITipTimerClient {
 public:
  virtual ~ITipTimerClient() = default;
  virtual void OnTipTimer(int id) = 0;
};

// One tip's current timer: started with an identifier and a period, it fires
// every period until stopped. Destroying it stops it.
class ITipTimer {
 public:
  virtual ~ITipTimer() = default;
  // Starts (or starts again) with `id`, firing every `ms` milliseconds.
  virtual void Start(int id, int ms) = 0;
  virtual void Stop() = 0;
  // The identifier it runs with; 0 when stopped.
  virtual int RunningId() const = 0;
};

class ITipTimerFactory {
 public:
  virtual ~ITipTimerFactory() = default;
  virtual std::unique_ptr<ITipTimer> MakeTipTimer(ITipTimerClient& client) = 0;
};

// A timer for `client` from the installed factory, else a toolkit timer.
std::unique_ptr<ITipTimer> MakeTipTimer(ITipTimerClient& client);
// Installs `factory` (null for the toolkit's timers); returns the previous
// one. Timers made before keep their kind.
ITipTimerFactory* SetTipTimerFactory(ITipTimerFactory* factory);
