// Connects the views above the frame: the properties pane and the toolbox as
// pane windows, the image assistant as a frame command.
#include "app/wiring.h"

#include "app/app.h"
#include "base/globals.h"

#include "designer/toolbox.h"
#include "frame/frame_ids.h"
#include "frame/frame_services.h"
#include "imageassist/imageassistdlg.h"
#include "properties/propertieswnd.h"

CMyImageAssistantDlg& ImageAssistant() {
  if (!g_imageAssistantDlg) {
    g_imageAssistantDlg = new CMyImageAssistantDlg();
    if (CQKApp* app = TheApp())
      g_imageAssistantDlg->SetDeviceCaption(g_projectPlatform == ProjectPlatform::Android, app->deviceConnected());
    // Destroyed by the application's shutdown; the pointer goes then.
    g_imageAssistantDlg->Bind(wxEVT_DESTROY, [](wxWindowDestroyEvent& e) {
      if (e.GetEventObject() == g_imageAssistantDlg) g_imageAssistantDlg = nullptr;
      e.Skip();
    });
  }
  return *g_imageAssistantDlg;
}

void InstallViewWiring() {
  SetPaneFactory(kPaneProperties, [](wxWindow* parent) { return new CPropertiesWnd(parent, kPaneProperties); });
  SetPaneFactory(kPaneToolBox, [](wxWindow* parent) { return new CDesignToolBox(parent, kPaneToolBox); });
  SetFrameCommand(ID_ASSISTANT, [](CMainFrame&) { ImageAssistant().ShowOnTop(); });
}
