#include "imageassist/editimagedlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/scrolbar.h>
#include <wx/settings.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>
#include <wx/valtext.h>

#include <algorithm>

#include "base/settings.h"
#include "imageassist/buttoncollection.h"
#include "imageassist/imageassistdlg.h"
#include "imagewidgets/frozenscreen.h"
#include "imagewidgets/pictureload.h"
#include "platform/choosers.h"
#include "platform/keystate.h"
#include "platform/msgbox.h"
#include "platform/wxtext.h"

using qk::image::PictureEditCore;
using qk::image::RgbPicture;

namespace {

wxString U(const char* text) { return wxString::FromUTF8(text); }

const char* const kFilter = "图像 (*.bmp)|*.bmp";
const char* const kToleranceMessage = "魔法棒的容差值只能在0~100之间";

CMyButtonCollection* Toolbar() { return g_imageAssistantDlg ? g_imageAssistantDlg->toolbar() : nullptr; }

}  // namespace

CEditImageDlg::CEditImageDlg(wxWindow* parent, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, 377, pos, size) {
  Build();
  auto own = [](const ToolCursor& c, wxStockCursor fallback) {
    return qk::image::CursorFromImage(qk::image::PngResourceImage(c.id), wxPoint(c.hotX, c.hotY), fallback);
  };
  m_cursors[PictureEditCore::kMove] = wxCursor(wxCURSOR_SIZING);
  m_cursors[PictureEditCore::kRectangle] = wxCursor(wxCURSOR_CROSS);
  m_cursors[PictureEditCore::kWand] = CaptureCursor();
  m_cursors[PictureEditCore::kPen] = wxCursor(wxCURSOR_BLANK);
  m_cursors[PictureEditCore::kBucket] = own(kBucketCursor, wxCURSOR_PAINT_BRUSH);
  m_cursors[PictureEditCore::kPicker] = own(kPickerCursor, wxCURSOR_POINT_LEFT);
  m_wandAdding = own(kWandAddingCursor, wxCURSOR_CROSS);
  m_core.SetArea(m_area->GetClientSize().x, m_area->GetClientSize().y);
  const RgbPicture pattern = qk::image::FromImage(qk::image::PngResourceImage(kAntsPattern));
  for (int k = 0; k < 8; ++k) m_phases[k] = qk::image::AntsPhase(pattern, k);
  m_antsTimer = qk::MakeUiTimer(this, kAntsTimer);
  m_altTimer = qk::MakeUiTimer(this, kAltTimer);
  UpdateZoomControls();
  Control(kToDictionary)->Disable();
  Control(kSave)->Disable();
  Control(kInvert)->Disable();
  wxString magic = ReadMainSetting("EDITIMAGE", "magic");
  if (magic.empty()) magic = "0";
  wxString colour = ReadMainSetting("EDITIMAGE", "color");
  if (colour.empty()) colour = "000000";
  // Both run the fields' change handlers, as typing would.
  m_tolerance->ChangeValue(magic);
  OnToleranceText();
  m_colour->ChangeValue(colour);
  OnColourText();
  m_altTimer->Start(100);
}

CEditImageDlg::~CEditImageDlg() {
  m_antsTimer.reset();
  m_altTimer.reset();
}

void CEditImageDlg::Build() {
  auto R = [this](int x, int y, int w, int h) {
    return wxRect(ConvertDialogToPixels(wxPoint(x, y)), ConvertDialogToPixels(wxSize(w, h)));
  };
  auto label = [this, &R](const char* text, int x, int y, int w, int id = wxID_ANY) {
    const wxRect r = R(x, y, w, 9);
    return new wxStaticText(this, id, U(text), r.GetPosition(), r.GetSize());
  };
  auto button = [this, &R](int id, const char* text, int x, int w) {
    const wxRect r = R(x, 308, w, 15);
    auto* b = new wxButton(this, id, U(text), r.GetPosition(), r.GetSize());
    b->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) {
      switch (id) {
        case kInvert: ToggleInverted(); break;
        case kLoad: LoadPicture(wxString()); break;
        case kToDictionary: HandToDictionary(); break;
        case kSave: SavePicture(); break;
      }
    });
    return b;
  };
  const wxRect group = R(4, 2, 553, 300);
  new wxStaticBox(this, kGroup, U("图像展示区域"), group.GetPosition(), group.GetSize());
  const wxRect area = R(10, 13, 531, 277);
  m_area = new wxPanel(this, kArea, area.GetPosition(), area.GetSize(), wxBORDER_NONE);
  m_area->SetBackgroundStyle(wxBG_STYLE_PAINT);
  const int bar = wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this);
  m_hbar = new wxScrollBar(this, kHScroll, wxPoint(area.x, area.GetBottom() + 1), wxSize(area.width, bar), wxSB_HORIZONTAL);
  m_vbar = new wxScrollBar(this, kVScroll, wxPoint(area.GetRight() + 1, area.y), wxSize(bar, area.height), wxSB_VERTICAL);

  label("画笔大小:", 8, 311, 38);
  const wxRect pen = R(46, 309, 26, 60);
  m_pen = new wxChoice(this, kPenSize, pen.GetPosition(), wxSize(pen.width, -1));
  for (const char* n : {"1", "2", "3"}) m_pen->Append(n);
  m_pen->SetSelection(0);
  m_pen->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { m_penSize = m_pen->GetSelection() + 1; });
  label("填充颜色RGB:", 78, 311, 50);
  const wxRect swatch = R(128, 308, 14, 14);
  m_swatch = new wxPanel(this, kSwatch, swatch.GetPosition(), swatch.GetSize());
  m_swatch->Bind(wxEVT_PAINT, &CEditImageDlg::OnPaintSwatch, this);
  const wxRect colour = R(145, 309, 38, 12);
  m_colour = new wxTextCtrl(this, kColour, wxString(), colour.GetPosition(), colour.GetSize());
  m_colour->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnColourText(); });
  label("魔法棒容差:", 190, 311, 44);
  const wxRect tolerance = R(234, 309, 26, 12);
  m_tolerance = new wxTextCtrl(this, kTolerance, wxString(), tolerance.GetPosition(), tolerance.GetSize(), 0,
                               wxTextValidator(wxFILTER_DIGITS));
  m_tolerance->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnToleranceText(); });
  button(kInvert, "反向选择", 272, 62);
  button(kLoad, "加载本地图", 340, 62)->SetToolTip(U("加载指定路径里的图片(只支持BMP图片)"));
  button(kToDictionary, "制作成字库", 408, 62)->SetToolTip(U("把当前编辑图片导出到制作字库界面,用于提取字库"));
  button(kSave, "保存", 476, 62)->SetToolTip(U("把当前编辑的图片保存到指定路径里"));
  label("提示：移动图片:Alt+Q      矩阵选择:Alt+W      魔法棒:Alt+E      画笔:Alt+R      油漆桶:Alt+A      取色器:Alt+S", 8,
        332, 420, kHint);
  m_zoomLabel = label("当前放大倍数: 100%", 440, 332, 110, kZoomLabel);

  m_area->Bind(wxEVT_PAINT, &CEditImageDlg::OnPaintArea, this);
  m_area->Bind(wxEVT_LEFT_DOWN, &CEditImageDlg::OnMouse, this);
  m_area->Bind(wxEVT_LEFT_UP, &CEditImageDlg::OnMouse, this);
  m_area->Bind(wxEVT_MOTION, &CEditImageDlg::OnMouse, this);
  m_area->Bind(wxEVT_LEAVE_WINDOW, &CEditImageDlg::OnMouse, this);
  // Every scroll event comes as one: the handler tells them apart.
  for (wxScrollBar* b : {m_hbar, m_vbar}) {
    b->Bind(wxEVT_SCROLL_THUMBTRACK, &CEditImageDlg::OnScroll, this);
    b->Bind(wxEVT_SCROLL_TOP, &CEditImageDlg::OnScroll, this);
    b->Bind(wxEVT_SCROLL_BOTTOM, &CEditImageDlg::OnScroll, this);
    b->Bind(wxEVT_SCROLL_LINEUP, &CEditImageDlg::OnScroll, this);
    b->Bind(wxEVT_SCROLL_LINEDOWN, &CEditImageDlg::OnScroll, this);
    b->Bind(wxEVT_SCROLL_PAGEUP, &CEditImageDlg::OnScroll, this);
    b->Bind(wxEVT_SCROLL_PAGEDOWN, &CEditImageDlg::OnScroll, this);
    b->Bind(wxEVT_SCROLL_THUMBRELEASE, &CEditImageDlg::OnScroll, this);
  }
}

bool CEditImageDlg::antsRunning() const { return m_antsTimer && m_antsTimer->IsRunning(); }

void CEditImageDlg::UpdateZoomControls() {
  m_hbar->SetScrollbar(m_core.HPos(), m_core.AreaWidth(), std::max(m_core.HRange(), 0), m_core.AreaWidth());
  m_vbar->SetScrollbar(m_core.VPos(), m_core.AreaHeight(), std::max(m_core.VRange(), 0), m_core.AreaHeight());
}

void CEditImageDlg::MarkTool() {
  if (CMyButtonCollection* toolbar = Toolbar()) {
    toolbar->ClearToolMarks();
    if (m_core.CurrentTool() <= PictureEditCore::kBucket) toolbar->Mark(CMyButtonCollection::kMove + m_core.CurrentTool());
  }
}

void CEditImageDlg::StartAnts() {
  m_antsCounter = 1;
  m_antsTimer->Start(200);
}

void CEditImageDlg::StopAnts() { m_antsTimer->Stop(); }

void CEditImageDlg::RefreshArea() {
  m_area->Refresh(false);
}

void CEditImageDlg::LoadPicture(const wxString& given) {
  m_core.SetTool(PictureEditCore::kMove);
  wxString path = given;
  if (path.empty()) {
    path = ChooseOpenFile(this, wxString(), wxString(), U(kFilter));
    if (path.empty()) return;
  }
  std::optional<RgbPicture> picture = qk::image::LoadPictureFile(path.utf8_string());
  if (!picture) {
    m_core.ClearPicture();
    Control(kToDictionary)->Disable();
    Control(kSave)->Disable();
    if (CMyButtonCollection* toolbar = Toolbar()) toolbar->UpdateEditorTools(false);
    UpdateZoomControls();
    RefreshArea();
    return;
  }
  m_core.SetPicture(std::move(*picture));
  UpdateZoomControls();
  Control(kToDictionary)->Enable();
  Control(kSave)->Enable();
  RefreshArea();
  if (CMyButtonCollection* toolbar = Toolbar()) toolbar->UpdateEditorTools(true);
  MarkTool();
}

void CEditImageDlg::SelectRectangleTool() {
  Control(kInvert)->Enable();
  m_core.SelectRectangleTool();
  RefreshArea();
}

void CEditImageDlg::SelectWandTool() {
  StopAnts();
  Control(kInvert)->Enable();
  m_core.SelectWandTool();
  RefreshArea();
}

void CEditImageDlg::SelectTool(int tool) {
  m_core.SetTool(tool);
  RefreshArea();
}

void CEditImageDlg::AfterToolChange() {
  UpdateZoomControls();
  m_zoomLabel->SetLabel(wxString::FromUTF8(m_core.ZoomLabel()));
  RefreshArea();
  MarkTool();
}

void CEditImageDlg::ZoomIn() {
  m_core.ZoomIn();
  AfterToolChange();
}

void CEditImageDlg::ZoomOut() {
  m_core.ZoomOut();
  AfterToolChange();
}

void CEditImageDlg::ZoomReset() {
  m_core.ZoomReset();
  AfterToolChange();
}

void CEditImageDlg::CheckCornersAndCrop() {
  switch (m_core.CheckCornersAndCrop()) {
    case PictureEditCore::CropResult::kCornersDiffer: QkMessageBox(U("四个顶点的颜色不一致!")); return;
    case PictureEditCore::CropResult::kSolidColour: QkMessageBox(U("此图为纯色图,不建议裁剪!")); return;
    case PictureEditCore::CropResult::kFailed:
      QkMessageBox(U("裁剪失败! 图像优化时出现异常,请重新加载图片."));
      Control(kToDictionary)->Disable();
      Control(kSave)->Disable();
      if (CMyButtonCollection* toolbar = Toolbar()) toolbar->UpdateEditorTools(false);
      break;
    case PictureEditCore::CropResult::kNoPicture: return;
    case PictureEditCore::CropResult::kCropped: break;
  }
  AfterToolChange();
}

void CEditImageDlg::BucketFill() {
  if (m_core.BucketFill(m_fill) == PictureEditCore::BucketResult::kNoSelection)
    QkMessageBox(U("请先选择区域,之后再操作油漆桶填充!"));
  RefreshArea();
}

void CEditImageDlg::ToggleInverted() {
  m_core.ToggleInverted();
  RefreshArea();
}

void CEditImageDlg::SavePicture() {
  if (!m_core.HasPicture()) return;
  const wxString path = QkSaveFileDialog(this, wxString(), "bmp", U(kFilter), U("保存图片文件"));
  if (path.empty()) return;
  QkMessageBox(U(qk::image::SavePictureFile(m_core.Picture(), path.utf8_string()) ? "保存成功" : "保存失败"));
}

void CEditImageDlg::HandToDictionary() {
  if (!m_core.HasPicture()) return;
  const std::string path = WriteAssistantPicture(m_core.Picture(), "tempEdit.bmp");
  if (path.empty()) {
    QkMessageBox(U("保存失败"));
    return;
  }
  if (g_imageAssistantDlg) g_imageAssistantDlg->SendToDictionary(wxString::FromUTF8(path));
}

int CEditImageDlg::Tolerance() const { return qk::image::ParseTolerance(m_tolerance->GetValue().utf8_string()); }

void CEditImageDlg::OnColourText() {
  const std::string six = qk::image::FillColourDigits(m_colour->GetValue().utf8_string());
  m_fill = qk::image::FillColourFromDigits(six);
  m_swatch->Refresh();
  WriteMainSetting("EDITIMAGE", "color", wxString::FromUTF8(six));
}

void CEditImageDlg::OnToleranceText() {
  if (Tolerance() > 100) {
    QkMessageBox(U(kToleranceMessage));
    return;
  }
  WriteMainSetting("EDITIMAGE", "magic", m_tolerance->GetValue());
}

void CEditImageDlg::OnPaintSwatch(wxPaintEvent&) {
  wxPaintDC dc(m_swatch);
  const wxSize size = m_swatch->GetClientSize();
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(0, 0, size.x, size.y);
  const wxColour fill(m_fill & 0xFF, (m_fill >> 8) & 0xFF, (m_fill >> 16) & 0xFF);
  dc.SetPen(wxPen(fill));
  dc.SetBrush(wxBrush(fill));
  dc.DrawRectangle(1, 1, size.x - 2, size.y - 2);
}

void CEditImageDlg::OnPaintArea(wxPaintEvent&) {
  wxPaintDC dc(m_area);
  m_core.ComposeView(m_phases[m_currentPhase], m_penSize, m_pointer.x, m_pointer.y, &m_shown);
  dc.DrawBitmap(qk::image::ToBitmap(m_shown), 0, 0);
}

void CEditImageDlg::PaintPenAt(const wxPoint& p) {
  int x = 0, y = 0;
  m_core.PicturePointAt(p.x, p.y, &x, &y);
  m_core.PaintPen(x, y, m_penSize, m_fill);
}

const wxCursor& CEditImageDlg::CursorOf(int tool, bool shift) const {
  if (tool == PictureEditCore::kWand && shift) return m_wandAdding;
  return m_cursors[std::clamp(tool, 0, 5)];
}

void CEditImageDlg::OnMouse(wxMouseEvent& event) {
  const wxPoint p = event.GetPosition();
  const int tool = m_core.CurrentTool();
  if (event.Leaving()) {
    m_pointer = wxPoint(-1, -1);
    if (tool == PictureEditCore::kPen) RefreshArea();
    return;
  }
  if (event.LeftDown()) {
    if (!m_core.InView(p.x, p.y)) return;
    m_buttonDown = true;
    switch (tool) {
      case PictureEditCore::kMove: m_lastPoint = p; break;
      case PictureEditCore::kRectangle:
        StopAnts();
        m_core.BeginRectangle(p.x, p.y);
        RefreshArea();
        break;
      case PictureEditCore::kWand:
        StopAnts();
        if (m_core.WandAt(p.x, p.y, Tolerance(), event.ShiftDown()) == PictureEditCore::WandResult::kBadTolerance)
          QkMessageBox(U(kToleranceMessage));
        RefreshArea();
        StartAnts();
        break;
      case PictureEditCore::kPen:
        PaintPenAt(p);
        RefreshArea();
        break;
      case PictureEditCore::kBucket: BucketFill(); break;
      case PictureEditCore::kPicker:
        if (const std::optional<uint32_t> c = m_core.ColourAt(p.x, p.y))
          m_colour->SetValue(wxString::Format("%02x%02x%02x", *c & 0xFF, (*c >> 8) & 0xFF, (*c >> 16) & 0xFF));
        break;
    }
    return;
  }
  if (event.LeftUp()) {
    if (tool == PictureEditCore::kRectangle && m_buttonDown) StartAnts();
    m_buttonDown = false;
    return;
  }
  if (!event.Dragging() && !event.Moving()) return;
  m_pointer = p;
  const bool inView = m_core.InView(p.x, p.y);
  m_area->SetCursor(inView ? CursorOf(tool, event.ShiftDown()) : wxNullCursor);
  if (tool == PictureEditCore::kPen) RefreshArea();
  if (!event.LeftIsDown() || !m_buttonDown) return;
  switch (tool) {
    case PictureEditCore::kMove:
      if (m_core.MoveBy(p.x - m_lastPoint.x, p.y - m_lastPoint.y)) {
        UpdateZoomControls();
        RefreshArea();
      }
      m_lastPoint = p;
      break;
    case PictureEditCore::kRectangle:
      m_core.DragRectangle(p.x, p.y);
      RefreshArea();
      break;
    case PictureEditCore::kPen:
      if (inView) PaintPenAt(p);
      break;
  }
}

void CEditImageDlg::OnScroll(wxScrollEvent& event) {
  const bool horizontal = event.GetEventObject() == m_hbar;
  int pos = horizontal ? m_core.HPos() : m_core.VPos();
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_SCROLL_THUMBTRACK) pos = event.GetPosition();
  else if (type == wxEVT_SCROLL_TOP) pos = 0;
  else if (type == wxEVT_SCROLL_BOTTOM) pos = horizontal ? m_core.HMax() : m_core.VMax();
  else if (type == wxEVT_SCROLL_LINEUP) pos -= horizontal ? m_core.HLineStep() : m_core.VLineStep();
  else if (type == wxEVT_SCROLL_LINEDOWN) pos += horizontal ? m_core.HLineStep() : m_core.VLineStep();
  if (horizontal) m_core.SetScroll(pos, m_core.VPos());
  else m_core.SetScroll(m_core.HPos(), pos);
  UpdateZoomControls();
  RefreshArea();
}

void CEditImageDlg::PollAltKeys() {
  if (!IsShownOnScreen() || !m_core.HasPicture()) return;
  const std::optional<qk::screen::KeyboardState> keys = qk::screen::ReadKeyboardState();
  if (!keys || !keys->IsDown(qk::screen::kVirtualKeyAlt)) return;
  static constexpr struct {
    char key;
    int button;
  } kShortcuts[] = {
      {'Q', CMyButtonCollection::kMove}, {'W', CMyButtonCollection::kRect},   {'E', CMyButtonCollection::kWand},
      {'R', CMyButtonCollection::kPen},  {'A', CMyButtonCollection::kBucket}, {'S', CMyButtonCollection::kPicker},
  };
  for (const auto& s : kShortcuts)
    if (keys->IsDown(static_cast<unsigned>(s.key))) {
      if (CMyButtonCollection* toolbar = Toolbar()) toolbar->RunToolCommand(s.button);
      return;
    }
}

void CEditImageDlg::OnUiTimer(int id) {
  if (id == kAltTimer) {
    PollAltKeys();
  } else if (id == kAntsTimer) {
    m_currentPhase = m_antsCounter - 1;
    m_antsCounter = m_antsCounter % 8 + 1;
    RefreshArea();
  }
}
