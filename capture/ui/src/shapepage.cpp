#include <wx/image.h>

#include "capture/mouseshape.h"
#include "capture/resources.h"
#include "capture/windows.h"
#include "platform/cursor_x11.h"
#include "platform/msgbox.h"

namespace lx {

CMyCatchMouseShape* g_shapePage = nullptr;

namespace {

enum : int {
  ID_CTRL = 1031,
  ID_ALT = 1032,
  ID_CODE_Q = 1033,
  ID_PICTURE_Q = 1038,
  ID_HINT = 1143,
  ID_COPY = 1144,
  ID_KEY_Q = 1145,
  ID_KEY_E = 1147,
};

const unsigned kKeys[3] = {'Q', 'W', 'E'};

wxString U(const char* s) { return wxString::FromUTF8(s); }

const char* const kHint =
    "\r\n 鼠标特征码可以通过调用代码获取\r\n\r\n 整型 特征码 = 鼠标.获取特征码()\r\n\r\n 或者\r\n\r\n int mouseshape = "
    "mouse.getmouseshape()";
const char* const kBareKeysWarning = "注意:未选修饰键,Q、W、E在所有程序中都被截获";

wxBitmap DrawingBitmap(const ShapeDrawing& d) {
  wxImage image(kShapeSide, kShapeSide);
  unsigned char* rgb = image.GetData();
  for (size_t i = 0; i < d.size(); ++i) {
    rgb[i * 3] = static_cast<unsigned char>(d[i] >> 16);
    rgb[i * 3 + 1] = static_cast<unsigned char>(d[i] >> 8);
    rgb[i * 3 + 2] = static_cast<unsigned char>(d[i]);
  }
  return wxBitmap(image);
}

}  // namespace

CMyCatchMouseShape::CMyCatchMouseShape(wxWindow* parent) : wxPanel(parent) {
  SetMinSize(wxSize(560, 420));
  const char* names[3] = {"Q", "W", "E"};
  for (int i = 0; i < 3; ++i) {
    const int y = 20 + 50 * i;
    new wxStaticText(this, wxID_ANY, names[i], wxPoint(20, y + 8));
    new wxStaticBitmap(this, ID_PICTURE_Q + i, DrawingBitmap(ShapeDrawing{}), wxPoint(80, y), wxSize(32, 32));
    new wxTextCtrl(this, ID_CODE_Q + i, wxString(), wxPoint(130, y + 4), wxSize(160, -1), wxTE_READONLY);
  }
  new wxStaticText(this, wxID_ANY, U("修饰键:"), wxPoint(20, 178));
  m_ctrl = new wxCheckBox(this, ID_CTRL, U("Ctrl "), wxPoint(80, 176));
  m_alt = new wxCheckBox(this, ID_ALT, U("Alt "), wxPoint(150, 176));
  new wxButton(this, ID_COPY, U("复制代码"), wxPoint(220, 172), wxSize(90, 28));
  m_hint = new CColorStatic(this, ID_HINT, wxString(), wxPoint(20, 216), wxSize(520, 190));
  m_hint->SetTextColor(kLxHintColour);
  m_ctrl->SetValue(true);
  m_alt->SetValue(true);
  g_shapePage = this;
  RegisterHotKeys();
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { RegisterHotKeys(); }, ID_CTRL);
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { RegisterHotKeys(); }, ID_ALT);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CopyCode(); }, ID_COPY);
}

CMyCatchMouseShape::~CMyCatchMouseShape() {
  for (int id = ID_KEY_Q; id <= ID_KEY_E; ++id) qk::screen::UnregisterHotKey(kHotKeyBase + id);
  if (g_shapePage == this) g_shapePage = nullptr;
}

void CMyCatchMouseShape::RegisterHotKeys() {
  m_modifiers = (m_ctrl->GetValue() ? qk::screen::kHotKeyCtrl : 0u) | (m_alt->GetValue() ? qk::screen::kHotKeyAlt : 0u);
  for (int i = 0; i < 3; ++i) {
    qk::screen::UnregisterHotKey(kHotKeyBase + ID_KEY_Q + i);
    // A key another program holds stays unread, silently.
    qk::screen::RegisterHotKey(kHotKeyBase + ID_KEY_Q + i, m_modifiers, kKeys[i]);
  }
  wxString hint = U(kHint);
  if (!m_modifiers) hint += U("\r\n\r\n ") + U(kBareKeysWarning);
  m_hint->SetLabel(hint);
  m_hint->Refresh();
}

int CMyCatchMouseShape::FeatureCode() {
  const std::optional<qk::screen::CursorImage> cursor = qk::screen::CurrentCursorImage();
  if (!cursor) QkMessageBoxCaption(U("获取失败"), LxCaption(), wxOK);
  const ShapeDrawing drawing =
      cursor ? DrawCursorShape(cursor->argb.data(), cursor->width, cursor->height) : DrawCursorShape(nullptr, 0, 0);
  m_last = DrawingBitmap(drawing);
  return MouseShapeCode(drawing);
}

void CMyCatchMouseShape::OnHotKey(int id) {
  if (id < ID_KEY_Q || id > ID_KEY_E) return;
  const int k = id - ID_KEY_Q;
  const int code = FeatureCode();
  picture(ID_PICTURE_Q + k)->SetBitmap(m_last);
  codeBox(ID_CODE_Q + k)->ChangeValue(wxString::Format("%d", code));
}

void CMyCatchMouseShape::CopyCode() {
  if (PutLxClipboardText(U("整型 特征码=鼠标.获取特征码()")))
    QkMessageBoxCaption(U("代码已经复制到剪切板中!"), LxCaption(), wxOK);
}

}  // namespace lx
