#include "shellwidgets/drawncheck.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>

CDrawnCheckBox::CDrawnCheckBox(wxWindow* parent, wxWindowID id, const wxString& label)
    : wxControl(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxWANTS_CHARS) {
  SetLabel(label);
  SetInitialSize();
  Bind(wxEVT_PAINT, &CDrawnCheckBox::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CDrawnCheckBox::OnLeftDown, this);
  Bind(wxEVT_LEFT_DCLICK, &CDrawnCheckBox::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &CDrawnCheckBox::OnLeftUp, this);
  Bind(wxEVT_KEY_DOWN, &CDrawnCheckBox::OnKeyDown, this);
  // The focus frame comes and goes with the focus.
  auto repaint = [this](wxFocusEvent& e) {
    Refresh();
    e.Skip();
  };
  Bind(wxEVT_SET_FOCUS, repaint);
  Bind(wxEVT_KILL_FOCUS, repaint);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { m_pressed = false; });
}

void CDrawnCheckBox::SetValue(bool value) {
  if (m_value == value) return;
  m_value = value;
  Refresh();
}

int CDrawnCheckBox::BoxSide() const { return FromDIP(14); }

int CDrawnCheckBox::Gap() const { return FromDIP(6); }

wxSize CDrawnCheckBox::DoGetBestClientSize() const {
  wxCoord w = 0, h = 0;
  GetTextExtent(GetLabel(), &w, &h);
  // Room for the focus frame around the label.
  return wxSize(BoxSide() + Gap() + w + FromDIP(2), std::max(BoxSide(), h) + FromDIP(4));
}

void CDrawnCheckBox::OnPaint(wxPaintEvent&) {
  // Drawn over what the toolkit drew behind it: the box shows whatever its
  // parent is painted with.
  wxPaintDC dc(this);
  const wxSize size = GetClientSize();

  const int side = BoxSide();
  const wxRect box(0, (size.y - side) / 2, side, side);
  const wxColour accent = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
  dc.SetPen(wxPen(m_value ? accent.ChangeLightness(85) : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
  dc.SetBrush(wxBrush(m_value ? accent : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
  dc.DrawRoundedRectangle(box, FromDIP(2));
  if (m_value) {
    // The tick: a short stroke down to the lower third, a long one up.
    const wxColour tickColour = accent.GetLuminance() < 0.6 ? *wxWHITE : *wxBLACK;
    dc.SetPen(wxPen(tickColour, std::max(2, FromDIP(2))));
    const double x = box.x, y = box.y, s = side;
    const wxPoint tick[] = {wxPoint(int(x + s * 0.22), int(y + s * 0.52)), wxPoint(int(x + s * 0.42), int(y + s * 0.72)),
                            wxPoint(int(x + s * 0.78), int(y + s * 0.30))};
    dc.DrawLines(3, tick);
  }

  dc.SetFont(GetFont());
  dc.SetTextForeground(IsEnabled() ? GetForegroundColour() : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
  wxCoord w = 0, h = 0;
  dc.GetTextExtent(GetLabel(), &w, &h);
  const wxPoint text(side + Gap(), (size.y - h) / 2);
  dc.DrawText(GetLabel(), text);
  if (HasFocus()) {
    dc.SetPen(wxPen(GetForegroundColour(), 1, wxPENSTYLE_DOT));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(wxRect(text.x - 1, text.y - 1, w + 2, h + 2));
  }
}

void CDrawnCheckBox::OnLeftDown(wxMouseEvent&) {
  if (!IsEnabled()) return;
  SetFocus();
  m_pressed = true;
  if (!HasCapture()) CaptureMouse();
}

void CDrawnCheckBox::OnLeftUp(wxMouseEvent& event) {
  if (HasCapture()) ReleaseMouse();
  const bool pressed = m_pressed;
  m_pressed = false;
  // A press moved off the box before its release does nothing, as with any
  // button.
  if (pressed && wxRect(GetClientSize()).Contains(event.GetPosition())) Toggle();
}

void CDrawnCheckBox::OnKeyDown(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_SPACE && !event.HasAnyModifiers()) {
    Toggle();
    return;
  }
  if (event.GetKeyCode() == WXK_TAB) {
    Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
    return;
  }
  event.Skip();
}

void CDrawnCheckBox::Toggle() {
  if (!IsEnabled()) return;
  m_value = !m_value;
  Refresh();
  wxCommandEvent changed(wxEVT_CHECKBOX, GetId());
  changed.SetEventObject(this);
  changed.SetInt(m_value ? 1 : 0);
  ProcessWindowEvent(changed);
}
