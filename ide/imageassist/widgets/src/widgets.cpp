#include "imagewidgets/widgets.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include "imagewidgets/pictureload.h"

namespace {
wxColour FromColorRef(uint32_t c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
}  // namespace

// ---- CColorPictureCtrl ----

CColorPictureCtrl::CColorPictureCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, id, pos, size, wxBORDER_NONE) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CColorPictureCtrl::OnPaint, this);
}

void CColorPictureCtrl::SetColor(uint32_t colour) {
  m_color = colour;
  Refresh();
  Update();
}

void CColorPictureCtrl::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(FromColorRef(m_color)));
  dc.DrawRectangle(wxPoint(0, 0), GetSize());
}

// ---- CMyPic ----

namespace {
wxImage LookImage(const MyPicLook& look, int id) {
  return look.image ? look.image(id) : qk::image::PngResourceImage(id);
}
}  // namespace

CMyPic::CMyPic(wxWindow* parent, wxWindowID id, IMyPicOwner* owner, const wxPoint& pos, const MyPicLook& look)
    : wxPanel(parent, id, pos, wxSize(32, 32), wxBORDER_NONE), m_owner(owner), m_look(look) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  ShowIcon(m_look.idleIcon);
  Bind(wxEVT_PAINT, &CMyPic::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CMyPic::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &CMyPic::OnLeftUp, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CMyPic::OnCaptureLost, this);
}

void CMyPic::ShowIcon(int id) {
  m_icon = id;
  m_bitmap = wxBitmap(LookImage(m_look, id));
  Refresh();
}

void CMyPic::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
  dc.Clear();
  if (m_bitmap.IsOk()) dc.DrawBitmap(m_bitmap, 0, 0, true);
}

void CMyPic::OnLeftDown(wxMouseEvent& event) {
  if (m_owner && m_owner->IsWindowBound()) return;
  if (!HasCapture()) CaptureMouse();
  m_held = true;
  SetCursor(PickCursor(m_look));
  ShowIcon(m_look.heldIcon);
  if (m_owner) m_owner->OnPickStarted();
  event.Skip();
}

void CMyPic::End() {
  m_held = false;
  SetCursor(wxNullCursor);
  ShowIcon(m_look.idleIcon);
  if (m_owner) m_owner->OnPickEnded();
}

void CMyPic::OnLeftUp(wxMouseEvent& event) {
  if (m_owner && m_owner->IsWindowBound()) return;
  if (HasCapture()) ReleaseMouse();
  End();
  event.Skip();
}

void CMyPic::OnCaptureLost(wxMouseCaptureLostEvent&) {
  if (m_held) End();
}

wxCursor PickCursor(const MyPicLook& look) {
  return qk::image::CursorFromImage(LookImage(look, look.cursor), wxDefaultPosition, wxCURSOR_CROSS);
}

wxCursor PickCursor() {
  static wxCursor cursor;
  if (!cursor.IsOk()) cursor = PickCursor(MyPicLook());
  return cursor;
}

// ---- CPngImage2 ----

CPngImage2::~CPngImage2() { Free(); }

bool CPngImage2::LoadFromResource(int id) {
  if (m_picture) return false;
  wxImage image = qk::image::PngResourceImage(id);
  if (!image.IsOk()) return false;
  m_picture = std::make_unique<wxBitmap>(image);
  if (!m_picture->IsOk()) m_picture.reset();
  return m_picture != nullptr;
}

bool CPngImage2::Draw(wxDC& dc, int x, int y) const {
  if (!m_picture) return false;
  dc.DrawBitmap(*m_picture, x, y, true);
  return true;
}

bool CPngImage2::DrawStretched(wxDC& dc, int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
                               int srcHeight) const {
  if (!m_picture) return false;
  wxMemoryDC source(*const_cast<wxBitmap*>(m_picture.get()));
  // Each target pixel takes the source pixel it stands on, as a stretch
  // without smoothing does: no blur at the edges of a small picture.
  wxGraphicsContext* gc = dc.GetGraphicsContext();
  const wxInterpolationQuality before = gc ? gc->GetInterpolationQuality() : wxINTERPOLATION_DEFAULT;
  if (gc) gc->SetInterpolationQuality(wxINTERPOLATION_NONE);
  dc.StretchBlit(x, y, width, height, &source, srcX, srcY, srcWidth, srcHeight, wxCOPY, true);
  if (gc) gc->SetInterpolationQuality(before);
  return true;
}

void CPngImage2::Free() { m_picture.reset(); }
