#include "frame/desktop.h"

#include <wx/clipbrd.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <mutex>

const wxString kQkWebsite = "https://qk.example.org/";
const wxString kNimbraUserPage = "https://nimbra.example.org/user";

namespace {
std::mutex g_mutex;
LaunchHandler g_launch;

bool LaunchOnDesktop(LaunchKind kind, const wxString& target) {
  wxLogNull quiet;  // a failure is the desktop's own; the environment says nothing
  switch (kind) {
    case LaunchKind::Url:
      return wxLaunchDefaultBrowser(target);
    case LaunchKind::File:
      return wxFileName::FileExists(target) && wxLaunchDefaultApplication(target);
    case LaunchKind::Program: {
      if (!wxFileName::IsFileExecutable(target)) return false;
      const wchar_t* argv[] = {target.wc_str(), nullptr};
      return wxExecute(argv, wxEXEC_ASYNC) > 0;
    }
  }
  return false;
}

bool Launch(LaunchKind kind, const wxString& target) {
  LaunchHandler handler;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    handler = g_launch;
  }
  return handler ? handler(kind, target) : LaunchOnDesktop(kind, target);
}
}  // namespace

LaunchHandler SetLaunchHandler(LaunchHandler handler) {
  std::lock_guard<std::mutex> lock(g_mutex);
  LaunchHandler old = std::move(g_launch);
  g_launch = std::move(handler);
  return old;
}

bool LaunchUrl(const wxString& url) { return !url.empty() && Launch(LaunchKind::Url, url); }
bool LaunchFile(const wxString& path) { return !path.empty() && Launch(LaunchKind::File, path); }
bool LaunchProgram(const wxString& path) { return !path.empty() && Launch(LaunchKind::Program, path); }

bool SetClipboardText(const wxString& text) {
  wxClipboardLocker lock;
  if (!lock) return false;
  return wxTheClipboard->SetData(new wxTextDataObject(text));
}

wxString GetClipboardText() {
  wxClipboardLocker lock;
  if (!lock) return wxString();
  wxTextDataObject data;
  if (!wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && !wxTheClipboard->IsSupported(wxDF_TEXT)) return wxString();
  if (!wxTheClipboard->GetData(data)) return wxString();
  return data.GetText();
}
