// The plain main frame in-process: its title, the hidden image assistant and
// the command that shows it.
#include <wx/config.h>
#include <wx/docview.h>
#include <wx/ribbon/bar.h>

#include "app/wiring.h"
#include "frame/frame_services.h"
#include "gui_test.h"
#include "x_input.h"
#include "imageassist/imageassistdlg.h"
#include "platform/quit.h"
#include "frame/mainframe.h"
#include "frame/frame_ids.h"
#include "frame/panelayout.h"
#include "designer/toolbox.h"
#include <wx/aui/auibook.h>
#include <wx/button.h>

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
  EXPECT_EQ(g_imageAssistantDlg->GetTitle(), "图色助手");

  // 图色助手 on the ribbon, clicked through the X server.
  qk::test::FocusTopLevel(frame);
  ASSERT_TRUE(qk::test::ClickRibbonButton(frame->ribbon(), ID_SHOW_IMAGE_ASSISTANT));
  qk::test::PumpUntil([] { return g_imageAssistantDlg && g_imageAssistantDlg->IsShown(); }, 3000);
  EXPECT_TRUE(g_imageAssistantDlg->IsShown());
  g_imageAssistantDlg->SetDeviceCaption(true, true);
  EXPECT_EQ(g_imageAssistantDlg->GetTitle(), "图色助手 - 已连接设备");
  g_imageAssistantDlg->SetDeviceCaption(true, false);
  EXPECT_EQ(g_imageAssistantDlg->GetTitle(), "图色助手 - 未连接设备");
  // A Windows project opened after an Android one drops the device words.
  g_imageAssistantDlg->SetDeviceCaption(false, true);
  EXPECT_EQ(g_imageAssistantDlg->GetTitle(), "图色助手");
  qk::test::SaveScreenshot(g_imageAssistantDlg, "image_assistant_hidden_until_asked");

  frame->Destroy();
  qk::test::PumpEvents(50);
  // The assistant is a window of its own; the shutdown destroys it.
  if (g_imageAssistantDlg) g_imageAssistantDlg->Destroy();
  qk::test::PumpEvents(50);
  EXPECT_EQ(g_imageAssistantDlg, nullptr);
  EXPECT_EQ(g_mainFrame, nullptr);
  delete manager;
  ClearFrameServices();
  qk::ResetQuitForTests();
}

// The toolbox waits behind 属性 with no buttons made; a click on its tab
// shows them.
TEST_F(GuiTest, ToolboxButtonsAreMadeWhenItsTabIsClicked) {
  qk::ResetQuitForTests();
  auto* manager = new wxDocManager;
  InstallViewWiring();
  // The first start's layout: the toolbox behind 属性 (another test of the
  // program may have saved one with the toolbox in front).
  wxConfigBase::Get()->DeleteGroup("/Layout");
  auto* frame = new CMainFrame(manager, "QK7.0");
  frame->Show(true);
  qk::test::PumpEvents(100);
  auto* toolbox = dynamic_cast<CDesignToolBox*>(frame->GetPaneWindow(kPaneToolBox));
  ASSERT_NE(toolbox, nullptr);
  auto buttons = [toolbox] {
    int n = 0;
    for (wxWindow* w : toolbox->GetChildren())
      for (wxWindow* inner : w->GetChildren()) n += dynamic_cast<wxButton*>(inner) != nullptr;
    return n;
  };
  EXPECT_EQ(buttons(), 0);
  wxAuiNotebook* right = frame->paneLayout().GroupNotebook(frame->paneLayout().GroupOf(kPaneToolBox));
  wxAuiTabCtrl* tabs = nullptr;
  int index = -1;
  ASSERT_TRUE(right->FindTab(toolbox, &tabs, &index));
  // A first window on a fresh display takes a moment to be mapped and laid
  // out before its tabs are where they are drawn.
  ASSERT_TRUE(qk::test::PumpUntil([&] { return tabs->IsShownOnScreen() && frame->IsShownOnScreen(); }, 3000));
  qk::test::PumpEvents(200);
  qk::test::FocusTopLevel(frame);
  const wxRect tab = tabs->GetPage(static_cast<size_t>(index)).rect;
  qk::test::ClickAt(tabs, tab.GetPosition() + wxPoint(tab.width / 2, tab.height / 2));
  ASSERT_TRUE(qk::test::PumpUntil([&] { return buttons() == 19; }, 3000)) << buttons();
  qk::test::PumpEvents(100);
  qk::test::SaveScreenshot(frame, "toolbox_made_on_click");
  frame->Destroy();
  qk::test::PumpEvents(50);
  delete manager;
  ClearFrameServices();
  qk::ResetQuitForTests();
}

// A layout saved with the toolbox in front shows it at the next start with
// its buttons, though no click or size reaches it.
TEST_F(GuiTest, ToolboxInFrontOfASavedLayoutHasItsButtons) {
  qk::ResetQuitForTests();
  auto* manager = new wxDocManager;
  InstallViewWiring();
  wxConfigBase::Get()->DeleteGroup("/Layout");
  auto* frame = new CMainFrame(manager, "QK7.0");
  frame->Show(true);
  qk::test::PumpEvents(100);
  frame->ShowAllPanes();  // brings the toolbox to the front
  qk::test::PumpEvents(100);
  frame->Destroy();  // saves the layout
  qk::test::PumpEvents(50);

  frame = new CMainFrame(manager, "QK7.0");
  frame->Show(true);
  auto* toolbox = dynamic_cast<CDesignToolBox*>(frame->GetPaneWindow(kPaneToolBox));
  ASSERT_NE(toolbox, nullptr);
  EXPECT_TRUE(qk::test::PumpUntil([&] { return toolbox->IsShownOnScreen() && toolbox->GetChildren().size() == 1; }, 3000));
  qk::test::SaveScreenshot(frame, "toolbox_in_front_at_start");
  frame->Destroy();
  qk::test::PumpEvents(50);
  delete manager;
  ClearFrameServices();
  qk::ResetQuitForTests();
}
