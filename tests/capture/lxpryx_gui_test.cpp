// LXPryx's main sheet on an X server of its own, driven through the server.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <map>

#include "capture/profile.h"
#include "capture/resources.h"
#include "capture/windows.h"
#include "gui_test.h"
#include "platform/screen.h"
#include "manual_timers.h"
#include "temp_dir.h"
#include "x_input.h"

namespace {

using qk::test::ManualTimers;

class LxSheetTest : public qk::test::GuiTest {
 protected:
  void SetUp() override {
    ::setenv("HOME", home.str().c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", home.str().c_str(), 1);
    previous = qk::SetUiTimerSource(&timers);
  }
  void TearDown() override {
    qk::SetUiTimerSource(previous);
    GuiTest::TearDown();
  }
  lx::CMyInterfacePropSheet* Open() {
    auto* sheet = new lx::CMyInterfacePropSheet(nullptr);
    sheet->Show();
    qk::test::PumpUntil([&] { return sheet->IsShownOnScreen(); });
    qk::test::PumpEvents(200);
    return sheet;
  }
  qk::test::TempDir home;
  ManualTimers timers;
  qk::IUiTimerSource* previous = nullptr;
};

TEST_F(LxSheetTest, FirstStartCaptionsMagnifierAndTimer) {
  lx::CMyInterfacePropSheet* sheet = Open();
  EXPECT_EQ(sheet->GetTitle(), wxString::FromUTF8("LXPryxV3.0.13.815  ( 所有颜色值格式为: RRGGBB )"));
  const char* captions[] = {"颜 色", "图 像 ", "鼠标窗口句柄 ", "鼠标特征码 ", "快速制透明图  ", "网页分析   "};
  ASSERT_EQ(sheet->book()->GetPageCount(), 6u);
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(sheet->book()->GetPageText(i), wxString::FromUTF8(captions[i]));
  EXPECT_EQ(sheet->book()->GetSelection(), 1);
  EXPECT_TRUE(sheet->picker()->IsShown());
  EXPECT_EQ(sheet->picker()->GetPosition(), wxPoint(0, 0));
  EXPECT_EQ(sheet->picker()->GetTitle(), wxString::FromUTF8("LXPryx-放大镜"));
  EXPECT_TRUE(sheet->pickerBox()->GetValue());
  ASSERT_TRUE(sheet->timer101()->IsRunning());
  EXPECT_EQ(sheet->timer101()->period(), 500);
  qk::test::SaveScreenshot(sheet, "lxpryx_main_sheet");

  // The magnifier's close box hides it; the next tick clears the box and stops the timer.
  sheet->picker()->Close();
  qk::test::PumpEvents(50);
  EXPECT_FALSE(sheet->picker()->IsShown());
  EXPECT_TRUE(sheet->pickerBox()->GetValue());
  for (auto& [timer, id] : timers.timers_)
    if (id == 101 && timer->period() == 500) timer->Fire();
  EXPECT_FALSE(sheet->pickerBox()->GetValue());
  EXPECT_FALSE(sheet->timer101()->IsRunning());

  // The box shows it again and restarts the timer.
  qk::test::ClickAt(sheet->pickerBox(), wxPoint(6, sheet->pickerBox()->GetSize().y / 2));
  qk::test::PumpEvents(100);
  EXPECT_TRUE(sheet->picker()->IsShown());
  EXPECT_TRUE(sheet->timer101()->IsRunning());

  // Enter closes nothing.
  qk::test::FocusTopLevel(sheet);
  qk::test::TapKeys({"Return"});
  qk::test::PumpEvents(100);
  EXPECT_TRUE(sheet->IsShown());
  const int boxState = sheet->pickerBox()->GetValue() ? 1 : 0;

  // The page active at exit comes first next time.
  sheet->book()->SetSelection(4);
  sheet->Destroy();
  qk::test::PumpEvents(50);
  EXPECT_EQ(lx::GetProfileInt("LXDATA", "INDEX", 1), 4);
  EXPECT_EQ(lx::GetProfileInt("LXDATA", "LXSTATE", -1), boxState);
  lx::CMyInterfacePropSheet* again = Open();
  EXPECT_EQ(again->book()->GetSelection(), 4);
  again->Destroy();
  qk::test::PumpEvents(50);
  lx::WriteProfileInt("LXDATA", "INDEX", 9);
  lx::CMyInterfacePropSheet* third = Open();
  EXPECT_EQ(third->book()->GetSelection(), 0);
  third->Destroy();
  qk::test::PumpEvents(50);
}

TEST_F(LxSheetTest, ArrowKeyInAnEditMovesThePointer) {
  lx::CMyInterfacePropSheet* sheet = Open();
  sheet->book()->SetSelection(4);
  qk::test::PumpEvents(100);
  auto* offset = static_cast<wxTextCtrl*>(sheet->drawPage()->FindWindow(1104));
  ASSERT_NE(offset, nullptr);
  qk::test::ClickAt(offset, wxPoint(10, 8));
  offset->SetInsertionPoint(2);
  qk::test::PumpEvents(50);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  ASSERT_TRUE(qk::screen::GetPointerPosition(x0, y0));
  qk::test::TapKeys({"Right"});
  qk::test::PumpEvents(100);
  ASSERT_TRUE(qk::screen::GetPointerPosition(x1, y1));
  EXPECT_EQ(x1, x0 + 1);
  EXPECT_EQ(y1, y0);
  EXPECT_EQ(offset->GetInsertionPoint(), 2);
  qk::test::TapKeys({"Up"});
  qk::test::PumpEvents(100);
  ASSERT_TRUE(qk::screen::GetPointerPosition(x0, y0));
  EXPECT_EQ(y0, y1 - 1);
  sheet->Destroy();
  qk::test::PumpEvents(50);
}

TEST_F(LxSheetTest, PickIconsAndPageIconsAreDrawings) {
  std::vector<std::pair<std::string, wxImage>> pictures;
  for (int id : {lx::kIdProgramIcon, lx::kIdPickIdle, lx::kIdPickHeld, lx::kIdPickCursor, lx::kIdArrowIcon,
                 lx::kIdCaptureCursor, lx::kIdCursorTopLeft, lx::kIdCursorTopRight, lx::kIdCursorMove,
                 lx::kIdCursorLeftRight, lx::kIdCursorTopBottom, lx::kIdHelpPicture})
    pictures.push_back({std::to_string(id), lx::LxImage(id)});
  const wxImage strip = lx::LxImage(lx::kIdPageIcons);
  ASSERT_EQ(strip.GetWidth(), 6 * 32);
  for (int i = 0; i < 6; ++i) pictures.push_back({"page " + std::to_string(i), strip.GetSubImage(wxRect(i * 32, 0, 32, 32))});
  qk::test::ExpectDistinctPictures(pictures);
  EXPECT_EQ(lx::LxImage(lx::kIdHelpPicture).GetSize(), wxSize(175, 146));

  // On show, twice as large over grey, for a person to look at (a screen
  // picture holds no pointer, so the cursors are seen here).
  auto* board = new wxFrame(nullptr, wxID_ANY, "pictures", wxPoint(0, 0), wxSize(830, 300));
  board->SetBackgroundColour(wxColour(128, 128, 128));
  int k = 0;
  for (const auto& [name, image] : pictures) {
    if (image.GetWidth() > 32) {
      new wxStaticBitmap(board, wxID_ANY, wxBitmap(image), wxPoint(4, 145));
      continue;
    }
    new wxStaticBitmap(board, wxID_ANY, wxBitmap(image.Scale(64, 64, wxIMAGE_QUALITY_NEAREST)),
                       wxPoint(4 + (k % 12) * 68, 4 + (k / 12) * 68));
    ++k;
  }
  board->Show();
  qk::test::PumpUntil([&] { return board->IsShownOnScreen(); });
  qk::test::PumpEvents(200);
  qk::test::SaveScreenshot(board, "lxpryx_pictures");
  board->Destroy();
  qk::test::PumpEvents(50);
}

TEST_F(LxSheetTest, EditBeforeMakingTellsTheUser) {
  lx::CMyInterfacePropSheet* sheet = Open();
  sheet->book()->SetSelection(4);
  qk::test::PumpEvents(100);
  wxWindow* edit = sheet->drawPage()->FindWindow(1113);
  ASSERT_NE(edit, nullptr);
  qk::test::ClickAt(edit, wxPoint(10, 10));
  qk::test::PumpEvents(100);
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].text, wxString::FromUTF8("请先进行透明图处理操作!"));
  EXPECT_EQ(boxes.boxes()[0].caption, "LXPryx");
  qk::test::SaveScreenshot(sheet, "lxpryx_transparent_page");
  sheet->Destroy();
  qk::test::PumpEvents(50);
}

}  // namespace
