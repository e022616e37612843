// The messages workers send the main frame. Workers never touch a window: they
// post one of these (or run work through PostToMainFrame) and the frame acts on
// the UI thread. The numbers are the system's: WM_USER + 100 to + 104.
#pragma once

#include <wx/event.h>
#include <wx/string.h>

constexpr int WM_USER = 0x400;
enum FrameMessage {
  WM_DEBUG_PAUSED = WM_USER + 100,       // wParam line, text the file path
  WM_WORKER_STATUS = WM_USER + 101,      // wParam 0: text is the status; 1: lParam -1 show, 0 remove, n position
  WM_OPEN_PROJECT_PATH = WM_USER + 102,  // text the project file path
  WM_SHOW_NEWS = WM_USER + 103,          // the news record is the event's payload
  WM_DEBUG_PRINT = WM_USER + 104,        // the print record is the event's payload
};

// The event types carry the message numbers; wParam is the event's int,
// lParam its extra long, a text its string.
extern const wxEventTypeTag<wxThreadEvent> QK_EVT_DEBUG_PAUSED;
extern const wxEventTypeTag<wxThreadEvent> QK_EVT_WORKER_STATUS;
extern const wxEventTypeTag<wxThreadEvent> QK_EVT_OPEN_PROJECT_PATH;
extern const wxEventTypeTag<wxThreadEvent> QK_EVT_SHOW_NEWS;
extern const wxEventTypeTag<wxThreadEvent> QK_EVT_DEBUG_PRINT;

// The event for a message, with its parameters filled in.
wxThreadEvent MakeFrameMessage(int message, long wParam, long lParam, const wxString& text = wxString());

// Hands the event to the main frame on the UI thread and returns at once.
// Dropped when there is no frame or the program is quitting by then.
void PostFrameEvent(const wxThreadEvent& event);
// Hands the event to the main frame and waits until it was handled, as a
// blocking window message does. On the UI thread it is handled at once. False
// when it was not handled (no frame, or the program began quitting).
bool SendFrameEvent(const wxThreadEvent& event);

inline void PostFrameMessage(int message, long wParam, long lParam, const wxString& text = wxString()) {
  PostFrameEvent(MakeFrameMessage(message, wParam, lParam, text));
}
inline bool SendFrameMessage(int message, long wParam, long lParam, const wxString& text = wxString()) {
  return SendFrameEvent(MakeFrameMessage(message, wParam, lParam, text));
}
