// The colour picker page driven through an X server of its own: the
// read-out over a scrolled snapshot view, Alt plus a digit from the
// keyboard's state (also while another client has the focus), the view's
// menu, typed coordinates and the clipboard. Its two timers are the test's:
// a poll happens when the test fires it.
#include <gtest/gtest.h>
#include <functional>
#include <wx/checkbox.h>
#include <wx/scrolbar.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "frame/desktop.h"
#include "gui_test.h"
#include "imageassist/imageassistdlg.h"
#include "imageassist/pickcolordlg.h"
#include "imageassist/snapshotview.h"
#include "imagecore/bitmapfile.h"
#include "imagewidgets/widgets.h"
#include "manual_timers.h"
#include "platform/screen.h"
#include "raw_xtest.h"
#include "shellwidgets/colorstatic.h"
#include "temp_dir.h"
#include "x_input.h"
// After the test framework and the toolkit: Xlib defines None.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

using qk::test::PumpEvents;
using qk::test::PumpUntil;
wxString U(const char* t) { return wxString::FromUTF8(t); }

using qk::test::raw::Key;
using qk::test::raw::X;

// The picture of the tests: pixel (x, y) is RGB(x mod 256, y mod 256, 33).
uint32_t Pattern(int x, int y) { return (x & 0xFF) | ((y & 0xFF) << 8) | (33u << 16); }

std::string WritePattern(const std::string& path, int w, int h) {
  qk::image::RgbPicture p = qk::image::RgbPicture::Filled(w, h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.SetPixel(x, y, Pattern(x, y));
  qk::image::BitmapInfoHeader header;
  qk::image::MakeBitmapInfo24(p, header);
  qk::image::WriteBitmapFile(header, path, p);
  return path;
}

qk::test::ManualTimers g_timers;

class Picker : public qk::test::GuiTest {
 protected:
  void SetUp() override {
    setenv("XDG_CACHE_HOME", (dir.str() + "/cache").c_str(), 1);
    if (!g_imageAssistantDlg) {
      qk::SetUiTimerSource(&g_timers);
      g_imageAssistantDlg = new CMyImageAssistantDlg();
    }
    a = g_imageAssistantDlg;
    p = a->pickerPage();
    a->ShowSnapshotPage();
    a->ShowOnTop();
    PumpUntil([this] { return a->IsShownOnScreen(); }, 3000);
    PumpEvents(150);
    qk::test::FocusTopLevel(a);
    view = a->tabs()->View(0);
    for (int n = 1; n <= 10; ++n) {
      p->row(n).check->SetValue(false);
      p->row(n).point->ChangeValue("");
      p->row(n).colour->ChangeValue("");
      p->row(n).tolerance->ChangeValue("000000");
    }
    p->edit(CMyPickColorDlg::kMulti)->ChangeValue("");
  }
  void TearDown() override {
    a->ShowSnapshotPage();
    qk::test::GuiTest::TearDown();
  }
  void LoadPattern(int w = 900, int h = 900) {
    ASSERT_TRUE(view->LoadPicture(wxString::FromUTF8(WritePattern(dir.str() + "/p.bmp", w, h))));
    view->Refresh();
    view->Update();
    PumpEvents(60);
  }
  void ScrollTo(int h, int v) {
    for (wxScrollBar* bar : {view->hbar(), view->vbar()}) {
      wxScrollEvent e(wxEVT_SCROLL_THUMBTRACK, bar->GetId(), bar == view->hbar() ? h : v,
                      bar->IsVertical() ? wxVERTICAL : wxHORIZONTAL);
      e.SetEventObject(bar);
      bar->GetEventHandler()->ProcessEvent(e);
    }
    view->Update();
    PumpEvents(60);
  }
  void ReadOutAt(wxWindow* w, const wxPoint& at) {
    qk::test::MovePointerTo(w, at);
    PumpEvents(30);
    g_timers.Fire(CMyPickColorDlg::kReadTimer);
    PumpEvents(30);
  }
  wxString Label(int id) { return p->label(id)->GetLabel(); }
  wxString Text(int id) { return p->edit(id)->GetValue(); }
  // Double-clicks the middle of the window through the server.
  void DoubleClick(wxWindow* w) {
    qk::test::MovePointerTo(w, wxPoint(w->GetClientSize().x / 2, w->GetClientSize().y / 2));
    PumpEvents(30);
    for (int i = 0; i < 2; ++i) {
      XTestFakeButtonEvent(X(), 1, True, CurrentTime);
      XTestFakeButtonEvent(X(), 1, False, CurrentTime);
    }
    XSync(X(), False);
    PumpEvents(150);
  }
  // Right-clicks the view at `at` and picks `entry` from its menu.
  void ChooseFromMenu(const wxPoint& at, const wxString& entry) {
    bool clicked = false;
    int waited = 0;
    qk::test::TimerSteps steps([&] {
      GtkWidget* menu = qk::test::ShownPopupMenu();
      if (!menu) return ++waited > 100;
      for (const auto& [text, item] : qk::test::PopupMenuItems(menu))
        if (!clicked && text == entry) {
          qk::test::ClickWidget(item);
          clicked = true;
        }
      return true;
    });
    qk::test::ClickAt(view, at, 3);
    PumpUntil([&] { return clicked || waited > 100; }, 6000);
    PumpEvents(150);
    EXPECT_TRUE(clicked) << entry;
  }
  qk::test::TempDir dir;
  CMyImageAssistantDlg* a = nullptr;
  CMyPickColorDlg* p = nullptr;
  CMyShowImageDlg* view = nullptr;
};

TEST_F(Picker, ShowsItsRowsLabelsAndTexts) {
  EXPECT_EQ(p->GetId(), 319);
  EXPECT_TRUE(p->IsShownOnScreen());
  // The picker's two timers (the editor page makes its own beside them).
  int pickerTimers = 0;
  for (const auto& [timer, id] : g_timers.timers_)
    pickerTimers += id == CMyPickColorDlg::kReadTimer || id == CMyPickColorDlg::kKeyTimer;
  EXPECT_EQ(pickerTimers, 2);
  for (int id : {CMyPickColorDlg::kReadTimer, CMyPickColorDlg::kKeyTimer}) {
    EXPECT_TRUE(p->timer(id)->IsRunning());
    EXPECT_EQ(p->timer(id)->period(), 100);
  }
  bool header = false;
  for (wxWindow* w : p->GetChildren())
    if (auto* box = dynamic_cast<wxStaticBox*>(w)) header = box->GetLabel() == U(CMyPickColorDlg::kHeader);
  EXPECT_TRUE(header);
  const int ids[10][5] = {{1030, 1028, 1060, 1029, 1058}, {1033, 1031, 1061, 1032, 1059},
                          {1036, 1034, 1062, 1035, 1070}, {1039, 1037, 1063, 1038, 1071},
                          {1042, 1040, 1064, 1041, 1072}, {1045, 1043, 1065, 1044, 1073},
                          {1048, 1046, 1066, 1047, 1074}, {1051, 1049, 1067, 1050, 1075},
                          {1054, 1052, 1068, 1053, 1076}, {1057, 1055, 1069, 1056, 1077}};
  for (int n = 1; n <= 10; ++n) {
    const CMyPickColorDlg::Row& r = p->row(n);
    EXPECT_EQ(r.check->GetId(), ids[n - 1][0]);
    EXPECT_EQ(r.point->GetId(), ids[n - 1][1]);
    EXPECT_EQ(r.swatch->GetId(), ids[n - 1][2]);
    EXPECT_EQ(r.colour->GetId(), ids[n - 1][3]);
    EXPECT_EQ(r.tolerance->GetId(), ids[n - 1][4]);
    EXPECT_EQ(r.key->GetLabel(), wxString::Format("Alt + %d", n % 10));
    EXPECT_FALSE(r.point->IsEditable());
    EXPECT_FALSE(r.colour->IsEditable());
    EXPECT_TRUE(r.tolerance->IsEditable());
  }
  EXPECT_EQ(p->colorStatic(CMyPickColorDlg::kHint)->GetLabel(), U("提示:输入坐标则获取指定坐标颜色信息!"));
  EXPECT_EQ(p->colorStatic(CMyPickColorDlg::kHint)->textColour(), 0x327906u);
  EXPECT_EQ(p->colorStatic(CMyPickColorDlg::kNote)->textColour(), 0x327906u);
  wxString note = p->colorStatic(CMyPickColorDlg::kNote)->GetLabel();
  note.Replace("\n", "");
  EXPECT_EQ(note, U("提示:多点找色是以第一点为比对点,所以必须先选择第一点,再选其他点!双击上面【选择范围】、【多点找色】标签内容,可以复制相应内容到剪切板!"));
  EXPECT_EQ(p->colorStatic(CMyPickColorDlg::kRangeLabel)->GetLabel(), U("选择范围:"));
  EXPECT_EQ(p->colorStatic(CMyPickColorDlg::kMultiLabel)->GetLabel(), U("多点找色:"));
  EXPECT_FALSE(p->edit(CMyPickColorDlg::kRange)->IsEditable());
  EXPECT_FALSE(p->edit(CMyPickColorDlg::kMulti)->IsEditable());
  // Every child inside the page.
  const wxRect inside(wxPoint(0, 0), p->GetClientSize());
  for (wxWindow* w : p->GetChildren()) EXPECT_TRUE(inside.Contains(w->GetRect())) << w->GetId();
  qk::test::SaveScreenshot(p, "picker_page");
}

TEST_F(Picker, ReadsTheScrolledPictureUnderThePointer) {
  LoadPattern();
  ScrollTo(0, 40);
  ASSERT_EQ(view->vpos(), 40);
  ReadOutAt(view, wxPoint(30, 10));
  EXPECT_EQ(Text(CMyPickColorDlg::kTypedX), "30");
  EXPECT_EQ(Text(CMyPickColorDlg::kTypedY), "50");
  EXPECT_EQ(p->currentPoint(), wxPoint(30, 50));
  const uint32_t c = Pattern(30, 50);  // RGB(0x1E, 0x32, 0x21)
  EXPECT_EQ(p->currentColor(), c);
  EXPECT_EQ(Label(CMyPickColorDlg::kRed), "R: 1E");
  EXPECT_EQ(Label(CMyPickColorDlg::kGreen), "G: 32");
  EXPECT_EQ(Label(CMyPickColorDlg::kBlue), "B: 21");
  EXPECT_EQ(Label(CMyPickColorDlg::kRgb), "RGB:1E3221");
  EXPECT_EQ(Label(CMyPickColorDlg::kBgr), "BGR:21321E");
  EXPECT_EQ(p->swatch(CMyPickColorDlg::kReadSwatch)->GetColor(), c);
  EXPECT_EQ(Label(CMyPickColorDlg::kTypedText), "RGB: 1E3221") << "the typed point shows the picture's pixel";
  // The magnifier: grid, marks, and the centre cell in the pixel's colour.
  const wxImage m = p->magnifier().ConvertToImage();
  ASSERT_EQ(m.GetSize(), wxSize(180, 180));
  const auto at = [&m](int x, int y) {
    return static_cast<uint32_t>(m.GetRed(x, y)) << 16 | m.GetGreen(x, y) << 8 | m.GetBlue(x, y);
  };
  for (int k : {0, 9, 45, 171}) {
    EXPECT_EQ(at(k, 4), 0x505050u) << "column " << k;
    EXPECT_EQ(at(4, k), 0x505050u) << "row " << k;
  }
  EXPECT_EQ(at(94, 94), 0x1E3221u) << "centre cell";
  EXPECT_EQ(at(85, 94), 0xFF0000u) << "red left";
  EXPECT_EQ(at(103, 94), 0xFF0000u) << "red right";
  EXPECT_EQ(at(94, 85), 0x0000FFu) << "blue above";
  EXPECT_EQ(at(94, 103), 0x0000FFu) << "blue below";
  EXPECT_EQ(at(81, 94), 0x505050u) << "outlined in the grid colour";
  EXPECT_EQ(at(76, 94), 0x1C3221u) << "two pixels left of the centre";
  p->magnifierFrame()->Refresh();
  PumpEvents(80);
  qk::test::SaveScreenshot(a, "picker_readout");

  // Outside the picture area (on a scroll bar, on the picker) nothing changes.
  ReadOutAt(view->vbar(), wxPoint(4, 40));
  ReadOutAt(p, wxPoint(10, 300));
  EXPECT_EQ(p->currentPoint(), wxPoint(30, 50));
  EXPECT_EQ(p->currentColor(), c);
  EXPECT_EQ(Text(CMyPickColorDlg::kTypedX), "30");

  // A repaint keeps the colour of the last read-out: Alt+4 stores that point
  // with that point's colour.
  p->Refresh();
  p->Update();
  PumpEvents(80);
  EXPECT_EQ(p->currentColor(), c);
  Key("Alt_L", true);
  Key("4", true);
  g_timers.Fire(CMyPickColorDlg::kKeyTimer);
  Key("4", false);
  Key("Alt_L", false);
  PumpEvents(30);
  EXPECT_EQ(p->row(4).point->GetValue(), "30,50");
  EXPECT_EQ(p->row(4).colour->GetValue(), "1E3221");
  EXPECT_EQ(p->row(4).swatch->GetColor(), c);
}

// The magnifier is redrawn in the bitmap it keeps: after it has been on the
// screen, the next read-outs show their own squares, in the bitmap and on the
// screen, and a copy taken earlier keeps the square it had.
TEST_F(Picker, EachReadOutFindsThePointerHoweverItCame) {
  // The read-out learns the pointer's place from the server's events where
  // they tell it: after every kind of move it reads where the pointer is.
  LoadPattern();
  const auto tick = [&](const char* what) {
    PumpEvents(30);
    g_timers.Fire(CMyPickColorDlg::kReadTimer);
    int x = 0, y = 0;
    ASSERT_TRUE(qk::screen::GetPointerPosition(x, y));
    const wxPoint at = view->ScreenToClient(wxPoint(x, y)) + wxPoint(g_SnapshotScrollPos.x, g_SnapshotScrollPos.y);
    EXPECT_EQ(p->currentPoint(), at) << what;
    EXPECT_EQ(p->currentColor(), Pattern(at.x, at.y)) << what;
  };
  const auto moveBy = [&](int dx, int dy) {
    XTestFakeRelativeMotionEvent(X(), dx, dy, CurrentTime);
    XSync(X(), False);
  };
  const auto button = [&](bool down) {
    // The middle button: the view does nothing with it, the toolkit still
    // takes the implicit grab.
    XTestFakeButtonEvent(X(), 2, down ? True : False, CurrentTime);
    XSync(X(), False);
  };
  const struct {
    const char* what;
    std::function<void()> step;
  } steps[] = {
      {"a warp into the view", [&] { qk::test::MovePointerTo(view, wxPoint(40, 50)); }},
      {"the pointer still", [] {}},
      {"a device move", [&] { moveBy(7, 5); }},
      {"a warp within", [&] { qk::test::MovePointerTo(view, wxPoint(90, 20)); }},
      {"a press", [&] { button(true); }},
      {"a drag under the toolkit's grab", [&] { moveBy(12, 9); }},
      {"a second drag step", [&] { moveBy(-3, 14); }},
      {"the release", [&] { button(false); }},
      {"a move after it", [&] { moveBy(2, 2); }},
      {"the assistant moved under the still pointer",
       [&] {
         a->Move(a->GetPosition() + wxPoint(6, 4));
         PumpEvents(80);
       }},
      {"a move out and back in",
       [&] {
         qk::test::MovePointerTo(p, wxPoint(10, 300));
         PumpEvents(30);
         g_timers.Fire(CMyPickColorDlg::kReadTimer);
         qk::test::MovePointerTo(view, wxPoint(60, 70));
       }},
  };
  for (const auto& s : steps) {
    s.step();
    tick(s.what);
  }
  a->Move(a->GetPosition() - wxPoint(6, 4));
  PumpEvents(80);
}

TEST_F(Picker, MagnifierShowsEachReadOutAfterItWasPainted) {
  LoadPattern();
  ScrollTo(0, 0);
  const auto centreOnScreen = [this] {
    const wxPoint at = p->magnifierFrame()->ClientToScreen(wxPoint(94, 94));
    std::optional<qk::screen::ScreenPixels> px = qk::screen::CaptureScreenRect(at.x, at.y, at.x + 1, at.y + 1);
    return px ? static_cast<uint32_t>(px->rgb[0]) | px->rgb[1] << 8 | px->rgb[2] << 16 : 0xFFFFFFFFu;
  };
  const auto centreInBitmap = [](const wxBitmap& b) {
    const wxImage m = b.ConvertToImage();
    return static_cast<uint32_t>(m.GetRed(94, 94)) | m.GetGreen(94, 94) << 8 | m.GetBlue(94, 94) << 16;
  };
  ReadOutAt(view, wxPoint(20, 30));
  p->magnifierFrame()->Update();
  PumpEvents(60);
  EXPECT_EQ(centreOnScreen(), Pattern(20, 30));
  const wxBitmap earlier = p->magnifier();
  for (const wxPoint at : {wxPoint(70, 45), wxPoint(71, 45), wxPoint(20, 30)}) {
    ReadOutAt(view, at);
    EXPECT_EQ(p->currentColor(), Pattern(at.x, at.y));
    EXPECT_EQ(centreInBitmap(p->magnifier()), Pattern(at.x, at.y)) << at.x << "," << at.y;
    p->magnifierFrame()->Update();
    PumpEvents(60);
    EXPECT_EQ(centreOnScreen(), Pattern(at.x, at.y)) << at.x << "," << at.y;
  }
  EXPECT_EQ(centreInBitmap(earlier), Pattern(20, 30)) << "the copy is not drawn over";
  qk::test::SaveScreenshot(p, "picker_magnifier_redrawn");
}

TEST_F(Picker, AltDigitsFromTheKeyboardStateWhileAnotherClientHasTheFocus) {
  LoadPattern();
  ScrollTo(0, 0);
  ReadOutAt(view, wxPoint(12, 7));
  ASSERT_EQ(p->currentPoint(), wxPoint(12, 7));
  // Another client's window takes the focus.
  Display* other = XOpenDisplay(nullptr);
  const Window w = XCreateSimpleWindow(other, DefaultRootWindow(other), 1200, 600, 200, 200, 0, 0, 0xFFFFFF);
  XMapRaised(other, w);
  XSync(other, False);
  PumpEvents(100);
  XSetInputFocus(other, w, RevertToParent, CurrentTime);
  XSync(other, False);
  PumpEvents(100);
  Key("Alt_L", true);
  Key("5", true);
  Key("3", true);
  g_timers.Fire(CMyPickColorDlg::kKeyTimer);
  PumpEvents(20);
  EXPECT_EQ(p->row(3).point->GetValue(), "12,7") << "digits tested from 0 up";
  EXPECT_EQ(p->row(3).colour->GetValue(), "0C0721");
  EXPECT_TRUE(p->row(5).point->GetValue().empty());
  EXPECT_FALSE(p->row(3).check->GetValue()) << "the check box is not changed";
  Key("3", false);
  Key("5", false);
  Key("Alt_L", false);
  // Alt+0 is row 10; no Alt, no row.
  Key("0", true);
  g_timers.Fire(CMyPickColorDlg::kKeyTimer);
  EXPECT_TRUE(p->row(10).point->GetValue().empty()) << "without Alt";
  g_timers.Fire(CMyPickColorDlg::kKeyTimer);
  Key("Alt_R", true);
  g_timers.Fire(CMyPickColorDlg::kKeyTimer);
  EXPECT_EQ(p->row(10).point->GetValue(), "12,7");
  // Only while the picker is visible.
  a->ShowDictionaryPage();
  PumpEvents(60);
  Key("6", true);
  g_timers.Fire(CMyPickColorDlg::kKeyTimer);
  Key("6", false);
  Key("0", false);
  Key("Alt_R", false);
  EXPECT_TRUE(p->row(6).point->GetValue().empty());
  XDestroyWindow(other, w);
  XCloseDisplay(other);
}

TEST_F(Picker, MultiPointStringFollowsTicksAndTolerances) {
  LoadPattern();
  ScrollTo(0, 0);
  ReadOutAt(view, wxPoint(100, 200));
  p->SetPointFromCursor(1);
  ReadOutAt(view, wxPoint(110, 190));
  p->SetPointFromCursor(3);
  wxTextCtrl* multi = p->edit(CMyPickColorDlg::kMulti);
  EXPECT_TRUE(multi->GetValue().empty()) << "row 1 is not ticked";
  p->row(1).tolerance->SetValue("101010");
  p->row(3).tolerance->SetValue("   ");
  qk::test::ClickAt(p->row(1).check, wxPoint(6, 6));
  PumpEvents(60);
  ASSERT_TRUE(p->row(1).check->GetValue());
  EXPECT_EQ(multi->GetValue(), "\"64C821-101010\"");
  qk::test::ClickAt(p->row(3).check, wxPoint(6, 6));
  PumpEvents(60);
  EXPECT_EQ(multi->GetValue(), "\"64C821-101010\",\"10|-10|6EBE21-000000\"");
  qk::test::ClickAt(p->row(1).check, wxPoint(6, 6));
  PumpEvents(60);
  EXPECT_TRUE(multi->GetValue().empty());
  qk::test::SaveScreenshot(p, "picker_rows");
}

TEST_F(Picker, MenuPointsAndTypedCoordinates) {
  // Without a picture (a tab whose load failed).
  p->swatch(CMyPickColorDlg::kTypedSwatch)->SetColor(0x00FF00);
  a->AddCaptureTab(wxString());
  ASSERT_EQ(a->tabs()->GetSelection(), 1);
  p->edit(CMyPickColorDlg::kTypedX)->SetValue("5");
  p->edit(CMyPickColorDlg::kTypedY)->SetValue("6");
  EXPECT_EQ(Label(CMyPickColorDlg::kTypedText), "RGB: 000000");
  EXPECT_EQ(p->swatch(CMyPickColorDlg::kTypedSwatch)->GetColor(), 0u) << "black";
  a->tabs()->DeletePage(1);
  a->tabs()->SetSelection(0);
  PumpEvents(60);
  view = a->tabs()->View(0);

  LoadPattern(300, 200);
  ScrollTo(0, 0);
  ChooseFromMenu(wxPoint(40, 30), U("颜色加入第3点"));
  EXPECT_EQ(p->row(3).point->GetValue(), "40,30");
  EXPECT_EQ(p->row(3).colour->GetValue(), "281E21");
  EXPECT_EQ(p->row(3).swatch->GetColor(), Pattern(40, 30));
  ChooseFromMenu(wxPoint(350, 60), U("颜色加入第0点"));
  EXPECT_EQ(p->row(10).point->GetValue(), "350,60");
  EXPECT_EQ(p->row(10).colour->GetValue(), "FFFFFF") << "outside the picture";

  // Scrolled: the view point plus the scroll.
  LoadPattern(900, 900);
  ScrollTo(20, 40);
  ChooseFromMenu(wxPoint(40, 30), U("颜色加入第1点"));
  EXPECT_EQ(p->row(1).point->GetValue(), "60,70");
  EXPECT_EQ(p->row(1).colour->GetValue(), "3C4621");

  // Typed coordinates: cut at the first non-digit, caret after the cut.
  const wxPoint current = p->currentPoint();
  wxTextCtrl* x = p->edit(CMyPickColorDlg::kTypedX);
  wxTextCtrl* y = p->edit(CMyPickColorDlg::kTypedY);
  y->SetValue("7");
  x->SetValue("12a3");
  EXPECT_EQ(x->GetValue(), "12");
  EXPECT_EQ(x->GetInsertionPoint(), 2);
  EXPECT_EQ(Label(CMyPickColorDlg::kTypedText), "RGB: 0C0721");
  EXPECT_EQ(p->swatch(CMyPickColorDlg::kTypedSwatch)->GetColor(), Pattern(12, 7));
  x->SetValue("900");
  EXPECT_EQ(Label(CMyPickColorDlg::kTypedText), U("坐标越界"));
  EXPECT_EQ(p->swatch(CMyPickColorDlg::kTypedSwatch)->GetColor(), Pattern(12, 7)) << "swatch unchanged";
  x->SetValue("99999999999");
  EXPECT_EQ(Label(CMyPickColorDlg::kTypedText), "RGB: 000721") << "too large for 32 bits reads as 0";
  EXPECT_EQ(p->currentPoint(), current) << "typing changes no current point";
  // Typed through the server: the focus selects the whole text.
  y->SetFocus();
  PumpEvents(80);
  long from = 0, to = 0;
  y->GetSelection(&from, &to);
  EXPECT_EQ(from, 0);
  EXPECT_EQ(to, 1);
  qk::test::TypeText("88");
  PumpEvents(60);
  EXPECT_EQ(y->GetValue(), "88");
  EXPECT_EQ(Label(CMyPickColorDlg::kTypedText), "RGB: 005821");
  // An arrow key moves the pointer by one pixel and still reaches the edit.
  int px = 0, py = 0, qx = 0, qy = 0;
  ASSERT_TRUE(qk::screen::GetPointerPosition(px, py));
  const long caret = y->GetInsertionPoint();
  qk::test::TapKeys({"Left"});
  PumpEvents(60);
  ASSERT_TRUE(qk::screen::GetPointerPosition(qx, qy));
  EXPECT_EQ(qx, px - 1);
  EXPECT_EQ(qy, py);
  EXPECT_EQ(y->GetInsertionPoint(), caret - 1);
}

TEST_F(Picker, DoubleClickedLabelsCopyTheirTexts) {
  p->row(1).check->SetValue(true);
  p->row(1).point->SetValue("1,2");
  p->row(1).colour->SetValue("ABCDEF");
  ASSERT_EQ(Text(CMyPickColorDlg::kMulti), "\"ABCDEF-000000\"");
  DoubleClick(p->colorStatic(CMyPickColorDlg::kMultiLabel));
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes().back().text, U("多点颜色内容已经复制到剪切板中!"));
  EXPECT_EQ(GetClipboardText(), "\"ABCDEF-000000\"");

  a->SetPickerRange(U("1,2,30,40 宽高[29,38]"));
  EXPECT_EQ(Text(CMyPickColorDlg::kRange), U("1,2,30,40 宽高[29,38]"));
  DoubleClick(p->colorStatic(CMyPickColorDlg::kRangeLabel));
  ASSERT_EQ(boxes.boxes().size(), 2u);
  EXPECT_EQ(boxes.boxes().back().text, U("选择范围内容已经复制到剪切板中!"));
  EXPECT_EQ(GetClipboardText(), U("1,2,30,40 宽高[29,38]"));

  // Empty texts do nothing.
  a->SetPickerRange("");
  p->row(1).check->SetValue(false);
  p->BuildMultiPointString();
  DoubleClick(p->colorStatic(CMyPickColorDlg::kRangeLabel));
  DoubleClick(p->colorStatic(CMyPickColorDlg::kMultiLabel));
  EXPECT_EQ(boxes.boxes().size(), 2u);
  EXPECT_EQ(GetClipboardText(), U("1,2,30,40 宽高[29,38]"));
}

}  // namespace
