#include "gui_test.h"

#include <wx/app.h>
#include <wx/evtloop.h>

#include <chrono>
#include <thread>

#include "platform/msgbox.h"

namespace qk::test {

void PumpEvents(int ms) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  do {
    if (wxTheApp) {
      wxTheApp->ProcessPendingEvents();
      wxEventLoopBase* loop = wxEventLoopBase::GetActive();
      while (loop && loop->Pending()) loop->Dispatch();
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

namespace {
std::string Describe(wxWindow* w) {
  const wxRect r = w->GetRect();
  const wxString name = w->GetLabel().empty() ? wxString(w->GetClassInfo()->GetClassName()) : w->GetLabel();
  return std::string(name.utf8_str()) + " (" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " +
         std::to_string(r.width) + "x" + std::to_string(r.height) + ")";
}
}  // namespace

std::vector<std::string> LayoutFaults(wxWindow* window) {
  std::vector<std::string> faults;
  std::vector<wxWindow*> shown;
  for (wxWindow* child : window->GetChildren())
    if (child->IsShown() && !child->IsTopLevel()) shown.push_back(child);
  const wxRect client(window->GetClientSize());
  for (size_t i = 0; i < shown.size(); ++i) {
    if (!client.Contains(shown[i]->GetRect()))
      faults.push_back(Describe(shown[i]) + " lies outside the client area " + std::to_string(client.width) + "x" +
                       std::to_string(client.height));
    for (size_t j = 0; j < i; ++j)
      if (shown[i]->GetRect().Intersects(shown[j]->GetRect()))
        faults.push_back(Describe(shown[j]) + " and " + Describe(shown[i]) + " overlap");
  }
  return faults;
}

MessageBoxRecorder::MessageBoxRecorder(int answer) : answer_(answer) {
  SetMessageBoxHandler([this](const wxString& text, const wxString& caption, long style) {
    boxes_.push_back({text, caption, style});
    return answer_ ? answer_ : DefaultMessageBoxAnswer(style);
  });
}

MessageBoxRecorder::~MessageBoxRecorder() { SetMessageBoxHandler({}); }

}  // namespace qk::test
