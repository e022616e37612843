#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/clipbrd.h>
#include <wx/dcbuffer.h>
#include <wx/sizer.h>

#include <ctime>
#include <filesystem>

#include "capture/folders.h"
#include "capture/resources.h"
#include "capture/windows.h"
#include "viewmenus.h"
#include "imagewidgets/frozenscreen.h"
#include "imagewidgets/pictureload.h"
#include "platform/choosers.h"
#include "platform/windows_x11.h"

namespace lx {
namespace {

constexpr int kTimer101 = 101;

wxString U(const char* s) { return wxString::FromUTF8(s); }

}  // namespace

void HandOverSelection(int id, const qk::image::RgbPicture& cut, CMyInterfacePropSheet* sheet) {
  const std::string path = HandOffFile("qktemp.bmp");
  if (!WritePictureFile(path, cut)) return;
  if (id == ID_EDIT_SELECTION) {
    StartImageEditor(path);
  } else if (sheet) {
    sheet->ShowDrawPage();
    sheet->drawPage()->LoadPicture(path);
  }
}

void BuildPictureMenus(wxMenu& selection, wxMenu& point) {
  selection.Append(M(ID_SAVE_SELECTION), wxString::FromUTF8("保存所截取位图"));
  auto* edit = new wxMenu;
  edit->Append(M(ID_EDIT_SELECTION), wxString::FromUTF8("系统画板"));
  edit->Append(M(ID_TRANSPARENT_SELECTION), wxString::FromUTF8("LX速制透明图"));
  selection.AppendSubMenu(edit, wxString::FromUTF8("编辑位图"));
  selection.AppendCheckItem(M(ID_FULLSCREEN_SELECTION), wxString::FromUTF8("全屏显示"));
  for (int i = 1; i <= 9; ++i)
    point.Append(M(ID_POINT_FIRST + i - 1), wxString::Format(wxString::FromUTF8("颜色信息加入到 点%d"), i));
  point.Append(M(ID_POINT_ZERO), wxString::FromUTF8("颜色信息加入到 点0"));
  point.AppendCheckItem(M(ID_FULLSCREEN_PICTURE), wxString::FromUTF8("全屏显示"));
  auto* how = new wxMenu;
  how->Append(M(ID_TRANSPARENT_PICTURE), wxString::FromUTF8("LX制透明图"));
  how->Append(M(ID_EDIT_PICTURE), wxString::FromUTF8("系统画板"));
  point.AppendSubMenu(how, wxString::FromUTF8("编辑方式"));
}

CMyShowPic::CMyShowPic(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                       IViewReadouts* readouts, CMyInterfacePropSheet* sheet)
    : wxPanel(parent, id, pos, size, wxHSCROLL | wxVSCROLL | wxBORDER_SUNKEN | wxWANTS_CHARS),
      m_readouts(readouts),
      m_sheet(sheet) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  BuildPictureMenus(m_selectionMenu, m_pointMenu);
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
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { m_band.Lost(); });

  m_fullScreen = new CMyPicFullScreenShow(wxGetTopLevelParent(parent), this, sheet);
  m_printKey = qk::screen::GrabPrintKey();
  m_timer = qk::MakeUiTimer(this, kTimer101);
  m_timer->Start(200);
}

CMyShowPic::~CMyShowPic() {
  m_timer.reset();
  m_band.Unconfine();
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
  m_band.Paint(dc);
}

void CMyShowPic::Readout(int which, int a, int b) {
  if (m_readouts) m_readouts->OnReadout(which, wxString::Format("%d,%d", a, b));
}

void CMyShowPic::OnLeftDown(wxMouseEvent& event) {
  const wxPoint p = event.GetPosition();
  m_startPicture = p + PictureOffset();
  std::optional<wxRect> confine;
  if (m_startPicture.x >= 0 && m_startPicture.y >= 0 && m_startPicture.x < m_picture.width &&
      m_startPicture.y < m_picture.height)
    confine = wxRect(ClientToScreen(wxPoint(0, 0)),
                     wxSize(std::min(m_picture.width, GetClientSize().x), std::min(m_picture.height, GetClientSize().y)));
  m_band.Begin(this, p, confine);
  Readout(0, m_startPicture.x, m_startPicture.y);
}

void CMyShowPic::OnMotion(wxMouseEvent& event) {
  if (!m_band.dragging()) return;
  const wxPoint p = event.GetPosition();
  if (p.x >= 0 && p.y >= 0 && p.x < m_picture.width && p.y < m_picture.height) {
    const wxPoint pic = p + PictureOffset();
    Readout(1, pic.x, pic.y);
    Readout(2, std::abs(pic.x - m_startPicture.x), std::abs(pic.y - m_startPicture.y));
  }
  m_band.Move(this, p, wxSize(m_picture.width, m_picture.height));
}

void CMyShowPic::OnLeftUp(wxMouseEvent& event) {
  if (m_band.End(this, event.GetPosition())) {
    m_lastMenu = 147;
    PopupMenu(&m_selectionMenu);
  }
  m_band.Hide();
  Refresh();
}

void LxBand::Begin(wxWindow* window, const wxPoint& p, const std::optional<wxRect>& confine) {
  m_start = m_last = p;
  m_dragging = true;
  m_shown = false;
  window->Refresh();
  if (!window->HasCapture()) window->CaptureMouse();
  if (confine)
    m_confined = qk::screen::ConfinePointer(ToolkitXDisplay(), XWindowOf(window), confine->x, confine->y,
                                            confine->width, confine->height);
}

bool LxBand::Move(wxWindow* window, const wxPoint& p, const wxSize& size) {
  if (!m_dragging) return false;
  const bool inside = p.x >= 0 && p.y >= 0 && p.x < size.x && p.y < size.y;
  m_last = p;
  if (!inside) return false;
  m_shown = true;
  m_selection = ViewRect{m_start.x, m_start.y, p.x, p.y};
  window->Refresh();
  window->Update();
  return true;
}

void LxBand::Unconfine() {
  if (m_confined) qk::screen::ReleasePointer(ToolkitXDisplay());
  m_confined = false;
}

bool LxBand::End(wxWindow* window, const wxPoint& p) {
  if (!m_dragging) return false;
  m_dragging = false;
  if (window->HasCapture()) window->ReleaseMouse();
  Unconfine();
  m_last = p;
  m_selection = NormalisedRect(m_start.x, m_start.y, p.x, p.y);
  if (p == m_start) return false;
  m_shown = true;
  window->Refresh();
  window->Update();
  return true;
}

void LxBand::Paint(wxDC& dc) const {
  if (!m_shown) return;
  // A dotted red outline over the picture.
  dc.SetPen(wxPen(wxColour(255, 0, 0), 1, wxPENSTYLE_DOT));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  const ViewRect r = NormalisedRect(m_start.x, m_start.y, m_last.x, m_last.y);
  dc.DrawRectangle(r.left, r.top, r.width() + 1, r.height() + 1);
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
  std::optional<ViewRect> inner = InnerSelection(m_band.selection());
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
      if (std::optional<qk::image::RgbPicture> cut = SelectionPicture()) HandOverSelection(id, *cut, m_sheet);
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
      return;
    case ID_FULLSCREEN_SELECTION:
    case ID_FULLSCREEN_PICTURE:
      (id == ID_FULLSCREEN_SELECTION ? m_selectionMenu : m_pointMenu).Check(M(id), true);
      if (m_fullScreen) m_fullScreen->ShowFullScreen();
      return;
  }
}

void CMyShowPic::FullScreenClosed(int) {
  // Whichever entry showed it, neither is checked once it is gone.
  m_selectionMenu.Check(M(ID_FULLSCREEN_SELECTION), false);
  m_pointMenu.Check(M(ID_FULLSCREEN_PICTURE), false);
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

void CMyShowPic::OnUiTimer(int id) {
  if (id == kTimer101) CapturePrintScreen();
}

CMyProcessPicInfo::CMyProcessPicInfo(wxWindow* parent, CMyInterfacePropSheet* sheet) : wxPanel(parent) {
  auto* top = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(552, 116));
  m_windowBox = new wxCheckBox(top, 1006, U("指定窗口句柄"), wxPoint(4, 8));
  auto* choose = new wxButton(top, 1055, U("选择句柄"), wxPoint(120, 4));
  m_handle = new wxTextCtrl(top, 1008, wxString(), wxPoint(226, 6), wxSize(100, -1));
  auto* show = new wxButton(top, 1098, U("显示位图"), wxPoint(336, 4), wxSize(90, 28));
  new wxStaticText(top, wxID_ANY, U("位图路径"), wxPoint(4, 44));
  m_path = new wxTextCtrl(top, 1009, wxString(), wxPoint(64, 40), wxSize(290, -1), wxTE_READONLY);
  new wxButton(top, 1013, U("载入"), wxPoint(362, 38), wxSize(80, 28));
  new wxButton(top, 1111, U("保存下图"), wxPoint(450, 38), wxSize(90, 28));
  const char* labels[] = {"起点", "终点", "大小"};
  for (int i = 0; i < 3; ++i) {
    new wxStaticText(top, wxID_ANY, U(labels[i]), wxPoint(4 + 180 * i, 78));
    m_readouts[i] = new wxTextCtrl(top, 1015 + i, wxString(), wxPoint(36 + 180 * i, 74), wxSize(130, -1),
                                   wxTE_READONLY);
  }
  auto* hint = new CColorStatic(top, 1146, U("点击PrintScreen键自动截屏并在下面给予显示."), wxPoint(4, 100),
                                wxSize(400, 16));
  (new wxButton(top, 1018, U("画板编辑"), wxPoint(450, 4)))->Hide();
  auto* box = new wxStaticBox(this, 1019, wxString());
  auto* boxSizer = new wxStaticBoxSizer(box, wxVERTICAL);
  m_view = new CMyShowPic(box, 1014, wxDefaultPosition, wxSize(540, 300), this, sheet);
  boxSizer->Add(m_view, 1, wxEXPAND | wxALL, 2);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(top, 0, wxLEFT | wxTOP, 4);
  sizer->Add(boxSizer, 1, wxEXPAND | wxALL, 4);
  SetSizer(sizer);

  // The window-list picture beside the caption, the button as large as both.
  if (const wxImage picture = LxImage(kIdChooseWindow); picture.IsOk()) {
    choose->SetBitmap(wxBitmap(picture));
    choose->SetSize(choose->GetBestSize());
  }
  choose->Disable();
  show->Disable();
  m_path->ChangeValue(U("点击载入位图之后才会显示位图路径!"));
  hint->SetTextColor(kLxHintColour);
  m_list = new CMyWndHandleList(this);
  Bind(wxEVT_CHECKBOX, [this, choose, show](wxCommandEvent&) {
    choose->Enable(m_windowBox->GetValue());
    show->Enable(m_windowBox->GetValue());
  }, 1006);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseWindow(); }, 1055);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowWindowImage(); }, 1098);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { LoadBitmap(); }, 1013);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SaveCapture(); }, 1111);
}

void CMyProcessPicInfo::OnReadout(int which, const wxString& text) {
  if (which >= 0 && which < 3) m_readouts[which]->ChangeValue(text);
}

wxString CMyProcessPicInfo::readout(int which) const {
  return which >= 0 && which < 3 ? m_readouts[which]->GetValue() : wxString();
}

void CMyProcessPicInfo::ChooseWindow() { m_handle->ChangeValue(m_list->Run()); }

void CMyProcessPicInfo::ShowWindowImage() {
  const unsigned long handle = LeadingNumber(m_handle->GetValue().Strip(wxString::both), 10);
  if (!qk::screen::WindowExists(handle)) return;
  std::optional<qk::screen::ScreenPixels> own = qk::screen::CaptureWindowImage(handle);
  if (!own) return;
  qk::image::RgbPicture picture;
  picture.width = own->width;
  picture.height = own->height;
  picture.rgb = std::move(own->rgb);
  const std::string path = HandOffFile("temp.bmp");
  if (WriteBitmap24File(picture, path)) m_view->LoadPicture(path);
}

void CMyProcessPicInfo::LoadBitmap() {
  const wxString chosen = ChooseOpenFile(this, wxString(), wxString(), U("24位位图(*.bmp)|*.bmp||"));
  if (chosen.empty()) return;
  m_lastPath = std::string(chosen.utf8_str());
  m_view->LoadPicture(m_lastPath);
  m_path->ChangeValue(chosen);
}

void CMyProcessPicInfo::SaveCapture() {
  const wxString chosen = QkSaveFileDialog(this, wxString(), "bmp", "Save File(*.bmp)|*.bmp||");
  if (chosen.empty()) return;
  // No capture yet: nothing to copy, and nothing said.
  std::error_code error;
  std::filesystem::copy_file(HandOffFile("lxpic.bmp"), std::string(chosen.utf8_str()),
                             std::filesystem::copy_options::overwrite_existing, error);
}

}  // namespace lx
