#include "platform/msgbox.h"

#include <wx/defs.h>

#include <cstdio>
#include <atomic>
#include <cstdlib>
#include <mutex>

#include "platform/native_dialogs.h"

namespace {
std::mutex g_handlerMutex;
MessageBoxHandler g_handler;
std::atomic<INativeDialogs*> g_native{nullptr};

int LogToFile(const char* path, const wxString& text, long style) {
  if (FILE* f = std::fopen(path, "ab")) {
    wxScopedCharBuffer utf8 = text.utf8_str();
    std::fwrite(utf8.data(), 1, utf8.length(), f);
    std::fputs("\n\f\n", f);
    std::fclose(f);
  }
  return DefaultMessageBoxAnswer(style);
}
}  // namespace

int DefaultMessageBoxAnswer(long style) {
  if (style & wxYES_NO) return wxYES;
  return wxOK;
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
  std::lock_guard<std::mutex> lock(g_handlerMutex);
  MessageBoxHandler old = std::move(g_handler);
  g_handler = std::move(handler);
  return old;
}

int QkMessageBox(const wxString& text, long style) { return QkMessageBoxCaption(text, "QK", style); }

int QkMessageBoxCaption(const wxString& text, const wxString& caption, long style) {
  MessageBoxHandler handler;
  {
    std::lock_guard<std::mutex> lock(g_handlerMutex);
    handler = g_handler;
  }
  if (handler) return handler(text, caption, style);
  if (const char* log = std::getenv("QK_TEST_MESSAGEBOX_LOG"); log && *log) return LogToFile(log, text, style);
  if (INativeDialogs* native = g_native.load()) return native->MessageBox(text, caption, style);
  // A program without windows: the box is told on the error stream instead.
  wxScopedCharBuffer utf8 = (caption + ": " + text).utf8_str();
  std::fprintf(stderr, "%s\n", utf8.data());
  return DefaultMessageBoxAnswer(style);
}

void SetNativeDialogs(INativeDialogs* dialogs) { g_native.store(dialogs); }
INativeDialogs* GetNativeDialogs() { return g_native.load(); }
