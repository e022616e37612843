#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/rawbmp.h>
#include <wx/sizer.h>

#include <cstring>

#include "capture/hotkeys.h"
#include "capture/profile.h"
#include "capture/resources.h"
#include "capture/windows.h"
#include "imagecore/picture.h"
#include "platform/screen.h"
#include "platform/uithread.h"

namespace lx {

wxString g_noteText;

namespace {

constexpr int kTimerMagnifier = 1;
constexpr int kTimerPickDelay = 2;
constexpr int kPickDelayMs = 300;

enum : int {
  ID_AREA = 1014,
  ID_FOLD = 1019,
  ID_X = 1059,
  ID_Y = 1060,
  ID_R = 1061,
  ID_G = 1062,
  ID_B = 1063,
  ID_PICK = 1064,
  ID_COLOUR = 1095,
  ID_OFFSET_TEXT = 1096,
  ID_OFFSET_SWATCH = 1097,
  ID_OFFSET_BOX = 1114,
  ID_ORIGIN_X = 1131,
  ID_ORIGIN_Y = 1132,
  ID_HELP1 = 1133,
  ID_MULTI_LIST = 1136,
  ID_MULTI_TEXT = 1137,
  ID_MULTI_REMOVE = 1138,
  ID_MULTI_CLEAR = 1139,
  ID_MULTI_SHOW = 1140,
  ID_HELP2 = 1141,
  ID_TOP = 1142,
  ID_CLEAR_ALL = 1155,
  ID_OFFSET_KEY = 1189,
  ID_MULTI_KEY = 1190,
};

// Note, point text and swatch of points 1..10; hot-key labels 1179..1188.
constexpr int kNoteIds[10] = {1066, 1068, 1071, 1074, 1077, 1080, 1083, 1086, 1089, 1092};
constexpr int kTextIds[10] = {1065, 1069, 1072, 1075, 1078, 1081, 1084, 1087, 1090, 1093};
constexpr int kSwatchIds[10] = {1067, 1070, 1073, 1076, 1079, 1082, 1085, 1088, 1091, 1094};

const wxString U(const char* s) { return wxString::FromUTF8(s); }
wxString Entry(const char* name, int n) { return wxString::Format("%s%d", name, n); }

// The pixel under (x, y) as COLORREF; 0 off the screen.
uint32_t ScreenPixel(int x, int y) {
  std::optional<qk::image::RgbPicture> p = qk::image::CaptureScreenRect(x, y, x + 1, y + 1);
  return p && !p->empty() ? p->Pixel(0, 0) : 0;
}

bool Pointer(int& x, int& y) { return qk::screen::GetPointerPosition(x, y); }

}  // namespace

// The magnifier, for hot keys posted from the screen layer's reader and the
// picture views' colour-point commands.
CMyPickerColor* g_picker = nullptr;

CMyPickerColor::CMyPickerColor(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, U("LXPryx-放大镜"), wxPoint(0, 0), wxDefaultSize,
              wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxSTAY_ON_TOP | wxFRAME_TOOL_WINDOW | wxRESIZE_BORDER) {
  g_picker = this;
  SetBackgroundColour(wxColour(240, 240, 240));
  BuildControls();
  // The close box hides the magnifier; it lives as long as the program.
  HideOnClose(this);

  RegisterHotKeys();
  LoadColorPoints();
  int left = GetProfileInt("LXDATA", "LXLEFT", 0), top = GetProfileInt("LXDATA", "LXTOP", 0);
  if (left == -1 || top == -1) left = top = 0;
  Move(left, top);
  m_topBox->SetValue(true);
  m_timer = qk::MakeUiTimer(this, kTimerMagnifier);
  m_pickDelay = qk::MakeUiTimer(this, kTimerPickDelay);
  m_timer->Start(100);

  m_fullSize = GetSize();
  SetSizeHints(m_fullSize, m_fullSize);
  m_multiShown = true;
  m_folded = false;
  m_collapsedSize = CollapsedSizeNow();
  m_multiButton->SetLabel(U("︾ 找多点"));

  // A stored offset row stays on show: it was saved to be seen again.
  if (m_offsetText->GetValue().empty()) {
    m_offsetText->SetValue("(0,0) 000000");
    m_offsetSwatch->SetColor(0);
  }
  m_originX->ChangeValue("0");
  m_originY->ChangeValue("0");

  qk::screen::SetHotKeyHandler([](int id) {
    qk::PostToUiThread([id] {
      if (g_picker) g_picker->OnHotKey(id);
    });
  });
}

CMyPickerColor::~CMyPickerColor() {
  SaveState();
  qk::screen::SetHotKeyHandler(nullptr);
  for (int i = 0; i < kHotMouseWnd; ++i) qk::screen::UnregisterHotKey(HotKeyAt(i).id);
  g_picker = nullptr;
}

void CMyPickerColor::BuildControls() {
  auto* panel = new wxPanel(this);
  panel->SetFont(wxFont(wxFontInfo(9).Family(wxFONTFAMILY_SWISS)));
  // The enlarged square: 16 x 16 screen pixels drawn 8 times as large.
  m_area = new wxWindow(panel, ID_AREA, wxPoint(8, 8), wxSize(128, 128), wxBORDER_SIMPLE);
  m_area->SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_area->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    wxPaintDC dc(m_area);
    if (m_enlarged.IsOk()) dc.DrawBitmap(m_enlarged, 0, 0);
    else dc.Clear();
    if (m_arrow.IsOk()) {
      const wxSize a = m_area->GetClientSize();
      dc.DrawBitmap(wxBitmap(m_arrow), a.x / 2, a.y / 2 + 13 - 13, true);
    }
  });
  m_arrow = LxImage(kIdArrowIcon);
  const char* readouts[6] = {"X:0", "Y:0", "R:0", "G:0", "B:0", "000000"};
  const int readoutIds[6] = {ID_X, ID_Y, ID_R, ID_G, ID_B, ID_COLOUR};
  for (int i = 0; i < 6; ++i)
    m_readouts[i] = new wxStaticText(panel, readoutIds[i], readouts[i], wxPoint(146, 8 + i * 18), wxSize(80, 16));
  m_pick = new wxButton(panel, ID_PICK, U("截屏取色(Ctrl+D)"), wxPoint(146, 112), wxSize(170, 26));
  new wxStaticText(panel, wxID_ANY, U("设置起点坐标"), wxPoint(8, 148));
  m_originX = new wxTextCtrl(panel, ID_ORIGIN_X, "0", wxPoint(100, 144), wxSize(60, 24));
  m_originY = new wxTextCtrl(panel, ID_ORIGIN_Y, "0", wxPoint(166, 144), wxSize(60, 24));
  auto* help1 = new CColorStatic(panel, ID_HELP1, U("双击备注可修改"), wxPoint(232, 148), wxSize(90, 18));
  help1->SetTextColor(0x327906);

  m_offsetBox = new wxCheckBox(panel, ID_OFFSET_BOX, U("获取偏色"), wxPoint(8, 176), wxSize(78, 22));
  m_offsetText = new wxTextCtrl(panel, ID_OFFSET_TEXT, "", wxPoint(90, 174), wxSize(130, 24), wxTE_READONLY);
  m_offsetSwatch = new CColorStatic(panel, ID_OFFSET_SWATCH, wxString(), wxPoint(224, 176), wxSize(22, 20));
  m_offsetKey = new wxStaticText(panel, ID_OFFSET_KEY, "", wxPoint(252, 178), wxSize(70, 18));

  for (int i = 0; i < 10; ++i) {
    const int y = 204 + i * 26;
    m_notes[i] = new wxStaticText(panel, kNoteIds[i], "", wxPoint(8, y + 2), wxSize(78, 20),
                                  wxBORDER_SIMPLE | wxST_NO_AUTORESIZE);
    m_notes[i]->Bind(wxEVT_LEFT_DCLICK, [this, i](wxMouseEvent&) { EditNote(i); });
    m_points[i] = new wxTextCtrl(panel, kTextIds[i], "", wxPoint(90, y), wxSize(130, 24), wxTE_READONLY);
    m_swatches[i] = new CColorStatic(panel, kSwatchIds[i], wxString(), wxPoint(224, y + 2), wxSize(22, 20));
    m_keyLabels[i] = new wxStaticText(panel, 1179 + i, "", wxPoint(252, y + 4), wxSize(70, 18));
  }
  const int rowY = 204 + 10 * 26 + 4;
  m_fold = new wxButton(panel, ID_FOLD, U("折叠 <<"), wxPoint(8, rowY), wxSize(72, 26));
  m_topBox = new wxCheckBox(panel, ID_TOP, U("置顶"), wxPoint(86, rowY + 2), wxSize(56, 22));
  m_multiButton = new wxButton(panel, ID_MULTI_SHOW, U("︾ 找多点"), wxPoint(146, rowY), wxSize(80, 26));
  new wxButton(panel, ID_CLEAR_ALL, U("清除所有颜色"), wxPoint(230, rowY), wxSize(92, 26));

  const int multiY = rowY + 34;
  auto* help2 = new CColorStatic(panel, ID_HELP2, U("按热键抓取多点颜色:"), wxPoint(8, multiY + 4), wxSize(130, 18));
  help2->SetTextColor(0x327906);
  m_multiKey = new wxStaticText(panel, ID_MULTI_KEY, "", wxPoint(140, multiY + 4), wxSize(60, 18));
  new wxButton(panel, ID_MULTI_REMOVE, U("去除上一点"), wxPoint(200, multiY), wxSize(66, 26));
  new wxButton(panel, ID_MULTI_CLEAR, U("清空"), wxPoint(270, multiY), wxSize(52, 26));
  m_multiText = new wxTextCtrl(panel, ID_MULTI_TEXT, "", wxPoint(8, multiY + 30), wxSize(314, 50),
                               wxTE_MULTILINE | wxTE_READONLY);
  m_multiList = new wxListCtrl(panel, ID_MULTI_LIST, wxPoint(8, multiY + 84), wxSize(314, 120),
                               wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxLC_SINGLE_SEL);
  m_multiList->InsertColumn(0, U("坐标与颜色"), wxLIST_FORMAT_LEFT, 160);
  SetClientSize(330, multiY + 84 + 120 + 8);

  panel->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
    switch (e.GetId()) {
      case ID_PICK: ScreenshotPick(); break;
      case ID_FOLD: Fold(); break;
      case ID_MULTI_SHOW: ToggleMultiArea(); break;
      case ID_MULTI_REMOVE: RemoveLastMultiPoint(); break;
      case ID_MULTI_CLEAR: ClearMultiPoints(); break;
      case ID_CLEAR_ALL: ClearColorPoints(); break;
      default: e.Skip();
    }
  });
  m_topBox->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { SetStayOnTop(m_topBox->GetValue()); });
  for (wxTextCtrl* box : {m_originX, m_originY})
    box->Bind(wxEVT_TEXT, [box](wxCommandEvent&) {
      if (box->GetValue().empty()) box->ChangeValue("0");
    });
}

void CMyPickerColor::RegisterHotKeys() {
  for (int i = 0; i < kHotMouseWnd; ++i) qk::screen::UnregisterHotKey(HotKeyAt(i).id);
  for (int i = 0; i < kHotMouseWnd; ++i) {
    const StoredHotKey k = ReadHotKey(i);
    // A refused key leaves the action without one, silently.
    qk::screen::RegisterHotKey(HotKeyAt(i).id, k.modifiers, k.key);
    if (i < 10) m_keyLabels[i]->SetLabel(k.text);
    else if (i == kHotOffset) m_offsetKey->SetLabel(k.text);
    else if (i == kHotMulti) m_multiKey->SetLabel(k.text);
    else if (i == kHotScreen) m_pick->SetLabel(U("截屏取色(") + k.text + ")");
  }
}

void CMyPickerColor::OnHotKey(int id) {
  if (id >= 1125 && id <= 1134) SetPointFromCursor(id - 1125);
  else if (id == 1135) TakeOffsetColour();
  else if (id == 1144) ScreenshotPick();
  else if (id == 1145) AddMultiPoint();
  else if (id == HotKeyAt(kHotMouseWnd).id && g_windowPage) g_windowPage->OnHotKey();
  else if (id > CMyCatchMouseShape::kHotKeyBase && g_shapePage) g_shapePage->OnHotKey(id - CMyCatchMouseShape::kHotKeyBase);
}

void CMyPickerColor::LoadColorPoints() {
  for (int n = 1; n <= 10; ++n) {
    m_notes[n - 1]->SetLabel(GetProfileString("ColorSet", Entry("note", n), U("双击修改")).Left(256));
    m_points[n - 1]->ChangeValue(GetProfileString("ColorSet", Entry("color", n), "").Left(256));
    m_swatches[n - 1]->SetColor(static_cast<uint32_t>(GetProfileInt("ColorSet", Entry("see", n), 0)) & 0xFFFFFF);
  }
  m_offsetText->ChangeValue(GetProfileString("ColorOff", "offset", "").Left(256));
  m_offsetSwatch->SetColor(static_cast<uint32_t>(GetProfileInt("ColorOff", "color", 0)) & 0xFFFFFF);
}

void CMyPickerColor::RefreshOrigin() {
  if (!m_originX->GetValue().ToLong(&m_originXValue)) m_originXValue = 0;
  if (!m_originY->GetValue().ToLong(&m_originYValue)) m_originYValue = 0;
}

void CMyPickerColor::OnUiTimer(int id) {
  if (id == kTimerPickDelay) {
    m_pickDelay->Stop();
    RunScreenshotWindow(this);
    m_busy = false;
    return;
  }
  if (id != kTimerMagnifier || !IsShown()) return;
  // The pointer and the pixel where it stood last tick, in one trip: when
  // it has not moved, that pixel says whether anything needs redrawing.
  int x = 0, y = 0;
  uint32_t pixel = 0;
  if (!qk::screen::GetPointerAndPixel(m_lastPointer.x, m_lastPointer.y, x, y, pixel)) return;
  if (wxPoint(x, y) == m_lastPointer && pixel == m_lastColour) return;
  // The square from (x - 8, y - 8); a pointer that moved takes its pixel
  // from it (the square's (8, 8), less what the screen's left and top
  // edges cut).
  std::optional<qk::image::RgbPicture> square = qk::image::CaptureScreenRect(x - 8, y - 8, x + 8, y + 8);
  if (wxPoint(x, y) != m_lastPointer) {
    const int px = x - std::max(x - 8, 0), py = y - std::max(y - 8, 0);
    pixel = square && px < square->width && py < square->height ? square->Pixel(px, py) : 0;
  }
  m_lastPointer = wxPoint(x, y);
  m_lastColour = pixel;
  RefreshOrigin();
  const uint32_t rgb = RrggbbOf(pixel);
  // A label is set only when its text changes: setting one lays it out.
  const auto show = [this](int which, const wxString& text) {
    if (m_readouts[which]->GetLabel() != text) m_readouts[which]->SetLabel(text);
  };
  show(0, wxString::Format("X:%ld", x - m_originXValue));
  show(1, wxString::Format("Y:%ld", y - m_originYValue));
  show(5, ColourText(rgb));
  const uint32_t shown = m_offsetBox->GetValue() ? OffsetColour(rgb, ColourOfPointText(m_offsetText->GetValue())) : rgb;
  show(2, wxString::Format("R:%u", (shown >> 16) & 0xFF));
  show(3, wxString::Format("G:%u", (shown >> 8) & 0xFF));
  show(4, wxString::Format("B:%u", shown & 0xFF));

  // The 16 x 16 square from (x - 8, y - 8), cut at the screen's edges,
  // stretched over the area.
  const wxSize area = m_area->GetClientSize();
  const int w = area.x > 0 ? area.x : 1, h = area.y > 0 ? area.y : 1;
  // Stretched straight into the shown bitmap's pixels.
  if (!m_enlarged.IsOk() || m_enlarged.GetWidth() != w || m_enlarged.GetHeight() != h) m_enlarged.Create(w, h, 24);
  wxNativePixelData data(m_enlarged);
  if (data) {
    const bool have = square && !square->empty();
    // Where each column reads from, once; a row that reads the same screen
    // row as the one above is a copy of it.
    m_stretchColumns.resize(static_cast<size_t>(w));
    for (int tx = 0; tx < w; ++tx) m_stretchColumns[tx] = have ? (tx * square->width / w) * 3 : 0;
    uint8_t* const first = static_cast<uint8_t*>(wxNativePixelData::Iterator(data).m_ptr);
    const int stride = data.GetRowStride();
    int lastSource = -1;
    for (int ty = 0; ty < h; ++ty) {
      uint8_t* to = first + static_cast<ptrdiff_t>(ty) * stride;
      const int source = have ? ty * square->height / h : 0;
      if (source == lastSource) {
        std::memcpy(to, to - stride, static_cast<size_t>(w) * 3);
        continue;
      }
      lastSource = source;
      if (!have) {
        std::memset(to, 0, static_cast<size_t>(w) * 3);
        continue;
      }
      const uint8_t* row = &square->rgb[static_cast<size_t>(source) * square->width * 3];
      for (int tx = 0; tx < w; ++tx, to += 3) {
        const uint8_t* from = row + m_stretchColumns[tx];
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
      }
    }
  }
  m_area->Refresh(false);
}

void CMyPickerColor::SetPointFromCursor(int index) {
  if (index < 0 || index > 9) return;
  RefreshOrigin();
  if (m_notes[index]->GetLabel().empty()) m_notes[index]->SetLabel(U("备注1"));
  int x = 0, y = 0;
  Pointer(x, y);
  uint32_t c = RrggbbOf(ScreenPixel(x, y));
  if (m_offsetBox->GetValue()) c = OffsetColour(c, ColourOfPointText(m_offsetText->GetValue()));
  m_points[index]->ChangeValue(PointText(x - m_originXValue, y - m_originYValue, c));
  m_swatches[index]->SetColor(ColorrefOf(c));
  WriteProfileInt("ColorSet", Entry("see", index + 1), static_cast<int>(ColorrefOf(c)));
}

void CMyPickerColor::SetPointFromPicture(int index, const wxPoint& window, const wxPoint& screen) {
  if (index < 0 || index > 9) return;
  if (m_notes[index]->GetLabel().empty()) m_notes[index]->SetLabel(U("备注1"));
  const uint32_t pixel = ScreenPixel(screen.x, screen.y);
  const wxPoint at = window == wxPoint(0, 0) ? screen : window;
  m_points[index]->ChangeValue(PicturePointText(at.x, at.y, RrggbbOf(pixel)));
  m_swatches[index]->SetColor(pixel);
  WriteProfileInt("ColorSet", Entry("see", index + 1), static_cast<int>(pixel));
}

void CMyPickerColor::TakeOffsetColour() {
  int x = 0, y = 0;
  Pointer(x, y);
  const uint32_t pixel = ScreenPixel(x, y);
  m_offsetSwatch->SetColor(pixel);
  m_offsetText->ChangeValue(PointText(x, y, RrggbbOf(pixel)));
  WriteProfileInt("ColorOff", "color", static_cast<int>(pixel));
}

void CMyPickerColor::AddMultiPoint() {
  int x = 0, y = 0;
  Pointer(x, y);
  const wxString row = m_multi.Add(x, y, RrggbbOf(ScreenPixel(x, y)));
  m_multiList->InsertItem(m_multiList->GetItemCount(), row);
  m_multiText->ChangeValue(m_multi.Text());
}

void CMyPickerColor::RemoveLastMultiPoint() {
  if (m_multiList->GetItemCount() > 0) m_multiList->DeleteItem(m_multiList->GetItemCount() - 1);
  m_multi.RemoveLast();
  m_multiText->ChangeValue(m_multi.Text());
}

void CMyPickerColor::ClearMultiPoints() {
  m_multi.Clear();
  m_multiList->DeleteAllItems();
  m_multiText->ChangeValue("");
}

void CMyPickerColor::ClearColorPoints() {
  RefreshOrigin();
  for (int n = 1; n <= 10; ++n) {
    m_notes[n - 1]->SetLabel(U("双击修改"));
    m_points[n - 1]->ChangeValue("");
    m_swatches[n - 1]->SetColor(0);
    DeleteProfileEntry("ColorSet", Entry("see", n));
  }
  m_originX->ChangeValue(wxString::Format("%ld", m_originXValue));
  m_originY->ChangeValue(wxString::Format("%ld", m_originYValue));
}

int CMyPickerColor::BottomOf(wxWindow* w) const {
  return w->GetScreenRect().GetBottom() + 1 - GetScreenPosition().y;
}

wxSize CMyPickerColor::CollapsedSizeNow() const {
  const wxRect r = m_multiButton->GetScreenRect();
  return wxSize(r.GetRight() + 1 - GetScreenPosition().x + 5, r.GetBottom() + 1 - GetScreenPosition().y + 2);
}

void CMyPickerColor::ResizeTo(const wxSize& size) {
  // The panel's size would hold the frame at its full height.
  if (!GetChildren().empty()) GetChildren().front()->SetSize(size);
  // A frame the user cannot resize is held by the toolkit at the natural
  // size of its contents (all rows) whenever they are laid out again, as
  // after the click's focus change; a resizable frame whose smallest and
  // largest sizes are the one asked for keeps it and still cannot be
  // resized by hand.
  SetSizeHints(size, size);
  SetSize(size);
  if (!GetChildren().empty()) GetChildren().front()->SetSize(GetClientSize());
}

void CMyPickerColor::ApplyTopMost() {
  long style = GetWindowStyleFlag();
  SetWindowStyleFlag(m_topBox->GetValue() ? style | wxSTAY_ON_TOP : style & ~wxSTAY_ON_TOP);
  Show();
}

void CMyPickerColor::Fold() {
  if (!m_folded) {
    m_folded = true;
    m_fold->SetLabel(U("展开 >>"));
    ResizeTo(wxSize(GetSize().x, BottomOf(m_fold) + 15));
  } else {
    m_folded = false;
    m_fold->SetLabel(U("折叠 <<"));
    ResizeTo(m_multiShown ? m_fullSize : m_collapsedSize);
  }
  ApplyTopMost();
}

void CMyPickerColor::ToggleMultiArea() {
  if (m_multiShown) {
    m_multiShown = false;
    m_multiButton->SetLabel(U("︾ 找多点"));
    m_collapsedSize = CollapsedSizeNow();
    ResizeTo(m_collapsedSize);
  } else {
    m_multiShown = true;
    m_multiButton->SetLabel(U("︽ 找多点"));
    ResizeTo(m_fullSize);
  }
  ApplyTopMost();
}

void CMyPickerColor::SetStayOnTop(bool onTop) {
  m_topBox->SetValue(onTop);
  ApplyTopMost();
}

void CMyPickerColor::EditNote(int index) {
  g_noteText = m_notes[index]->GetLabel();
  CMyNoteText dialog(this);
  dialog.ShowModal();
  m_notes[index]->SetLabel(g_noteText);
}

void CMyPickerColor::ScreenshotPick() {
  if (m_busy) return;
  m_busy = true;
  m_pickDelay->Start(kPickDelayMs);
}

void CMyPickerColor::SaveState() {
  if (m_saved) return;
  m_saved = true;
  const wxPoint at = GetPosition();
  WriteProfileInt("LXDATA", "LXLEFT", at.x);
  WriteProfileInt("LXDATA", "LXTOP", at.y);
  RefreshOrigin();
  for (int n = 1; n <= 10; ++n) {
    WriteProfileString("ColorSet", Entry("note", n), m_notes[n - 1]->GetLabel());
    WriteProfileString("ColorSet", Entry("color", n), m_points[n - 1]->GetValue());
  }
  WriteProfileString("ColorOff", "offset", m_offsetText->GetValue());
}

CMyNoteText::CMyNoteText(wxWindow* parent) : wxDialog(parent, wxID_ANY, U("修改备注")) {
  m_edit = new wxTextCtrl(this, 1096, g_noteText, wxDefaultPosition, wxSize(200, -1));
  auto* ok = new wxButton(this, wxID_OK, U("确定"));
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(m_edit, 1, wxALL | wxALIGN_CENTER_VERTICAL, 8);
  sizer->Add(ok, 0, wxALL | wxALIGN_CENTER_VERTICAL, 8);
  SetSizerAndFit(sizer);
  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    g_noteText = m_edit->GetValue();
    EndModal(wxID_OK);
  });
}

}  // namespace lx
