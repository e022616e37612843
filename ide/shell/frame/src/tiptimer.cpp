#include "frame/tiptimer.h"

#include <wx/timer.h>

namespace {

class WxTipTimer final : public ITipTimer, private wxTimer {
 public:
  explicit WxTipTimer(ITipTimerClient& client) : m_client(client) {}
  ~WxTipTimer() override { wxTimer::Stop(); }
  void Start(int id, int ms) override {
    m_id = id;
    wxTimer::Start(ms);
  }
  void Stop() override {
    wxTimer::Stop();
    m_id = 0;
  }
  int RunningId() const override { return IsRunning() ? m_id : 0; }

 private:
  void Notify() override { m_client.OnTipTimer(m_id); }
  ITipTimerClient& m_client;
  int m_id = 0;
};

ITipTimerFactory* g_tipTimerFactory = nullptr;

}  // namespace

std::unique_ptr<ITipTimer> MakeTipTimer(ITipTimerClient& client) {
  if (g_tipTimerFactory) return g_tipTimerFactory->MakeTipTimer(client);
  return std::make_unique<WxTipTimer>(client);
}

ITipTimerFactory* SetTipTimerFactory(ITipTimerFactory* factory) {
  ITipTimerFactory* previous = g_tipTimerFactory;
  g_tipTimerFactory = factory;
  return previous;
}
