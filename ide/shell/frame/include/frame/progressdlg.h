// The modal progress dialog that keeps the window responsive while a short
// worker runs: its bar moves on a timer, and it ends itself at the first tick
// after the worker set WorkerDoneFlag. It never ends before that: a worker is
// never left running unseen while its caller reads a result that is not there
// yet, so Escape and closing the dialog do nothing.
#pragma once

#include <wx/dialog.h>
#include <wx/timer.h>

#include <atomic>

// The hand-shake with the worker: the starter clears it, the worker sets it as
// its last action, the dialog reads it.
extern std::atomic<bool> WorkerDoneFlag;

// A progress bar that draws a text, or its percentage, centred on itself.
class CTextProgressCtrl : public wxWindow {
 public:
  CTextProgressCtrl(wxWindow* parent, wxWindowID id, const wxSize& size);
  void SetRange(int low, int high);
  void SetPos(int pos);
  int GetPos() const { return m_pos; }
  void SetBarColour(const wxColour& colour) { m_bar = colour; }
  void SetWindowText(const wxString& text);  // empty: show the percentage
  void SetShowText(bool show) { m_showText = show; }
  // What the bar shows now: the text, or "n%".
  wxString ShownText() const;
  void Draw(wxDC& dc);

 private:
  void OnPaint(wxPaintEvent& event);
  int m_low = 0, m_high = 100, m_pos = 0;
  wxColour m_bar{6, 121, 50};
  wxString m_text;
  bool m_showText = true;
};

class CMyProgressDlg : public wxDialog {
 public:
  // A parent of null means the application's main window.
  explicit CMyProgressDlg(wxWindow* parent = nullptr);
  // The text drawn on the bar instead of the percentage; before DoModal.
  void SetText(const wxString& text) { m_text = text; }
  // Runs the dialog until the worker is done; returns wxID_OK.
  int DoModal();
  CTextProgressCtrl* progress() const { return m_progress; }
  int ticks() const { return m_ticks; }

  static constexpr int kTimerId = 1001;
  static constexpr int kTimerPeriodMs = 100;

 private:
  void OnInitDialog();
  void OnTimer(wxTimerEvent& event);
  void OnClose(wxCloseEvent& event);
  CTextProgressCtrl* m_progress = nullptr;
  wxTimer m_timer;
  wxString m_text;
  int m_counter = 0;
  int m_ticks = 0;
};
