// Connects the views above the frame: the properties pane and the toolbox as
// pane windows, the image assistant as a frame command.
#include "app/wiring.h"

#include "designer/toolbox.h"
#include "frame/frame_ids.h"
#include "frame/frame_services.h"
#include "imageassist/imageassistdlg.h"
#include "properties/propertieswnd.h"

void InstallViewWiring() {
  SetPaneFactory(kPaneProperties, [](wxWindow* parent) { return new CPropertiesWnd(parent, kPaneProperties); });
  SetPaneFactory(kPaneToolBox, [](wxWindow* parent) { return new CDesignToolBox(parent, kPaneToolBox); });
  SetFrameCommand(ID_ASSISTANT, [](CMainFrame&) {
    if (g_imageAssistantDlg) g_imageAssistantDlg->ShowOnTop();
  });
  // The frame destroys the hidden assistant with itself; the pointer goes then.
  if (g_imageAssistantDlg)
    g_imageAssistantDlg->Bind(wxEVT_DESTROY, [](wxWindowDestroyEvent& e) {
      if (e.GetEventObject() == g_imageAssistantDlg) g_imageAssistantDlg = nullptr;
      e.Skip();
    });
}
