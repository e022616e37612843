// The event loop of a benchmark with windows: runs it until a condition
// holds and tells how long the UI thread was kept from answering.
#pragma once

#include <wx/app.h>
#include <wx/evtloop.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

namespace qk::bench {

inline double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Runs the event loop until `done`, measuring the longest gap between two
// passes of the loop (how long the UI could not answer), in milliseconds.
inline double PumpUntil(const std::function<bool()>& done) {
  using Clock = std::chrono::steady_clock;
  double worst = 0;
  auto last = Clock::now();
  while (!done()) {
    wxTheApp->ProcessPendingEvents();
    while (wxEventLoopBase::GetActive() && wxEventLoopBase::GetActive()->Pending())
      wxEventLoopBase::GetActive()->Dispatch();
    wxTheApp->ProcessIdle();
    const auto now = Clock::now();
    worst = std::max(worst, Ms(now - last));
    last = now;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return worst;
}

}  // namespace qk::bench
