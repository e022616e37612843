// LXPryx's screenshot window on an X server of its own, opened by the
// magnifier's hot key and driven through the server: drags, handles, the
// right button, Esc, menu 158 and the hand-offs, with another client's
// windows appearing after the screen was frozen.
#include <gtest/gtest.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/clipbrd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "capture/folders.h"
#include "capture/resources.h"
#include "capture/viewcore.h"
#include "capture/windows.h"
#include "gui_test.h"
#include "imagewidgets/pictureload.h"
#include "manual_timers.h"
#include "platform/choosers.h"
#include "platform/screen.h"
#include "temp_dir.h"
#include "x_input.h"

// Last: it brings Xlib, whose macros (None, Bool) would break the headers above.
#include "lx_gui_helpers.h"

namespace {

using qk::image::RgbPicture;
using qk::image::TrackRect;
using qk::test::PumpEvents;
using qk::test::PumpUntil;

wxString U(const char* s) { return wxString::FromUTF8(s); }

[[maybe_unused]] const bool kCoreEvents = (lx::UseCoreDeviceEvents(), true);

const wxString kNoSelectionHelp = U("\r\n ·按下鼠标左键不放选择截取\r\n 范围\r\n\r\n ·按ESC键或鼠标右键退出");
const wxString kDrawingHelp = U("\r\n ·松开鼠标左键确定截取范围\r\n\r\n ·按ESC键退出");
const wxString kSelectionHelp = U("\r\n ·用鼠标左键调整截取范围的\r\n 大小和位置\r\n\r\n ·截取范围内双击鼠标左键保\r\n 存图像，结束操作\r\n\r\n ·点击鼠标右键重新选择");

using lx::test::HoverWidget;
using lx::test::Other;
using lx::test::ReadBmp;
using lx::test::ShownMenuItem;

RgbPicture Cut(const RgbPicture& p, int left, int top, int right, int bottom) {
  return lx::CropPicture(p, lx::ViewRect{left, top, right, bottom});
}

std::vector<lx::CCatchScreenDlg*> ShotWindows() {
  std::vector<lx::CCatchScreenDlg*> all;
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* shot = dynamic_cast<lx::CCatchScreenDlg*>(w)) all.push_back(shot);
  return all;
}

class LxShotTest : public qk::test::GuiTest {
 protected:
  void SetUp() override {
    ::setenv("HOME", home.str().c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", home.str().c_str(), 1);
    editor = std::make_unique<lx::test::RecordingEditor>(home.str(), home.str() + "/tools", "record.sh");
    previous = qk::SetUiTimerSource(&timers);
    // Known colours where the selections are drawn, in windows of the other
    // client that the server repaints itself, below LXPryx's windows.
    other.MapWindow(0, 0, 1600, 1000, 0x808080, false);
    other.MapWindow(300, 300, 200, 150, 0xFF0000, false);
    other.MapWindow(500, 300, 200, 150, 0x00FF00, false);
    other.MapWindow(300, 450, 400, 100, 0x0000FF, false);
  }
  void TearDown() override {
    if (sheet) sheet->Destroy();
    PumpEvents(50);
    qk::SetUiTimerSource(previous);
    GuiTest::TearDown();
  }
  void Open() {
    sheet = new lx::CMyInterfacePropSheet(nullptr);
    sheet->Show();
    PumpUntil([&] { return sheet->IsShownOnScreen() && sheet->picker()->IsShownOnScreen(); });
    sheet->Move(850, 560);
    PumpEvents(200);
  }
  void HotKey(std::initializer_list<std::string> keys) {
    other.Focus();
    PumpEvents(30);
    qk::test::TapKeys(keys);
    PumpEvents(250);
  }
  // Ctrl+D, then the 300 ms wait run out: `script` runs while the window is
  // open (from within its modal loop); returns once it closed.
  void WhileShotOpen(const std::function<void(lx::CCatchScreenDlg*)>& script) {
    HotKey({"Control_L", "d"});
    ASSERT_TRUE(sheet->picker()->busy());
    bool ran = false, running = false;
    qk::test::TimerSteps steps([&] {
      if (running) return false;
      std::vector<lx::CCatchScreenDlg*> shots = ShotWindows();
      if (shots.empty() || !shots[0]->IsShownOnScreen()) return false;
      running = true;
      PumpEvents(150);
      script(shots[0]);
      ran = true;
      return true;
    });
    timers.Fire(2, 300);
    EXPECT_TRUE(ran);
    PumpEvents(100);
    EXPECT_TRUE(ShotWindows().empty());
    EXPECT_FALSE(sheet->picker()->busy());
  }
  void Move(const wxPoint& p) {
    qk::test::MovePointerTo(p);
    PumpEvents(40);
  }
  // A left drag through the server; `held` runs before the release.
  void Drag(const wxPoint& from, const wxPoint& to, const std::function<void()>& held = {}) {
    Move(from);
    qk::test::ButtonDown(1);
    PumpEvents(60);
    for (int i = 1; i <= 4; ++i) Move(from + (to - from) * i / 4);
    if (held) held();
    qk::test::ButtonUp(1);
    PumpEvents(80);
  }
  void Right(const wxPoint& at) {
    Move(at);
    qk::test::ButtonDown(3);
    PumpEvents(40);
    qk::test::ButtonUp(3);
    PumpEvents(120);
  }
  // A right click inside the selection, then menu 158's entry (a path of
  // texts through its submenu).
  void ChooseFromMenu(const wxPoint& at, const std::vector<wxString>& entry, const std::string& screenshot = {}) {
    size_t next = 0;
    bool done = false;
    int tries = 0;
    qk::test::TimerSteps steps([&] {
      if (!qk::test::ShownPopupMenu()) return false;
      if (++tries > 80) {
        ADD_FAILURE() << "menu 158 did not show its entry";
        for (int i = 0; i < 3; ++i) qk::test::TapKeys({"Escape"});
        return done = true;
      }
      if (!screenshot.empty() && next == 0 && tries == 3) qk::test::SaveScreenshot(ShotWindows()[0], screenshot);
      if (tries < 3) return false;
      GtkWidget* item = ShownMenuItem(entry[next]);
      if (!item) return false;
      if (next + 1 < entry.size()) HoverWidget(item);
      else qk::test::ClickWidget(item);
      return done = ++next == entry.size();
    });
    Right(at);
    PumpUntil([&] { return done; }, 5000);
    PumpUntil([] { return qk::test::ShownPopupMenu() == nullptr; }, 3000);
    PumpEvents(100);
  }
  RgbPicture Clipboard() {
    RgbPicture p;
    if (!wxTheClipboard->Open()) return p;
    wxBitmapDataObject data;
    if (wxTheClipboard->IsSupported(wxDF_BITMAP) && wxTheClipboard->GetData(data) && data.GetBitmap().IsOk())
      p = qk::image::FromImage(data.GetBitmap().ConvertToImage());
    wxTheClipboard->Close();
    return p;
  }
  bool HelpEnds(lx::CCatchScreenDlg* shot, const wxString& state) { return shot->helpBox()->helpText().EndsWith(state); }

  qk::test::TempDir home;
  std::unique_ptr<lx::test::RecordingEditor> editor;
  qk::test::ManualTimers timers;
  qk::IUiTimerSource* previous = nullptr;
  lx::CMyInterfacePropSheet* sheet = nullptr;
  Other other;
};

TEST_F(LxShotTest, OpensOnceOnTheFrozenScreenAndFollowsTheMouseAndKeys) {
  Open();
  const qk::screen::ScreenSize screen = qk::screen::GetScreenSize();
  HotKey({"Control_L", "d"});
  EXPECT_TRUE(sheet->picker()->busy());
  PumpEvents(100);
  EXPECT_TRUE(ShotWindows().empty()) << "nothing opens before the wait ran out";
  bool opened = false, running = false;
  qk::test::TimerSteps steps([&] {
    if (ShotWindows().empty()) return false;
    lx::CCatchScreenDlg* shot = ShotWindows()[0];
    if (!shot->IsShownOnScreen()) return false;
    if (running) return false;
    running = true;
    opened = true;
    PumpEvents(150);
    // Ctrl+D again while it is open opens nothing more.
    qk::test::TapKeys({"Control_L", "d"});
    PumpEvents(250);
    EXPECT_EQ(ShotWindows().size(), 1u);
    EXPECT_EQ(shot->GetScreenRect(), wxRect(0, 0, screen.width, screen.height));
    XWindowAttributes a;
    GdkWindow* gdk = gtk_widget_get_window(shot->GetHandle());
    EXPECT_TRUE(XGetWindowAttributes(other.d, gdk_x11_window_get_xid(gdk), &a));
    EXPECT_TRUE(a.override_redirect);
    // The frozen picture is the screen before the window: the painted
    // colours and the magnifier, which stays where it was.
    EXPECT_EQ(shot->frozen().width, screen.width);
    EXPECT_EQ(shot->frozen().Pixel(350, 350), 0x0000FFu);
    // The help box on picture 157 at (10,10); over it, it jumps right.
    EXPECT_EQ(shot->helpBox()->GetPosition(), wxPoint(10, 10));
    EXPECT_EQ(shot->helpBox()->GetSize(), wxSize(175, 146));
    EXPECT_TRUE(HelpEnds(shot, kNoSelectionHelp));
    Move(wxPoint(350, 360));
    EXPECT_TRUE(shot->helpBox()->helpText().StartsWith(U("\r\n\r\n\r\n ·当前像素RGB (255,0,0)\r\n")))
        << shot->helpBox()->helpText();
    qk::test::SaveScreenshot(shot, "lxpryx_screenshot_open");
    Move(wxPoint(60, 60));
    PumpEvents(60);
    EXPECT_EQ(shot->helpBox()->GetPosition(), wxPoint(screen.width - 180, 10));
    Move(wxPoint(screen.width - 100, 60));
    EXPECT_EQ(shot->helpBox()->GetPosition(), wxPoint(10, 10));

    // A drag from (300,300) to (420,400): the rectangle starts 4 pixels
    // right of and below the press; the read-out stands above right of the
    // cursor, left of it near the right edge and below it near the top.
    Drag(wxPoint(300, 300), wxPoint(420, 400), [&] {
      EXPECT_TRUE(shot->drawing());
      EXPECT_TRUE(HelpEnds(shot, kDrawingHelp));
      PumpEvents(60);
      const wxRect box = shot->paintedReadout();
      EXPECT_EQ(box, shot->ReadoutRect(wxPoint(420, 400)));
      EXPECT_EQ(box.x, 423);
      EXPECT_EQ(box.GetBottom() + 1, 397);
      qk::test::SaveScreenshot(shot, "lxpryx_screenshot_drawing");
      // Only the damaged area is repainted on a step.
      EXPECT_LT(shot->lastDamage().width, screen.width / 2);
      Move(wxPoint(screen.width - 20, 400));
      PumpEvents(60);
      EXPECT_EQ(shot->paintedReadout().GetRight() + 1, screen.width - 20 - 3);
      Move(wxPoint(420, 20));
      PumpEvents(60);
      EXPECT_EQ(shot->paintedReadout().y, 23);
      Move(wxPoint(420, 400));
    });
    EXPECT_FALSE(shot->drawing());
    EXPECT_TRUE(shot->selecting());
    EXPECT_EQ(shot->tracker().rect, (TrackRect{304, 304, 420, 400}));
    EXPECT_TRUE(HelpEnds(shot, kSelectionHelp)) << "the help follows the state, the colour unchanged";
    PumpEvents(60);
    EXPECT_TRUE(shot->paintedReadout().IsEmpty());
    qk::test::SaveScreenshot(shot, "lxpryx_screenshot_selection");

    // Our cursors: the corner's, the move area's, and the capture cursor
    // outside.
    const TrackRect bottomRight = shot->tracker().GetHandleRect(2);
    Move(wxPoint(bottomRight.left + 1, bottomRight.top + 1));
    EXPECT_EQ(shot->cursorShown(), 1);
    Move(wxPoint(360, 350));
    EXPECT_EQ(shot->cursorShown(), 3);
    Move(wxPoint(700, 700));
    EXPECT_EQ(shot->cursorShown(), 0);

    // The move area carries the rectangle; the right handle past the left
    // edge inverts it.
    Drag(wxPoint(360, 350), wxPoint(390, 370));
    EXPECT_EQ(shot->tracker().rect, (TrackRect{334, 324, 450, 420}));
    const TrackRect right = shot->tracker().GetHandleRect(5);
    Drag(wxPoint(right.left + 1, right.top + 1), wxPoint(300, right.top + 1));
    EXPECT_LT(shot->tracker().rect.Width(), 0);
    EXPECT_EQ(shot->tracker().rect.left, 334);
    // A side handle of the inverted rectangle: the left-right cursor.
    const TrackRect left = shot->tracker().GetHandleRect(7);
    Move(wxPoint(left.left + 1, left.top + 1));
    EXPECT_EQ(shot->cursorShown(), 4);

    // Right release on a handle drops the selection.
    const TrackRect corner = shot->tracker().GetHandleRect(2);
    Right(wxPoint(corner.left + 1, corner.top + 1));
    EXPECT_FALSE(shot->selecting());
    EXPECT_TRUE(HelpEnds(shot, kNoSelectionHelp));
    // Esc drops a selection.
    Drag(wxPoint(300, 300), wxPoint(420, 400));
    EXPECT_TRUE(shot->selecting());
    qk::test::TapKeys({"Escape"});
    PumpEvents(80);
    EXPECT_FALSE(shot->selecting());
    EXPECT_TRUE(shot->IsShown());
    EXPECT_TRUE(HelpEnds(shot, kNoSelectionHelp));
    // Right release inside opens menu 158; its "退出" drops the selection.
    Drag(wxPoint(300, 300), wxPoint(420, 400));
    ChooseFromMenu(wxPoint(360, 350), {U("退出")}, "lxpryx_screenshot_menu");
    EXPECT_EQ(shot->lastMenu(), 158);
    EXPECT_FALSE(shot->selecting());
    EXPECT_NE(shot->menu()->FindItem(U("保存位图")), wxNOT_FOUND);
    EXPECT_NE(shot->menu()->FindItem(U("LX制透明图")), wxNOT_FOUND);
    EXPECT_NE(shot->menu()->FindItem(U("系统画板")), wxNOT_FOUND);
    EXPECT_NE(shot->menu()->FindChildItem(lx::LxMenuItemId(lx::ID_SHOT_SAVE)), nullptr);
    EXPECT_NE(shot->menu()->FindItem(lx::LxMenuItemId(lx::ID_SHOT_TRANSPARENT)), nullptr);
    // Esc without a selection closes the window.
    qk::test::TapKeys({"Escape"});
    PumpEvents(80);
    EXPECT_FALSE(shot->IsModal());
    return true;
  });
  timers.Fire(2, 300);
  EXPECT_TRUE(opened);
  PumpEvents(100);
  EXPECT_TRUE(ShotWindows().empty());
  EXPECT_FALSE(sheet->picker()->busy());

  // A right release without a selection closes it as well, and so does
  // Enter.
  WhileShotOpen([&](lx::CCatchScreenDlg* shot) {
    Right(wxPoint(600, 600));
    EXPECT_FALSE(shot->IsModal());
  });
  WhileShotOpen([&](lx::CCatchScreenDlg* shot) {
    qk::test::TapKeys({"Return"});
    PumpEvents(80);
    EXPECT_FALSE(shot->IsModal());
  });
}

TEST_F(LxShotTest, HandOffsComeFromTheFrozenPicture) {
  Open();
  const std::string handOff = lx::HandOffFolder();
  RgbPicture frozen;
  Window late = 0;
  // Double-click inside: lxpic.bmp, page 1, the view and the clipboard; a
  // window mapped over the selection after the screen froze (above the
  // screenshot window, away from the clicks) is in none.
  WhileShotOpen([&](lx::CCatchScreenDlg* shot) {
    frozen = shot->frozen();
    late = other.MapWindow(420, 320, 60, 40, 0xFFFF00);
    PumpEvents(100);
    Drag(wxPoint(396, 296), wxPoint(620, 420));
    ASSERT_EQ(shot->tracker().rect, (TrackRect{400, 300, 620, 420}));
    Move(wxPoint(560, 400));
    qk::test::ClickAt(shot, wxPoint(560, 400));
    qk::test::ClickAt(shot, wxPoint(560, 400));
    PumpEvents(150);
    EXPECT_FALSE(shot->IsModal());
  });
  const RgbPicture expected = Cut(frozen, 400, 300, 620, 420);
  ASSERT_EQ(expected.width, 220);
  EXPECT_EQ(expected.Pixel(50, 50), 0x0000FFu) << "red, as frozen; not the late yellow window";
  EXPECT_EQ(ReadBmp(handOff + "lxpic.bmp").rgb, expected.rgb);
  EXPECT_EQ(sheet->book()->GetSelection(), 1);
  EXPECT_EQ(sheet->imagePage()->view()->picture().rgb, expected.rgb);
  EXPECT_EQ(Clipboard().rgb, expected.rgb);
  PumpEvents(100);
  qk::test::SaveScreenshot(sheet, "lxpryx_screenshot_handed_to_image_page");
  XUnmapWindow(other.d, late);
  XSync(other.d, False);

  // "LX制透明图": the selection shrunk by 2 into qktemp.bmp, on page 4.
  WhileShotOpen([&](lx::CCatchScreenDlg* shot) {
    frozen = shot->frozen();
    other.MapWindow(420, 320, 60, 40, 0xFFFF00);
    Drag(wxPoint(396, 296), wxPoint(620, 420));
    ChooseFromMenu(wxPoint(560, 400), {U("编辑位图"), U("LX制透明图")});
    EXPECT_FALSE(shot->IsModal());
  });
  const RgbPicture shrunk = Cut(frozen, 402, 302, 618, 418);
  EXPECT_EQ(ReadBmp(handOff + "qktemp.bmp").rgb, shrunk.rgb);
  EXPECT_EQ(sheet->book()->GetSelection(), 4);
  EXPECT_TRUE(sheet->drawPage()->loaded());
  EXPECT_EQ(sheet->drawPage()->source().rgb, shrunk.rgb);
  EXPECT_EQ(Clipboard().rgb, shrunk.rgb);

  // "系统画板": the editor with qktemp.bmp, the selection not shrunk.
  WhileShotOpen([&](lx::CCatchScreenDlg* shot) {
    frozen = shot->frozen();
    Drag(wxPoint(396, 296), wxPoint(620, 420));
    ChooseFromMenu(wxPoint(560, 400), {U("编辑位图"), U("系统画板")});
  });
  const std::vector<std::string> args = editor->Arguments();
  ASSERT_EQ(args.size(), 2u);
  EXPECT_EQ(args[0], "1");
  EXPECT_EQ(args[1], handOff + "qktemp.bmp");
  EXPECT_EQ(ReadBmp(handOff + "qktemp.bmp").rgb, Cut(frozen, 400, 300, 620, 420).rgb);

  // "保存位图": the chooser proposes the name of now; the file is the cut.
  int saves = 0;
  wxString name, filter;
  const std::string saved = home.str() + "/my cut.bmp";
  SaveFileChooser old = SetSaveFileHandler([&](wxWindow*, const wxString& n, const wxString&, const wxString& f) {
    ++saves;
    name = n;
    filter = f;
    return wxString::FromUTF8(saved);
  });
  const std::time_t before = std::time(nullptr);
  WhileShotOpen([&](lx::CCatchScreenDlg* shot) {
    frozen = shot->frozen();
    Drag(wxPoint(396, 296), wxPoint(620, 420));
    ChooseFromMenu(wxPoint(560, 400), {U("保存位图")});
  });
  const std::time_t after = std::time(nullptr);
  SetSaveFileHandler(old);
  ASSERT_EQ(saves, 1);
  EXPECT_TRUE(lx::test::IsSaveNameOfTimeBetween(name, before, after)) << name;
  EXPECT_EQ(filter, "Save File(*.bmp)|*.bmp||");
  EXPECT_EQ(ReadBmp(saved).rgb, Cut(frozen, 400, 300, 620, 420).rgb);
}

}  // namespace
