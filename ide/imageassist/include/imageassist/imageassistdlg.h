// The image and colour assistant's window: created hidden at start-up, shown on
// request, titled by the device state.
#pragma once

#include <wx/dialog.h>

class wxStaticText;

class CMyImageAssistantDlg : public wxDialog {
 public:
  CMyImageAssistantDlg();
  // Shows the window on top of the others, keeping its position.
  void ShowOnTop();
  // "图色助手 - 已连接设备" or "图色助手 - 未连接设备".
  void SetDeviceConnected(bool connected);

 private:
  // The device state in the window itself, under the title's words.
  wxStaticText* m_state = nullptr;
};

// Created by the application's start-up, destroyed by its shutdown.
extern CMyImageAssistantDlg* g_imageAssistantDlg;
