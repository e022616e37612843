#include "designer/toolbox.h"

#include <wx/button.h>
#include <wx/sizer.h>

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

CFormToolBox::CFormToolBox(wxWindow* parent) : wxScrolledWindow(parent, wxID_ANY) {
  SetBackgroundColour(*wxWHITE);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  for (const Tool& t : kTools) {
    auto* button = new wxButton(this, t.buttonId, wxString::FromUTF8(t.name), wxDefaultPosition, wxDefaultSize,
                                wxBU_LEFT | wxBORDER_NONE);
    button->SetToolTip(wxString::FromUTF8(t.name));
    button->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) { m_nCurTool = ToolOfButton(e.GetId()); });
    sizer->Add(button, 0, wxEXPAND);
  }
  SetSizer(sizer);
  SetScrollRate(0, 10);
  FitInside();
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
