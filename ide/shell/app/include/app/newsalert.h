// The desktop alert of an update notice or a news item: a small borderless
// window that stays on top near the corner of the screen, fades in, carries
// the caption "Message" with the program's icon, the item's title in bold and
// its text, and closes by its close mark, by a click on the text (which opens
// the item's web link) or after an hour. Several can be open at once.
#pragma once

#include <wx/frame.h>
#include <wx/timer.h>

#include "home/news.h"

class wxStaticText;

class CQKDesktopAlertWnd : public wxFrame {
 public:
  CQKDesktopAlertWnd(wxWindow* owner, const NewsMessage& message);
  ~CQKDesktopAlertWnd() override;

  // The click on the text: opens the link when it is an http or https
  // address, and closes the alert either way.
  void OnTextClicked();

  wxStaticText* titleText() const { return m_title; }
  wxStaticText* bodyText() const { return m_text; }
  wxWindow* closeMark() const { return m_close; }
  const wxString& link() const { return m_link; }
  const wxTimer& closeTimer() const { return m_closeTimer; }

  // The alerts open now, oldest first.
  static const std::vector<CQKDesktopAlertWnd*>& Open();

 private:
  void PlaceNearCorner();
  void StartFade();
  wxStaticText* m_title = nullptr;
  wxStaticText* m_text = nullptr;
  wxWindow* m_close = nullptr;
  wxString m_link;
  wxTimer m_closeTimer;
  wxTimer m_fadeTimer;
  int m_alpha = 0;
};

// An alert shows for an hour unless closed.
constexpr int kAlertLifetimeMs = 3600000;

// The handler of WM_SHOW_NEWS: shows the alert and remembers the item's id
// ([News] ID; the update notice writes 0).
void ShowNewsAlert(wxWindow* owner, const NewsMessage& message);
