// Timers that GUI tests fire themselves, put in place of the
// toolkit's through the timer seam.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/uitimers.h"

namespace qk::test {

// Timers the test fires itself.
class ManualTimers : public qk::IUiTimerSource {
 public:
  class Timer : public qk::IUiTimer {
   public:
    Timer(qk::IUiTimerOwner* owner, int id, ManualTimers* all) : owner_(owner), id_(id), all_(all) {}
    ~Timer() override { all_->timers_.erase(this); }
    void Start(int ms) override {
      running_ = true;
      period_ = ms;
    }
    void Stop() override { running_ = false; }
    bool IsRunning() const override { return running_; }
    int period() const override { return period_; }
    void Fire() {
      if (running_) owner_->OnUiTimer(id_);
    }
    int id() const { return id_; }

   private:
    qk::IUiTimerOwner* owner_;
    int id_;
    ManualTimers* all_;
    bool running_ = false;
    int period_ = 0;
  };
  std::unique_ptr<qk::IUiTimer> Make(qk::IUiTimerOwner* owner, int id) override {
    auto t = std::make_unique<Timer>(owner, id, this);
    timers_[t.get()] = id;
    return t;
  }
  // Fires the running timers of the id.
  void Fire(int id) {
    std::vector<Timer*> due;
    for (auto& [timer, timerId] : timers_)
      if (timerId == id) due.push_back(timer);
    for (Timer* t : due) t->Fire();
  }
  // Fires the running timers of the id and period.
  void Fire(int id, int period) {
    std::vector<Timer*> due;
    for (auto& [timer, timerId] : timers_)
      if (timerId == id && timer->period() == period) due.push_back(timer);
    for (Timer* t : due) t->Fire();
  }
  std::map<Timer*, int> timers_;
};

}  // namespace qk::test
