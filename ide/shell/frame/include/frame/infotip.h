// The frame's two small tip windows. CXInfoTip shows the description of the
// selected completion item to the right of the completion list; CXInfoTipDebug
// shows the value of the variable under the mouse while a program is paused.
// Both keep a text per window (the tool map), are told the events of those
// windows (RelayEvent) and show the text after a delay of 500 ms; they are
// made hidden with the frame and hidden, never destroyed, between tips. Only
// the UI thread touches them.
#pragma once

#include <wx/font.h>
#include <wx/popupwin.h>

#include <memory>
#include <vector>

#include "frame/tiplayout.h"
#include "frame/tipsource.h"
#include "frame/tiptimer.h"
#include "frame/tiptools.h"

class wxEvent;

// What both tips share: the tool map, the delay, the timer, measuring and
// the text's place.
class CXInfoTipBase : public wxPopupWindow, public ITipTimerClient {
 public:
  // Timer identifiers: the show delay, and the variable tip's cursor check.
  static constexpr int kShowTimer = 100;
  static constexpr int kCheckTimer = 101;

  struct TipToolInfo {
    wxString text;
  };

  ~CXInfoTipBase() override;

  // Stores `text` for `window`, replacing an earlier one. The entry goes by
  // itself when the window is destroyed.
  void AddTool(wxWindow* window, const wxString& text);
  // Removes the window's entry, stops the current timer, hides the tip.
  void RemoveTool(wxWindow* window);
  bool HasTool(wxWindow* window) const { return m_tools.Find(window) != nullptr; }
  wxString GetToolText(wxWindow* window) const;
  size_t GetToolCount() const { return m_tools.size(); }

  using wxPopupWindow::Show;
  // Stores the origin and the text and starts the show delay (timer 100).
  void Show(const wxString& text, const wxPoint& origin);
  // A text alone would turn into the toolkit's Show(bool): not allowed.
  template <class C>
  void Show(const C*) = delete;

  const wxString& GetTipText() const { return m_szText; }
  const wxPoint& GetOrigin() const { return m_ptOrigin; }
  int GetDelay() const { return m_nDelay; }
  // The current timer's identifier; 0 when none runs.
  int GetTimerId() const { return m_timer ? m_timer->RunningId() : 0; }
  const wxFont& GetTipFont() const { return m_font; }
  // The measured size of the text as it is drawn.
  wxSize MeasureText(const wxString& text) const;

  void OnTipTimer(int id) override;

 protected:
  // `style`: the popup's, wxFRAME_SHAPED for a tip that takes a shape.
  CXInfoTipBase(wxWindow* parent, const wxFont& font, long style);
  // Places and shows the window for the stored text (timer 100 fired).
  virtual void ShowNow() = 0;
  virtual void OnCheckTimer() {}
  void StopTimer();
  // Line ends as the toolkit draws them (it breaks lines at LF only).
  static wxString ToolkitLineEnds(const wxString& text);
  // The text 6 right and 5 down, transparently, in the tip font.
  void DrawTipText(wxDC& dc);

  int m_nDelay = 500;
  wxPoint m_ptOrigin;
  wxString m_szText;
  std::unique_ptr<ITipTimer> m_timer;
  wxFont m_font;
  TipToolMap<TipToolInfo> m_tools;
  // The text as measured and drawn by the last show.
  wxString m_drawn;
};

class CXInfoTip final : public CXInfoTipBase {
 public:
  // The window, hidden, and its font: the toolkit's GUI face, 14 pixels.
  explicit CXInfoTip(wxWindow* parent);

  // Key-down, key-up and mouse moves of the active code view show its
  // registered text at its list's right edge, or take the entry away when
  // the list has closed; right and middle presses hide the tip.
  void RelayEvent(const wxEvent& event);
  void RelayEvent(TipEventKind kind);

 private:
  void ShowNow() override;
  void OnPaint(wxPaintEvent& event);
};

class CXInfoTipDebug final : public CXInfoTipBase {
 public:
  // The window, hidden, and its font: the CJK face 宋体 as the font system
  // resolves it, 14 pixels.
  explicit CXInfoTipDebug(wxWindow* parent);

  // A mouse move away from the origin hides the tip and, over a window with
  // a registered text, shows it at the cursor after the delay; any press
  // hides it. The cursor is read from the pointer.
  void RelayEvent(const wxEvent& event);
  void RelayEvent(TipEventKind kind);
  // The same with the cursor and the window under it given (tests, and the
  // frame when it knows them).
  void RelayEvent(TipEventKind kind, const wxPoint& cursor, wxWindow* under);
  // Shows `text` at the cursor after the delay.
  void ShowAtCursor(const wxString& text) { Show(text, wxGetMousePosition()); }

  // The wrapped text the tip shows for `text` at the origin.
  wxString WrappedText(const wxString& text) const;

 private:
  void ShowNow() override;
  void OnCheckTimer() override;
  void OnPaint(wxPaintEvent& event);
  std::vector<wxRect> m_spans;
};

// Puts a tip window at `place`, gives it the outline the spans make (none:
// a plain rectangle) and shows it on top without activating it.
void PlaceAndShowTip(wxPopupWindow& tip, const wxRect& place, const std::vector<wxRect>& outline);

// How a toolkit event counts for the tips.
TipEventKind TipEventKindOf(const wxEvent& event);
