// Window timers behind one seam: windows make their periodic timers through
// it, and tests put a source in its place whose timers they fire themselves,
// so a 100 ms poll needs no waiting.
#pragma once

#include <memory>

namespace qk {

class IUiTimerOwner {
 public:
  virtual ~IUiTimerOwner() = default;
  virtual void OnUiTimer(int id) = 0;
};

class IUiTimer {
 public:
  virtual ~IUiTimer() = default;
  virtual void Start(int periodMs) = 0;
  virtual void Stop() = 0;
  virtual bool IsRunning() const = 0;
  virtual int period() const = 0;
};

class IUiTimerSource {
 public:
  virtual ~IUiTimerSource() = default;
  virtual std::unique_ptr<IUiTimer> Make(IUiTimerOwner* owner, int id) = 0;
};

// A timer for `owner` with the id it is told by; the toolkit's timers unless
// a source is installed.
std::unique_ptr<IUiTimer> MakeUiTimer(IUiTimerOwner* owner, int id);
// Installs a source (null: the toolkit's timers); returns the previous one.
IUiTimerSource* SetUiTimerSource(IUiTimerSource* source);

}  // namespace qk
