// LXPryx's magnifier and hot-key settings on an X server of their own: the
// root window painted with known colours, the pointer moved and keys pressed
// through the server while another client's window has the focus.
#include <gtest/gtest.h>
#include <wx/listctrl.h>
// After the test framework and wx: Xlib defines None and Status.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstdlib>
#include <map>

#include "capture/hotkeys.h"
#include "capture/profile.h"
#include "capture/windows.h"
#include "manual_timers.h"
#include "gui_test.h"
#include "platform/screen.h"
#include "temp_dir.h"
#include "x_client.h"
#include "x_input.h"

namespace {

const wxString U(const char* s) { return wxString::FromUTF8(s); }

// Another client: its own connection paints the root window and holds a
// window with the input focus, far from the magnifier.
class Other : public lx::test::XClient {
 public:
  Other() { window = Make(0, 1300, 800, 200, 100, 0xFFFFFF); }
  void Focus() { XClient::Focus(window); }
  Window window;
};

class LxPickerTest : public qk::test::GuiTest {
 protected:
  void SetUp() override {
    ::setenv("HOME", home.str().c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", home.str().c_str(), 1);
    previous = lx::SetLxTimerSource(&timers);
  }
  void TearDown() override {
    lx::SetLxTimerSource(previous);
    GuiTest::TearDown();
  }
  lx::CMyInterfacePropSheet* Open() {
    auto* sheet = new lx::CMyInterfacePropSheet(nullptr);
    sheet->Show();
    qk::test::PumpUntil([&] { return sheet->IsShownOnScreen() && sheet->picker()->IsShownOnScreen(); });
    // Out of the way of the colours the tests paint on the root window.
    sheet->Move(900, 500);
    qk::test::PumpEvents(200);
    return sheet;
  }
  void Close(lx::CMyInterfacePropSheet* sheet) {
    sheet->Destroy();
    qk::test::PumpEvents(50);
  }
  // A hot key pressed while the other client has the focus; waits for the
  // posted press to be handled.
  void HotKey(std::initializer_list<std::string> keys) {
    other.Focus();
    qk::test::PumpEvents(30);
    qk::test::TapKeys(keys);
    qk::test::PumpEvents(250);
  }
  void PointerTo(int x, int y) {
    qk::test::MovePointerTo(wxPoint(x, y));
    qk::test::PumpEvents(30);
  }
  qk::test::TempDir home;
  lx::test::ManualTimers timers;
  lx::ILxTimerSource* previous = nullptr;
  Other other;
};

TEST_F(LxPickerTest, FirstStartAndPointsByHotKey) {
  lx::CMyInterfacePropSheet* sheet = Open();
  lx::CMyPickerColor* p = sheet->picker();
  EXPECT_EQ(p->GetPosition(), wxPoint(0, 0));
  EXPECT_TRUE(p->GetWindowStyleFlag() & wxSTAY_ON_TOP);
  EXPECT_TRUE(p->topBox()->GetValue());
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(p->note(i)->GetLabel(), U("双击修改"));
    EXPECT_EQ(p->pointText(i)->GetValue(), "");
    EXPECT_EQ(p->swatch(i)->backColour(), 0u);
  }
  EXPECT_EQ(p->hotKeyLabel(0)->GetLabel(), "Ctrl+1");
  EXPECT_EQ(p->hotKeyLabel(9)->GetLabel(), "Ctrl+0");
  EXPECT_EQ(static_cast<wxButton*>(p->control(1064))->GetLabel(), U("截屏取色(Ctrl+D)"));
  EXPECT_EQ(p->offsetText()->GetValue(), "(0,0) 000000");
  auto* list = p->multiList();
  wxListItem column;
  column.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_WIDTH);
  list->GetColumn(0, column);
  EXPECT_EQ(column.GetText(), U("坐标与颜色"));
  EXPECT_EQ(column.GetWidth(), 160);
  ASSERT_TRUE(p->timer1()->IsRunning());
  EXPECT_EQ(p->timer1()->period(), 100);

  // Colours away from the magnifier: red, green, blue, and two greys.
  other.Paint(480, 100, 100, 100, 0xFF0000);
  other.Paint(600, 100, 40, 40, 0x00FF00);
  other.Paint(660, 100, 40, 40, 0x0000FF);
  other.Paint(720, 100, 40, 40, 0x102030);
  other.Paint(780, 100, 40, 40, 0x0F2131);

  // Origin 100,50; pointer 130 right and 70 below it over red: Ctrl+1.
  p->originX()->SetValue("350");
  p->originY()->SetValue("80");
  PointerTo(480, 150);
  HotKey({"Control_L", "1"});
  EXPECT_EQ(p->pointText(0)->GetValue(), "(130,70) FF0000");
  EXPECT_EQ(p->swatch(0)->backColour(), 0x0000FFu);  // COLORREF of red
  EXPECT_EQ(lx::GetProfileInt("ColorSet", "see1", -1), 0x0000FF);
  // An empty note gets "备注1"; an emptied origin box gets "0" back.
  p->note(2)->SetLabel("");
  p->originX()->SetValue("");
  EXPECT_EQ(p->originX()->GetValue(), "0");
  p->originY()->SetValue("");
  EXPECT_EQ(p->originY()->GetValue(), "0");
  PointerTo(610, 110);
  HotKey({"Control_L", "3"});
  EXPECT_EQ(p->note(2)->GetLabel(), U("备注1"));
  EXPECT_EQ(p->pointText(2)->GetValue(), "(610,110) 00FF00");

  // The magnifier's read-out and enlarged square follow the pointer.
  timers.Fire(1);
  EXPECT_EQ(p->readout(0)->GetLabel(), "X:610");
  EXPECT_EQ(p->readout(5)->GetLabel(), "00FF00");
  EXPECT_EQ(p->readout(3)->GetLabel(), "G:255");
  ASSERT_TRUE(p->enlarged().IsOk());
  const wxImage big = p->enlarged().ConvertToImage();
  EXPECT_EQ(big.GetRed(64, 64), 0);
  EXPECT_EQ(big.GetGreen(64, 64), 255);
  qk::test::PumpEvents(100);
  qk::test::SaveScreenshot(p, "lxpryx_magnifier_points");

  // Offset mode: the offset colour 102030 (Ctrl+I), a pixel 0F2131.
  PointerTo(730, 110);
  HotKey({"Control_L", "i"});
  EXPECT_EQ(p->offsetText()->GetValue(), "(730,110) 102030");
  EXPECT_EQ(lx::GetProfileInt("ColorOff", "color", -1), 0x302010);
  p->offsetBox()->SetValue(true);
  PointerTo(790, 110);
  HotKey({"Control_L", "2"});
  EXPECT_EQ(p->pointText(1)->GetValue(), "(790,110) 010101");
  timers.Fire(1);
  EXPECT_EQ(p->readout(2)->GetLabel(), "R:1");
  EXPECT_EQ(p->readout(3)->GetLabel(), "G:1");
  EXPECT_EQ(p->readout(4)->GetLabel(), "B:1");
  p->offsetBox()->SetValue(false);

  // Multi-point: red, green at (+10,-5), blue at (-10,+20).
  other.Paint(500, 100, 1, 1, 0xFF0000);
  PointerTo(500, 100);
  HotKey({"Control_L", "r"});
  other.Paint(510, 95, 1, 1, 0x00FF00);
  PointerTo(510, 95);
  HotKey({"Control_L", "r"});
  other.Paint(490, 120, 1, 1, 0x0000FF);
  PointerTo(490, 120);
  HotKey({"Control_L", "r"});
  EXPECT_EQ(p->multiText()->GetValue(), "FF0000,\"10|-5|00FF00,-10|20|0000FF\"");
  ASSERT_EQ(p->multiList()->GetItemCount(), 3);
  EXPECT_EQ(p->multiList()->GetItemText(0), "0: 500,100 FF0000");
  p->RemoveLastMultiPoint();
  EXPECT_EQ(p->multiText()->GetValue(), "FF0000,\"10|-5|00FF00\"");
  p->RemoveLastMultiPoint();
  EXPECT_EQ(p->multiText()->GetValue(), "FF0000");
  EXPECT_EQ(p->multiList()->GetItemCount(), 1);

  // Clearing all colours deletes see1..see10.
  p->ClearColorPoints();
  EXPECT_EQ(lx::GetProfileInt("ColorSet", "see1", -7), -7);
  EXPECT_EQ(p->pointText(0)->GetValue(), "");
  EXPECT_EQ(p->note(2)->GetLabel(), U("双击修改"));

  // At exit: position, notes, texts and the offset text are written.
  p->SetPointFromCursor(4);
  const wxString text5 = p->pointText(4)->GetValue();
  p->Move(40, 30);
  qk::test::PumpEvents(100);
  Close(sheet);
  EXPECT_EQ(lx::GetProfileString("ColorSet", "color5", ""), text5);
  EXPECT_EQ(lx::GetProfileString("ColorSet", "note1", ""), U("双击修改"));
  EXPECT_EQ(lx::GetProfileString("ColorOff", "offset", ""), "(730,110) 102030");
  EXPECT_NE(lx::GetProfileInt("LXDATA", "LXLEFT", -5), -5);

  // The next start shows the stored offset row; -1 places the window at 0,0.
  lx::WriteProfileInt("LXDATA", "LXLEFT", -1);
  lx::CMyInterfacePropSheet* again = Open();
  EXPECT_EQ(again->picker()->GetPosition(), wxPoint(0, 0));
  EXPECT_EQ(again->picker()->offsetText()->GetValue(), "(730,110) 102030");
  EXPECT_EQ(again->picker()->pointText(4)->GetValue(), text5);
  Close(again);
}

TEST_F(LxPickerTest, FoldMultiAreaTopMostAndNotes) {
  lx::CMyInterfacePropSheet* sheet = Open();
  lx::CMyPickerColor* p = sheet->picker();
  const wxSize full = p->GetSize();
  p->Fold();
  qk::test::PumpUntil([&] { return p->GetSize().y != full.y; }, 2000);
  EXPECT_TRUE(p->folded());
  EXPECT_EQ(static_cast<wxButton*>(p->control(1019))->GetLabel(), U("展开 >>"));
  // Folded, the frame ends 15 pixels below the fold button.
  const wxRect button = p->control(1019)->GetScreenRect();
  EXPECT_EQ(p->GetSize().y, button.GetBottom() + 1 - p->GetScreenPosition().y + 15);
  EXPECT_EQ(p->GetSize().x, full.x);
  p->Fold();
  qk::test::PumpUntil([&] { return p->GetSize() == full; }, 2000);
  EXPECT_FALSE(p->folded());
  EXPECT_EQ(p->GetSize(), full);
  EXPECT_EQ(static_cast<wxButton*>(p->control(1019))->GetLabel(), U("折叠 <<"));
  p->ToggleMultiArea();
  EXPECT_FALSE(p->multiShown());
  EXPECT_EQ(static_cast<wxButton*>(p->control(1140))->GetLabel(), U("︾ 找多点"));
  EXPECT_LT(p->collapsedSize().y, p->fullSize().y);
  qk::test::PumpUntil([&] { return p->GetSize() == p->collapsedSize(); }, 2000);
  EXPECT_EQ(p->GetSize(), p->collapsedSize());
  p->ToggleMultiArea();
  qk::test::PumpUntil([&] { return p->GetSize() == p->fullSize(); }, 2000);
  EXPECT_EQ(p->GetSize(), p->fullSize());
  EXPECT_TRUE(p->multiShown());
  EXPECT_EQ(static_cast<wxButton*>(p->control(1140))->GetLabel(), U("︽ 找多点"));
  p->SetStayOnTop(false);
  EXPECT_FALSE(p->GetWindowStyleFlag() & wxSTAY_ON_TOP);
  p->SetStayOnTop(true);

  // Enter closes nothing.
  qk::test::FocusTopLevel(p);
  qk::test::TapKeys({"Return"});
  qk::test::PumpEvents(100);
  EXPECT_TRUE(p->IsShown());

  // A double-click on a note edits it in "修改备注".
  bool edited = false;
  int ticks = 0;
  qk::test::TimerSteps step([&] {
    lx::CMyNoteText* dialog = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<lx::CMyNoteText*>(w)) dialog = d;
    if (!dialog) return ++ticks > 100;
    EXPECT_EQ(dialog->GetTitle(), U("修改备注"));
    EXPECT_EQ(dialog->edit()->GetValue(), U("双击修改"));
    dialog->edit()->SetValue(U("按钮"));
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    dialog->FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
    edited = true;
    return true;
  });
  qk::test::ClickAt(p->note(0), wxPoint(10, 8));
  qk::test::ClickAt(p->note(0), wxPoint(10, 8));
  qk::test::PumpUntil([&] { return edited; });
  qk::test::PumpEvents(50);
  EXPECT_EQ(p->note(0)->GetLabel(), U("按钮"));
  Close(sheet);
}

TEST_F(LxPickerTest, SettingsDialogKeysAndReset) {
  lx::CMyInterfacePropSheet* sheet = Open();
  lx::CMyPickerColor* p = sheet->picker();
  p->Move(120, 40);
  qk::test::PumpEvents(100);
  {
    lx::CMySettingDlgClass dialog(sheet, sheet);
    EXPECT_EQ(dialog.GetTitle(), U("设置热键"));
    EXPECT_EQ(dialog.box(1174)->text(), "Ctrl + 1");
    EXPECT_EQ(dialog.box(1175)->text(), "Ctrl + I");
    EXPECT_EQ(dialog.box(1176)->text(), "Ctrl + R");
    EXPECT_EQ(dialog.box(1191)->text(), "Ctrl + D");
    EXPECT_EQ(dialog.box(1192)->text(), "F9");
    EXPECT_EQ(dialog.pointList()->GetCount(), 10u);
    EXPECT_EQ(dialog.pointList()->GetString(9), U("第十热键"));
    EXPECT_EQ(dialog.xBox()->GetValue(), "120");
    dialog.Show();
    qk::test::PumpUntil([&] { return dialog.IsShownOnScreen(); });
    qk::test::PumpEvents(100);
    // Ctrl+Shift+5 typed into the first point's box.
    qk::test::FocusTopLevel(&dialog);
    qk::test::ClickAt(dialog.box(1174), wxPoint(10, 8));
    qk::test::TapKeys({"Control_L", "Shift_L", "5"});
    EXPECT_EQ(dialog.box(1174)->text(), "Ctrl + Shift + 5");
    qk::test::ClickAt(dialog.box(1175), wxPoint(10, 8));
    qk::test::TapKeys({"Alt_L", "q"});
    EXPECT_EQ(dialog.box(1175)->text(), "Alt + Q");
    qk::test::SaveScreenshot(&dialog, "lxpryx_settings");
    dialog.Ok();
  }
  EXPECT_EQ(lx::ReadHotKey(0).modifiers, lx::kRegCtrl | lx::kRegShift);
  EXPECT_EQ(lx::ReadHotKey(0).text, "Ctrl + Shift + 5");
  EXPECT_EQ(lx::ReadHotKey(10).modifiers, lx::kRegAlt);
  EXPECT_EQ(lx::ReadHotKey(12).text, "Ctrl + D");  // OK stores texts with blanks
  EXPECT_EQ(p->hotKeyLabel(0)->GetLabel(), "Ctrl + Shift + 5");

  // Registered as Ctrl+Shift+5: Ctrl+Alt+5 does nothing.
  other.Paint(1200, 100, 20, 20, 0x00FF00);
  PointerTo(1205, 105);
  HotKey({"Control_L", "Alt_L", "5"});
  EXPECT_EQ(p->pointText(0)->GetValue(), "");
  HotKey({"Control_L", "Shift_L", "5"});
  EXPECT_EQ(p->pointText(0)->GetValue(), "(1205,105) 00FF00");
  HotKey({"Alt_L", "q"});
  EXPECT_EQ(p->offsetText()->GetValue(), "(1205,105) 00FF00");
  {
    // Alt+Q shows again; point 3 changed, the list opened, then cancel.
    lx::CMySettingDlgClass dialog(sheet, sheet);
    EXPECT_EQ(dialog.box(1175)->text(), "Alt + Q");
    EXPECT_EQ(dialog.box(1174)->text(), "Ctrl + Shift + 5");
    dialog.SelectPoint(2);
    dialog.box(1174)->SetHotKey('Z', lx::kBoxCtrl);
    dialog.SavePointKey();  // what opening the list does
    dialog.SelectPoint(0);
  }
  EXPECT_EQ(lx::ReadHotKey(2).key, static_cast<unsigned>('Z'));
  EXPECT_EQ(lx::ReadHotKey(2).text, "Ctrl + Z");
  {
    // Reset then OK stores what the boxes showed before the reset.
    lx::CMySettingDlgClass dialog(sheet, sheet);
    dialog.Reset();
    EXPECT_EQ(dialog.xBox()->GetValue(), "0");
    EXPECT_EQ(dialog.yBox()->GetValue(), "0");
    qk::test::PumpEvents(100);
    EXPECT_EQ(p->GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(lx::ReadHotKey(0).text, "Ctrl + 1");
    EXPECT_EQ(dialog.box(1174)->text(), "Ctrl + Shift + 5");
    dialog.Ok();
  }
  EXPECT_EQ(lx::ReadHotKey(0).text, "Ctrl + Shift + 5");
  EXPECT_EQ(lx::ReadHotKey(10).text, "Alt + Q");
  EXPECT_EQ(lx::ReadHotKey(2).text, "Ctrl + 3");  // reset, and not shown since
  Close(sheet);
}

TEST_F(LxPickerTest, AKeyHeldByAnotherClientLeavesTheActionWithoutOne) {
  const KeyCode seven = XKeysymToKeycode(other.d, XK_7);
  for (unsigned extra : {0u, unsigned(Mod2Mask), unsigned(LockMask), unsigned(Mod2Mask | LockMask)})
    XGrabKey(other.d, seven, ControlMask | extra, DefaultRootWindow(other.d), False, GrabModeAsync, GrabModeAsync);
  XSync(other.d, False);
  lx::CMyInterfacePropSheet* sheet = Open();
  lx::CMyPickerColor* p = sheet->picker();
  PointerTo(1205, 105);
  HotKey({"Control_L", "7"});
  EXPECT_EQ(p->pointText(6)->GetValue(), "");
  EXPECT_TRUE(boxes.boxes().empty());
  HotKey({"Control_L", "8"});
  EXPECT_NE(p->pointText(7)->GetValue(), "");
  for (unsigned extra : {0u, unsigned(Mod2Mask), unsigned(LockMask), unsigned(Mod2Mask | LockMask)})
    XUngrabKey(other.d, seven, ControlMask | extra, DefaultRootWindow(other.d));
  XSync(other.d, False);
  Close(sheet);
}

}  // namespace
