#include "frame/frame_events.h"

#include <wx/app.h>

#include "platform/quit.h"
#include "platform/uithread.h"
#include "frame/mainframe.h"

const wxEventTypeTag<wxThreadEvent> QK_EVT_DEBUG_PAUSED(WM_DEBUG_PAUSED);
const wxEventTypeTag<wxThreadEvent> QK_EVT_WORKER_STATUS(WM_WORKER_STATUS);
const wxEventTypeTag<wxThreadEvent> QK_EVT_OPEN_PROJECT_PATH(WM_OPEN_PROJECT_PATH);
const wxEventTypeTag<wxThreadEvent> QK_EVT_SHOW_NEWS(WM_SHOW_NEWS);
const wxEventTypeTag<wxThreadEvent> QK_EVT_DEBUG_PRINT(WM_DEBUG_PRINT);

wxThreadEvent MakeFrameMessage(int message, long wParam, long lParam, const wxString& text) {
  wxThreadEvent event(static_cast<wxEventType>(message));
  event.SetInt(static_cast<int>(wParam));
  event.SetExtraLong(lParam);
  event.SetString(text);
  return event;
}

namespace {
void Deliver(wxThreadEvent& event) {
  if (!g_appQuitting.load() && g_mainFrame) g_mainFrame->GetEventHandler()->ProcessEvent(event);
}
}  // namespace

void PostFrameEvent(const wxThreadEvent& event) {
  if (g_appQuitting.load() || !wxTheApp) return;
  // wxThreadEvent's copy makes its own copy of the text, safe across threads.
  wxThreadEvent copy(event);
  wxTheApp->CallAfter([copy]() mutable { Deliver(copy); });
}

bool SendFrameEvent(const wxThreadEvent& event) {
  bool handled = false;
  wxThreadEvent copy(event);
  bool ran = qk::RunOnUiThreadAndWait([&handled, copy]() mutable {
    handled = !g_appQuitting.load() && g_mainFrame;
    Deliver(copy);
  });
  return ran && handled;
}
