#include "platform/msgbox.h"

#include <wx/msgdlg.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {
std::mutex g_handlerMutex;
MessageBoxHandler g_handler;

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
  return wxMessageBox(text, caption, style);
}
