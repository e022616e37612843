// Connects the Android device link and package builder to the environment:
// their start-up (the builder's programs and key from the settings), the
// "重启服务" command, the enabling of the classic save-all command while the
// phone's debug app answers, the heartbeat thread's pass with the device in
// the main title, and the link's message boxes on the UI thread.
#include <wx/app.h>
#include <wx/msgdlg.h>

#include <atomic>

#include "app/wiring.h"
#include "base/events.h"
#include "base/frame_service.h"
#include "base/globals.h"
#include "base/notifier.h"
#include "base/services.h"
#include "base/settings.h"
#include "base/threads.h"
#include "build_android/apk_builder.h"
#include "build_android/device_link.h"
#include "build_android/device_protocol.h"
#include "build_android_ui/phone_dialogs.h"
#include "frame/frame_ids.h"
#include "frame/frame_services.h"
#include "frame/mainframe.h"
#include "platform/msgbox.h"
#include "platform/quit.h"
#include "platform/uithread.h"
#include "platform/wxtext.h"
#include "project/current_project.h"

namespace {

// The link's boxes, shown on the UI thread; the calling worker waits.
class FrameDeviceLinkHost : public qk::android::IDeviceLinkHost {
 public:
  void MessageBox(const std::string& text, const std::string& caption, bool errorIcon) override {
    const wxString wxText = qk::FromUtf8(text), wxCaption = qk::FromUtf8(caption);
    const long style = wxOK | (errorIcon ? wxICON_ERROR : 0);
    qk::RunOnUiThreadAndWait([=] {
      if (wxCaption.empty()) QkMessageBox(wxText, style);
      else QkMessageBoxCaption(wxText, wxCaption, style);
    });
  }
};

FrameDeviceLinkHost g_deviceLinkHost;
// The platform of the open project for the heartbeat thread (the project
// globals belong to the UI thread).
std::atomic<bool> g_androidProjectOpen{false};
qk::Subscriptions g_androidSubscriptions;

// One pass of the heartbeat thread: with an Android project the debug app is
// asked and the title shows the device while it answers.
void HeartbeatPass() {
  wxString deviceText;
  if (g_androidProjectOpen.load() && qk::android::PingDebugApp())
    deviceText = qk::FromUtf8(qk::android::GetSelectedDeviceSerial());
  if (g_appQuitting.load()) return;
  if (IFrameService* frame = qk::FindService<IFrameService>()) frame->UpdateMainTitle(deviceText);
}

}  // namespace

// The package builder's programs and signing key: [APKSDK] apktool, zipalign,
// apksigner, signkey and signcert, each left at its default when empty.
static void SetUpApkBuilder() {
  qk::android::ApkBuildSetup setup = qk::android::GetApkBuildSetup();
  setup.installFolder = std::string(g_ideFolder.utf8_str());
  auto take = [](const char* key, std::string& value) {
    const wxString setting = ReadMainSetting("APKSDK", key);
    if (!setting.empty()) value = std::string(setting.utf8_str());
  };
  take("apktool", setup.apktool);
  take("zipalign", setup.zipalign);
  take("apksigner", setup.apksigner);
  take("signkey", setup.signKey);
  take("signcert", setup.signCert);
  qk::android::SetApkBuildSetup(setup);
}

void InstallAndroidWiring() {
  SetUpApkBuilder();
  qk::android::InitDeviceLink(std::string(g_ideFolder.utf8_str()), std::string(ReadMainSetting("ANDROIDSDK", "adb").utf8_str()),
                              std::string(ReadMainSetting("ANDROIDSDK", "aapt").utf8_str()), &g_deviceLinkHost);
  // The shipped debug app's version is read with aapt once the window is up:
  // a process started while the window is being built holds it back (its
  // start copies the environment's page tables, and every page the window's
  // making writes to is copied again until aapt runs).
  if (wxTheApp) wxTheApp->CallAfter([] { qk::android::StartReadingLocalDebugAppVersion(); });
  SetFrameCommand(ID_RESETADBSERVER, [](CMainFrame&) { qk::android::RestartAdbServer(); });
  SetFrameCommand(ID_DEVICES_MANAGE, OnDeviceManager);
  SetFrameCommand(ID_BTN_DISCONNECT, OnDisconnectDevice, UpdateDisconnectDevice);
  SetFrameCommand(ID_WIFI_MANAGER, OnWifiConnect);
  SetFrameCommand(ID_BTN_INSTALLQKAPK, OnInstallDebugApp);
  SetFrameCommand(ID_BTN_GETAPPINFO, OnPhoneAppList);
  SetFrameCommand(
      ID_SAVE_ALL_CLASSIC, [](CMainFrame& frame) { frame.SaveAll(); },
      [](CMainFrame&, wxUpdateUIEvent& event) {
        event.Enable(qk::android::g_DebugAppConnected.load() && g_projectLoaded);
      });
  g_androidSubscriptions.Clear();
  g_androidSubscriptions.Add<qk::events::ProjectOpened>([](const qk::events::ProjectOpened& e) {
    g_androidProjectOpen = e.platform == ProjectPlatform::Android;
  });
  g_androidSubscriptions.Add<qk::events::ProjectClosed>([](const qk::events::ProjectClosed&) {
    g_androidProjectOpen = false;
  });
  RegisterWorkerPass(WorkerThread::Heartbeat, HeartbeatPass);
}

void EndAndroidWiring() {
  RegisterWorkerPass(WorkerThread::Heartbeat, {});
  g_androidSubscriptions.Clear();
  qk::android::EndDeviceLink();
}
