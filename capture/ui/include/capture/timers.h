// LXPryx's window timers behind one seam: windows make their timers through
// it, and tests put a source in its place whose timers they fire themselves.
#pragma once

#include <memory>

namespace lx {

class ILxTimerOwner {
 public:
  virtual ~ILxTimerOwner() = default;
  virtual void OnLxTimer(int id) = 0;
};

class ILxTimer {
 public:
  virtual ~ILxTimer() = default;
  virtual void Start(int periodMs) = 0;
  virtual void Stop() = 0;
  virtual bool IsRunning() const = 0;
  virtual int period() const = 0;
};

class ILxTimerSource {
 public:
  virtual ~ILxTimerSource() = default;
  virtual std::unique_ptr<ILxTimer> Make(ILxTimerOwner* owner, int id) = 0;
};

// A timer for `owner` with the id it is told by; the toolkit's timers unless
// a source is installed.
std::unique_ptr<ILxTimer> MakeLxTimer(ILxTimerOwner* owner, int id);
// Installs a source (null: the toolkit's timers); returns the previous one.
ILxTimerSource* SetLxTimerSource(ILxTimerSource* source);

}  // namespace lx
