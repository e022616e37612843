#include "platform/uitimers.h"

#include <wx/timer.h>

namespace qk {
namespace {

class WxTimer : public IUiTimer, public wxTimer {
 public:
  WxTimer(IUiTimerOwner* owner, int id) : owner_(owner), id_(id) {}
  void Start(int periodMs) override {
    period_ = periodMs;
    wxTimer::Start(periodMs);
  }
  void Stop() override { wxTimer::Stop(); }
  bool IsRunning() const override { return wxTimer::IsRunning(); }
  int period() const override { return period_; }
  void Notify() override { owner_->OnUiTimer(id_); }

 private:
  IUiTimerOwner* owner_;
  int id_;
  int period_ = 0;
};

IUiTimerSource* g_source = nullptr;

}  // namespace

std::unique_ptr<IUiTimer> MakeUiTimer(IUiTimerOwner* owner, int id) {
  if (g_source) return g_source->Make(owner, id);
  return std::make_unique<WxTimer>(owner, id);
}

IUiTimerSource* SetUiTimerSource(IUiTimerSource* source) {
  IUiTimerSource* old = g_source;
  g_source = source;
  return old;
}

}  // namespace qk
