#include "imageassist/imageassistdlg.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

CMyImageAssistantDlg* g_imageAssistantDlg = nullptr;

CMyImageAssistantDlg::CMyImageAssistantDlg()
    : wxDialog(nullptr, wxID_ANY, "图色助手 - 未连接设备", wxDefaultPosition, wxSize(900, 640),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMINIMIZE_BOX | wxMAXIMIZE_BOX) {
  m_state = new wxStaticText(this, wxID_ANY, wxString());
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->AddStretchSpacer();
  sizer->Add(m_state, 0, wxALIGN_CENTER | wxALL, 20);
  sizer->AddStretchSpacer();
  SetSizer(sizer);
  SetDeviceConnected(false);
}

void CMyImageAssistantDlg::ShowOnTop() {
  if (!IsShown()) Show(true);
  Raise();
}

void CMyImageAssistantDlg::SetDeviceConnected(bool connected) {
  SetTitle(connected ? "图色助手 - 已连接设备" : "图色助手 - 未连接设备");
  m_state->SetLabel(connected ? wxString::FromUTF8("已连接设备。")
                              : wxString::FromUTF8("未连接设备：请先在“安卓”页的“连接管理”中连接设备。"));
  Layout();
}
