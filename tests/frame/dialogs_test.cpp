// The progress dialog waits for its worker; the colour label paints its own
// colours; the tab page record starts empty.
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <chrono>
#include <thread>

#include "gui_test.h"
#include "frame/colorstatic.h"
#include "frame/progressdlg.h"

using qk::test::GuiTest;
using qk::test::PumpEvents;
using Clock = std::chrono::steady_clock;

TEST_F(GuiTest, ProgressEndsAtTheFirstTickWhenTheWorkerIsAlreadyDone) {
  WorkerDoneFlag = true;
  CMyProgressDlg dlg;
  auto start = Clock::now();
  EXPECT_EQ(dlg.DoModal(), wxID_OK);
  EXPECT_EQ(dlg.ticks(), 1);
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(80));
}

TEST_F(GuiTest, ProgressWaitsForTheWorkerEvenOnEscape) {
  WorkerDoneFlag = false;
  CMyProgressDlg dlg;
  dlg.SetText("正在获取快照...");
  // Escape and a close request while the worker runs change nothing.
  dlg.CallAfter([&dlg] {
    wxKeyEvent esc(wxEVT_CHAR_HOOK);
    esc.m_keyCode = WXK_ESCAPE;
    esc.SetEventObject(&dlg);
    dlg.GetEventHandler()->ProcessEvent(esc);
    dlg.Close();
    EXPECT_EQ(dlg.progress()->ShownText(), "正在获取快照...");
  });
  std::thread worker([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(450));
    WorkerDoneFlag = true;
  });
  auto start = Clock::now();
  EXPECT_EQ(dlg.DoModal(), wxID_OK);
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(440));
  EXPECT_GE(dlg.ticks(), 4);
  worker.join();
  WorkerDoneFlag = false;
}

TEST_F(GuiTest, ProgressBarCountsInFives) {
  WorkerDoneFlag = false;
  CMyProgressDlg dlg;
  dlg.CallAfter([&dlg] { EXPECT_EQ(dlg.progress()->ShownText(), "0%"); });
  std::thread worker([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(330));
    WorkerDoneFlag = true;
  });
  dlg.DoModal();
  worker.join();
  // Ticks show 0, 5, 10, ...: the position trails the tick count by one step.
  EXPECT_EQ(dlg.progress()->GetPos(), (dlg.ticks() - 1) * 5 % 105);
  EXPECT_EQ(dlg.progress()->ShownText(), wxString::Format("%d%%", dlg.progress()->GetPos()));
  WorkerDoneFlag = false;
}

TEST_F(GuiTest, ColourLabelPaintsItsOwnColours) {
  wxFrame* top = new wxFrame(nullptr, wxID_ANY, "colours");
  auto* label = new CColorStatic(top, wxID_ANY, "  ", wxDefaultPosition, wxSize(40, 20));
  top->Show();
  EXPECT_EQ(label->textColour(), 0x0000007Fu) << "dark red";
  EXPECT_EQ(label->backColour(), CColorStatic::DefaultBackColour());
  label->SetColor(0x00FF0000);  // blue in 0x00BBGGRR
  label->SetTextColor(0x0000FF00);
  EXPECT_EQ(label->brush().GetColour(), wxColour(0, 0, 255));
  wxBitmap bmp(40, 20);
  {
    wxMemoryDC dc(bmp);
    label->Draw(dc);
  }
  wxImage img = bmp.ConvertToImage();
  EXPECT_EQ(img.GetRed(1, 1), 0);
  EXPECT_EQ(img.GetBlue(1, 1), 255);
  top->Destroy();
  PumpEvents(20);
}

TEST(TabPageRecord, StartsEmpty) {
  TABPAGE_ITEM item;
  item.title = "x";
  item.backImage = "y.bmp";
  item.backColour = 1;
  InitTabPageRecord(item);
  EXPECT_EQ(item.page, nullptr);
  EXPECT_EQ(item.backColour, kDesignButtonFace);
  EXPECT_TRUE(item.title.empty());
  EXPECT_TRUE(item.backImage.empty());
}
