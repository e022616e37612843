#include <wx/radiobut.h>

#include "capture/pickercore.h"
#include "capture/resources.h"
#include "capture/windows.h"
#include "platform/windows_x11.h"

namespace lx {
namespace {

enum : int {
  ID_PICK = 1018,
  ID_X = 1026,
  ID_Y = 1027,
  ID_HANDLE = 1043,
  ID_HEX = 1044,
  ID_DECIMAL = 1045,
  ID_RED_HEX = 1046,
  ID_HUE = 1049,
  ID_SWATCH = 1052,
  ID_WINDOW = 1053,
  ID_RED = 1054,
  ID_CHOOSE = 1097,
  ID_GEN_RED = 1120,
  ID_GEN_HEX = 1123,
  ID_GEN_DECIMAL = 1124,
  ID_GENERATE = 1125,
  ID_STATUS = 1126,
  ID_BASE_HEX = 1127,
  ID_BASE_DECIMAL = 1128,
  ID_SPLIT = 1129,
  ID_POINT_LABEL = 1135,
  ID_TYPE_HINT = 1136,
};


wxString U(const char* s) { return wxString::FromUTF8(s); }

wxTextCtrl* Edit(wxWindow* parent, int id, const wxPoint& at, int width, bool readOnly = false) {
  return new wxTextCtrl(parent, id, wxString(), at, wxSize(width, -1), readOnly ? wxTE_READONLY : 0);
}

void Apply(wxTextCtrl* box, const BoxCut& cut) {
  if (!cut.changed) return;
  box->ChangeValue(cut.text);
  box->SetInsertionPoint(cut.caret);
}

// The screen pixel as RRGGBB; black where the screen cannot be read.
uint32_t ScreenRrggbb(int x, int y) {
  const auto pixels = qk::screen::CaptureScreenRect(x, y, x + 1, y + 1);
  if (!pixels || pixels->rgb.size() < 3) return 0;
  return (uint32_t{pixels->rgb[0]} << 16) | (uint32_t{pixels->rgb[1]} << 8) | pixels->rgb[2];
}

}  // namespace

CMyColorDialogInfo::CMyColorDialogInfo(wxWindow* parent) : wxPanel(parent) {
  SetMinSize(wxSize(560, 420));
  auto* pointLabel = new CColorStatic(this, ID_POINT_LABEL, U("获取屏幕/指定窗口上的XY点颜色信息"), wxPoint(10, 8),
                                      wxSize(300, 18));
  m_windowBox = new wxCheckBox(this, ID_WINDOW, U("指定窗口句柄"), wxPoint(10, 36));
  auto* choose = new wxButton(this, ID_CHOOSE, U("选择句柄"), wxPoint(130, 32));
  Edit(this, ID_HANDLE, wxPoint(240, 32), 110);
  new wxStaticText(this, wxID_ANY, "X", wxPoint(10, 72));
  Edit(this, ID_X, wxPoint(24, 68), 70);
  new wxStaticText(this, wxID_ANY, "Y", wxPoint(104, 72));
  Edit(this, ID_Y, wxPoint(118, 68), 70);
  new wxButton(this, ID_PICK, U("定点获取"), wxPoint(200, 66), wxSize(90, 28));
  new wxStaticText(this, wxID_ANY, U("颜色值"), wxPoint(10, 108));
  Edit(this, ID_HEX, wxPoint(60, 104), 90);
  Edit(this, ID_DECIMAL, wxPoint(160, 104), 100);
  auto* typeHint =
      new CColorStatic(this, ID_TYPE_HINT, U("<-- 输入数字自己转换为相应进制数据"), wxPoint(270, 108), wxSize(270, 18));
  const char* rows[] = {"R G B(16)", "R G B(10)", "H S L"};
  const int firsts[] = {ID_RED_HEX, ID_RED, ID_HUE};
  for (int r = 0; r < 3; ++r) {
    new wxStaticText(this, wxID_ANY, U(rows[r]), wxPoint(10, 144 + 32 * r));
    for (int i = 0; i < 3; ++i) Edit(this, firsts[r] + i, wxPoint(90 + 70 * i, 140 + 32 * r), 60, true);
  }
  m_swatch = new CColorStatic(this, ID_SWATCH, wxString(), wxPoint(320, 140), wxSize(90, 86));

  new wxStaticBox(this, wxID_ANY, U("颜色值生成"), wxPoint(6, 244), wxSize(544, 170));
  new wxRadioButton(this, ID_BASE_HEX, U("16进制"), wxPoint(20, 268), wxDefaultSize, wxRB_GROUP);
  new wxRadioButton(this, ID_BASE_DECIMAL, U("10进制"), wxPoint(110, 268));
  const char* channels[] = {"R", "G", "B"};
  for (int i = 0; i < 3; ++i) {
    new wxStaticText(this, wxID_ANY, channels[i], wxPoint(20 + 90 * i, 304));
    Edit(this, ID_GEN_RED + i, wxPoint(34 + 90 * i, 300), 60);
  }
  auto* generate = new wxButton(this, ID_GENERATE, U("↓颜色值"), wxPoint(300, 298), wxSize(90, 28));
  Edit(this, ID_GEN_HEX, wxPoint(20, 340), 100);
  auto* split = new wxButton(this, ID_SPLIT, U("↑查RGB"), wxPoint(130, 338), wxSize(90, 28));
  Edit(this, ID_GEN_DECIMAL, wxPoint(230, 340), 110, true);
  m_status = new CColorStatic(this, ID_STATUS, wxString(), wxPoint(20, 380), wxSize(400, 18));

  choose->SetToolTip(U("选择一个你需要捕获颜色的窗口句柄"));
  // The window-list picture beside the caption, the button as large as both.
  if (const wxImage picture = LxImage(kIdChooseWindow); picture.IsOk()) {
    choose->SetBitmap(wxBitmap(picture));
    choose->SetSize(choose->GetBestSize());
  }
  choose->Disable();
  for (int i = 0; i < 3; ++i) box(ID_GEN_RED + i)->ChangeValue("00");
  box(ID_GEN_HEX)->ChangeValue("000000");
  box(ID_GEN_DECIMAL)->ChangeValue("0");
  m_status->SetLabel(U("请输入R.G.B三值生成颜色值!"));
  generate->SetToolTip(U("输入R、G、B三值,点击此按钮获得颜色值数据。"));
  split->SetToolTip(U("输入颜色值,点击此按钮获得R、G、B三值数据。"));
  for (CColorStatic* label : {pointLabel, m_status, typeHint}) label->SetTextColor(kLxHintColour);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PickColour(); }, ID_PICK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseWindow(); }, ID_CHOOSE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Generate(); }, ID_GENERATE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Split(); }, ID_SPLIT);
  Bind(wxEVT_CHECKBOX, [this, choose](wxCommandEvent&) { choose->Enable(m_windowBox->GetValue()); }, ID_WINDOW);
  Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { SetBase(kBaseHex); }, ID_BASE_HEX);
  Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { SetBase(kBaseDecimal); }, ID_BASE_DECIMAL);
  for (int id : {ID_HANDLE, ID_X, ID_Y}) Bind(wxEVT_TEXT, &CMyColorDialogInfo::OnDigitsOnly, this, id);
  Bind(wxEVT_TEXT, &CMyColorDialogInfo::OnHexTyped, this, ID_HEX);
  Bind(wxEVT_TEXT, &CMyColorDialogInfo::OnDecimalTyped, this, ID_DECIMAL);
  for (int id = ID_GEN_RED; id <= ID_GEN_HEX; ++id) Bind(wxEVT_TEXT, &CMyColorDialogInfo::OnUpper, this, id);
}

void CMyColorDialogInfo::PickColour() {
  int x = static_cast<int>(LeadingNumber(box(ID_X)->GetValue(), 10));
  int y = static_cast<int>(LeadingNumber(box(ID_Y)->GetValue(), 10));
  // With a chosen window the point counts from its client origin.
  const wxString handle = box(ID_HANDLE)->GetValue();
  if (m_windowBox->GetValue() && !handle.empty()) {
    if (const auto window = qk::screen::ReadWindow(LeadingNumber(handle, 10))) {
      x += window->clientX;
      y += window->clientY;
    }
  }
  const uint32_t rrggbb = ScreenRrggbb(x, y);
  const int r = static_cast<int>(rrggbb >> 16), g = static_cast<int>((rrggbb >> 8) & 0xFF),
            b = static_cast<int>(rrggbb & 0xFF);
  m_hsl = RgbToHsl240(r, g, b);
  // Set without their conversions: the decimal box keeps the system value.
  box(ID_HEX)->ChangeValue(ColourText(rrggbb));
  box(ID_DECIMAL)->ChangeValue(wxString::Format("%d", static_cast<int>(ColorrefOf(rrggbb))));
  const int channels[] = {r, g, b}, hsl[] = {m_hsl.h, m_hsl.s, m_hsl.l};
  for (int i = 0; i < 3; ++i) {
    box(ID_RED_HEX + i)->ChangeValue(ChannelText(static_cast<uint32_t>(channels[i]), kBaseHex));
    box(ID_RED + i)->ChangeValue(wxString::Format("%d", channels[i]));
    box(ID_HUE + i)->ChangeValue(wxString::Format("%d", hsl[i]));
  }
  m_swatch->SetColor(ColorrefOf(rrggbb));
}

void CMyColorDialogInfo::ChooseWindow() {
  CMyWndHandleList list(this);
  box(ID_HANDLE)->ChangeValue(list.Run());
}

void CMyColorDialogInfo::Generate() {
  const GeneratedColour made = GenerateColour(box(ID_GEN_RED)->GetValue(), box(ID_GEN_RED + 1)->GetValue(),
                                              box(ID_GEN_RED + 2)->GetValue(), m_base);
  if (made.wrong >= 0) {
    const char* wrong[] = {"生成失败,输入R值错误!", "生成失败,输入G值错误!", "生成失败,输入B值错误!"};
    m_status->SetLabel(U(wrong[made.wrong]));
    m_status->Refresh();
    return;
  }
  box(ID_GEN_DECIMAL)->ChangeValue(wxString::Format("%d", static_cast<int>(made.rrggbb)));
  box(ID_GEN_HEX)->ChangeValue(ColourText(made.rrggbb));
  m_status->SetLabel(U("生成完成……"));
  m_status->Refresh();
}

void CMyColorDialogInfo::Split() {
  const wxString text = box(ID_GEN_HEX)->GetValue().Strip(wxString::both);
  if (text.empty()) return;
  const uint32_t v = LeadingNumber(text, 16);
  box(ID_GEN_DECIMAL)->ChangeValue(wxString::Format("%d", static_cast<int>(v)));
  for (int i = 0; i < 3; ++i) box(ID_GEN_RED + i)->ChangeValue(ChannelText((v >> (16 - 8 * i)) & 0xFF, m_base));
}

void CMyColorDialogInfo::SetBase(int base) {
  if (base == m_base) return;
  for (int i = 0; i < 3; ++i) {
    wxTextCtrl* channel = box(ID_GEN_RED + i);
    const uint32_t value = LeadingNumber(channel->GetValue().Strip(wxString::both), m_base == kBaseHex ? 16 : 10);
    channel->ChangeValue(ChannelText(value, base));
  }
  m_base = base;
  static_cast<wxRadioButton*>(FindWindow(base == kBaseHex ? ID_BASE_HEX : ID_BASE_DECIMAL))->SetValue(true);
}

void CMyColorDialogInfo::OnHexTyped(wxCommandEvent&) {
  wxTextCtrl* hex = box(ID_HEX);
  const BoxCut cut = HexColourCut(hex->GetValue());
  Apply(hex, cut);
  const uint32_t rrggbb = LeadingNumber(cut.text, 16);
  box(ID_DECIMAL)->ChangeValue(wxString::Format("%d", static_cast<int>(ColorrefOf(rrggbb))));
  m_swatch->SetColor(ColorrefOf(rrggbb));
}

void CMyColorDialogInfo::OnDecimalTyped(wxCommandEvent&) {
  wxTextCtrl* decimal = box(ID_DECIMAL);
  const BoxCut cut = DecimalColourCut(decimal->GetValue());
  Apply(decimal, cut);
  const uint32_t system = LeadingNumber(cut.text, 10);
  box(ID_HEX)->ChangeValue(ColourText(RrggbbOf(system)));
  m_swatch->SetColor(system);
}

void CMyColorDialogInfo::OnDigitsOnly(wxCommandEvent& event) {
  wxTextCtrl* edit = box(event.GetId());
  Apply(edit, DigitsOnly(edit->GetValue()));
}

void CMyColorDialogInfo::OnUpper(wxCommandEvent& event) {
  wxTextCtrl* edit = box(event.GetId());
  const wxString text = edit->GetValue();
  if (text == text.Upper()) return;
  const long caret = edit->GetInsertionPoint();
  edit->ChangeValue(text.Upper());
  edit->SetInsertionPoint(caret);
}

}  // namespace lx
