#include "frame/progressdlg.h"

#include <wx/app.h>
#include <wx/dcbuffer.h>
#include <wx/sizer.h>

std::atomic<bool> WorkerDoneFlag{false};

CTextProgressCtrl::CTextProgressCtrl(wxWindow* parent, wxWindowID id, const wxSize& size)
    : wxWindow(parent, id, wxDefaultPosition, size, wxBORDER_SIMPLE) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CTextProgressCtrl::OnPaint, this);
}

void CTextProgressCtrl::SetRange(int low, int high) {
  m_low = low;
  m_high = high > low ? high : low + 1;
  Refresh();
}

void CTextProgressCtrl::SetPos(int pos) {
  m_pos = pos;
  Refresh();
}

void CTextProgressCtrl::SetWindowText(const wxString& text) {
  m_text = text;
  Refresh();
}

wxString CTextProgressCtrl::ShownText() const {
  if (!m_showText) return wxString();
  if (!m_text.empty()) return m_text;
  int percent = (m_pos - m_low) * 100 / (m_high - m_low);
  return wxString::Format("%d%%", percent);
}

void CTextProgressCtrl::Draw(wxDC& dc) {
  wxSize size = GetClientSize();
  dc.SetBackground(wxBrush(wxColour(240, 240, 240)));
  dc.Clear();
  int filled = size.x * std::max(0, std::min(m_pos - m_low, m_high - m_low)) / (m_high - m_low);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(m_bar));
  dc.DrawRectangle(0, 0, filled, size.y);
  wxString text = ShownText();
  if (text.empty()) return;
  wxSize ext = dc.GetTextExtent(text);
  wxPoint at((size.x - ext.x) / 2, (size.y - ext.y) / 2);
  // The part of the text over the bar is drawn in the background's colour.
  dc.SetTextForeground(*wxBLACK);
  dc.DrawText(text, at);
  dc.SetClippingRegion(0, 0, filled, size.y);
  dc.SetTextForeground(*wxWHITE);
  dc.DrawText(text, at);
  dc.DestroyClippingRegion();
}

void CTextProgressCtrl::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  Draw(dc);
}

CMyProgressDlg::CMyProgressDlg(wxWindow* parent)
    : wxDialog(parent ? parent : (wxTheApp ? wxTheApp->GetTopWindow() : nullptr), wxID_ANY, wxString(),
               wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE),
      m_timer(this, kTimerId) {
  m_progress = new CTextProgressCtrl(this, 1173, FromDIP(wxSize(338, 23)));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_progress, 1, wxEXPAND);
  SetSizerAndFit(sizer);
  // Escape would end the dialog with its worker still running: it does nothing.
  SetEscapeId(wxID_NONE);
  Bind(wxEVT_TIMER, &CMyProgressDlg::OnTimer, this, kTimerId);
  Bind(wxEVT_CLOSE_WINDOW, &CMyProgressDlg::OnClose, this);
  Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& e) {
    if (e.GetKeyCode() != WXK_ESCAPE) e.Skip();
  });
}

void CMyProgressDlg::OnInitDialog() {
  m_progress->SetRange(0, 100);
  m_progress->SetBarColour(wxColour(6, 121, 50));
  m_progress->SetShowText(true);
  m_progress->SetWindowText(m_text);
  m_progress->SetPos(0);
  m_counter = 0;
  m_ticks = 0;
  m_timer.Start(kTimerPeriodMs);
}

int CMyProgressDlg::DoModal() {
  OnInitDialog();
  CentreOnParent();
  int rc = ShowModal();
  m_timer.Stop();
  return rc;
}

void CMyProgressDlg::OnTimer(wxTimerEvent&) {
  ++m_ticks;
  m_progress->SetPos(m_counter);
  m_counter += 5;
  if (m_counter > 100) m_counter = 0;
  if (WorkerDoneFlag.load()) {
    m_timer.Stop();
    EndModal(wxID_OK);
  }
}

void CMyProgressDlg::OnClose(wxCloseEvent& event) {
  if (event.CanVeto() && !WorkerDoneFlag.load()) {
    event.Veto();
    return;
  }
  event.Skip();
}
