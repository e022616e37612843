#include "shellwidgets/colorstatic.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>

ColourRef CColorStatic::DefaultBackColour() {
  return RefFromColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
}

CColorStatic::CColorStatic(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                           const wxSize& size)
    : wxControl(parent, id, pos, size, wxBORDER_NONE), m_bkColour(DefaultBackColour()) {
  SetLabel(label);
  m_brush = wxBrush(ColourFromRef(m_bkColour));
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CColorStatic::OnPaint, this);
}

CColorStatic::~CColorStatic() = default;

void CColorStatic::SetColor(ColourRef colour) {
  m_bkColour = colour;
  m_brush = wxBrush(ColourFromRef(colour));
  Refresh(true);
  Update();
}

void CColorStatic::SetTextColor(ColourRef colour) {
  m_textColour = colour;
  Refresh(true);
}

wxSize CColorStatic::DoGetBestSize() const {
  wxClientDC dc(const_cast<CColorStatic*>(this));
  dc.SetFont(GetFont());
  wxSize ext = dc.GetMultiLineTextExtent(GetLabel());
  return wxSize(std::max(ext.x, 16), std::max(ext.y, 16));
}

void CColorStatic::Draw(wxDC& dc) {
  dc.SetBackground(m_brush);
  dc.Clear();
  dc.SetFont(GetFont());
  dc.SetTextForeground(ColourFromRef(m_textColour));
  dc.SetTextBackground(ColourFromRef(m_bkColour));
  if (m_centred) {
    const wxSize size = GetClientSize();
    const wxSize ext = dc.GetMultiLineTextExtent(GetLabel());
    dc.DrawText(GetLabel(), std::max(0, (size.x - ext.x) / 2), std::max(0, (size.y - ext.y) / 2));
  } else if (m_wrapped) {
    dc.DrawText(WrappedLabel(dc, GetClientSize().x), 0, 0);
  } else {
    dc.DrawText(GetLabel(), 0, 0);
  }
}

wxString CColorStatic::WrappedLabel(wxDC& dc, int width) const {
  wxString out, line;
  for (wxUniChar c : GetLabel()) {
    if (c == '\n') {
      out += line + '\n';
      line.clear();
      continue;
    }
    if (!line.empty() && dc.GetTextExtent(line + c).x > width) {
      out += line + '\n';
      line.clear();
    }
    line += c;
  }
  return out + line;
}

void CColorStatic::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  Draw(dc);
}
