// The commands of the 安卓 page that open the phone dialogs: the device
// manager, the disconnect, the Wi-Fi connect, the debug-app install and the
// app list.
#include <wx/event.h>

#include "base/frame_service.h"
#include "base/services.h"
#include "build_android/device_link.h"
#include "build_android_ui/phone_dialogs.h"
#include "frame/mainframe.h"
#include "platform/msgbox.h"

namespace {
wxString U(const char* text) { return wxString::FromUTF8(text); }

// Clears the select-only flag when the command ends, whichever way.
struct SelectOnlyScope {
  SelectOnlyScope() { qk::android::g_DeviceDialogSelectOnly = true; }
  ~SelectOnlyScope() { qk::android::g_DeviceDialogSelectOnly = false; }
};
}  // namespace

void OnDeviceManager(CMainFrame& frame) {
  qk::android::g_DeviceConnectMode = 0;
  if (qk::android::ListDevices() > 0) {
    CMyDevicesListDlg dialog(&frame);
    dialog.ShowModal();
  } else {
    QkMessageBox(U(qk::android::kNoDeviceFoundText));
  }
}

void OnDisconnectDevice(CMainFrame&) {
  qk::android::UnforwardDevicePorts();
  if (IFrameService* service = qk::FindService<IFrameService>()) service->UpdateMainTitle(wxString());
}

void UpdateDisconnectDevice(CMainFrame&, wxUpdateUIEvent& event) {
  event.Enable(qk::android::g_DebugAppConnected.load());
}

void OnWifiConnect(CMainFrame& frame) {
  qk::android::g_DeviceConnectMode = 1;
  CQKWirelessConnectDlg dialog(&frame);
  dialog.ShowModal();
}

void OnInstallDebugApp(CMainFrame& frame) {
  if (QkMessageBox(U("此安装会覆盖设备里的调试APK,继续请点击确定,否则点击取消!"),
                   wxOK | wxCANCEL | wxICON_EXCLAMATION) != wxOK)
    return;
  SelectOnlyScope selectOnly;
  if (!qk::android::FindDebugAppTarget(LastConnectAddress(), FramePhoneHost())) return;
  RunUnderProgress(&frame, U("正在安装调试QKAPP..."), [] {
    qk::android::InstallDebugApp();
    qk::android::StartDebugApp();
  });
  QkMessageBox(qk::android::g_InstallSucceeded.load() ? U("调试QKAPP安装成功!") : U("调试QKAPP安装失败!"));
}

void OnPhoneAppList(CMainFrame& frame) {
  CPackageSelectDlg dialog(&frame);
  dialog.ShowModal();
}
