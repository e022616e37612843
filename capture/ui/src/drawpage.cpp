#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/filefn.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <cstdio>

#include "capture/finder.h"
#include "capture/folders.h"
#include "capture/maker.h"
#include "capture/resources.h"
#include "capture/viewcore.h"
#include "capture/windows.h"
#include "imagewidgets/pictureload.h"
#include "platform/choosers.h"
#include "platform/msgbox.h"

namespace lx {
namespace {

enum : int {
  ID_LOAD = 1013,
  ID_MADE = 1101,
  ID_BASE_TEXT = 1102,
  ID_BASE_SWATCH = 1103,
  ID_OFFSET = 1104,
  ID_AREA = 1105,
  ID_BACK_SWATCH = 1107,
  ID_BACK_TEXT = 1110,
  ID_SAVE = 1111,
  ID_REMAKE = 1112,
  ID_EDIT = 1113,
  ID_HINT = 1145,
  ID_TEST = 1147,
  ID_RESULT = 1156,
};

constexpr ColourRef kStatusBack = MakeColourRef(244, 242, 238);
const char kBmpFilter[] = "BMP位图(*.bmp)|*bmp||";

wxString U(const char* s) { return wxString::FromUTF8(s); }

}  // namespace

CMyDrawPictureClass::CMyDrawPictureClass(wxWindow* parent) : wxPanel(parent) {
  SetMinSize(wxSize(560, 420));
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  new wxStaticText(this, wxID_ANY, U("原图"), wxPoint(10, 4));
  m_area = new wxWindow(this, ID_AREA, wxPoint(10, 22), wxSize(200, 200));
  m_area->Hide();
  new wxStaticText(this, wxID_ANY, U("处理之后的图"), wxPoint(330, 4));
  m_made = new wxStaticBitmap(this, ID_MADE, wxBitmap(), wxPoint(330, 22), wxSize(200, 200));
  auto* load = new wxButton(this, ID_LOAD, U("<-加载"), wxPoint(225, 30), wxSize(90, 28));
  load->SetToolTip(U("加载指定路径的图片来制作透明图!"));
  auto* save = new wxButton(this, ID_SAVE, U("保存->"), wxPoint(225, 70), wxSize(90, 28));
  save->SetToolTip(U("保存制作好的透明图!"));
  auto* edit = new wxButton(this, ID_EDIT, U("编辑->"), wxPoint(225, 110), wxSize(90, 28));
  edit->SetToolTip(U("使用系统画板工具编辑制作的透明图!"));

  new wxStaticText(this, wxID_ANY, U("基色"), wxPoint(10, 240));
  m_baseSwatch = new CColorStatic(this, ID_BASE_SWATCH, wxString(), wxPoint(60, 236), wxSize(40, 24));
  new wxStaticText(this, wxID_ANY, U("颜色值"), wxPoint(110, 240));
  m_baseText = new wxTextCtrl(this, ID_BASE_TEXT, "000000", wxPoint(160, 236), wxSize(80, -1), wxTE_READONLY);
  new wxStaticText(this, wxID_ANY, U("色偏"), wxPoint(250, 240));
  m_offset = new wxTextCtrl(this, ID_OFFSET, "000000", wxPoint(290, 236), wxSize(80, -1));
  new wxButton(this, ID_REMAKE, U("修改色偏"), wxPoint(380, 234), wxSize(90, 28));

  auto* backLabel = new wxStaticText(this, wxID_ANY, U("   底色\n(透明色)"), wxPoint(10, 276));
  (void)backLabel;
  m_backgroundSwatch = new CColorStatic(this, ID_BACK_SWATCH, wxString(), wxPoint(60, 278), wxSize(40, 24));
  m_backgroundText = new wxTextCtrl(this, ID_BACK_TEXT, "000000", wxPoint(160, 278), wxSize(80, -1), wxTE_READONLY);
  m_baseSwatch->SetColor(0);
  m_backgroundSwatch->SetColor(0);

  auto* hint = new CColorStatic(this, ID_HINT, U("温馨提示：\n如果处理之后的图片存在干扰点，请使用编辑功能去掉干扰点。"),
                                wxPoint(10, 320), wxSize(540, 36));
  hint->SetTextColor(kLxHintColour);
  hint->SetColor(kStatusBack);
  new wxButton(this, ID_TEST, U("测试图片"), wxPoint(10, 366), wxSize(90, 28));
  m_result = new CColorStatic(this, ID_RESULT, wxString(), wxPoint(110, 370), wxSize(440, 22));
  m_result->SetTextColor(kLxHintColour);
  m_result->SetColor(kStatusBack);

  Bind(wxEVT_PAINT, &CMyDrawPictureClass::OnPaint, this);
  Bind(wxEVT_BUTTON, &CMyDrawPictureClass::OnButton, this);
  m_backgroundSwatch->Bind(wxEVT_LEFT_UP, &CMyDrawPictureClass::OnBackground, this);
  BindPressesOf(this);
}

CMyDrawPictureClass::~CMyDrawPictureClass() {
  if (!m_madePath.empty()) std::remove(m_madePath.c_str());
  const std::string handOff = HandOffFile("qktemp.bmp");
  if (!handOff.empty()) std::remove(handOff.c_str());
}

void CMyDrawPictureClass::BindPressesOf(wxWindow* window) {
  window->Bind(wxEVT_LEFT_DOWN, &CMyDrawPictureClass::OnAnyLeftDown, this);
  for (wxWindow* child : window->GetChildren()) BindPressesOf(child);
}

wxRect CMyDrawPictureClass::SourceArea() const {
  return wxRect(ClientToScreen(m_area->GetPosition()), m_area->GetSize());
}

bool CMyDrawPictureClass::LoadPicture(const std::string& path) {
  std::optional<qk::image::RgbPicture> picture = qk::image::LoadPictureFile(path);
  if (!picture || picture->empty()) return false;
  m_source = std::move(*picture);
  const wxSize area = m_area->GetSize();
  m_shown = wxSize(std::min(m_source.width, area.x), std::min(m_source.height, area.y));
  m_loaded = true;
  Refresh();
  return true;
}

void CMyDrawPictureClass::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  dc.Clear();
  if (!m_loaded) return;
  const qk::image::RgbPicture part = CopyPicturePart(m_source, m_shown.x, m_shown.y);
  dc.DrawBitmap(wxBitmap(qk::image::ToImage(part)), m_area->GetPosition(), false);
}

void CMyDrawPictureClass::OnAnyLeftDown(wxMouseEvent& event) {
  event.Skip();
  if (!m_loaded) return;
  wxWindow* pressed = static_cast<wxWindow*>(event.GetEventObject());
  // The page's direct child under the press.
  while (pressed && pressed->GetParent() != this && pressed != this) pressed = pressed->GetParent();
  if (pressed == m_baseSwatch) {
    if (!m_picking) {
      m_picking = true;
      SetCursor(wxCursor(wxCURSOR_CROSS));
    }
    return;
  }
  if (!m_picking) return;
  m_picking = false;
  SetCursor(wxNullCursor);
  const wxPoint screen = static_cast<wxWindow*>(event.GetEventObject())->ClientToScreen(event.GetPosition());
  const wxRect area = SourceArea();
  uint32_t colour = 0;
  const wxPoint inPicture = screen - area.GetTopLeft();
  if (inPicture.x >= 0 && inPicture.y >= 0 && inPicture.x < m_shown.x && inPicture.y < m_shown.y) {
    // The page shows the loaded picture there: its pixel, not the screen's.
    colour = m_source.Pixel(inPicture.x, inPicture.y);
  } else if (std::optional<qk::image::RgbPicture> dot =
                 qk::image::CaptureScreenRect(screen.x, screen.y, screen.x + 1, screen.y + 1)) {
    colour = dot->Pixel(0, 0);
  }
  m_base = colour;
  m_baseSwatch->SetColor(colour);
  m_baseText->ChangeValue(FormatRrggbb(colour));
  MakeTransparent();
}

void CMyDrawPictureClass::OnBackground(wxMouseEvent& event) {
  event.Skip();
  uint32_t chosen = 0;
  if (!ChooseColour(this, ParseRrggbb(std::string(m_backgroundText->GetValue().utf8_str())), chosen)) return;
  m_background = chosen;
  m_backgroundSwatch->SetColor(chosen);
  m_backgroundText->ChangeValue(FormatRrggbb(chosen));
}

void CMyDrawPictureClass::MakeTransparent() {
  if (!m_loaded) return;
  const uint32_t offset = ParseRrggbb(std::string(m_offset->GetValue().utf8_str()));
  const qk::image::RgbPicture made =
      MakeTransparentPicture(m_source, m_shown.x, m_shown.y, m_base, offset, m_background);
  const std::string path = HandOffFile("qktemp.bmp");
  if (!WritePictureFile(path, made)) return;
  std::optional<qk::image::RgbPicture> shown = qk::image::LoadPictureFile(path);
  if (!shown) return;
  m_made->SetBitmap(wxBitmap(qk::image::ToImage(*shown)));
  m_madePath = path;
}

void CMyDrawPictureClass::OnButton(wxCommandEvent& event) {
  switch (event.GetId()) {
    case ID_LOAD: {
      const wxString path = ChooseOpenFile(this, wxString(), wxString(), U(kBmpFilter));
      if (!path.empty()) LoadPicture(std::string(path.utf8_str()));
      break;
    }
    case ID_SAVE: {
      const wxString path = QkSaveFileDialog(this, wxString(), "bmp", U(kBmpFilter));
      if (!path.empty() && !m_madePath.empty()) wxCopyFile(wxString::FromUTF8(m_madePath), path, true);
      break;
    }
    case ID_EDIT:
      if (m_madePath.empty()) {
        QkMessageBoxCaption(U("请先进行透明图处理操作!"), LxCaption(), wxOK);
      } else {
        StartImageEditor(m_madePath);
      }
      break;
    case ID_REMAKE:
      MakeTransparent();
      break;
    case ID_TEST: {
      const uint32_t offset = ParseRrggbb(std::string(m_offset->GetValue().utf8_str()));
      FinderState state;
      int x = 0, y = 0;
      if (FindPicture(x, y, state, HandOffFile("qktemp.bmp"), offset, 0.8) >= 0)
        m_result->SetLabel(wxString::Format(U("找到图片，左上角坐标为：X=%d ,Y=%d"), x, y));
      else
        m_result->SetLabel(U("找不到图片！请检查图片是否存在问题！"));
      m_result->Refresh();
      break;
    }
    default:
      event.Skip();
  }
}

}  // namespace lx
