// Connects the start-up notices: the first-run notice the frame asks for at
// its creation, the update check and news as the update thread's pass, and
// the alert the frame shows for WM_SHOW_NEWS.
#include <wx/utils.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/firstrun_dlg.h"
#include "app/newsalert.h"
#include "app/wiring.h"
#include "base/services.h"
#include "base/threads.h"
#include "frame/firstrun.h"
#include "frame/frame_events.h"
#include "frame/frame_services.h"
#include "frame/mainframe.h"
#include "home/news.h"
#include "platform/http.h"

namespace {

class AppFirstRunNotice final : public IFirstRunNotice {
 public:
  void ShowNotice(wxWindow* parent) override {
    // A program started for the start-up tests records the notice in its
    // report instead of waiting for someone to press its button.
    if (const char* report = std::getenv("QK_TEST_REPORT"); report && *report) {
      if (FILE* f = std::fopen(report, "ab")) {
        std::fputs("notice=shown\n", f);
        std::fclose(f);
      }
      return;
    }
    CMyWarnTipsDlg dlg(parent);
    dlg.ShowModal();
  }
};

AppFirstRunNotice g_firstRunNotice;

int64_t SteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Hands an item to the frame and waits until its alert was made, as the
// frame message does; the record travels by value.
void SendNewsToFrame(const NewsMessage& message) {
  wxThreadEvent event = MakeFrameMessage(WM_SHOW_NEWS, 0, 0);
  event.SetPayload(message);
  SendFrameEvent(event);
}

}  // namespace

void InstallHomeWiring() {
  qk::RegisterService<IFirstRunNotice>(&g_firstRunNotice);
  SetFrameMessageHandler(WM_SHOW_NEWS, [](CMainFrame& frame, wxThreadEvent& event) {
    ShowNewsAlert(&frame, event.GetPayload<NewsMessage>());
  });
  auto checker = std::make_shared<NewsChecker>(SteadyMs, qk::http::Get, SendNewsToFrame);
  RegisterWorkerPass(WorkerThread::UpdateCheck, [checker] { checker->Pass(); });
}
