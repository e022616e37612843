// The plain main frame in-process: its title, the hidden image assistant and
// the command that shows it.
#include <wx/docview.h>

#include "app/wiring.h"
#include "frame/frame_services.h"
#include "gui_test.h"
#include "imageassist/imageassistdlg.h"
#include "platform/quit.h"
#include "frame/mainframe.h"

using qk::test::GuiTest;

TEST_F(GuiTest, ImageAssistantStartsHiddenAndCommandShowsIt) {
  qk::ResetQuitForTests();
  auto* manager = new wxDocManager;
  InstallViewWiring();
  EXPECT_EQ(g_imageAssistantDlg, nullptr) << "made only when first asked for";
  ImageAssistant();
  auto* frame = new CMainFrame(manager, "QK7.0");
  frame->Show(true);
  qk::test::PumpEvents(50);
  EXPECT_EQ(frame->GetTitle(), "QK7.0");
  EXPECT_FALSE(g_imageAssistantDlg->IsShown());
  EXPECT_EQ(g_imageAssistantDlg->GetTitle(), "图色助手 - 未连接设备");

  wxCommandEvent show(wxEVT_MENU, ID_SHOW_IMAGE_ASSISTANT);
  frame->GetEventHandler()->ProcessEvent(show);
  qk::test::PumpEvents(50);
  EXPECT_TRUE(g_imageAssistantDlg->IsShown());
  g_imageAssistantDlg->SetDeviceConnected(true);
  EXPECT_EQ(g_imageAssistantDlg->GetTitle(), "图色助手 - 已连接设备");
  qk::test::SaveScreenshot(g_imageAssistantDlg, "image_assistant_hidden_until_asked");

  frame->Destroy();
  qk::test::PumpEvents(50);
  // The frame took its threads and the assistant with it.
  EXPECT_EQ(g_imageAssistantDlg, nullptr);
  EXPECT_EQ(g_mainFrame, nullptr);
  delete manager;
  ClearFrameServices();
  qk::ResetQuitForTests();
}
