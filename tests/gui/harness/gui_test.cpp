#include "gui_test.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/evtloop.h>
#include <wx/image.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/msgbox.h"

namespace qk::test {

void PumpEvents(int ms) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  do {
    if (wxTheApp) {
      wxTheApp->ProcessPendingEvents();
      while (wxEventLoopBase::GetActive() && wxEventLoopBase::GetActive()->Pending())
        wxEventLoopBase::GetActive()->Dispatch();
      wxTheApp->ProcessIdle();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  } while (std::chrono::steady_clock::now() < end);
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return done();
    PumpEvents(5);
  }
  return true;
}

std::string SaveScreenshot(wxWindow* window, const std::string& name) {
  const char* dirEnv = std::getenv("QK_SCREENSHOT_DIR");
  std::filesystem::path dir = dirEnv ? dirEnv : QK_SOURCE_DIR "/build/screenshots";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::string path = (dir / (name + ".png")).string();
  window->Update();
  PumpEvents(50);
  wxRect r = window->GetScreenRect();
  wxBitmap bmp(r.width > 0 ? r.width : 1, r.height > 0 ? r.height : 1);
  {
    wxMemoryDC mem(bmp);
    wxScreenDC screen;
    mem.Blit(0, 0, r.width, r.height, &screen, r.x, r.y);
  }
  bmp.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
  return path;
}

MessageBoxRecorder::MessageBoxRecorder(int answer) : answer_(answer) {
  SetMessageBoxHandler([this](const wxString& text, const wxString& caption, long style) {
    boxes_.push_back({text, caption, style});
    return answer_ ? answer_ : DefaultMessageBoxAnswer(style);
  });
}

MessageBoxRecorder::~MessageBoxRecorder() { SetMessageBoxHandler({}); }

}  // namespace qk::test
