// The dictionary page's dialogs driven through an X server of their own: the
// search range dialog, the region capture and the colour catcher on the
// frozen screen. Keys, moves and clicks go through the server (XTEST) while
// the dialogs run modally; screenshots are saved.
#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "gui_test.h"
#include "imageassist/capturedlgs.h"
#include "imagecore/bitmapfile.h"
#include "imagewidgets/pictureload.h"
#include "platform/screen.h"
#include "frozen_screen_script.h"
#include "raw_xtest.h"
#include "temp_dir.h"
#include "x_input.h"
// After the test framework and the toolkit: Xlib defines None.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace {

using qk::test::PumpEvents;
using qk::test::PumpUntil;
wxString U(const char* t) { return wxString::FromUTF8(t); }

// Sent from inside the dialogs' modal loops.
using qk::test::raw::Button;
using qk::test::raw::Key;
using qk::test::raw::Move;
using qk::test::raw::Tap;
using qk::test::raw::X;
using qk::test::Background;
using qk::test::Covering;
using qk::test::Do;
using qk::test::Script;

// What the screen shows before a dialog freezes it: a picture whose pixel
// (x, y) is RGB(x mod 256, y mod 256, 77), a pure red square at (400, 300)
// to (440, 340), in a borderless window at (0, 0) over the whole screen.
uint32_t BackgroundPixel(int x, int y) {
  if (x >= 400 && x < 440 && y >= 300 && y < 340) return 0x0000FF;
  return (x & 0xFF) | ((y & 0xFF) << 8) | (77u << 16);
}

uint32_t Solid(uint32_t colour, int, int) { return colour; }

class CaptureDialogs : public qk::test::GuiTest {
 protected:
  void SetUp() override {
    const qk::screen::ScreenSize s = qk::screen::GetScreenSize();
    screen = wxSize(s.width, s.height);
    background = new Background(wxPoint(0, 0), screen, BackgroundPixel);
  }
  void TearDown() override {
    for (wxWindow* w : later) w->Destroy();
    background->Destroy();
    PumpEvents(100);
    qk::test::GuiTest::TearDown();
  }
  // A window of one colour mapped after a dialog froze the screen.
  void MapLater(const wxPoint& at, const wxSize& size, uint32_t colour) {
    later.push_back(new Background(at, size, [colour](int x, int y) { return Solid(colour, x, y); }));
  }
  // The pointer's cursor as the server shows it (XFixes).
  wxImage ShownCursor() {
    XFixesCursorImage* c = XFixesGetCursorImage(X());
    if (!c) return wxImage();
    wxImage image(c->width, c->height);
    image.InitAlpha();
    for (int y = 0; y < c->height; ++y)
      for (int x = 0; x < c->width; ++x) {
        const unsigned long p = c->pixels[y * c->width + x];
        image.SetRGB(x, y, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
        image.SetAlpha(x, y, (p >> 24) & 0xFF);
      }
    XFree(c);
    return image;
  }
  qk::test::TempDir dir;
  wxSize screen;
  Background* background = nullptr;
  std::vector<wxWindow*> later;
};

std::optional<qk::image::RgbPicture> ReadBmp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return qk::image::ReadBitmap(bytes);
}

// ---- the search range dialog ----

TEST_F(CaptureDialogs, RangeDialogKeepsBadInputOpenAndReturnsTheTypedRange) {
  CMySetRectDlg dlg(background);
  EXPECT_EQ(dlg.GetTitle(), U("设置识字找字区域(安卓)"));
  EXPECT_EQ(dlg.prompt()->GetLabel(), U("填写需要识字与找字的区域，格式为：0,0,2000,2000"));
  EXPECT_EQ(dlg.edit()->GetValue(), "0,0,2000,2000");
  EXPECT_EQ(dlg.GetClientSize(), dlg.ConvertDialogToPixels(wxSize(316, 75)));
  int stage = 0;
  qk::test::TimerSteps steps([&] {
    switch (stage) {
      case 0:
        if (!dlg.IsShownOnScreen()) return false;
        qk::test::FocusTopLevel(&dlg);
        dlg.edit()->SetFocus();
        dlg.edit()->SelectAll();
        qk::test::SaveScreenshot(&dlg, "range_dialog");
        EXPECT_TRUE(qk::test::LayoutFaults(&dlg).empty());
        break;
      case 1:
        Tap("BackSpace");
        for (const char* k : {"1", "comma", "2", "comma", "3", "Return"}) Tap(k);
        break;
      case 2:
        if (boxes.boxes().empty()) return false;
        EXPECT_EQ(boxes.boxes().back().text, U("错误的范围格式，正确的为【0,0,2000,2000】，请重新输入"));
        EXPECT_TRUE(dlg.IsShown()) << "kept open";
        dlg.edit()->SetValue("1,2,3,4,5");
        dlg.edit()->SetFocus();
        Tap("Return");
        break;
      case 3:
        if (boxes.boxes().size() < 2) return false;
        EXPECT_TRUE(dlg.IsShown());
        dlg.edit()->SelectAll();
        Tap("BackSpace");
        for (const char* k : {"space", "1", "0", "comma", "space", "2", "0", "space", "comma", "3", "0", "comma",
                              "4", "0"})
          Tap(k);
        break;
      case 4:
        if (dlg.edit()->GetValue() != " 10, 20 ,30,40") return false;
        qk::test::ClickAt(dlg.FindWindow(wxID_OK), wxPoint(10, 8));
        return true;
    }
    ++stage;
    return false;
  });
  EXPECT_EQ(dlg.ShowModal(), wxID_OK);
  EXPECT_EQ(boxes.boxes().size(), 2u);
  EXPECT_EQ(dlg.m_range, " 10, 20 ,30,40") << "kept as typed";
  EXPECT_EQ(dlg.m_rangeText, U("10,20,30,40 宽高[20,20]"));
}

TEST_F(CaptureDialogs, RangeDialogDefaultsAndCancel) {
  {
    CMySetRectDlg dlg(background);
    qk::test::TimerSteps steps([&] {
      if (!dlg.IsShownOnScreen()) return false;
      qk::test::FocusTopLevel(&dlg);
      dlg.edit()->SetFocus();
      Tap("Return");
      return true;
    });
    EXPECT_EQ(dlg.ShowModal(), wxID_OK);
    EXPECT_EQ(dlg.m_range, "0,0,2000,2000");
    EXPECT_EQ(dlg.m_rangeText, U("0,0,2000,2000 宽高[2000,2000]"));
  }
  {
    CMySetRectDlg dlg(background);
    qk::test::TimerSteps steps([&] {
      if (!dlg.IsShownOnScreen()) return false;
      dlg.edit()->SetValue("100,100,50,50");
      qk::test::ClickAt(dlg.FindWindow(wxID_CANCEL), wxPoint(10, 8));
      return true;
    });
    EXPECT_EQ(dlg.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(dlg.m_range, "0,0,2000,2000") << "cancel changes nothing";
    EXPECT_TRUE(dlg.m_rangeText.empty());
  }
  {
    CMySetRectDlg dlg(background);
    qk::test::TimerSteps steps([&] {
      if (!dlg.IsShownOnScreen()) return false;
      dlg.edit()->SetValue("100,100,50,50");
      qk::test::ClickAt(dlg.FindWindow(wxID_OK), wxPoint(10, 8));
      return true;
    });
    EXPECT_EQ(dlg.ShowModal(), wxID_OK);
    EXPECT_EQ(dlg.m_rangeText, U("100,100,50,50 宽高[-50,-50]"));
  }
  EXPECT_TRUE(boxes.boxes().empty());
}

// ---- the region capture ----

TEST_F(CaptureDialogs, RegionCaptureDoubleClickWithoutSelectionSavesNothing) {
  const std::string out = dir.str() + "/none.bmp";
  CMyCatchScreenDlg dlg(nullptr);
  dlg.SetOutputPath(out);
  EXPECT_EQ(dlg.outputPath(), out);
  EXPECT_EQ(dlg.tracker().rect, (qk::image::TrackRect{-1, -1, -1, -1}));
  Script script(&dlg, {Covering(&dlg), Do([] { Move(500, 500); }), Do([] {
                         for (int i = 0; i < 2; ++i) {
                           Button(1, true);
                           Button(1, false);
                         }
                       })});
  EXPECT_EQ(dlg.DoModal(), 1);
  EXPECT_TRUE(script.done());
  EXPECT_EQ(dlg.tracker().rect, (qk::image::TrackRect{-1, -1, -1, -1}));
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_FALSE(dlg.IsShown());
}

TEST_F(CaptureDialogs, RegionCaptureDragsArrowsAndSavesTheFrozenScreen) {
  const std::string out = dir.str() + "/region.bmp";
  CMyCatchScreenDlg dlg(nullptr);
  dlg.SetOutputPath(out);
  // Mapped after the screen was frozen, over the place of the selection.
  MapLater(wxPoint(620, 530), wxSize(60, 40), 0x00FF00);
  wxImage cursor;
  Script script(&dlg, {Covering(&dlg), Do([] { Move(700, 600); }), Do([] { Button(1, true); }),
                       Do([] { Move(680, 580); }), Do([] { Move(640, 550); }), Do([] { Move(600, 520); }),
                       Do([] { Button(1, false); }),
                       [&] {
                         if (dlg.tracker().tracking()) return false;
                         EXPECT_EQ(dlg.tracker().rect, (qk::image::TrackRect{600, 520, 700, 600})) << "normalised";
                         Move(300, 200);  // away from the selection: cursor 360
                         return true;
                       },
                       [&] {
                         cursor = ShownCursor();
                         const std::string shot = qk::test::SaveScreenshot(&dlg, "region_capture_selection");
                         // The server's picture leaves the pointer out: draw it in for a person to see.
                         wxImage withCursor(wxString::FromUTF8(shot), wxBITMAP_TYPE_PNG);
                         if (withCursor.IsOk() && cursor.IsOk()) {
                           withCursor.Paste(cursor, 300 - cursor.GetWidth() / 2, 200 - cursor.GetHeight() / 2,
                                            wxIMAGE_ALPHA_BLEND_COMPOSE);
                           withCursor.SaveFile(wxString::FromUTF8(shot.substr(0, shot.size() - 4) + "_cursor.png"),
                                               wxBITMAP_TYPE_PNG);
                         }
                         return true;
                       },
                       Do([] { Tap("Right"); }), Do([] { Tap("Down"); }), Do([] { Tap("Return"); })});
  EXPECT_EQ(dlg.DoModal(), 1);
  EXPECT_TRUE(script.done());
  EXPECT_EQ(dlg.tracker().rect, (qk::image::TrackRect{601, 521, 701, 601})) << "moved one pixel right and down";
  // Cursor 360 over the frozen screen.
  const wxImage drawn = qk::image::PngResourceImage(360);
  ASSERT_TRUE(cursor.IsOk());
  EXPECT_EQ(cursor.GetSize(), drawn.GetSize());
  EXPECT_FALSE(qk::test::IsOneColour(cursor));
  std::optional<qk::image::RgbPicture> file = ReadBmp(out);
  ASSERT_TRUE(file);
  ASSERT_EQ(file->width, 98);
  ASSERT_EQ(file->height, 78);
  int wrong = 0;
  for (int y = 0; y < file->height; ++y)
    for (int x = 0; x < file->width; ++x) wrong += file->Pixel(x, y) != BackgroundPixel(602 + x, 522 + y);
  EXPECT_EQ(wrong, 0) << "the frozen screen, without the window mapped later";
}

TEST_F(CaptureDialogs, RegionCaptureRightButtonAndNarrowSelections) {
  const std::string out = dir.str() + "/cancel.bmp";
  {
    CMyCatchScreenDlg dlg(nullptr);
    dlg.SetOutputPath(out);
    dlg.tracker().rect = {100, 100, 300, 200};
    Script script(&dlg, {Covering(&dlg), Do([] { Move(900, 700); }), Do([] { Button(3, true); }),
                         Do([] { Button(3, false); })});
    EXPECT_EQ(dlg.DoModal(), 2);
    EXPECT_TRUE(script.done());
    EXPECT_FALSE(std::filesystem::exists(out)) << "nothing written";
  }
  for (const qk::image::TrackRect r : {qk::image::TrackRect{10, 10, 12, 50}, qk::image::TrackRect{10, 10, 50, 11}}) {
    CMyCatchScreenDlg dlg(nullptr);
    dlg.SetOutputPath(out);
    dlg.tracker().rect = r;
    Script script(&dlg, {Covering(&dlg), Do([] { Tap("Return"); })});
    EXPECT_EQ(dlg.DoModal(), 1);
    EXPECT_FALSE(std::filesystem::exists(out)) << "two pixels or less: shrunk to nothing";
  }
  {
    // Esc ends with 2; without an output path nothing is written either.
    CMyCatchScreenDlg dlg(nullptr);
    dlg.tracker().rect = {100, 100, 300, 200};
    Script script(&dlg, {Covering(&dlg), Do([] { Tap("Escape"); })});
    EXPECT_EQ(dlg.DoModal(), 2);
  }
}

// ---- the colour catcher ----

TEST_F(CaptureDialogs, ColourCatcherShowsAndPicksTheFrozenPixel) {
  g_PickedColor = 0x123456;
  CCatchColorDlg dlg(nullptr);
  // Over the red square, mapped after the screen was frozen: not pickable.
  MapLater(wxPoint(380, 280), wxSize(100, 100), 0xFF0000);
  wxBitmap shown;
  Script script(&dlg, {Do([] { Move(420, 320); }), Covering(&dlg),
                       [&] {
                         dlg.DrawMagnifier(420, 320);
                         if (dlg.magnifierRect() != wxRect(425, 330, 192, 210)) return false;
                         shown = dlg.magnifier();
                         qk::test::SaveScreenshot(&dlg, "colour_catcher_red");
                         return true;
                       },
                       Do([] { Move(420, 336); }),
                       [&] { return dlg.magnifierRect().GetTop() == 346; },
                       Do([] {
                         for (int i = 0; i < 5; ++i) Tap("Down");
                       }),
                       [&] { return dlg.magnifierRect().GetTop() == 351; }, Do([] { Tap("Return"); })});
  EXPECT_EQ(dlg.DoModal(), 1);
  EXPECT_TRUE(script.done());
  EXPECT_EQ(g_PickedColor, BackgroundPixel(420, 341)) << "five rows below, from the frozen screen";
  EXPECT_EQ(CCatchColorDlg::ColourLines(0x0000FF), U("BGR: 0000FF     RGB: FF0000\n方向键微调位置\n回车键确定,Esc取消"));
  ASSERT_TRUE(shown.IsOk());
  const wxImage m = shown.ConvertToImage();
  EXPECT_EQ(m.GetSize(), wxSize(192, 210));
  const auto rgb = [&m](int x, int y) {
    return static_cast<uint32_t>(m.GetRed(x, y)) << 16 | m.GetGreen(x, y) << 8 | m.GetBlue(x, y);
  };
  EXPECT_EQ(rgb(95, 85), 0xFF0000u) << "the centre cell: red";
  EXPECT_EQ(rgb(85, 85), 0xFF0000u) << "red mark";
  EXPECT_EQ(rgb(81, 81), 0u) << "its outline";
  EXPECT_EQ(rgb(95, 75), 0x0000FFu) << "blue mark";
  EXPECT_EQ(rgb(95, 95), 0x0000FFu);
  EXPECT_EQ(rgb(0, 0), 0u) << "the black edge";
  int light = 0;
  for (int y = 172; y < 210; ++y)
    for (int x = 1; x < 192; ++x)
      light += m.GetRed(x, y) > 60 && m.GetRed(x, y) == m.GetGreen(x, y) && m.GetGreen(x, y) == m.GetBlue(x, y);
  // White on black, smoothed to greys at 12 pixels.
  EXPECT_GT(light, 100) << "the white text under the square";
}

TEST_F(CaptureDialogs, ColourCatcherPlacesTheMagnifierAndCancels) {
  g_PickedColor = 0x123456;
  for (const char* how : {"right", "escape"}) {
    CCatchColorDlg dlg(nullptr);
    const int bx = screen.x - 20, by = screen.y - 15;
    Script script(&dlg, {Do([] { Move(0, 0); }), Covering(&dlg),
                         [&] {
                           if (dlg.magnifierRect() != wxRect(5, 10, 192, 210)) return false;
                           Move(bx, by);
                           return true;
                         },
                         [&] {
                           if (dlg.magnifierRect() != wxRect(bx - 197, by - 210, 192, 210)) return false;
                           qk::test::SaveScreenshot(&dlg, std::string("colour_catcher_corner_") + how);
                           return true;
                         },
                         Do([how] {
                           if (std::string(how) == "right") {
                             Button(3, true);
                             Button(3, false);
                           } else {
                             Tap("Escape");
                           }
                         })});
    EXPECT_EQ(dlg.DoModal(), 2) << how;
    EXPECT_TRUE(script.done()) << how;
    EXPECT_EQ(g_PickedColor, 0x123456u) << how;
  }
  // A click picks at once.
  CCatchColorDlg dlg(nullptr);
  Script script(&dlg, {Do([] { Move(410, 310); }), Covering(&dlg), Do([] {
                         Button(1, true);
                         Button(1, false);
                       })});
  EXPECT_EQ(dlg.DoModal(), 1);
  EXPECT_EQ(g_PickedColor, 0x0000FFu);
}

}  // namespace
