// Tip timers a test fires itself: installed while the object lives, so the
// tip windows made meanwhile show without waiting for their delays.
#pragma once

#include <memory>
#include <set>

#include "frame/tiptimer.h"

namespace qk::test {

class FakeTipTimers : public ITipTimerFactory {
 public:
  FakeTipTimers() : previous_(SetTipTimerFactory(this)) {}
  ~FakeTipTimers() override { SetTipTimerFactory(previous_); }

  std::unique_ptr<ITipTimer> MakeTipTimer(ITipTimerClient& client) override {
    return std::make_unique<Timer>(client, live_);
  }
  // Fires the timer of `client` when it runs with `id`; false otherwise.
  bool Fire(ITipTimerClient& client, int id) {
    for (Timer* t : *live_)
      if (&t->client == &client && t->id == id) {
        t->client.OnTipTimer(id);
        return true;
      }
    return false;
  }
  // The identifier the timer of `client` runs with; 0 when none runs.
  int RunningId(const ITipTimerClient& client) const {
    for (Timer* t : *live_)
      if (&t->client == &client && t->id) return t->id;
    return 0;
  }
  // The period the timer of `client` was started with last.
  int Period(const ITipTimerClient& client) const {
    for (Timer* t : *live_)
      if (&t->client == &client) return t->ms;
    return 0;
  }
  size_t Running() const {
    size_t n = 0;
    for (Timer* t : *live_) n += t->id != 0;
    return n;
  }
  size_t Live() const { return live_->size(); }

 private:
  struct Timer : ITipTimer {
    Timer(ITipTimerClient& c, std::shared_ptr<std::set<Timer*>> live) : client(c), live(std::move(live)) {
      this->live->insert(this);
    }
    ~Timer() override { live->erase(this); }
    void Start(int i, int period) override {
      id = i;
      ms = period;
    }
    void Stop() override { id = 0; }
    int RunningId() const override { return id; }
    ITipTimerClient& client;
    std::shared_ptr<std::set<Timer*>> live;
    int id = 0;
    int ms = 0;
  };
  std::shared_ptr<std::set<Timer*>> live_ = std::make_shared<std::set<Timer*>>();
  ITipTimerFactory* previous_;
};

}  // namespace qk::test
