#include "capture/timers.h"

#include <wx/timer.h>

namespace lx {
namespace {

class WxTimer : public ILxTimer, public wxTimer {
 public:
  WxTimer(ILxTimerOwner* owner, int id) : owner_(owner), id_(id) {}
  void Start(int periodMs) override {
    period_ = periodMs;
    wxTimer::Start(periodMs);
  }
  void Stop() override { wxTimer::Stop(); }
  bool IsRunning() const override { return wxTimer::IsRunning(); }
  int period() const override { return period_; }
  void Notify() override { owner_->OnLxTimer(id_); }

 private:
  ILxTimerOwner* owner_;
  int id_;
  int period_ = 0;
};

ILxTimerSource* g_source = nullptr;

}  // namespace

std::unique_ptr<ILxTimer> MakeLxTimer(ILxTimerOwner* owner, int id) {
  if (g_source) return g_source->Make(owner, id);
  return std::make_unique<WxTimer>(owner, id);
}

ILxTimerSource* SetLxTimerSource(ILxTimerSource* source) {
  ILxTimerSource* old = g_source;
  g_source = source;
  return old;
}

}  // namespace lx
