#include "platform/uithread.h"

#include <wx/app.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "platform/quit.h"

namespace qk {
namespace {
std::atomic<std::thread::id> g_uiThread{std::thread::id()};
}

void SetUiThread() { g_uiThread.store(std::this_thread::get_id()); }
bool IsUiThread() { return g_uiThread.load() == std::this_thread::get_id(); }

bool RunOnUiThreadAndWait(std::function<void()> work) {
  if (IsUiThread()) {
    work();
    return true;
  }
  wxAppConsole* app = wxAppConsole::GetInstance();
  if (!app || g_appQuitting.load()) return false;
  // The promise is shared: if we give up, the queued call still finds it alive.
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> ready = done->get_future();
  app->CallAfter([work = std::move(work), done]() {
    work();
    done->set_value();
  });
  while (ready.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
    if (g_appQuitting.load()) return false;
  }
  return true;
}

void PostToUiThread(std::function<void()> work) {
  wxAppConsole* app = wxAppConsole::GetInstance();
  if (!app || g_appQuitting.load()) return;
  app->CallAfter([work = std::move(work)] {
    if (!g_appQuitting.load()) work();
  });
}

}  // namespace qk

#include <clocale>
#include <cstring>
#include <langinfo.h>

namespace qk {
void EnsureUtf8Locale() {
  const char* codeset = nl_langinfo(CODESET);
  if (codeset && std::strcmp(codeset, "UTF-8") == 0) return;
  if (!std::setlocale(LC_CTYPE, "C.UTF-8")) std::setlocale(LC_CTYPE, "en_US.UTF-8");
}
}  // namespace qk
