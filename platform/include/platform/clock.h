// The clock that deadlines are measured on. Code that waits for a peer takes
// one, so that tests can move time on instead of waiting it out.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace qk {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds on a clock that never goes back.
  virtual int64_t NowMs() const = 0;
};

// The monotonic clock of the system.
class SteadyClock : public Clock {
 public:
  int64_t NowMs() const override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};

inline const Clock& SystemClock() {
  static const SteadyClock clock;
  return clock;
}

// A clock that stands still until it is moved on (tests).
class ManualClock : public Clock {
 public:
  int64_t NowMs() const override { return now_.load(); }
  void Advance(int64_t ms) { now_ += ms; }

 private:
  std::atomic<int64_t> now_{1000000};
};

}  // namespace qk
