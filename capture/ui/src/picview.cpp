#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/clipbrd.h>
#include <wx/dcbuffer.h>
#include <wx/sizer.h>

#include <ctime>

#include "capture/folders.h"
#include "capture/resources.h"
#include "capture/windows.h"
#include "imagewidgets/pictureload.h"
#include "platform/choosers.h"

namespace lx {
namespace {

constexpr int kTimer101 = 101;
int M(int command) { return LxMenuItemId(command); }

void* ToolkitDisplay() { return gdk_x11_display_get_xdisplay(gdk_display_get_default()); }

unsigned long XWindowOf(wxWindow* window) {
  GdkWindow* gdk = gtk_widget_get_window(window->GetHandle());
  return gdk ? GDK_WINDOW_XID(gdk) : 0;
}

}  // namespace

CMyShowPic::CMyShowPic(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                       IViewReadouts* readouts, CMyInterfacePropSheet* sheet)
    : wxPanel(parent, id, pos, size, wxHSCROLL | wxVSCROLL | wxBORDER_SUNKEN | wxWANTS_CHARS),
      m_readouts(readouts),
      m_sheet(sheet) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_selectionMenu.Append(M(ID_SAVE_SELECTION), wxString::FromUTF8("保存所截取位图"));
  auto* edit = new wxMenu;
  edit->Append(M(ID_EDIT_SELECTION), wxString::FromUTF8("系统画板"));
  edit->Append(M(ID_TRANSPARENT_SELECTION), wxString::FromUTF8("LX速制透明图"));
  m_selectionMenu.AppendSubMenu(edit, wxString::FromUTF8("编辑位图"));
  m_selectionMenu.AppendCheckItem(M(ID_FULLSCREEN_SELECTION), wxString::FromUTF8("全屏显示"));
  for (int i = 1; i <= 9; ++i)
    m_pointMenu.Append(M(ID_POINT_FIRST + i - 1), wxString::Format(wxString::FromUTF8("颜色信息加入到 点%d"), i));
  m_pointMenu.Append(M(ID_POINT_ZERO), wxString::FromUTF8("颜色信息加入到 点0"));
  m_pointMenu.AppendCheckItem(M(ID_FULLSCREEN_PICTURE), wxString::FromUTF8("全屏显示"));
  auto* how = new wxMenu;
  how->Append(M(ID_TRANSPARENT_PICTURE), wxString::FromUTF8("LX制透明图"));
  how->Append(M(ID_EDIT_PICTURE), wxString::FromUTF8("系统画板"));
  m_pointMenu.AppendSubMenu(how, wxString::FromUTF8("编辑方式"));
  SetScrollbar(wxHORIZONTAL, 0, 1, 1);
  SetScrollbar(wxVERTICAL, 0, 1, 1);

  Bind(wxEVT_PAINT, &CMyShowPic::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CMyShowPic::OnLeftDown, this);
  Bind(wxEVT_MOTION, &CMyShowPic::OnMotion, this);
  Bind(wxEVT_LEFT_UP, &CMyShowPic::OnLeftUp, this);
  Bind(wxEVT_RIGHT_UP, &CMyShowPic::OnRightUp, this);
  Bind(wxEVT_SCROLLWIN_LINEUP, &CMyShowPic::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_LINEDOWN, &CMyShowPic::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_THUMBTRACK, &CMyShowPic::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_THUMBRELEASE, &CMyShowPic::OnScroll, this);
  Bind(wxEVT_MENU, &CMyShowPic::OnMenu, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
    m_dragging = false;
    Unconfine();
  });

  m_printKey = qk::screen::GrabPrintKey();
  m_timer = MakeLxTimer(this, kTimer101);
  m_timer->Start(200);
}

CMyShowPic::~CMyShowPic() {
  m_timer.reset();
  Unconfine();
  if (m_printKey == qk::screen::PrintKeyGrab::Grabbed) qk::screen::UngrabPrintKey();
}

bool CMyShowPic::LoadPicture(const std::string& path) {
  ViewLoad load = LoadViewBitmapFile(path);
  if (load.otherDepth) {
    WriteBitCountLog(HandOffFile("LxLog.txt"), load.otherBitCount);
    return false;
  }
  if (!load.picture) return false;
  m_picture = std::move(*load.picture);
  m_bitmap = wxBitmap(qk::image::ToImage(m_picture));
  UpdateScrollBars();
  Refresh();
  return true;
}

void CMyShowPic::UpdateScrollBars() {
  const wxSize whole = GetSize();
  m_hMax = ViewScrollMax(m_picture.width, whole.x);
  m_vMax = ViewScrollMax(m_picture.height, whole.y);
  m_hPos = std::min(m_hPos, m_hMax);
  m_vPos = std::min(m_vPos, m_vMax);
  // The range is 0..max: max + 1 positions, a thumb of one.
  SetScrollbar(wxHORIZONTAL, m_hPos, 1, m_hMax + 1);
  SetScrollbar(wxVERTICAL, m_vPos, 1, m_vMax + 1);
}

wxPoint CMyShowPic::PictureOffset() const { return wxPoint(2 * m_hPos, 2 * m_vPos); }

void CMyShowPic::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
  dc.Clear();
  if (m_bitmap.IsOk()) dc.DrawBitmap(m_bitmap, -PictureOffset().x, -PictureOffset().y, false);
  if (m_band) {
    // The rubber band: a dotted red outline over the picture.
    dc.SetPen(wxPen(wxColour(255, 0, 0), 1, wxPENSTYLE_DOT));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    const ViewRect r = NormalisedRect(m_start.x, m_start.y, m_last.x, m_last.y);
    dc.DrawRectangle(r.left, r.top, r.width() + 1, r.height() + 1);
  }
}

void CMyShowPic::Readout(int which, int a, int b) {
  if (m_readouts) m_readouts->OnReadout(which, wxString::Format("%d,%d", a, b));
}

void CMyShowPic::OnLeftDown(wxMouseEvent& event) {
  const wxPoint p = event.GetPosition();
  m_start = m_last = p;
  m_startPicture = p + PictureOffset();
  m_dragging = true;
  m_band = false;
  Refresh();
  if (!HasCapture()) CaptureMouse();
  if (m_startPicture.x >= 0 && m_startPicture.y >= 0 && m_startPicture.x < m_picture.width &&
      m_startPicture.y < m_picture.height) {
    const wxPoint origin = ClientToScreen(wxPoint(0, 0));
    m_confined = qk::screen::ConfinePointer(ToolkitDisplay(), XWindowOf(this), origin.x, origin.y,
                                            std::min(m_picture.width, GetClientSize().x),
                                            std::min(m_picture.height, GetClientSize().y));
  }
  Readout(0, m_startPicture.x, m_startPicture.y);
}

void CMyShowPic::OnMotion(wxMouseEvent& event) {
  if (!m_dragging) return;
  const wxPoint p = event.GetPosition();
  if (p.x >= 0 && p.y >= 0 && p.x < m_picture.width && p.y < m_picture.height) {
    const wxPoint pic = p + PictureOffset();
    Readout(1, pic.x, pic.y);
    Readout(2, std::abs(pic.x - m_startPicture.x), std::abs(pic.y - m_startPicture.y));
    m_band = true;
    m_selection = ViewRect{m_start.x, m_start.y, p.x, p.y};
    m_last = p;
    Refresh();
    Update();
  }
  m_last = p;
}

void CMyShowPic::Unconfine() {
  if (m_confined) qk::screen::ReleasePointer(ToolkitDisplay());
  m_confined = false;
}

void CMyShowPic::OnLeftUp(wxMouseEvent& event) {
  if (!m_dragging) return;
  const wxPoint p = event.GetPosition();
  m_dragging = false;
  if (HasCapture()) ReleaseMouse();
  Unconfine();
  m_last = p;
  m_selection = NormalisedRect(m_start.x, m_start.y, p.x, p.y);
  if (p != m_start) {
    m_band = true;
    Refresh();
    Update();
    m_lastMenu = 147;
    PopupMenu(&m_selectionMenu);
  }
  m_band = false;
  Refresh();
}

void CMyShowPic::OnRightUp(wxMouseEvent& event) {
  m_rightClick = event.GetPosition();
  m_lastMenu = 149;
  PopupMenu(&m_pointMenu);
}

void CMyShowPic::OnScroll(wxScrollWinEvent& event) {
  const bool horizontal = event.GetOrientation() == wxHORIZONTAL;
  int& pos = horizontal ? m_hPos : m_vPos;
  const int max = horizontal ? m_hMax : m_vMax;
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_SCROLLWIN_LINEUP) pos = std::max(0, pos - 1);
  else if (type == wxEVT_SCROLLWIN_LINEDOWN) pos = std::min(max, pos + 1);
  else pos = std::max(0, std::min(max, event.GetPosition()));
  SetScrollPos(event.GetOrientation(), pos);
  Refresh();
}

std::optional<qk::image::RgbPicture> CMyShowPic::SelectionPicture() const {
  std::optional<ViewRect> inner = InnerSelection(m_selection);
  if (!inner || m_picture.empty()) return std::nullopt;
  const wxPoint off = PictureOffset();
  qk::image::RgbPicture cut =
      CropPicture(m_picture, ViewRect{inner->left + off.x, inner->top + off.y, inner->right + off.x, inner->bottom + off.y});
  if (cut.empty()) return std::nullopt;
  return cut;
}

bool CMyShowPic::WriteHandOff(const qk::image::RgbPicture& picture, std::string& path) const {
  path = HandOffFile("qktemp.bmp");
  return WritePictureFile(path, picture);
}

void CMyShowPic::RunCommand(int id) {
  std::string path;
  switch (id) {
    case ID_SAVE_SELECTION: {
      std::optional<qk::image::RgbPicture> cut = SelectionPicture();
      if (!cut) return;
      const std::time_t now = std::time(nullptr);
      std::tm local{};
      localtime_r(&now, &local);
      const wxString chosen = QkSaveFileDialog(this, wxString::FromUTF8(DefaultSaveName(local)), "bmp",
                                               "Save File(*.bmp)|*.bmp||");
      if (chosen.empty()) return;
      WritePictureFile(std::string(chosen.utf8_str()), *cut);
      return;
    }
    case ID_EDIT_SELECTION:
    case ID_TRANSPARENT_SELECTION: {
      std::optional<qk::image::RgbPicture> cut = SelectionPicture();
      if (!cut || !WriteHandOff(*cut, path)) return;
      if (id == ID_EDIT_SELECTION) {
        StartImageEditor(path);
      } else if (m_sheet) {
        m_sheet->ShowDrawPage();
        m_sheet->drawPage()->LoadPicture(path);
      }
      return;
    }
    case ID_EDIT_PICTURE:
    case ID_TRANSPARENT_PICTURE:
      if (m_picture.empty() || !WriteHandOff(m_picture, path)) return;
      if (id == ID_EDIT_PICTURE) StartImageEditor(path);
      else if (m_sheet) m_sheet->drawPage()->LoadPicture(path);
      return;
    default:
      // The colour under the remembered click into point 1..10 of the
      // magnifier, written with the click's view coordinates.
      if (id >= ID_POINT_FIRST && id <= ID_POINT_ZERO && g_picker)
        g_picker->SetPointFromPicture(id - ID_POINT_FIRST, m_rightClick, ClientToScreen(m_rightClick));
      // The full-screen view belongs to the full-screen window.
      return;
  }
}

void CMyShowPic::OnMenu(wxCommandEvent& event) { RunCommand(LxCommandOfMenuItem(event.GetId())); }

void CMyShowPic::CapturePrintScreen() {
  std::optional<qk::image::RgbPicture> shot;
  if (m_printKey == qk::screen::PrintKeyGrab::Grabbed) {
    if (!qk::screen::TakePrintKeyPress()) return;
    shot = qk::image::CaptureScreenRect(0, 0, 1 << 20, 1 << 20);
  } else {
    if (!qk::screen::IsPrintKeyDown()) return;
    if (!wxTheClipboard->Open()) return;
    if (wxTheClipboard->IsSupported(wxDF_BITMAP)) {
      wxBitmapDataObject data;
      if (wxTheClipboard->GetData(data) && data.GetBitmap().IsOk())
        shot = qk::image::FromImage(data.GetBitmap().ConvertToImage());
    }
    wxTheClipboard->Close();
  }
  if (!shot || shot->empty()) return;
  const std::string path = HandOffFile("lxpic.bmp");
  if (WritePictureFile(path, *shot)) LoadPicture(path);
}

void CMyShowPic::OnLxTimer(int id) {
  if (id == kTimer101) CapturePrintScreen();
}

CMyProcessPicInfo::CMyProcessPicInfo(wxWindow* parent, CMyInterfacePropSheet* sheet) : wxPanel(parent) {
  auto* box = new wxStaticBox(this, 1019, wxString());
  auto* boxSizer = new wxStaticBoxSizer(box, wxVERTICAL);
  m_view = new CMyShowPic(box, 1014, wxDefaultPosition, wxSize(540, 400), this, sheet);
  boxSizer->Add(m_view, 1, wxEXPAND | wxALL, 2);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(boxSizer, 1, wxEXPAND | wxALL, 4);
  SetSizer(sizer);
}

}  // namespace lx
