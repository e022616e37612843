#include <wx/dcbuffer.h>

#include <ctime>

#include "capture/folders.h"
#include "capture/resources.h"
#include "capture/windows.h"
#include "imagecore/bitmapfile.h"
#include "imagewidgets/pictureload.h"
#include "platform/choosers.h"
#include "viewmenus.h"

namespace lx {

CMyPicFullScreenShow::CMyPicFullScreenShow(wxWindow* owner, CMyShowPic* view, CMyInterfacePropSheet* sheet)
    : wxFrame(owner, wxID_ANY, wxString(), wxPoint(0, 0), wxDefaultSize, wxBORDER_NONE | wxFRAME_NO_TASKBAR),
      m_view(view),
      m_sheet(sheet) {
  const qk::screen::ScreenSize screen = qk::screen::GetScreenSize();
  m_screen = wxSize(screen.width, screen.height);
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  BuildPictureMenus(m_selectionMenu, m_pointMenu);
  Bind(wxEVT_PAINT, &CMyPicFullScreenShow::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CMyPicFullScreenShow::OnLeftDown, this);
  Bind(wxEVT_MOTION, &CMyPicFullScreenShow::OnMotion, this);
  Bind(wxEVT_LEFT_UP, &CMyPicFullScreenShow::OnLeftUp, this);
  Bind(wxEVT_RIGHT_UP, &CMyPicFullScreenShow::OnRightUp, this);
  Bind(wxEVT_CHAR_HOOK, &CMyPicFullScreenShow::OnKey, this);
  Bind(wxEVT_MENU, [this](wxCommandEvent& event) { RunCommand(event.GetId() + kMenuBase); });
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { m_band.Lost(); });
  // The system's close hides it and leaves the check mark as it is.
  HideOnClose(this);
}

CMyPicFullScreenShow::~CMyPicFullScreenShow() { m_band.Unconfine(); }

void CMyPicFullScreenShow::ShowFullScreen() {
  SetSize(0, 0, m_screen.x, m_screen.y);
  Show();
  Raise();
  // Not top-most: the magnifier, which is, stays above it.
  if (g_picker && g_picker->IsShown()) g_picker->Raise();
  Refresh();
}

void CMyPicFullScreenShow::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  const qk::image::RgbPicture& picture = m_view->picture();
  if (!picture.empty()) dc.DrawBitmap(wxBitmap(qk::image::ToImage(picture)), 0, 0, false);
  m_band.Paint(dc);
}

void CMyPicFullScreenShow::OnKey(wxKeyEvent& event) {
  // Esc is taken here and goes nowhere.
  if (event.GetKeyCode() == WXK_ESCAPE) return;
  event.Skip();
}

void CMyPicFullScreenShow::OnLeftDown(wxMouseEvent& event) {
  const wxPoint p = event.GetPosition();
  const qk::image::RgbPicture& picture = m_view->picture();
  std::optional<wxRect> confine;
  if (p.x >= 0 && p.y >= 0 && p.x < picture.width && p.y < picture.height)
    confine = wxRect(0, 0, picture.width, picture.height);
  m_band.Begin(this, p, confine);
}

void CMyPicFullScreenShow::OnMotion(wxMouseEvent& event) {
  m_band.Move(this, event.GetPosition(), wxSize(m_view->picture().width, m_view->picture().height));
}

void CMyPicFullScreenShow::OnLeftUp(wxMouseEvent& event) {
  if (m_band.End(this, event.GetPosition())) {
    m_lastMenu = 147;
    PopupMenu(&m_selectionMenu);
  }
  m_band.Hide();
  const ViewRect& r = m_band.selection();
  RefreshRect(wxRect(r.left, r.top, r.width() + 2, r.height() + 2));
}

void CMyPicFullScreenShow::OnRightUp(wxMouseEvent& event) {
  m_rightClick = event.GetPosition();
  // Only here: the picture view's own entries stay enabled.
  m_pointMenu.Enable(M(ID_TRANSPARENT_PICTURE), false);
  m_pointMenu.Enable(M(ID_EDIT_PICTURE), false);
  m_lastMenu = 149;
  PopupMenu(&m_pointMenu);
}

std::optional<qk::image::RgbPicture> CMyPicFullScreenShow::SelectionPicture() const {
  const std::optional<ViewRect> inner = InnerSelection(m_band.selection());
  if (!inner) return std::nullopt;
  // The window shows the picture from (0, 0) at real size: its client area
  // is the picture, whatever covers it on the screen.
  qk::image::RgbPicture cut = CropPicture(m_view->picture(), *inner);
  if (cut.empty()) return std::nullopt;
  return cut;
}

void CMyPicFullScreenShow::Leave(int id) {
  m_view->FullScreenClosed(id);
  Hide();
}

void CMyPicFullScreenShow::RunCommand(int id) {
  switch (id) {
    case ID_SAVE_SELECTION: {
      const std::optional<ViewRect> inner = InnerSelection(m_band.selection());
      if (!inner) return;
      const std::optional<qk::image::RgbPicture> shot =
          qk::image::CaptureScreenRect(inner->left, inner->top, inner->right, inner->bottom);
      if (!shot || shot->empty()) return;
      const std::time_t now = std::time(nullptr);
      std::tm local{};
      localtime_r(&now, &local);
      const wxString chosen = QkSaveFileDialog(this, wxString::FromUTF8(DefaultSaveName(local)), "bmp",
                                               "Save File(*.bmp)|*.bmp||");
      if (!chosen.empty()) WritePictureFile(std::string(chosen.utf8_str()), *shot);
      return;
    }
    case ID_FULLSCREEN_SELECTION:
    case ID_FULLSCREEN_PICTURE:
      Leave(id);
      return;
    case ID_EDIT_SELECTION:
    case ID_TRANSPARENT_SELECTION: {
      if (const std::optional<qk::image::RgbPicture> cut = SelectionPicture()) HandOverSelection(id, *cut, m_sheet);
      return;
    }
    default:
      if (id >= ID_POINT_FIRST && id <= ID_POINT_ZERO && g_picker)
        g_picker->SetPointFromPicture(id - ID_POINT_FIRST, wxPoint(0, 0), m_rightClick);
      return;
  }
}

}  // namespace lx
