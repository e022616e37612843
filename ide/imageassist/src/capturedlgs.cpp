#include "imageassist/capturedlgs.h"

#include <wx/button.h>
#include <wx/control.h>
#include <wx/dcmemory.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "imagecore/bitmapfile.h"
#include "imagecore/magnify.h"
#include "imagecore/pickertext.h"
#include "imagewidgets/pictureload.h"
#include "platform/msgbox.h"
#include "platform/screen.h"

uint32_t g_PickedColor = 0;

namespace {

wxString U(const char* text) { return wxString::FromUTF8(text); }

using qk::image::CMyTracker;
using qk::image::TrackRect;

wxRect ToWx(const TrackRect& r) { return wxRect(r.left, r.top, r.Width(), r.Height()); }

bool IsEnter(int key) { return key == WXK_RETURN || key == WXK_NUMPAD_ENTER; }

bool PointerOrEvent(const wxPoint& fallback, int& x, int& y) {
  if (qk::screen::GetPointerPosition(x, y)) return true;
  x = fallback.x;
  y = fallback.y;
  return false;
}

}  // namespace

// ---- CMySetRectDlg ----

CMySetRectDlg::CMySetRectDlg(wxWindow* parent)
    : wxDialog(parent, 504, U("设置识字找字区域(安卓)"), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      m_range("0,0,2000,2000") {
  SetClientSize(ConvertDialogToPixels(wxSize(316, 75)));
  const auto at = [this](int x, int y) { return ConvertDialogToPixels(wxPoint(x, y)); };
  const auto size = [this](int w, int h) { return ConvertDialogToPixels(wxSize(w, h)); };
  m_prompt = new wxStaticText(this, kPromptId, U("填写需要识字与找字的区域，格式为：0,0,2000,2000"), at(7, 8),
                              size(302, 10));
  m_edit = new wxTextCtrl(this, kEditId, m_range, at(7, 24), size(302, 14));
  auto* ok = new wxButton(this, wxID_OK, U("确定"), at(200, 52), size(50, 14));
  new wxButton(this, wxID_CANCEL, U("取消"), at(259, 52), size(50, 14));
  ok->SetDefault();
  Bind(wxEVT_BUTTON, &CMySetRectDlg::OnOK, this, wxID_OK);
  CentreOnParent();
  m_edit->SetFocus();
}

void CMySetRectDlg::OnOK(wxCommandEvent&) {
  const wxString typed = m_edit->GetValue();
  const std::optional<qk::image::SearchRange> range = qk::image::ParseSearchRange(typed.utf8_string());
  if (!range) {
    QkMessageBox(U("错误的范围格式，正确的为【0,0,2000,2000】，请重新输入"));
    return;
  }
  m_range = typed;
  m_rangeText = wxString::FromUTF8(qk::image::SearchRangeText(*range));
  EndModal(wxID_OK);
}

// ---- CMyCatchScreenDlg ----

CMyCatchScreenDlg::CMyCatchScreenDlg(wxWindow* parent)
    : CFrozenScreenFrame(parent, 499),
      m_tracker(TrackRect{-1, -1, -1, -1}, CMyTracker::kDottedLine | CMyTracker::kHandlesOutside) {
  wxWindow* c = canvas();
  c->Bind(wxEVT_LEFT_DOWN, &CMyCatchScreenDlg::OnLeftDown, this);
  c->Bind(wxEVT_MOTION, &CMyCatchScreenDlg::OnMotion, this);
  c->Bind(wxEVT_LEFT_UP, &CMyCatchScreenDlg::OnLeftUp, this);
  c->Bind(wxEVT_RIGHT_DOWN, &CMyCatchScreenDlg::OnRightDown, this);
  c->Bind(wxEVT_RIGHT_UP, &CMyCatchScreenDlg::OnRightUp, this);
  c->Bind(wxEVT_LEFT_DCLICK, &CMyCatchScreenDlg::OnDoubleClick, this);
  c->Bind(wxEVT_MOUSE_CAPTURE_LOST, &CMyCatchScreenDlg::OnCaptureLost, this);
}

void CMyCatchScreenDlg::RefreshAround(const TrackRect& r, int by) {
  canvas()->RefreshRect(ToWx(r.Normalized().Inflated(by)), false);
}

void CMyCatchScreenDlg::ShowCursorFor(const wxPoint& at) {
  static const wxStockCursor kCursors[9] = {wxCURSOR_SIZENWSE, wxCURSOR_SIZENESW, wxCURSOR_SIZENWSE,
                                            wxCURSOR_SIZENESW, wxCURSOR_SIZENS,   wxCURSOR_SIZEWE,
                                            wxCURSOR_SIZENS,   wxCURSOR_SIZEWE,   wxCURSOR_SIZING};
  const int hit = m_tracker.NormalizeHit(m_tracker.HitTest(at.x, at.y));
  canvas()->SetCursor(hit >= 0 && hit <= 8 ? wxCursor(kCursors[hit]) : CaptureCursor());
}

void CMyCatchScreenDlg::OnLeftDown(wxMouseEvent& event) {
  const wxPoint p = event.GetPosition();
  if (m_tracker.tracking()) return;
  m_beforePress = m_tracker.rect;
  m_tracker.allowInvert = true;
  const int hit = m_tracker.HitTest(p.x, p.y);
  m_rubberBand = hit < 0;
  if (m_rubberBand) {
    // A new rectangle from the point, dragged by its bottom-right corner.
    m_tracker.rect = {p.x, p.y, p.x, p.y};
    m_tracker.BeginTrack(2, p.x, p.y);
  } else {
    m_tracker.BeginTrack(hit, p.x, p.y);
  }
  canvas()->CaptureMouse();
}

void CMyCatchScreenDlg::OnMotion(wxMouseEvent& event) {
  const wxPoint p = event.GetPosition();
  if (!m_tracker.tracking()) {
    ShowCursorFor(p);
    return;
  }
  const TrackRect old = m_tracker.GetTrueRect();
  if (m_tracker.TrackMove(p.x, p.y)) {
    RefreshAround(old, 2);
    RefreshAround(m_tracker.GetTrueRect(), 2);
  }
}

void CMyCatchScreenDlg::EndTracking(bool cancel, const wxPoint& at) {
  if (!m_tracker.tracking()) return;
  bool changed = false;
  if (cancel) m_tracker.CancelTrack();
  else changed = m_tracker.EndTrack(at.x, at.y);
  // A press that drew nothing keeps the selection there was.
  if (m_rubberBand && (cancel || !changed)) m_tracker.rect = m_beforePress;
  m_tracker.rect = m_tracker.rect.Normalized();
  if (canvas()->HasCapture()) canvas()->ReleaseMouse();
  canvas()->Refresh(false);
}

void CMyCatchScreenDlg::OnLeftUp(wxMouseEvent& event) { EndTracking(false, event.GetPosition()); }

void CMyCatchScreenDlg::OnRightDown(wxMouseEvent& event) { EndTracking(true, event.GetPosition()); }

void CMyCatchScreenDlg::OnRightUp(wxMouseEvent&) { EndModal(kCancel); }

void CMyCatchScreenDlg::OnCaptureLost(wxMouseCaptureLostEvent&) { EndTracking(true, wxPoint()); }

void CMyCatchScreenDlg::OnDoubleClick(wxMouseEvent& event) {
  // The toolkit sends the second press of a double-click first.
  EndTracking(false, event.GetPosition());
  SaveSelection();
  EndModal(kOk);
}

void CMyCatchScreenDlg::OnKey(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  int dx = 0, dy = 0;
  if (IsEnter(key)) {
    EndTracking(false, canvas()->ScreenToClient(wxGetMousePosition()));
    if (m_tracker.rect.Width() != 0) SaveSelection();
    EndModal(kOk);
  } else if (key == WXK_ESCAPE) {
    if (m_tracker.tracking()) EndTracking(true, wxPoint());
    else EndModal(kCancel);
  } else if (ArrowKeyStep(key, dx, dy)) {
    if (m_tracker.tracking()) return;
    RefreshAround(m_tracker.rect, 6);
    TrackRect& r = m_tracker.rect;
    r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
    RefreshAround(r, 6);
    canvas()->Update();
  } else {
    event.Skip();
  }
}

void CMyCatchScreenDlg::PaintOver(wxDC& dc) {
  const TrackRect border = m_tracker.BorderRect();
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.SetPen(*wxWHITE_PEN);
  dc.DrawRectangle(ToWx(border));
  dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
  dc.DrawRectangle(ToWx(border));
  const uint32_t c = m_tracker.colour;
  const wxColour handle(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(handle));
  const int mask = m_tracker.GetHandleMask();
  for (int i = 0; i < 8; ++i)
    if (mask & (1 << i)) dc.DrawRectangle(ToWx(m_tracker.GetHandleRect(i)));
}

void CMyCatchScreenDlg::SaveSelection() {
  if (m_outputPath.empty() || !frozen()) return;
  // The rectangle less the tracker's own line on each side.
  const TrackRect r = m_tracker.rect.Normalized().Inflated(-1);
  if (r.Width() <= 0 || r.Height() <= 0) return;
  std::optional<qk::image::RgbPicture> part = qk::image::CropPicture(*frozen(), r.left, r.top, r.right, r.bottom);
  qk::image::BitmapInfoHeader header;
  if (part && qk::image::MakeBitmapInfo24(*part, header)) qk::image::WriteBitmapFile(header, m_outputPath, *part);
}

// ---- CCatchColorDlg ----

CCatchColorDlg::CCatchColorDlg(wxWindow* parent) : CFrozenScreenFrame(parent, 374), m_font(CaptureLabelFont()) {
  canvas()->Bind(wxEVT_MOTION, &CCatchColorDlg::OnMotion, this);
  canvas()->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) {
    Pick();
    EndModal(kOk);
  });
  canvas()->Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent&) { EndModal(kCancel); });
}

wxString CCatchColorDlg::ColourLines(uint32_t c) {
  const unsigned rgb = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
  return wxString::Format("BGR: %06X     RGB: %06X", c & 0xFFFFFF, rgb) + U("\n方向键微调位置\n回车键确定,Esc取消");
}

void CCatchColorDlg::DrawMagnifier(int x, int y) {
  // The 19 x 19 square round the pointer, each pixel 10 wide and about 9
  // high, the centre framed, and the colour's text below.
  wxBitmap bitmap = qk::image::ToBitmap(frozen() ? qk::image::CatcherMagnifier(*frozen(), x, y)
                                                  : qk::image::RgbPicture::Filled(kMagnifierWidth, kMagnifierHeight, 0));
  {
    wxMemoryDC dc(bitmap);
    dc.SetFont(m_font);
    dc.SetTextForeground(*wxWHITE);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const wxRect area(1, 172, 191, 38);
    dc.SetClippingRegion(area);
    int top = area.y;
    for (const wxString& line : wxSplit(ColourLines(FrozenPixel(x, y)), '\n', '\0')) {
      dc.DrawText(wxControl::Ellipsize(line, dc, wxELLIPSIZE_END, area.width), area.x, top);
      top += dc.GetCharHeight();
    }
  }
  m_magnifier = bitmap;
  PlaceMagnifier(x, y);
}

void CCatchColorDlg::PlaceMagnifier(int x, int y) {
  const int left = x + 197 > screenWidth() ? x - 197 : x + 5;
  const int top = y + 220 > screenHeight() ? y - 210 : y + 10;
  const wxRect old = m_magnifierRect;
  m_magnifierRect = wxRect(left, top, kMagnifierWidth, kMagnifierHeight);
  // Only the old and the new place are drawn again.
  if (!old.IsEmpty()) canvas()->RefreshRect(old, false);
  canvas()->RefreshRect(m_magnifierRect, false);
}

void CCatchColorDlg::OnCovering() {
  int x = 0, y = 0;
  PointerOrEvent(wxPoint(0, 0), x, y);
  m_magnifierRect = wxRect();
  DrawMagnifier(x, y);
}

void CCatchColorDlg::PaintOver(wxDC& dc) {
  if (m_magnifier.IsOk() && !m_magnifierRect.IsEmpty()) dc.DrawBitmap(m_magnifier, m_magnifierRect.GetPosition());
}

void CCatchColorDlg::OnMotion(wxMouseEvent& event) {
  int x = 0, y = 0;
  PointerOrEvent(event.GetPosition(), x, y);
  DrawMagnifier(x, y);
}

void CCatchColorDlg::Pick() {
  int x = 0, y = 0;
  PointerOrEvent(canvas()->ScreenToClient(wxGetMousePosition()), x, y);
  g_PickedColor = FrozenPixel(x, y);
}

void CCatchColorDlg::OnKey(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  int dx = 0, dy = 0;
  if (ArrowKeyStep(key, dx, dy)) {
    qk::screen::MovePointerBy(dx, dy);
  } else if (IsEnter(key)) {
    Pick();
    EndModal(kOk);
  } else if (key == WXK_ESCAPE) {
    EndModal(kCancel);
  } else {
    event.Skip();
  }
}
