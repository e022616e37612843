#include "designer/toolbox.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>

#include "designer/tools.h"

namespace {
struct Tool {
  int buttonId;
  int tool;
  const char* name;
};
// Top to bottom, as the toolbox shows them.
const Tool kTools[] = {
    {1004, 19, "默认"},  {1009, 0, "标签"},   {1007, 1, "按钮"},   {1008, 3, "单选框"}, {1010, 4, "复选框"},
    {1005, 2, "编辑框"}, {1006, 6, "分组框"}, {1011, 7, "列表框"}, {1014, 5, "下拉框"}, {1015, 10, "图片框"},
    {1013, 8, "进度条"}, {1016, 11, "滑块"},  {1017, 12, "浏览框"}, {1020, 13, "选项卡"}, {1022, 14, "定时器"},
    {1023, 15, "热键"},  {1012, 9, "日期框"}, {1042, 16, "浏览器"}, {1048, 17, "表格"},
};
}  // namespace

int CFormToolBox::ToolOfButton(int buttonId) {
  for (const Tool& t : kTools)
    if (t.buttonId == buttonId) return t.tool;
  return -1;
}

const wxColour CButtonSSL::kHotColour(255, 232, 166);

CButtonSSL::CButtonSSL(wxWindow* parent, int id, const wxBitmap& image, const wxString& tip)
    : wxControl(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE), image_(image) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetToolTip(tip);
  Bind(wxEVT_PAINT, &CButtonSSL::OnPaint, this);
  Bind(wxEVT_ENTER_WINDOW, [this](wxMouseEvent&) {
    hover_ = true;
    Refresh();
  });
  Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent&) {
    hover_ = false;
    Refresh();
  });
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) {
    pressed_ = true;
    if (!HasCapture()) CaptureMouse();
    Refresh();
  });
  Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
    const bool was = pressed_;
    pressed_ = false;
    if (HasCapture()) ReleaseMouse();
    Refresh();
    if (was && GetClientRect().Contains(e.GetPosition())) {
      wxCommandEvent click(wxEVT_BUTTON, GetId());
      click.SetEventObject(this);
      ProcessWindowEvent(click);
    }
  });
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
    pressed_ = false;
    Refresh();
  });
}

wxSize CButtonSSL::DoGetBestClientSize() const { return wxSize(120, 26); }

void CButtonSSL::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(IsHot() ? kHotColour : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
  dc.Clear();
  if (image_.IsOk()) dc.DrawBitmap(image_, 3, (GetClientSize().y - image_.GetHeight()) / 2, true);
}

CFormToolBox::CFormToolBox(wxWindow* parent) : wxScrolledWindow(parent, wxID_ANY) {
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  for (const Tool& t : kTools) {
    auto* button = new CButtonSSL(this, t.buttonId, ToolButtonImage(t.tool), wxString::FromUTF8(t.name));
    button->Bind(wxEVT_BUTTON, [](wxCommandEvent& e) { SetCurrentTool(ToolOfButton(e.GetId())); });
    // The wheel over a button scrolls the toolbox.
    button->Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& e) {
      WheelStep(e.GetWheelAxis() == wxMOUSE_WHEEL_VERTICAL ? e.GetWheelRotation() : 0);
    });
    sizer->Add(button, 0, wxEXPAND);
  }
  SetSizer(sizer);
  SetScrollRate(0, 10);
  FitInside();
  Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& e) {
    WheelStep(e.GetWheelAxis() == wxMOUSE_WHEEL_VERTICAL ? e.GetWheelRotation() : 0);
  });
}

bool CFormToolBox::WheelStep(int delta) {
  if (delta != 120 && delta != -120) return false;
  int x = 0, y = 0;
  GetViewStart(&x, &y);
  const int target = y + (delta > 0 ? -1 : 1);
  const int last = std::max(0, (GetVirtualSize().y - GetClientSize().y + 9) / 10);
  if (target < 0 || target > last) return false;
  Scroll(x, target);
  return true;
}

CDesignToolBox::CDesignToolBox(wxWindow* parent, wxWindowID id) : wxPanel(parent, id) {
  SetSizer(new wxBoxSizer(wxVERTICAL));
  Bind(wxEVT_SHOW, [this](wxShowEvent& e) {
    if (e.IsShown()) OnShowOrSize();
    e.Skip();
  });
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    OnShowOrSize();
    e.Skip();
  });
  // A pane a saved layout shows from the start gets neither a show nor a
  // size after it is on screen, but it is painted.
  Bind(wxEVT_PAINT, [this](wxPaintEvent& e) {
    OnShowOrSize();
    e.Skip();
  });
}

void CDesignToolBox::OnShowOrSize() {
  if (!m_toolBox && IsShownOnScreen() && GetClientSize().y > 0) toolBox();
}

CFormToolBox* CDesignToolBox::toolBox() {
  if (!m_toolBox) {
    m_toolBox = new CFormToolBox(this);
    GetSizer()->Add(m_toolBox, 1, wxEXPAND);
    Layout();
  }
  return m_toolBox;
}
