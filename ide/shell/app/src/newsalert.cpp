#include "app/newsalert.h"

#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <algorithm>

#include "base/globals.h"
#include "base/settings.h"
#include "frame/desktop.h"
#include "platform/http.h"
#include "platform/wxtext.h"

namespace {

std::vector<CQKDesktopAlertWnd*> g_open;

wxBitmap AlertIcon() {
  wxImage image;
  const wxString path = JoinPath(JoinPath(g_ideFolder, "images"), "alert_icon.png");
  {
    wxLogNull quiet;  // a missing picture leaves the caption without its icon
    if (!wxFileExists(path) || !image.LoadFile(path, wxBITMAP_TYPE_PNG)) return wxBitmap();
  }
  return wxBitmap(image.Rescale(16, 16, wxIMAGE_QUALITY_HIGH));
}

}  // namespace

const std::vector<CQKDesktopAlertWnd*>& CQKDesktopAlertWnd::Open() { return g_open; }

CQKDesktopAlertWnd::CQKDesktopAlertWnd(wxWindow* owner, const NewsMessage& message)
    : wxFrame(owner, wxID_ANY, "Message", wxDefaultPosition, wxDefaultSize,
              wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP | wxFRAME_TOOL_WINDOW | wxBORDER_SIMPLE | wxFRAME_FLOAT_ON_PARENT),
      m_link(qk::FromU16(message.link)),
      m_closeTimer(this),
      m_fadeTimer(this) {
  g_open.push_back(this);
  SetBackgroundColour(wxColour(0xfb, 0xfc, 0xfe));
  auto* sizer = new wxBoxSizer(wxVERTICAL);

  // The small caption: icon, "Message", the close mark.
  auto* caption = new wxPanel(this);
  caption->SetBackgroundColour(wxColour(0x4e, 0x9c, 0xd7));
  auto* captionSizer = new wxBoxSizer(wxHORIZONTAL);
  wxBitmap icon = AlertIcon();
  if (icon.IsOk()) {
    captionSizer->Add(new wxStaticBitmap(caption, wxID_ANY, icon), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
  }
  auto* captionText = new wxStaticText(caption, wxID_ANY, "Message");
  captionText->SetForegroundColour(*wxWHITE);
  captionSizer->Add(captionText, 1, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
  // The close mark: a small cross drawn on the caption.
  auto* close = new wxWindow(caption, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(16, 16)));
  close->SetBackgroundColour(caption->GetBackgroundColour());
  close->SetCursor(wxCursor(wxCURSOR_HAND));
  close->Bind(wxEVT_PAINT, [close](wxPaintEvent&) {
    wxPaintDC dc(close);
    const wxSize size = close->GetClientSize();
    dc.SetPen(wxPen(*wxWHITE, 2));
    const int m = size.x / 4;
    dc.DrawLine(m, m, size.x - m, size.y - m);
    dc.DrawLine(size.x - m, m, m, size.y - m);
  });
  close->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) { Close(true); });
  m_close = close;
  captionSizer->Add(close, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  caption->SetSizer(captionSizer);
  sizer->Add(caption, 0, wxEXPAND);

  const int width = FromDIP(260);
  m_title = new wxStaticText(this, wxID_ANY, qk::FromU16(message.title));
  wxFont bold = m_title->GetFont();
  bold.SetWeight(wxFONTWEIGHT_BOLD);
  m_title->SetFont(bold);
  m_title->Wrap(width);
  sizer->Add(m_title, 0, wxLEFT | wxRIGHT | wxTOP, 10);

  // The text acts as a link: underlined while the mouse is over it.
  m_text = new wxStaticText(this, wxID_ANY, qk::FromU16(message.text));
  m_text->SetForegroundColour(wxColour(0x2a, 0x6e, 0xbb));
  m_text->Wrap(width);
  m_text->SetCursor(wxCursor(wxCURSOR_HAND));
  m_text->Bind(wxEVT_ENTER_WINDOW, [this](wxMouseEvent&) {
    wxFont f = m_text->GetFont();
    f.SetUnderlined(true);
    m_text->SetFont(f);
  });
  m_text->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent&) {
    wxFont f = m_text->GetFont();
    f.SetUnderlined(false);
    m_text->SetFont(f);
  });
  m_text->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) { CallAfter([this] { OnTextClicked(); }); });
  sizer->Add(m_text, 1, wxALL, 10);
  sizer->SetMinSize(width + FromDIP(20), FromDIP(110));
  SetSizerAndFit(sizer);

  // Enter and Esc do not close the alert: it has no button to press and
  // takes no keys.
  Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& e) {
    if (e.GetKeyCode() == WXK_RETURN || e.GetKeyCode() == WXK_NUMPAD_ENTER || e.GetKeyCode() == WXK_ESCAPE) return;
    e.Skip();
  });
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Close(true); }, m_closeTimer.GetId());
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
    m_alpha = std::min(255, m_alpha + 25);
    SetTransparent(static_cast<wxByte>(m_alpha));
    if (m_alpha >= 255) m_fadeTimer.Stop();
  }, m_fadeTimer.GetId());
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Destroy(); });

  PlaceNearCorner();
  StartFade();
  m_closeTimer.StartOnce(kAlertLifetimeMs);
}

CQKDesktopAlertWnd::~CQKDesktopAlertWnd() {
  m_closeTimer.Stop();
  m_fadeTimer.Stop();
  g_open.erase(std::remove(g_open.begin(), g_open.end(), this), g_open.end());
}

void CQKDesktopAlertWnd::PlaceNearCorner() {
  // Above the bottom right corner of the work area; a later alert goes above
  // the ones already open.
  const int index = static_cast<int>(std::find(g_open.begin(), g_open.end(), this) - g_open.begin());
  int display = GetParent() ? wxDisplay::GetFromWindow(GetParent()) : 0;
  if (display < 0) display = 0;
  const wxRect area = wxDisplay(static_cast<unsigned>(display)).GetClientArea();
  const wxSize size = GetSize();
  const int margin = FromDIP(12);
  int y = area.GetBottom() - margin - (size.y + margin) * (index + 1) + margin;
  if (y < area.GetTop()) y = area.GetTop();
  Move(area.GetRight() - margin - size.x, y);
}

void CQKDesktopAlertWnd::StartFade() {
  // Fades in where the desktop can blend windows; shown at once otherwise.
  if (CanSetTransparent() && SetTransparent(0)) {
    m_alpha = 0;
    m_fadeTimer.Start(30);
  }
}

void CQKDesktopAlertWnd::OnTextClicked() {
  if (qk::http::IsWebAddress(qk::ToUtf8(m_link))) LaunchUrl(m_link);
  Close(true);
}

void ShowNewsAlert(wxWindow* owner, const NewsMessage& message) {
  auto* alert = new CQKDesktopAlertWnd(owner, message);
  alert->ShowWithoutActivating();
  WriteMainSetting(kNewsSection, kNewsIdKey, wxString::Format("%d", message.id));
}
