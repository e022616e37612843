// LXPryx's picture view, transparent page and Print key on an X server of
// their own, driven through the server as a user does: drags, menus, clicks
// and keys, with other clients' windows on the screen.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/dcclient.h>
#include <wx/clipbrd.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "capture/folders.h"
#include "capture/maker.h"
#include "capture/resources.h"
#include "capture/viewcore.h"
#include "capture/windows.h"
#include "gui_test.h"
#include "imagecore/bitmapfile.h"
#include "imagewidgets/pictureload.h"
#include "platform/choosers.h"
#include "platform/screen.h"
#include "manual_timers.h"
#include "temp_dir.h"
#include "x_input.h"

// Last: it brings Xlib, whose macros (None, Bool) would break the headers above.
#include "lx_gui_helpers.h"

namespace {

using qk::image::RgbPicture;
using qk::test::PumpEvents;
using qk::test::PumpUntil;
using lx::test::HoverWidget;
using lx::test::ReadBmp;
using lx::test::ReadText;
using lx::test::ShownMenuItem;

wxString U(const char* s) { return wxString::FromUTF8(s); }

// The toolkit of this program reads the pointer as LXPryx's does (its main
// sets this before the toolkit starts; here before the harness's main).
[[maybe_unused]] const bool kCoreEvents = (lx::UseCoreDeviceEvents(), true);

using qk::test::ManualTimers;

// A picture whose every pixel tells where it is.
RgbPicture Telling(int w, int h) {
  RgbPicture p = RgbPicture::Filled(w, h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      p.SetPixel(x, y, static_cast<uint32_t>((x & 0xFF) | ((y & 0xFF) << 8) | (((x >> 8) * 16 + (y >> 8) + 40) << 16)));
  return p;
}

std::string WriteBmp(const std::string& path, const RgbPicture& p) {
  qk::image::BitmapInfoHeader header;
  EXPECT_TRUE(qk::image::MakeBitmapInfo24(p, header));
  EXPECT_TRUE(qk::image::WriteBitmapFile(header, path, p));
  return path;
}

RgbPicture Cut(const RgbPicture& p, int left, int top, int w, int h) {
  RgbPicture out = RgbPicture::Filled(w, h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.SetPixel(x, y, p.Pixel(left + x, top + y));
  return out;
}

class LxViewTest : public qk::test::GuiTest {
 protected:
  void SetUp() override {
    ::setenv("HOME", home.str().c_str(), 1);
    // A per-user folder with a blank in its path.
    runtime = home.str() + "/run time";
    std::filesystem::create_directories(runtime);
    ::chmod(runtime.c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    handOff = runtime + "/lxpryx/";
    // The image editor, in a folder with a blank in its name.
    editor = std::make_unique<lx::test::RecordingEditor>(home.str(), home.str() + "/my tools", "record editor.sh");
    previous = qk::SetUiTimerSource(&timers);
  }
  void TearDown() override {
    if (sheet) sheet->Destroy();
    PumpEvents(50);
    qk::SetUiTimerSource(previous);
    GuiTest::TearDown();
  }
  lx::CMyInterfacePropSheet* Open(const wxPoint& at = wxPoint(300, 20)) {
    sheet = new lx::CMyInterfacePropSheet(nullptr);
    sheet->Move(at);
    sheet->Show();
    PumpUntil([&] { return sheet->IsShownOnScreen(); });
    PumpEvents(200);
    return sheet;
  }
  // Runs `act` while a popup menu of the program is open (its modal loop
  // holds the event loop), after `start` opened it.
  bool WhileMenuOpen(const std::function<void()>& start, const std::function<bool()>& act) {
    bool done = false;
    int tries = 0;
    qk::test::TimerSteps steps([&] {
      if (!qk::test::ShownPopupMenu()) return false;
      if (++tries > 80) {
        // What was looked for never showed: close the menus, fail.
        ADD_FAILURE() << "the menu did not show what the test looked for";
        for (int i = 0; i < 3; ++i) qk::test::TapKeys({"Escape"});
        done = true;
        return true;
      }
      done = act();
      return done;
    });
    start();
    const bool ok = PumpUntil([&] { return done; }, 5000);
    PumpUntil([] { return qk::test::ShownPopupMenu() == nullptr; }, 3000);
    PumpEvents(100);
    return ok;
  }
  // Opens a menu of the view by `start` and closes it by the entry `entry`
  // (a path of texts through submenus, each but the last opened by resting
  // the pointer on it), or by Escape when empty; a screenshot with the menu
  // open when named.
  void OpenAndChoose(const std::function<void()>& start, const std::vector<wxString>& entry,
                     const std::string& screenshot) {
    size_t next = 0;
    WhileMenuOpen(start, [&] {
      if (!screenshot.empty() && next == 0) qk::test::SaveScreenshot(sheet, screenshot);
      if (entry.empty()) {
        qk::test::TapKeys({"Escape"});
        return true;
      }
      GtkWidget* item = ShownMenuItem(entry[next]);
      if (!item) return false;
      if (next + 1 < entry.size()) HoverWidget(item);
      else qk::test::ClickWidget(item);
      return ++next == entry.size();
    });
  }
  // A drag over the view from one point to another (view coordinates), then
  // the selection menu's entry.
  void DragAndChoose(const wxPoint& from, const wxPoint& to, const std::vector<wxString>& entry,
                     const std::string& screenshot = std::string()) {
    lx::CMyShowPic* view = sheet->imagePage()->view();
    OpenAndChoose([&] { qk::test::DragOnWindow(view, from, to, 6); }, entry, screenshot);
  }
  // A right click on the view, then the point menu's entry.
  void RightClickAndChoose(const wxPoint& at, const std::vector<wxString>& entry,
                           const std::string& screenshot = std::string()) {
    lx::CMyShowPic* view = sheet->imagePage()->view();
    OpenAndChoose([&] { qk::test::ClickAt(view, at, 3); }, entry, screenshot);
  }

  qk::test::TempDir home;
  std::string runtime, handOff;
  std::unique_ptr<lx::test::RecordingEditor> editor;
  ManualTimers timers;
  qk::IUiTimerSource* previous = nullptr;
  lx::CMyInterfacePropSheet* sheet = nullptr;
};

TEST_F(LxViewTest, DragSelectsTheSameRectangleEitherWayConfinedToThePicture) {
  Open();
  lx::CMyShowPic* view = sheet->imagePage()->view();
  const RgbPicture picture = Telling(300, 200);
  ASSERT_TRUE(view->LoadPicture(WriteBmp(home.str() + "/picture.bmp", picture)));
  PumpEvents(100);

  // Bottom right to top left, with a detour outside the picture while the
  // button is held: the pointer stays on the picture.
  const wxPoint origin = view->ClientToScreen(wxPoint(0, 0));
  int menus = 0;
  wxPoint held;
  WhileMenuOpen(
      [&] {
        qk::test::MovePointer(view, wxPoint(200, 150));
        PumpEvents(50);
        qk::test::ButtonDown(1);
        PumpEvents(100);
        for (int i = 1; i <= 4; ++i) {
          qk::test::MovePointer(view, wxPoint(200 - 30 * i, 150 - 25 * i));
          PumpEvents(30);
        }
        qk::test::MovePointerTo(origin + wxPoint(450, 380));
        PumpEvents(100);
        qk::screen::GetPointerPosition(held.x, held.y);
        EXPECT_EQ(sheet->imagePage()->readout(1), "299,199") << "the motion reached the view";
        qk::test::MovePointer(view, wxPoint(50, 40));
        PumpEvents(100);
        qk::test::ButtonUp(1);
      },
      [&] {
        ++menus;
        qk::test::SaveScreenshot(sheet, "lxpryx_view_selection_menu");
        EXPECT_TRUE(ShownMenuItem(U("保存所截取位图")));
        EXPECT_TRUE(ShownMenuItem(U("编辑位图")));
        EXPECT_TRUE(ShownMenuItem(U("全屏显示")));
        qk::test::TapKeys({"Escape"});
        return true;
      });
  EXPECT_EQ(menus, 1);
  EXPECT_EQ(view->lastMenu(), 147);
  EXPECT_EQ(held, origin + wxPoint(299, 199)) << "the pointer is kept on the picture";
  const lx::ViewRect backwards = view->selection();
  EXPECT_EQ(backwards, (lx::ViewRect{50, 40, 200, 150}));
  EXPECT_EQ(sheet->imagePage()->readout(0), "200,150");
  EXPECT_EQ(sheet->imagePage()->readout(1), "50,40");
  EXPECT_EQ(sheet->imagePage()->readout(2), "150,110");

  // The pointer is free again after the drag.
  qk::test::MovePointerTo(origin + wxPoint(450, 380));
  PumpEvents(50);
  int x = 0, y = 0;
  qk::screen::GetPointerPosition(x, y);
  EXPECT_EQ(wxPoint(x, y), origin + wxPoint(450, 380));

  // Top left to bottom right selects the same rectangle.
  DragAndChoose(wxPoint(50, 40), wxPoint(200, 150), {});
  EXPECT_EQ(view->selection(), backwards);
  EXPECT_EQ(sheet->imagePage()->readout(0), "50,40");
  EXPECT_EQ(sheet->imagePage()->readout(1), "200,150");
  EXPECT_EQ(sheet->imagePage()->readout(2), "150,110");
}

TEST_F(LxViewTest, ClickWithoutMovementShowsNoMenuAndRightClickShowsThePointMenu) {
  Open();
  lx::CMyShowPic* view = sheet->imagePage()->view();
  ASSERT_TRUE(view->LoadPicture(WriteBmp(home.str() + "/picture.bmp", Telling(300, 200))));
  PumpEvents(100);
  bool menuSeen = false;
  qk::test::TimerSteps watch([&] {
    if (qk::test::ShownPopupMenu()) {
      menuSeen = true;
      qk::test::TapKeys({"Escape"});
    }
    return false;
  });
  qk::test::ClickAt(view, wxPoint(100, 80));
  PumpEvents(400);
  EXPECT_FALSE(menuSeen);
  EXPECT_EQ(view->lastMenu(), 0);
  EXPECT_EQ(sheet->imagePage()->readout(0), "100,80");
  watch.Stop();

  std::vector<wxString> texts;
  RightClickAndChoose(wxPoint(120, 90), {}, "lxpryx_view_point_menu");
  EXPECT_EQ(view->lastMenu(), 149);
  for (int i = 1; i <= 9; ++i) EXPECT_TRUE(view->pointMenu()->FindItem(U("颜色信息加入到 点") + wxString::Format("%d", i)) != wxNOT_FOUND);

  // A point entry puts the colour under the click into the magnifier's point,
  // written with the click's view coordinates.
  ASSERT_NE(sheet->picker(), nullptr);
  RightClickAndChoose(wxPoint(120, 90), {U("颜色信息加入到 点2")});
  EXPECT_TRUE(sheet->picker()->pointText(1)->GetValue().StartsWith("[120,90] "))
      << sheet->picker()->pointText(1)->GetValue();
  RightClickAndChoose(wxPoint(60, 40), {U("颜色信息加入到 点0")});
  EXPECT_TRUE(sheet->picker()->pointText(9)->GetValue().StartsWith("[60,40] "))
      << sheet->picker()->pointText(9)->GetValue();
}

TEST_F(LxViewTest, SelectionCommandsHandOffThroughThePerUserFolder) {
  Open();
  lx::CMyShowPic* view = sheet->imagePage()->view();
  const RgbPicture picture = Telling(300, 200);
  ASSERT_TRUE(view->LoadPicture(WriteBmp(home.str() + "/picture.bmp", picture)));
  PumpEvents(100);
  int saves = 0;
  wxString name, filter;
  const std::string saved = home.str() + "/saved cut.bmp";
  SaveFileChooser old = SetSaveFileHandler([&](wxWindow*, const wxString& n, const wxString&, const wxString& f) {
    ++saves;
    name = n;
    filter = f;
    return wxString::FromUTF8(saved);
  });

  // A selection of 2 x 2 makes the selection commands do nothing.
  DragAndChoose(wxPoint(60, 60), wxPoint(62, 62), {U("保存所截取位图")});
  DragAndChoose(wxPoint(60, 60), wxPoint(62, 62), {U("编辑位图"), U("系统画板")});
  DragAndChoose(wxPoint(60, 60), wxPoint(62, 62), {U("编辑位图"), U("LX速制透明图")});
  EXPECT_EQ(saves, 0);
  EXPECT_FALSE(std::filesystem::exists(handOff + "qktemp.bmp"));
  EXPECT_FALSE(std::filesystem::exists(editor->argumentsFile()));
  EXPECT_EQ(sheet->book()->GetSelection(), 1);

  // 32771: the save chooser with the default name of now; the file holds the
  // selection shrunk by one pixel.
  std::time_t before = std::time(nullptr);
  DragAndChoose(wxPoint(40, 30), wxPoint(140, 90), {U("保存所截取位图")});
  std::time_t after = std::time(nullptr);
  ASSERT_EQ(saves, 1);
  EXPECT_TRUE(lx::test::IsSaveNameOfTimeBetween(name, before, after)) << name;
  EXPECT_EQ(filter, "Save File(*.bmp)|*.bmp||");
  const RgbPicture cut = ReadBmp(saved);
  // Right and bottom are outside the rectangle, as the screen capture's.
  EXPECT_EQ(cut.width, 98);
  EXPECT_EQ(cut.height, 58);
  EXPECT_EQ(cut.rgb, Cut(picture, 41, 31, 98, 58).rgb);

  // 32774: the editor gets qktemp.bmp of the per-user folder.
  DragAndChoose(wxPoint(40, 30), wxPoint(140, 90), {U("编辑位图"), U("系统画板")}, "lxpryx_view_edit_submenu");
  std::vector<std::string> args = editor->Arguments();
  ASSERT_EQ(args.size(), 2u);
  EXPECT_EQ(args[0], "1");
  EXPECT_EQ(args[1], handOff + "qktemp.bmp");
  EXPECT_EQ(ReadBmp(handOff + "qktemp.bmp").rgb, cut.rgb);

  // 32775: qktemp.bmp, the transparent page active and showing it.
  DragAndChoose(wxPoint(20, 20), wxPoint(81, 71), {U("编辑位图"), U("LX速制透明图")});
  EXPECT_EQ(sheet->book()->GetSelection(), 4);
  ASSERT_TRUE(sheet->drawPage()->loaded());
  EXPECT_EQ(sheet->drawPage()->source().rgb, Cut(picture, 21, 21, 59, 49).rgb);
  EXPECT_EQ(ReadBmp(handOff + "qktemp.bmp").rgb, Cut(picture, 21, 21, 59, 49).rgb);

  // 32790 hands the whole picture over without switching pages.
  sheet->book()->SetSelection(1);
  PumpEvents(100);
  RightClickAndChoose(wxPoint(100, 100), {U("编辑方式"), U("LX制透明图")});
  EXPECT_EQ(sheet->book()->GetSelection(), 1);
  EXPECT_EQ(sheet->drawPage()->source().rgb, picture.rgb);
  EXPECT_EQ(ReadBmp(handOff + "qktemp.bmp").rgb, picture.rgb);

  // 32791 starts the editor with the whole picture in qktemp.bmp.
  std::filesystem::remove(handOff + "qktemp.bmp");
  RightClickAndChoose(wxPoint(100, 100), {U("编辑方式"), U("系统画板")});
  args = editor->Arguments();
  ASSERT_EQ(args.size(), 2u);
  EXPECT_EQ(args[1], handOff + "qktemp.bmp");
  EXPECT_EQ(ReadBmp(handOff + "qktemp.bmp").rgb, picture.rgb);

  // Every hand-off file lies in the per-user folder, closed to others.
  struct stat st{};
  ASSERT_EQ(::stat(handOff.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_FALSE(std::filesystem::exists(lx::ProgramFolder() + "qktemp.bmp"));
  SetSaveFileHandler(old);
}

// A picture with blocks of one colour on a gradient; its corners are of the
// block colour.
constexpr uint32_t kBlock = 0xC04020;
RgbPicture Blocks(int w, int h) {
  RgbPicture p = Telling(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if ((x / 20 + y / 20) % 3 == 0) p.SetPixel(x, y, kBlock);
  return p;
}

TEST_F(LxViewTest, TransparentPageMakesFromThePictureNotFromTheScreen) {
  Open();
  sheet->book()->SetSelection(4);
  PumpEvents(100);
  lx::CMyDrawPictureClass* page = sheet->drawPage();
  const RgbPicture source = Blocks(260, 230);
  const std::string file = WriteBmp(home.str() + "/blocks.bmp", source);
  wxString filter;
  OpenFileChooser oldOpen = SetOpenFileChooser([&](wxWindow*, const wxString&, const wxString&, const wxString& f) {
    filter = f;
    return wxString::FromUTF8(file);
  });
  qk::test::ClickAt(page->FindWindow(1013), wxPoint(10, 10));
  PumpEvents(200);
  SetOpenFileChooser(oldOpen);
  EXPECT_EQ(filter, U("BMP位图(*.bmp)|*bmp||"));
  ASSERT_TRUE(page->loaded());
  EXPECT_EQ(page->shownSize(), wxSize(200, 200));

  // The background colour through the colour chooser.
  ColourChooser oldColour = SetColourChooser([](wxWindow*, uint32_t, uint32_t& chosen) {
    chosen = 0x102030;
    return true;
  });
  qk::test::ClickAt(page->FindWindow(1107), wxPoint(5, 5));
  PumpEvents(100);
  SetColourChooser(oldColour);
  EXPECT_EQ(static_cast<wxTextCtrl*>(page->FindWindow(1110))->GetValue(), "302010");

  // Another program's window covers most of the picture while the colour is
  // picked: the base colour and the made picture come from the picture.
  const wxRect area = page->SourceArea();
  auto* cover = new wxFrame(nullptr, wxID_ANY, "cover", area.GetTopLeft() + wxPoint(40, 0), wxSize(160, 200),
                            wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP | wxBORDER_NONE);
  cover->SetBackgroundColour(wxColour(0, 255, 255));
  cover->Show();
  PumpUntil([&] { return cover->IsShownOnScreen(); });
  PumpEvents(200);
  qk::test::ClickAt(page->FindWindow(1103), wxPoint(5, 5));
  PumpEvents(100);
  EXPECT_TRUE(page->picking());
  qk::test::ClickAtScreen(area.GetTopLeft() + wxPoint(25, 5));  // a gradient pixel
  PumpEvents(200);
  EXPECT_FALSE(page->picking());
  const uint32_t picked = source.Pixel(25, 5);
  EXPECT_EQ(page->baseColour(), picked);
  EXPECT_EQ(static_cast<wxTextCtrl*>(page->FindWindow(1102))->GetValue(), wxString(lx::FormatRrggbb(picked)));
  qk::test::SaveScreenshot(sheet, "lxpryx_transparent_page_covered");
  cover->Destroy();
  PumpEvents(100);
  ASSERT_EQ(page->madePath(), handOff + "qktemp.bmp");
  EXPECT_EQ(ReadBmp(page->madePath()).rgb, lx::MakeTransparentPicture(source, 200, 200, picked, 0, 0x102030).rgb);

  // The block colour with offset 000000, then FFFFFF through "修改色偏".
  qk::test::ClickAt(page->FindWindow(1103), wxPoint(5, 5));
  PumpEvents(100);
  qk::test::ClickAtScreen(area.GetTopLeft() + wxPoint(5, 5));
  PumpEvents(200);
  EXPECT_EQ(page->baseColour(), kBlock);
  EXPECT_EQ(ReadBmp(page->madePath()).rgb, lx::MakeTransparentPicture(source, 200, 200, kBlock, 0, 0x102030).rgb);
  auto* offset = static_cast<wxTextCtrl*>(page->FindWindow(1104));
  offset->ChangeValue("FFFFFF");
  qk::test::ClickAt(page->FindWindow(1112), wxPoint(10, 10));
  PumpEvents(200);
  EXPECT_EQ(ReadBmp(page->madePath()).rgb, Cut(source, 0, 0, 200, 200).rgb);
  qk::test::SaveScreenshot(sheet, "lxpryx_transparent_page_made");
}

TEST_F(LxViewTest, TestPictureFindsTheMadePictureAndTheEditorGetsItsPath) {
  Open(wxPoint(0, 260));
  sheet->picker()->Hide();
  sheet->book()->SetSelection(4);
  PumpEvents(100);
  lx::CMyDrawPictureClass* page = sheet->drawPage();
  const RgbPicture source = Blocks(200, 200);
  ASSERT_TRUE(page->LoadPicture(WriteBmp(home.str() + "/blocks.bmp", source)));
  PumpEvents(100);
  // Made with the block colour kept, all else a colour the screen does not
  // show elsewhere: the corners are of the block colour, which the finder
  // then skips.
  ColourChooser oldColour = SetColourChooser([](wxWindow*, uint32_t, uint32_t& chosen) {
    chosen = 0x5A3C1E;
    return true;
  });
  qk::test::ClickAt(page->FindWindow(1107), wxPoint(5, 5));
  PumpEvents(100);
  SetColourChooser(oldColour);
  qk::test::ClickAt(page->FindWindow(1103), wxPoint(5, 5));
  PumpEvents(100);
  qk::test::ClickAtScreen(page->SourceArea().GetTopLeft() + wxPoint(5, 5));
  PumpEvents(200);
  ASSERT_FALSE(page->madePath().empty());
  const RgbPicture made = ReadBmp(page->madePath());
  ASSERT_EQ(made.width, 200);

  // The made picture drawn on the screen above the sheet.
  auto* shown = new wxFrame(nullptr, wxID_ANY, "shown", wxPoint(400, 0), wxSize(240, 240), wxBORDER_NONE);
  const wxBitmap bitmap(qk::image::ToImage(made));
  shown->SetBackgroundColour(*wxWHITE);
  shown->Bind(wxEVT_PAINT, [&](wxPaintEvent&) {
    wxPaintDC dc(shown);
    dc.DrawBitmap(bitmap, 17, 9, false);
  });
  shown->Show();
  PumpUntil([&] { return shown->IsShownOnScreen(); });
  PumpEvents(300);
  const wxPoint at = shown->ClientToScreen(wxPoint(17, 9));
  wxWindow* result = page->FindWindow(1156);
  qk::test::ClickAt(page->FindWindow(1147), wxPoint(10, 10));
  PumpEvents(200);
  EXPECT_EQ(result->GetLabel(), wxString::Format(U("找到图片，左上角坐标为：X=%d ,Y=%d"), at.x, at.y));
  qk::test::SaveScreenshot(sheet, "lxpryx_test_picture_found");
  shown->Destroy();
  PumpEvents(100);

  // Absent: the sheet moved so that its own copy of the made picture is off
  // the screen (the test button stays on it).
  const qk::screen::ScreenSize screen = qk::screen::GetScreenSize();
  const wxPoint button = page->FindWindow(1147)->GetScreenPosition();
  const wxPoint made1101 = page->FindWindow(1101)->GetScreenPosition();
  sheet->Move(sheet->GetPosition() + wxPoint(screen.width - made1101.x, 0));
  PumpEvents(300);
  ASSERT_LT(page->FindWindow(1147)->GetScreenPosition().x + 20, screen.width);
  (void)button;
  qk::test::ClickAt(page->FindWindow(1147), wxPoint(10, 10));
  PumpEvents(200);
  EXPECT_EQ(result->GetLabel(), U("找不到图片！请检查图片是否存在问题！"));

  // "编辑->": the editor gets the made picture's path, blanks and all, as
  // its one argument.
  qk::test::ClickAt(page->FindWindow(1113), wxPoint(10, 10));
  const std::vector<std::string> args = editor->Arguments();
  ASSERT_EQ(args.size(), 2u);
  EXPECT_EQ(args[0], "1");
  EXPECT_EQ(args[1], handOff + "qktemp.bmp");
  EXPECT_NE(args[1].find(' '), std::string::npos);
  EXPECT_TRUE(boxes.boxes().empty());
}

// Another client of the X server: a window of its own, and the Print key
// when asked to hold it.
class OtherClient {
 public:
  OtherClient() : display_(XOpenDisplay(nullptr)) {}
  ~OtherClient() {
    if (display_) XCloseDisplay(display_);
  }
  // A green window at (x, y), given the input focus.
  void ShowFocusedWindow(int x, int y, int w, int h) {
    XSetWindowAttributes a{};
    a.override_redirect = True;
    a.background_pixel = 0x00FF00;
    window_ = XCreateWindow(display_, DefaultRootWindow(display_), x, y, static_cast<unsigned>(w),
                            static_cast<unsigned>(h), 0, CopyFromParent, InputOutput, CopyFromParent,
                            CWOverrideRedirect | CWBackPixel, &a);
    XSelectInput(display_, window_, KeyPressMask | KeyReleaseMask);
    XMapRaised(display_, window_);
    XSync(display_, False);
    XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
    XSync(display_, False);
  }
  Window focus() const {
    Window w = 0;
    int revert = 0;
    XGetInputFocus(display_, &w, &revert);
    return w;
  }
  Window window() const { return window_; }
  void HoldPrintKey() {
    XGrabKey(display_, XKeysymToKeycode(display_, XStringToKeysym("Print")), AnyModifier, DefaultRootWindow(display_),
             False, GrabModeAsync, GrabModeAsync);
    XSync(display_, False);
  }
  bool ok() const { return display_ != nullptr; }

 private:
  Display* display_;
  Window window_ = 0;
};

TEST_F(LxViewTest, PrintScreenWhileAnotherClientHasTheFocus) {
  Open();
  lx::CMyShowPic* view = sheet->imagePage()->view();
  ASSERT_EQ(view->printKey(), qk::screen::PrintKeyGrab::Grabbed);
  OtherClient other;
  ASSERT_TRUE(other.ok());
  other.ShowFocusedWindow(60, 700, 120, 80);
  PumpEvents(200);
  ASSERT_EQ(other.focus(), other.window());
  timers.Fire(101, 200);
  EXPECT_FALSE(std::filesystem::exists(handOff + "lxpic.bmp")) << "no press, no picture";

  qk::test::TapKeys({"Print"});
  PumpEvents(100);
  timers.Fire(101, 200);
  PumpEvents(100);
  ASSERT_TRUE(std::filesystem::exists(handOff + "lxpic.bmp"));
  const RgbPicture shot = ReadBmp(handOff + "lxpic.bmp");
  const qk::screen::ScreenSize screen = qk::screen::GetScreenSize();
  EXPECT_EQ(shot.width, screen.width);
  EXPECT_EQ(shot.height, screen.height);
  EXPECT_EQ(shot.Pixel(100, 740), 0x00FF00u) << "the other client's window is in the picture";
  EXPECT_EQ(view->picture().rgb, shot.rgb);
  qk::test::SaveScreenshot(sheet, "lxpryx_print_screen");
}

TEST_F(LxViewTest, PrintKeyHeldByAnotherClientTakesTheClipboardPicture) {
  OtherClient other;
  ASSERT_TRUE(other.ok());
  other.HoldPrintKey();
  Open();
  lx::CMyShowPic* view = sheet->imagePage()->view();
  ASSERT_EQ(view->printKey(), qk::screen::PrintKeyGrab::HeldByOther);
  const RgbPicture clip = Telling(120, 90);
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(qk::image::ToImage(clip))));
  wxTheClipboard->Close();
  PumpEvents(100);

  timers.Fire(101, 200);
  EXPECT_FALSE(std::filesystem::exists(handOff + "lxpic.bmp")) << "Print is not down";
  qk::test::KeyDown("Print");
  PumpEvents(50);
  timers.Fire(101, 200);
  qk::test::KeyUp("Print");
  PumpEvents(100);
  ASSERT_TRUE(std::filesystem::exists(handOff + "lxpic.bmp"));
  EXPECT_EQ(ReadBmp(handOff + "lxpic.bmp").rgb, clip.rgb);
  EXPECT_EQ(view->picture().rgb, clip.rgb);
  qk::test::SaveScreenshot(sheet, "lxpryx_print_clipboard");
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTheClipboard->Clear();
  wxTheClipboard->Close();
}

}  // namespace
