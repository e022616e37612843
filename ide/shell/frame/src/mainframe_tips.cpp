// The frame's tip windows: made when first asked for, and the relay of its
// windows' mouse events to the variable tip.
#include <wx/app.h>

#include "frame/infotip.h"
#include "frame/mainframe.h"

// Hidden popups, children of the frame: destroyed with it, never before.
CXInfoTip* CMainFrame::GetInfoTip() {
  if (!m_wndInfoTip && !IsBeingDeleted()) m_wndInfoTip = new CXInfoTip(this);
  return m_wndInfoTip;
}

CXInfoTipDebug* CMainFrame::GetInfoTipDebug() {
  if (!m_wndInfoTipDebug && !IsBeingDeleted()) m_wndInfoTipDebug = new CXInfoTipDebug(this);
  return m_wndInfoTipDebug;
}

void CMainFrame::RelayTipMouse(const wxEvent& event) {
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
  // Nothing to relay to before an editor has given the variable tip a text
  // (while it handled this very event, perhaps).
  if (!m_wndInfoTipDebug) return;
  // A press hides; a later move may show again.
  if (press) m_wndInfoTipDebug->RelayEvent(TipEventKind::LeftDown);
  if (move) m_wndInfoTipDebug->RelayEvent(TipEventKind::MouseMove);
}
