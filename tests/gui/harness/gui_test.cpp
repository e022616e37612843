#include "gui_test.h"

#include <gtk/gtk.h>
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

std::string SaveScreenshot(wxWindow* window, const std::string& name) {
  const char* dirEnv = std::getenv("QK_SCREENSHOT_DIR");
  std::filesystem::path dir = dirEnv ? dirEnv : QK_SOURCE_DIR "/build/screenshots";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::string path = (dir / (name + ".png")).string();
  window->Raise();
  window->Refresh();
  window->Update();
  PumpEvents(300);
  // Read what the X server shows of the window: a toolkit DC cannot read back
  // a GTK 3 window's contents.
  GtkWidget* widget = window->GetHandle();
  GdkWindow* gdkWindow = widget ? gtk_widget_get_window(widget) : nullptr;
  if (!gdkWindow) return std::string();
  int w = gdk_window_get_width(gdkWindow), h = gdk_window_get_height(gdkWindow);
  GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(gdkWindow, 0, 0, w, h);
  if (!pixbuf) return std::string();
  gdk_pixbuf_save(pixbuf, path.c_str(), "png", nullptr, nullptr);
  g_object_unref(pixbuf);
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
