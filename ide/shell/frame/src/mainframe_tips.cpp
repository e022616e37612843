// The frame's tip windows: made with the frame, and the relay of its
// windows' mouse events to the variable tip.
#include <wx/app.h>

#include "frame/infotip.h"
#include "frame/mainframe.h"

void CMainFrame::CreateTipWindows() {
  // Hidden popups, children of the frame: destroyed with it, never before.
  m_wndInfoTip = new CXInfoTip(this);
  m_wndInfoTipDebug = new CXInfoTipDebug(this);
}

void CMainFrame::RelayTipMouse(const wxEvent& event) {
  if (!m_wndInfoTipDebug) return;
  if (TipEventKindOf(event) == TipEventKind::MouseMove) m_tipMovePending = true;
  else m_tipPressPending = true;
  // One relay for the events that come before it runs; it reads the pointer
  // then. It runs after the window has handled the event: the editor
  // registers the text under the mouse while it handles a move.
  if (m_tipRelayQueued) return;
  m_tipRelayQueued = true;
  CallAfter(&CMainFrame::RelayPendingTipMouse);
}

void CMainFrame::RelayPendingTipMouse() {
  const bool press = m_tipPressPending, move = m_tipMovePending;
  m_tipPressPending = m_tipMovePending = m_tipRelayQueued = false;
  if (!m_wndInfoTipDebug) return;
  // A press hides; a later move may show again.
  if (press) m_wndInfoTipDebug->RelayEvent(TipEventKind::LeftDown);
  if (move) m_wndInfoTipDebug->RelayEvent(TipEventKind::MouseMove);
}
