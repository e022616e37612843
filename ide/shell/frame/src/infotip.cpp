#include "frame/infotip.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/docview.h>
#include <wx/region.h>
#include <wx/settings.h>

#include "frame/defaultfont.h"

namespace {

// The tip fonts are 14 pixels tall.
constexpr int kTipFontHeight = 14;
// The variable tip's corner ellipse.
const wxSize kCornerEllipse(12, 10);
// Where the text starts inside the window.
const wxPoint kTextOffset(6, 5);

const wxColour kInfoTipBackground(255, 255, 210);
const wxColour kDebugTipBackground(251, 237, 187);

wxFont GuiTipFont() {
  wxFont font = PixelHeightFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT), kTipFontHeight);
  font.SetWeight(wxFONTWEIGHT_NORMAL);
  return font;
}

wxFont CjkTipFont() { return PixelHeightFont(wxFont(wxFontInfo().FaceName("宋体")), kTipFontHeight); }

// System colour 0 (the scroll bar's) frames both tips.
wxColour FrameColour() { return wxSystemSettings::GetColour(wxSYS_COLOUR_SCROLLBAR); }

}  // namespace

void PlaceAndShowTip(wxPopupWindow& tip, const wxRect& place, const std::vector<wxRect>& outline) {
  tip.SetSize(place);
  if (!outline.empty()) {
    wxRegion region;
    for (const wxRect& span : outline) region.Union(span);
    tip.SetShape(region);
  }
  tip.Show(true);
  tip.Raise();
  tip.Refresh();
}

TipEventKind TipEventKindOf(const wxEvent& event) {
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_KEY_DOWN) return TipEventKind::KeyDown;
  if (type == wxEVT_KEY_UP) return TipEventKind::KeyUp;
  if (type == wxEVT_MOTION) return TipEventKind::MouseMove;
  if (type == wxEVT_LEFT_DOWN) return TipEventKind::LeftDown;
  if (type == wxEVT_RIGHT_DOWN) return TipEventKind::RightDown;
  if (type == wxEVT_MIDDLE_DOWN) return TipEventKind::MiddleDown;
  if (type == wxEVT_LEFT_UP) return TipEventKind::LeftUp;
  return TipEventKind::Other;
}

// ---------------------------------------------------------------------------
// CXInfoTipBase

CXInfoTipBase::CXInfoTipBase(wxWindow* parent, const wxFont& font, long style)
    : wxPopupWindow(parent, wxBORDER_NONE | style), m_timer(MakeTipTimer(*this)), m_font(font) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  wxPopupWindow::Show(false);
}

CXInfoTipBase::~CXInfoTipBase() {
  // No timer fires into a window that is going.
  StopTimer();
  m_timer.reset();
}

void CXInfoTipBase::AddTool(wxWindow* window, const wxString& text) { m_tools.Set(window, TipToolInfo{text}); }

void CXInfoTipBase::RemoveTool(wxWindow* window) {
  m_tools.Remove(window);
  StopTimer();
  Hide();
}

wxString CXInfoTipBase::GetToolText(wxWindow* window) const {
  const TipToolInfo* info = m_tools.Find(window);
  return info ? info->text : wxString();
}

void CXInfoTipBase::Show(const wxString& text, const wxPoint& origin) {
  m_ptOrigin = origin;
  m_szText = text;
  if (m_timer) m_timer->Start(kShowTimer, m_nDelay);
}

void CXInfoTipBase::StopTimer() {
  if (m_timer) m_timer->Stop();
}

void CXInfoTipBase::OnTipTimer(int id) {
  if (IsBeingDeleted()) return;
  if (id == kShowTimer) {
    StopTimer();
    ShowNow();
  } else if (id == kCheckTimer) {
    OnCheckTimer();
  }
}

wxString CXInfoTipBase::ToolkitLineEnds(const wxString& text) {
  wxString s = text;
  s.Replace("\r\n", "\n");
  s.Replace("\r", "\n");
  return s;
}

wxSize CXInfoTipBase::MeasureText(const wxString& text) const {
  wxBitmap bitmap(1, 1);
  wxMemoryDC dc(bitmap);
  dc.SetFont(m_font);
  wxCoord w = 0, h = 0;
  dc.GetMultiLineTextExtent(ToolkitLineEnds(text), &w, &h);
  return wxSize(w, h);
}

void CXInfoTipBase::DrawTipText(wxDC& dc) {
  dc.SetFont(m_font);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetTextForeground(*wxBLACK);
  dc.DrawText(ToolkitLineEnds(m_drawn), kTextOffset);
}

// ---------------------------------------------------------------------------
// CXInfoTip: the completion item's description

CXInfoTip::CXInfoTip(wxWindow* parent) : CXInfoTipBase(parent, GuiTipFont(), 0) {
  Bind(wxEVT_PAINT, &CXInfoTip::OnPaint, this);
}

void CXInfoTip::RelayEvent(const wxEvent& event) { RelayEvent(TipEventKindOf(event)); }

void CXInfoTip::RelayEvent(TipEventKind kind) {
  if (kind == TipEventKind::Other || kind == TipEventKind::LeftDown || kind == TipEventKind::LeftUp) return;
  // The main frame's active view (active child frame, then its view).
  wxDocManager* manager = wxDocManager::GetDocumentManager();
  auto* view = dynamic_cast<ICompletionTipSource*>(manager ? manager->GetCurrentView() : nullptr);
  wxWindow* window = view ? view->GetCompletionTipWindow() : nullptr;
  const bool hasEntry = window && HasTool(window);
  // The list is asked only when there is something to show.
  const bool listOpen = hasEntry && (kind == TipEventKind::KeyDown || kind == TipEventKind::KeyUp ||
                                     kind == TipEventKind::MouseMove) && view->IsCompletionActive();
  switch (DecideInfoTipRelay(kind, hasEntry, listOpen)) {
    case InfoTipAction::Nothing: break;
    case InfoTipAction::Remove: RemoveTool(window); break;
    case InfoTipAction::Hide: Hide(); break;
    case InfoTipAction::Show: {
      const wxString text = GetToolText(window);
      Show(text, InfoTipOrigin(view->GetCompletionListRect()));
      break;
    }
  }
}

void CXInfoTip::ShowNow() {
  m_drawn = m_szText;
  PlaceAndShowTip(*this, InfoTipWindowRect(m_ptOrigin, MeasureText(m_drawn), wxGetDisplaySize()), {});
}

void CXInfoTip::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxRect client(GetClientSize());
  dc.SetPen(wxPen(FrameColour()));
  dc.SetBrush(wxBrush(kInfoTipBackground));
  dc.DrawRectangle(client);
  DrawTipText(dc);
}

// ---------------------------------------------------------------------------
// CXInfoTipDebug: the variable's value

CXInfoTipDebug::CXInfoTipDebug(wxWindow* parent) : CXInfoTipBase(parent, CjkTipFont(), wxFRAME_SHAPED) {
  Bind(wxEVT_PAINT, &CXInfoTipDebug::OnPaint, this);
}

void CXInfoTipDebug::RelayEvent(const wxEvent& event) { RelayEvent(TipEventKindOf(event)); }

void CXInfoTipDebug::RelayEvent(TipEventKind kind) {
  if (kind == TipEventKind::Other || kind == TipEventKind::KeyDown || kind == TipEventKind::KeyUp ||
      kind == TipEventKind::LeftUp)
    return;
  // Nothing registered and nothing shown: a move changes nothing, so the
  // pointer is not asked (a move is relayed for every window of the frame).
  if (kind == TipEventKind::MouseMove && m_tools.empty() && !IsShown()) return;
  const wxPoint cursor = wxGetMousePosition();
  wxWindow* under = kind == TipEventKind::MouseMove && cursor != m_ptOrigin ? wxFindWindowAtPoint(cursor) : nullptr;
  RelayEvent(kind, cursor, under);
}

void CXInfoTipDebug::RelayEvent(TipEventKind kind, const wxPoint& cursor, wxWindow* under) {
  switch (DecideDebugTipRelay(kind, cursor, m_ptOrigin, under && HasTool(under))) {
    case DebugTipAction::Nothing: break;
    case DebugTipAction::Hide: Hide(); break;
    case DebugTipAction::HideAndShow:
      Hide();
      Show(GetToolText(under), cursor);
      break;
  }
}

wxString CXInfoTipDebug::WrappedText(const wxString& text) const {
  const int perLine = TipCharsPerLine(MeasureText(text).x, static_cast<int>(text.length()),
                                      wxGetDisplaySize().x, m_ptOrigin.x);
  return WrapTipText(text, perLine);
}

void CXInfoTipDebug::ShowNow() {
  m_drawn = WrappedText(m_szText);
  const wxSize extent = MeasureText(m_drawn);
  const wxRect place = DebugTipWindowRect(m_ptOrigin, extent, wxGetDisplaySize());
  m_spans = RoundRectSpans(TipRegionRect(place.GetSize()).GetSize(), kCornerEllipse);
  PlaceAndShowTip(*this, place, m_spans);
  if (m_timer) m_timer->Start(kCheckTimer, m_nDelay);
}

void CXInfoTipDebug::OnCheckTimer() {
  if (wxGetMousePosition() == m_ptOrigin) return;
  StopTimer();
  Hide();
}

void CXInfoTipDebug::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(kDebugTipBackground));
  for (const wxRect& span : m_spans) dc.DrawRectangle(span);
  dc.SetBrush(wxBrush(FrameColour()));
  for (const wxRect& pixel : SpanFrame(m_spans)) dc.DrawRectangle(pixel);
  DrawTipText(dc);
}
