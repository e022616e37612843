#include "frame/supertip.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

#include <algorithm>

#include "base/settings.h"
#include "frame/infotip.h"
#include "frame/tiplayout.h"

namespace {

// Margins of the text inside the box, the gap between heading and body, and
// how far below the pointer the tip appears.
constexpr int kMarginX = 8;
constexpr int kMarginY = 6;
constexpr int kGap = 4;
constexpr int kBelowCursor = 20;
const wxSize kCorner(10, 10);
const wxColour kBorder(118, 118, 118);

// `text` broken into lines no wider than `maxWidth` (0: at its own line
// ends only), each line at least one character.
wxString WrapToWidth(wxDC& dc, const wxString& text, int maxWidth) {
  if (maxWidth <= 0 || text.empty()) return text;
  wxString out;
  const wxArrayString lines = wxSplit(text, '\n', '\0');
  for (size_t l = 0; l < lines.size(); ++l) {
    if (l) out += '\n';
    const wxString& line = lines[l];
    wxArrayInt widths;
    if (line.empty() || !dc.GetPartialTextExtents(line, widths)) {
      out += line;
      continue;
    }
    int start = 0, startWidth = 0;
    for (size_t i = 0; i < line.length(); ++i) {
      if (static_cast<int>(i) > start && widths[i] - startWidth > maxWidth) {
        out += line.Mid(start, i - start) + '\n';
        start = static_cast<int>(i);
        startWidth = i ? widths[i - 1] : 0;
      }
    }
    out += line.Mid(start);
  }
  return out;
}

wxSize Extent(wxDC& dc, const wxString& text) {
  if (text.empty()) return wxSize(0, 0);
  wxCoord w = 0, h = 0;
  dc.GetMultiLineTextExtent(text, &w, &h);
  return wxSize(w, h);
}

}  // namespace

SuperTipInfo HoverSuperTip(const wxString& heading) {
  SuperTipInfo info;
  info.heading = heading;
  info.body = " ";
  return info;
}

SuperTipLayout LayoutSuperTip(const wxSize& headingExtent, const wxSize& bodyExtent) {
  SuperTipLayout layout;
  layout.heading = wxPoint(kMarginX, kMarginY);
  const bool hasBody = bodyExtent.y > 0;
  layout.body = wxPoint(kMarginX, kMarginY + headingExtent.y + (hasBody ? kGap : 0));
  const int width = std::max(headingExtent.x, bodyExtent.x) + 2 * kMarginX;
  const int height = headingExtent.y + (hasBody ? kGap + bodyExtent.y : 0) + 2 * kMarginY;
  layout.box = wxSize(width, height);
  return layout;
}

wxPoint PlaceSuperTip(const wxPoint& cursor, const wxSize& box, const wxSize& screen) {
  int x = cursor.x, y = cursor.y + kBelowCursor;
  if (x + box.x > screen.x) x = screen.x - box.x;
  // No room below the pointer: above it.
  if (y + box.y > screen.y) y = cursor.y - box.y - kGap;
  if (y + box.y > screen.y) y = screen.y - box.y;
  return wxPoint(std::max(x, 0), std::max(y, 0));
}

// The popup: gradient, rounded outline, heading and body.
class CXSuperTooltip::Popup final : public wxPopupWindow {
 public:
  explicit Popup(wxWindow* parent) : wxPopupWindow(parent, wxBORDER_NONE | wxFRAME_SHAPED) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &Popup::OnPaint, this);
  }
  void ShowInfo(const SuperTipInfo& info, const wxPoint& cursor) {
    m_info = info;
    wxBitmap bitmap(1, 1);
    wxMemoryDC dc(bitmap);
    dc.SetFont(HeadingFont());
    m_heading = WrapToWidth(dc, info.heading, info.maxWidth);
    const wxSize headingExtent = Extent(dc, m_heading);
    dc.SetFont(BodyFont());
    m_body = WrapToWidth(dc, info.body, info.maxWidth);
    const wxSize bodyExtent = Extent(dc, m_body);
    m_layout = LayoutSuperTip(headingExtent, bodyExtent);
    const wxSize screen = wxGetDisplaySize();
    const wxSize box = FitTipToScreen(m_layout.box, screen);
    m_spans = RoundRectSpans(box, kCorner);
    PlaceAndShowTip(*this, wxRect(PlaceSuperTip(cursor, box, screen), box), m_spans);
  }

 private:
  void OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    const int half = size.y / 2;
    dc.GradientFillLinear(wxRect(0, 0, size.x, half), m_info.top, m_info.middle, wxSOUTH);
    dc.GradientFillLinear(wxRect(0, half, size.x, size.y - half), m_info.middle, m_info.bottom, wxSOUTH);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(kBorder));
    for (const wxRect& pixel : SpanFrame(m_spans)) dc.DrawRectangle(pixel);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(m_info.text);
    dc.SetFont(HeadingFont());
    dc.DrawText(m_heading, m_layout.heading);
    dc.SetFont(BodyFont());
    if (!m_body.empty()) dc.DrawText(m_body, m_layout.body);
  }

  SuperTipInfo m_info;
  wxString m_heading, m_body;
  SuperTipLayout m_layout;
  std::vector<wxRect> m_spans;
};

CXSuperTooltip::CXSuperTooltip(wxWindow* owner) : m_owner(owner), m_timer(MakeTipTimer(*this)) {}

CXSuperTooltip::~CXSuperTooltip() {
  m_timer.reset();
  if (m_popup) m_popup->Destroy();
}

wxFont CXSuperTooltip::BodyFont() {
  return wxFont(wxFontInfo(std::max(g_editorFontSize, 1)).FaceName(g_editorFontFace));
}

wxFont CXSuperTooltip::HeadingFont() { return BodyFont().Bold(); }

void CXSuperTooltip::AddTool(wxWindow* window, const SuperTipInfo& info) { m_tools.Set(window, info); }

void CXSuperTooltip::RemoveTool(wxWindow* window) {
  m_tools.Remove(window);
  HideTip();
}

void CXSuperTooltip::RemoveAllTools() {
  m_tools.Clear();
  HideTip();
}

bool CXSuperTooltip::RelayEvent(const wxEvent& event) {
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_MOTION) {
    HideTip();
    if (m_timer) m_timer->Start(kShowTimer, kShowDelay);
  } else if (type == wxEVT_KEY_DOWN || type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN ||
             type == wxEVT_MIDDLE_DOWN || type == wxEVT_LEAVE_WINDOW || type == wxEVT_MOUSEWHEEL) {
    HideTip();
    if (m_timer) m_timer->Stop();
  }
  return false;
}

void CXSuperTooltip::OnTipTimer(int id) {
  if (id != kShowTimer) return;
  if (m_timer) m_timer->Stop();
  if (!m_owner) return;
  const wxPoint cursor = wxGetMousePosition();
  wxWindow* under = wxFindWindowAtPoint(cursor);
  // The registered window or one of its children.
  for (wxWindow* w = under; w; w = w->IsTopLevel() ? nullptr : w->GetParent())
    if (const SuperTipInfo* info = m_tools.Find(w)) {
      const SuperTipInfo shown = *info;
      ShowTip(shown, cursor);
      return;
    }
}

void CXSuperTooltip::ShowTip(const SuperTipInfo& info, const wxPoint& cursor) {
  if (!m_owner) return;
  // A child of the owner's top-level window, not of the owner: the owner's
  // own popups (an editor's completion list) are told apart by being its children.
  if (!m_popup) m_popup = new Popup(wxGetTopLevelParent(m_owner));
  static_cast<Popup*>(m_popup.get())->ShowInfo(info, cursor);
}

void CXSuperTooltip::HideTip() {
  if (m_popup && m_popup->IsShown()) m_popup->Hide();
}

bool CXSuperTooltip::IsTipShown() const { return m_popup && m_popup->IsShown(); }
