#include "imageassist/imageassistdlg.h"

CMyImageAssistantDlg* g_imageAssistantDlg = nullptr;

CMyImageAssistantDlg::CMyImageAssistantDlg()
    : wxDialog(nullptr, wxID_ANY, "图色助手 - 未连接设备", wxDefaultPosition, wxSize(900, 640),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMINIMIZE_BOX | wxMAXIMIZE_BOX) {}

void CMyImageAssistantDlg::ShowOnTop() {
  if (!IsShown()) Show(true);
  Raise();
}

void CMyImageAssistantDlg::SetDeviceConnected(bool connected) {
  SetTitle(connected ? "图色助手 - 已连接设备" : "图色助手 - 未连接设备");
}
