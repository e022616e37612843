#include <wx/dcclient.h>
#include <wx/settings.h>

#include "capture/hotkeys.h"
#include "capture/windows.h"

namespace lx {
namespace {

enum : int {
  ID_POINT_BOX = 1174,
  ID_OFFSET_BOX = 1175,
  ID_MULTI_BOX = 1176,
  ID_LIST = 1177,
  ID_SCREEN_BOX = 1191,
  ID_MOUSEWND_BOX = 1192,
  ID_X = 1026,
  ID_Y = 1027,
  ID_OK_BUTTON = 1058,
  ID_CANCEL_BUTTON = 1118,
  ID_RESET = 1195,
};

const wxString U(const char* s) { return wxString::FromUTF8(s); }

// The virtual-key code of a key event; 0 for a key without one.
unsigned VirtualKeyOf(int code) {
  if (code >= 'a' && code <= 'z') return static_cast<unsigned>(code - 'a' + 'A');
  if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z')) return static_cast<unsigned>(code);
  if (code >= WXK_F1 && code <= WXK_F24) return static_cast<unsigned>(0x70 + code - WXK_F1);
  if (code >= WXK_NUMPAD0 && code <= WXK_NUMPAD9) return static_cast<unsigned>(0x60 + code - WXK_NUMPAD0);
  static const std::pair<int, unsigned> kKeys[] = {
      {WXK_TAB, 0x09},       {WXK_RETURN, 0x0D},   {WXK_PAUSE, 0x13},   {WXK_ESCAPE, 0x1B},
      {WXK_SPACE, 0x20},     {WXK_PAGEUP, 0x21},   {WXK_PAGEDOWN, 0x22}, {WXK_END, 0x23},
      {WXK_HOME, 0x24},      {WXK_LEFT, 0x25},     {WXK_UP, 0x26},      {WXK_RIGHT, 0x27},
      {WXK_DOWN, 0x28},      {WXK_PRINT, 0x2C},    {WXK_SNAPSHOT, 0x2C}, {WXK_INSERT, 0x2D},
      {WXK_DELETE, 0x2E},    {WXK_NUMPAD_MULTIPLY, 0x6A}, {WXK_NUMPAD_ADD, 0x6B}, {WXK_NUMPAD_SUBTRACT, 0x6D},
      {WXK_NUMPAD_DECIMAL, 0x6E}, {WXK_NUMPAD_DIVIDE, 0x6F}, {';', 0xBA}, {'=', 0xBB}, {',', 0xBC},
      {'-', 0xBD}, {'.', 0xBE}, {'/', 0xBF}, {'`', 0xC0}, {'[', 0xDB}, {'\\', 0xDC}, {']', 0xDD}, {'\'', 0xDE},
  };
  for (const auto& [wx, vk] : kKeys)
    if (wx == code) return vk;
  return 0;
}

}  // namespace

CLxHotKeyBox::CLxHotKeyBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxWindow(parent, id, pos, size, wxBORDER_SUNKEN | wxWANTS_CHARS) {
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
  Bind(wxEVT_PAINT, &CLxHotKeyBox::OnPaint, this);
  Bind(wxEVT_KEY_DOWN, &CLxHotKeyBox::OnKeyDown, this);
  Bind(wxEVT_CHAR, [](wxKeyEvent&) {});
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { SetFocus(); });
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent&) { Refresh(); });
  Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent&) { Refresh(); });
}

void CLxHotKeyBox::SetHotKey(unsigned key, unsigned boxFlags) {
  m_key = key;
  m_flags = boxFlags;
  Refresh();
}

wxString CLxHotKeyBox::text() const { return HotKeyBoxText(m_key, m_flags); }

void CLxHotKeyBox::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  dc.SetFont(GetFont());
  dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  const wxSize size = GetClientSize();
  dc.DrawText(text(), 4, (size.y - dc.GetCharHeight()) / 2);
  if (HasFocus()) {
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
  }
}

void CLxHotKeyBox::OnKeyDown(wxKeyEvent& event) {
  const int code = event.GetKeyCode();
  unsigned flags = 0;
  if (event.ShiftDown()) flags |= kBoxShift;
  if (event.ControlDown()) flags |= kBoxCtrl;
  if (event.AltDown()) flags |= kBoxAlt;
  if (code == WXK_SHIFT || code == WXK_CONTROL || code == WXK_ALT || code == WXK_RAW_CONTROL) return;
  // Backspace (alone) empties the box.
  if (code == WXK_BACK && !flags) {
    SetHotKey(0, 0);
    return;
  }
  // Shifted digits and signs arrive as what they print: take the key's own
  // (unshifted) character from the raw key where the toolkit gives it.
  unsigned key = VirtualKeyOf(code);
  if (!key && event.ShiftDown()) {
    static const char kShifted[] = ")!@#$%^&*(";
    for (int d = 0; d < 10; ++d)
      if (code == kShifted[d]) key = static_cast<unsigned>('0' + d);
  }
  if (key) SetHotKey(key, flags);
}

CMySettingDlgClass::CMySettingDlgClass(wxWindow* parent, CMyInterfacePropSheet* sheet)
    : wxDialog(parent, wxID_ANY, U("设置热键"), wxDefaultPosition, wxDefaultSize), m_sheet(sheet) {
  SetFont(wxFont(wxFontInfo(9).Family(wxFONTFAMILY_SWISS)));
  const int labelX = 14, boxX = 130, w = 160, h = 24;
  new wxStaticText(this, wxID_ANY, U("取色热键:"), wxPoint(labelX, 18));
  m_list = new wxChoice(this, ID_LIST, wxPoint(labelX + 60, 12), wxSize(100, h + 4));
  const char* names[10] = {"第一热键", "第二热键", "第三热键", "第四热键", "第五热键",
                           "第六热键", "第七热键", "第八热键", "第九热键", "第十热键"};
  for (const char* n : names) m_list->Append(U(n));
  new CLxHotKeyBox(this, ID_POINT_BOX, wxPoint(boxX + 50, 14), wxSize(w - 50, h));
  const struct {
    int id;
    const char* label;
  } rows[] = {{ID_OFFSET_BOX, "获取偏色热键:"},
              {ID_MULTI_BOX, "抓多点颜色热键:"},
              {ID_SCREEN_BOX, "截屏取色热键:"},
              {ID_MOUSEWND_BOX, "抓鼠标窗口热键:"}};
  int y = 50;
  for (const auto& row : rows) {
    new wxStaticText(this, wxID_ANY, U(row.label), wxPoint(labelX, y + 4));
    new CLxHotKeyBox(this, row.id, wxPoint(boxX, y), wxSize(w, h));
    y += 34;
  }
  new wxStaticText(this, wxID_ANY, U("放大镜位置:"), wxPoint(labelX, y + 4));
  new wxStaticText(this, wxID_ANY, "X:", wxPoint(boxX, y + 4));
  m_x = new wxTextCtrl(this, ID_X, "", wxPoint(boxX + 18, y), wxSize(56, h));
  new wxStaticText(this, wxID_ANY, "Y:", wxPoint(boxX + 84, y + 4));
  m_y = new wxTextCtrl(this, ID_Y, "", wxPoint(boxX + 102, y), wxSize(56, h));
  y += 40;
  new wxButton(this, ID_OK_BUTTON, U("确定"), wxPoint(labelX, y), wxSize(80, 28));
  new wxButton(this, ID_CANCEL_BUTTON, U("取消"), wxPoint(labelX + 96, y), wxSize(80, 28));
  new wxButton(this, ID_RESET, U("重置"), wxPoint(labelX + 192, y), wxSize(80, 28));
  SetClientSize(boxX + w + 20, y + 40);
  SetEscapeId(ID_CANCEL_BUTTON);

  m_list->SetSelection(0);
  ShowKey(ID_POINT_BOX, 0);
  ShowKey(ID_OFFSET_BOX, kHotOffset);
  ShowKey(ID_MULTI_BOX, kHotMulti);
  ShowKey(ID_SCREEN_BOX, kHotScreen);
  ShowKey(ID_MOUSEWND_BOX, kHotMouseWnd);
  if (CMyPickerColor* picker = m_sheet ? m_sheet->picker() : nullptr) {
    m_x->ChangeValue(wxString::Format("%d", picker->GetPosition().x));
    m_y->ChangeValue(wxString::Format("%d", picker->GetPosition().y));
  }

  // The shown key is saved as the list opens, before the choice changes.
  m_list->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
    SavePointKey();
    e.Skip();
  });
  m_list->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { SelectPoint(m_list->GetSelection()); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Ok(); }, ID_OK_BUTTON);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); }, ID_CANCEL_BUTTON);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Reset(); }, ID_RESET);
}

void CMySettingDlgClass::ShowKey(int boxId, int index) {
  const StoredHotKey k = ReadHotKey(index);
  box(boxId)->SetHotKey(k.key, RegistrationToBox(k.modifiers));
}

void CMySettingDlgClass::SaveKey(int boxId, int index) {
  CLxHotKeyBox* b = box(boxId);
  WriteHotKey(index, {b->key(), BoxToRegistration(b->flags()), b->text()});
}

void CMySettingDlgClass::SavePointKey() { SaveKey(ID_POINT_BOX, std::max(m_list->GetSelection(), 0)); }

void CMySettingDlgClass::SelectPoint(int index) {
  if (index < 0 || index > 9) return;
  m_list->SetSelection(index);
  ShowKey(ID_POINT_BOX, index);
  box(ID_POINT_BOX)->SetFocus();
}

void CMySettingDlgClass::Reregister() {
  if (!m_sheet) return;
  if (m_sheet->picker()) m_sheet->picker()->RegisterHotKeys();
  m_sheet->RegisterWindowPageKey();
}

void CMySettingDlgClass::Ok() {
  SavePointKey();
  SaveKey(ID_OFFSET_BOX, kHotOffset);
  SaveKey(ID_MULTI_BOX, kHotMulti);
  SaveKey(ID_SCREEN_BOX, kHotScreen);
  SaveKey(ID_MOUSEWND_BOX, kHotMouseWnd);
  Reregister();
  if (IsModal()) EndModal(wxID_OK);
  else Hide();
}

void CMySettingDlgClass::Reset() {
  ResetHotKeys();
  m_x->ChangeValue("0");
  m_y->ChangeValue("0");
  if (CMyPickerColor* picker = m_sheet ? m_sheet->picker() : nullptr) {
    picker->Move(0, 0);
    picker->SetStayOnTop(true);
  }
  Reregister();
}

void CMyInterfacePropSheet::OpenSettings() {
  CMySettingDlgClass dialog(this, this);
  dialog.ShowModal();
}

}  // namespace lx
