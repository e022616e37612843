// The picture editor page driven through an X server of its own: a picture
// loaded, zoomed with the tool bar, a rectangle dragged and filled with the
// bucket, the magic wand chosen with Alt+E from the keyboard's state and its
// marching ants, the tools' cursors read back from the server, the scroll
// arrows, presses beside the picture, the fields and their settings, save and
// hand-over. Its timers are the test's: a poll or an ants step happens when
// the test fires it.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/scrolbar.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>

#include "base/globals.h"
#include "base/settings.h"
#include "gui_test.h"
#include "imageassist/buttoncollection.h"
#include "imageassist/dicteditdlg.h"
#include "imageassist/editimagedlg.h"
#include "imageassist/imageassistdlg.h"
#include "imagecore/bitmapfile.h"
#include "imagewidgets/pictureload.h"
#include "manual_timers.h"
#include "platform/choosers.h"
#include "platform/native_dialogs.h"
#include "platform/cursor_x11.h"
#include "raw_xtest.h"
#include "temp_dir.h"
#include "x_input.h"

namespace {

using qk::image::PictureEditCore;
using qk::image::RgbPicture;
using qk::test::PumpEvents;
using qk::test::PumpUntil;
wxString U(const char* t) { return wxString::FromUTF8(t); }

constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0, kRed = 0x0000FF;

qk::test::ManualTimers g_timers;
// The message boxes shown while the assistant was made.
std::vector<wxString> g_startBoxes;

std::string WritePicture(const std::string& path, const RgbPicture& p) {
  qk::image::BitmapInfoHeader header;
  qk::image::MakeBitmapInfo24(p, header);
  qk::image::WriteBitmapFile(header, path, p);
  return path;
}

// White, a black glyph (3, 2)-(9, 7) and scattered black pixels.
RgbPicture TestPicture(int w = 40, int h = 30) {
  RgbPicture p = RgbPicture::Filled(w, h, kWhite);
  for (int y = 2; y < 7; ++y)
    for (int x = 3; x < 9; ++x) p.SetPixel(x, y, kBlack);
  p.SetPixel(20, 20, kBlack);
  return p;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class Editor : public qk::test::GuiTest {
 protected:
  void SetUp() override {
    setenv("XDG_CACHE_HOME", (dir.str() + "/cache").c_str(), 1);
    if (!g_imageAssistantDlg) {
      qk::SetUiTimerSource(&g_timers);
      // The settings file lives as long as the assistant: one for the run.
      static qk::test::TempDir install;
      g_settingsPath = wxString::FromUTF8(install.str() + "/MainSettings.ini");
      // A stored tolerance above 100 is told while the page is made.
      WriteMainSetting("EDITIMAGE", "magic", "150");
      WriteMainSetting("EDITIMAGE", "color", "");
      g_imageAssistantDlg = new CMyImageAssistantDlg();
      for (const auto& b : boxes.boxes()) g_startBoxes.push_back(b.text);
    }
    a = g_imageAssistantDlg;
    e = a->editorPage();
    a->ShowOnTop();
    PumpUntil([this] { return a->IsShownOnScreen(); }, 3000);
    Click(CMyButtonCollection::kPageEditor);
    PumpUntil([this] { return e->IsShownOnScreen(); }, 3000);
    PumpEvents(100);
    qk::test::FocusTopLevel(a);
    static_cast<wxTextCtrl*>(e->Control(CEditImageDlg::kTolerance))->ChangeValue("0");
  }
  void TearDown() override {
    SetOpenFileChooser({});
    SetSaveFileHandler({});
    // Back to level 1 for the next test.
    if (a->toolbar()->Control(CMyButtonCollection::kZoomReset)->IsEnabled()) Click(CMyButtonCollection::kZoomReset);
    qk::test::GuiTest::TearDown();
  }
  void Click(int toolbarId) {
    wxWindow* b = a->toolbar()->Control(toolbarId);
    qk::test::ClickAt(b, wxPoint(b->GetClientSize().x / 2, b->GetClientSize().y / 2));
    PumpEvents(60);
  }
  void ClickPage(int id) {
    wxWindow* b = e->Control(id);
    qk::test::ClickAt(b, wxPoint(b->GetClientSize().x / 2, b->GetClientSize().y / 2));
    PumpEvents(60);
  }
  wxWindow* Area() { return e->Control(CEditImageDlg::kArea); }
  void Load(const RgbPicture& p) {
    e->LoadPicture(wxString::FromUTF8(WritePicture(dir.str() + "/p.bmp", p)));
    Area()->Update();
    PumpEvents(60);
  }
  void Retype(int id, const std::string& text) {
    auto* field = static_cast<wxTextCtrl*>(e->Control(id));
    // A click does not move the focus into an edit on this server: it is put there.
    field->SetFocus();
    field->SelectAll();
    PumpEvents(30);
    qk::test::TapKeys({"BackSpace"});
    if (!text.empty()) qk::test::TypeText(text);
    PumpEvents(60);
  }
  void Repaint() {
    Area()->Refresh();
    Area()->Update();
    PumpEvents(60);
  }
  uint32_t Shown(int x, int y) { return e->shownArea().Pixel(x, y); }
  qk::test::TempDir dir;
  CMyImageAssistantDlg* a = nullptr;
  CEditImageDlg* e = nullptr;
};

TEST_F(Editor, AStoredToleranceAbove100IsToldAtStart) {
  ASSERT_EQ(g_startBoxes.size(), 1u);
  EXPECT_EQ(g_startBoxes[0], U("魔法棒的容差值只能在0~100之间"));
  EXPECT_EQ(ReadMainSetting("EDITIMAGE", "magic"), "150");
}

TEST_F(Editor, TheAntsPatternIsDiagonalStripesFourPixelsWide) {
  const RgbPicture pattern = qk::image::FromImage(qk::image::PngResourceImage(CEditImageDlg::kAntsPattern));
  ASSERT_EQ(pattern.width, 8);
  ASSERT_EQ(pattern.height, 8);
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) EXPECT_EQ(pattern.Pixel(c, r), ((c - r + 8) % 8) < 4 ? kBlack : kWhite) << c << "," << r;
}

TEST_F(Editor, ControlsTextsAndTheHint) {
  EXPECT_EQ(static_cast<wxStaticText*>(e->Control(CEditImageDlg::kHint))->GetLabel(),
            U("提示：移动图片:Alt+Q      矩阵选择:Alt+W      魔法棒:Alt+E      画笔:Alt+R      油漆桶:Alt+A      取色器:Alt+S"));
  EXPECT_EQ(e->Control(CEditImageDlg::kToDictionary)->GetToolTipText(), U("把当前编辑图片导出到制作字库界面,用于提取字库"));
  EXPECT_EQ(static_cast<wxButton*>(e->Control(CEditImageDlg::kInvert))->GetLabel(), U("反向选择"));
  EXPECT_EQ(static_cast<wxTextCtrl*>(e->Control(CEditImageDlg::kColour))->GetValue(), "000000");
  // Enter and Esc leave the page where it is.
  qk::test::TapKeys({"Return"});
  qk::test::TapKeys({"Escape"});
  PumpEvents(60);
  EXPECT_TRUE(e->IsShownOnScreen());
}

TEST_F(Editor, DragARectangleAndFillItWithTheBucket) {
  Load(TestPicture());
  EXPECT_TRUE(a->toolbar()->IsMarked(CMyButtonCollection::kMove));
  Click(CMyButtonCollection::kZoomIn);
  Click(CMyButtonCollection::kZoomIn);
  EXPECT_EQ(e->core().Factor(), 4);
  EXPECT_EQ(static_cast<wxStaticText*>(e->Control(CEditImageDlg::kZoomLabel))->GetLabel(), U("当前放大倍数: 400 %"));
  Repaint();
  // Each picture pixel is a 4 x 4 block; the grey beyond the picture.
  for (int d = 0; d < 4; ++d) EXPECT_EQ(Shown(12 + d, 8 + d), kBlack);
  EXPECT_EQ(Shown(11, 8), kWhite);
  EXPECT_EQ(Shown(170, 10), 0x808080u);

  Retype(CEditImageDlg::kColour, "ff");
  EXPECT_EQ(e->fillColour(), kRed);
  EXPECT_EQ(ReadMainSetting("EDITIMAGE", "color"), "ff0000");
  // The swatch on the screen: red inside its one-pixel frame.
  wxWindow* swatch = e->Control(CEditImageDlg::kSwatch);
  swatch->Update();
  PumpEvents(60);
  const wxPoint corner = swatch->ClientToScreen(wxPoint(0, 0));
  const wxSize side = swatch->GetClientSize();
  const std::optional<RgbPicture> seen =
      qk::image::CaptureScreenRect(corner.x, corner.y, corner.x + side.x, corner.y + side.y);
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->Pixel(side.x / 2, side.y / 2), kRed);
  EXPECT_EQ(seen->Pixel(1, 1), kRed);
  EXPECT_EQ(seen->Pixel(0, side.y / 2), kBlack) << "the frame";

  Click(CMyButtonCollection::kRect);
  EXPECT_EQ(e->core().CurrentTool(), PictureEditCore::kRectangle);
  // From picture pixel (1, 1) to (12, 10), dragged at factor 4.
  qk::test::DragOnWindow(Area(), wxPoint(4 * 1 + 2, 4 * 1 + 2), wxPoint(4 * 12 + 1, 4 * 10 + 1), 6);
  PumpEvents(60);
  EXPECT_EQ(e->core().RectangleSelection(), (qk::image::ViewRect{4, 4, 48, 40}));
  EXPECT_TRUE(e->antsRunning());
  g_timers.Fire(CEditImageDlg::kAntsTimer);
  Repaint();
  qk::test::SaveScreenshot(a, "editor_rectangle_ants");
  // A press on the grey right of the picture does nothing.
  Click(CMyButtonCollection::kBucket);
  qk::test::ClickAt(Area(), wxPoint(300, 20));
  PumpEvents(60);
  EXPECT_EQ(e->core().Picture().Pixel(5, 5), kBlack);
  qk::test::ClickAt(Area(), wxPoint(20, 20));
  PumpEvents(60);
  const RgbPicture& p = e->core().Picture();
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const bool inside = x >= 1 && x < 12 && y >= 1 && y < 10;
      const uint32_t before = TestPicture().Pixel(x, y);
      ASSERT_EQ(p.Pixel(x, y), inside ? kRed : before) << x << "," << y;
    }
  Repaint();
  EXPECT_EQ(Shown(30, 30), kRed);
  qk::test::SaveScreenshot(a, "editor_bucket_filled");
}

TEST_F(Editor, AltEChoosesTheWandAndItsAntsMarch) {
  Load(TestPicture());
  qk::test::raw::Key("Alt_L", true);
  qk::test::raw::Key("e", true);
  XSync(qk::test::raw::X(), False);
  g_timers.Fire(CEditImageDlg::kAltTimer);
  qk::test::raw::Key("e", false);
  qk::test::raw::Key("Alt_L", false);
  XSync(qk::test::raw::X(), False);
  PumpEvents(60);
  EXPECT_EQ(e->core().CurrentTool(), PictureEditCore::kWand);
  EXPECT_TRUE(a->toolbar()->IsMarked(CMyButtonCollection::kWand));
  Click(CMyButtonCollection::kZoomIn);
  Click(CMyButtonCollection::kZoomIn);
  qk::test::ClickAt(Area(), wxPoint(4 * 4 + 1, 4 * 3 + 1));  // the glyph
  PumpEvents(60);
  ASSERT_TRUE(e->core().HasWandSelection());
  EXPECT_TRUE(e->core().WandSelection()->At(20, 20));  // not connected, same colour
  EXPECT_FALSE(e->core().WandSelection()->At(0, 0));
  EXPECT_EQ(e->antsPhase(), 1);
  for (int i = 0; i < 3; ++i) g_timers.Fire(CEditImageDlg::kAntsTimer);
  EXPECT_EQ(e->antsPhase(), 4);
  Repaint();
  qk::test::SaveScreenshot(a, "editor_wand_ants");
  // The outline of the glyph (3, 2)-(9, 7) at factor 4 is ants, its inside not.
  const uint32_t edge = Shown(12, 8);
  EXPECT_TRUE(edge == kWhite || edge == kBlack);
  int marked = 0;
  for (int x = 12; x < 36; ++x) marked += Shown(x, 8) == kWhite;
  EXPECT_GT(marked, 0);  // the white stripes of the ants on the black glyph's top row
  EXPECT_EQ(Shown(20, 16), kBlack);
  // Invert, then the bucket fills everything but the glyph and the dot.
  Retype(CEditImageDlg::kColour, "ff");
  ClickPage(CEditImageDlg::kInvert);
  Click(CMyButtonCollection::kBucket);
  qk::test::ClickAt(Area(), wxPoint(2, 2));
  PumpEvents(60);
  EXPECT_EQ(e->core().Picture().Pixel(0, 0), kRed);
  EXPECT_EQ(e->core().Picture().Pixel(4, 4), kBlack);
  EXPECT_EQ(e->core().Picture().Pixel(20, 20), kBlack);
}

TEST_F(Editor, FieldsStoreTheirSettings) {
  Retype(CEditImageDlg::kColour, "123456789");
  EXPECT_EQ(ReadMainSetting("EDITIMAGE", "color"), "123456");
  EXPECT_EQ(e->fillColour(), 0x563412u);
  Retype(CEditImageDlg::kTolerance, "");
  EXPECT_EQ(ReadMainSetting("EDITIMAGE", "magic"), "");
  Retype(CEditImageDlg::kTolerance, "101");
  ASSERT_FALSE(boxes.boxes().empty());
  EXPECT_EQ(boxes.boxes().back().text, U("魔法棒的容差值只能在0~100之间"));
  EXPECT_EQ(ReadMainSetting("EDITIMAGE", "magic"), "10");
}

TEST_F(Editor, CropSaveAndHandOver) {
  RgbPicture p = TestPicture();
  p.SetPixel(39, 29, kBlack);
  Load(p);
  Click(CMyButtonCollection::kCrop);
  ASSERT_FALSE(boxes.boxes().empty());
  EXPECT_EQ(boxes.boxes().back().text, U("四个顶点的颜色不一致!"));
  Load(TestPicture());
  Click(CMyButtonCollection::kWand);
  Click(CMyButtonCollection::kCrop);
  EXPECT_EQ(e->core().Picture().width, 18);  // (3, 2) to (21, 21)
  EXPECT_EQ(e->core().Picture().height, 19);
  EXPECT_TRUE(a->toolbar()->IsMarked(CMyButtonCollection::kMove));

  const std::string png = dir.str() + "/out.png";
  wxString ext, filter;
  SetSaveFileHandler([&](wxWindow*, const wxString&, const wxString& e, const wxString& f) {
    ext = e;
    filter = f;
    return wxString::FromUTF8(png);
  });
  ClickPage(CEditImageDlg::kSave);
  EXPECT_EQ(ext, "bmp");
  EXPECT_EQ(filter, U("图像 (*.bmp)|*.bmp"));
  EXPECT_EQ(boxes.boxes().back().text, U("保存成功"));
  EXPECT_EQ(ReadAll(png).substr(1, 3), "PNG");
  SetSaveFileHandler([&](wxWindow*, const wxString&, const wxString&, const wxString&) {
    return wxString::FromUTF8(dir.str() + "/no/such/folder/x.png");
  });
  ClickPage(CEditImageDlg::kSave);
  EXPECT_EQ(boxes.boxes().back().text, U("保存失败"));
  {
    // Without an answer installed the toolkit's dialog opens, titled for the picture.
    struct TitleOnly : INativeDialogs {
      wxString title = "none";
      int MessageBox(const wxString&, const wxString&, long) override { return wxOK; }
      wxString ChooseFolder(wxWindow*, const wxString&) override { return {}; }
      wxString ChooseOpenFile(wxWindow*, const wxString&, const wxString&, const wxString&) override { return {}; }
      std::vector<wxString> ChooseOpenFiles(wxWindow*, const wxString&) override { return {}; }
      wxString ChooseSaveFile(wxWindow*, const wxString&, const wxString&, const wxString&,
                              const wxString& t) override {
        title = t;
        return {};
      }
    } native;
    INativeDialogs* before = GetNativeDialogs();
    SetSaveFileHandler({});
    SetNativeDialogs(&native);
    ClickPage(CEditImageDlg::kSave);
    SetNativeDialogs(before);
    EXPECT_EQ(native.title, U("保存图片文件"));
  }

  ClickPage(CEditImageDlg::kToDictionary);
  PumpEvents(100);
  EXPECT_EQ(a->pageState(), 1);
  EXPECT_EQ(ReadAll(AssistantWorkFile("tempEdit.bmp")).substr(0, 2), "BM");
  ASSERT_TRUE(a->dictionaryPage()->source().has_value());
  EXPECT_EQ(a->dictionaryPage()->source()->width, 18);
}

// How many pixels of the server's cursor differ from the drawing `id` (its
// pixels with premultiplied alpha); -1 when the sizes differ.
int CursorMismatch(const qk::screen::CursorImage& shown, int id) {
  const wxImage drawn = qk::image::PngResourceImage(id);
  if (!drawn.IsOk() || !drawn.HasAlpha() || shown.width != drawn.GetWidth() || shown.height != drawn.GetHeight())
    return -1;
  int wrong = 0;
  for (int y = 0; y < drawn.GetHeight(); ++y)
    for (int x = 0; x < drawn.GetWidth(); ++x) {
      const uint32_t p = shown.argb[static_cast<size_t>(y) * shown.width + x];
      const int a = drawn.GetAlpha(x, y);
      const int want[] = {a, drawn.GetRed(x, y) * a / 255, drawn.GetGreen(x, y) * a / 255, drawn.GetBlue(x, y) * a / 255};
      const int got[] = {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                         static_cast<int>(p & 0xFF)};
      bool same = true;
      for (int c = 0; c < 4; ++c) same = same && std::abs(want[c] - got[c]) <= 2;
      wrong += !same;
    }
  return wrong;
}

void ExpectCursorIs(const std::optional<qk::screen::CursorImage>& shown, int id, int hotX, int hotY) {
  ASSERT_TRUE(shown) << id;
  EXPECT_EQ(CursorMismatch(*shown, id), 0) << id << ": " << shown->width << "x" << shown->height;
  EXPECT_EQ(shown->xhot, hotX) << id;
  EXPECT_EQ(shown->yhot, hotY) << id;
}

bool SameCursor(const std::optional<qk::screen::CursorImage>& a, const std::optional<qk::screen::CursorImage>& b) {
  return a && b && a->width == b->width && a->height == b->height && a->xhot == b->xhot && a->yhot == b->yhot &&
         a->argb == b->argb;
}

// A screenshot of the window with the server's cursor drawn in where the
// pointer is (the server's picture leaves the pointer out).
void SaveScreenshotWithCursor(wxWindow* window, wxWindow* at, const wxPoint& point, const std::string& name) {
  const std::string shot = qk::test::SaveScreenshot(window, name);
  const std::optional<qk::screen::CursorImage> c = qk::screen::CurrentCursorImage();
  wxImage image(wxString::FromUTF8(shot), wxBITMAP_TYPE_PNG);
  if (!c || !image.IsOk()) return;
  wxImage cursor(c->width, c->height);
  cursor.InitAlpha();
  for (int y = 0; y < c->height; ++y)
    for (int x = 0; x < c->width; ++x) {
      const uint32_t p = c->argb[static_cast<size_t>(y) * c->width + x];
      const int a = p >> 24;
      auto un = [a](uint32_t v) { return static_cast<unsigned char>(a ? std::min<uint32_t>(255, v * 255 / a) : 0); };
      cursor.SetRGB(x, y, un((p >> 16) & 0xFF), un((p >> 8) & 0xFF), un(p & 0xFF));
      cursor.SetAlpha(x, y, static_cast<unsigned char>(a));
    }
  const wxPoint inShot = window->ScreenToClient(at->ClientToScreen(point)) - wxPoint(c->xhot, c->yhot);
  image.Paste(cursor, inShot.x, inShot.y, wxIMAGE_ALPHA_BLEND_COMPOSE);
  image.SaveFile(wxString::FromUTF8(shot.substr(0, shot.size() - 4) + "_cursor.png"), wxBITMAP_TYPE_PNG);
}

TEST_F(Editor, TheToolsShowTheirOwnCursors) {
  ASSERT_TRUE(qk::screen::HaveCursorImages());
  Load(TestPicture());
  Click(CMyButtonCollection::kZoomIn);
  Click(CMyButtonCollection::kZoomIn);  // the view is 160 x 120
  auto pointAt = [this](const wxPoint& p) {
    qk::test::MovePointerTo(Area(), p - wxPoint(3, 2));
    PumpEvents(40);
    qk::test::MovePointerTo(Area(), p);
    PumpEvents(80);
    return qk::screen::CurrentCursorImage();
  };
  const struct {
    int button;
    CEditImageDlg::ToolCursor cursor;
    const char* shot;
  } own[] = {
      {CMyButtonCollection::kBucket, CEditImageDlg::kBucketCursor, "editor_cursor_bucket"},
      {CMyButtonCollection::kPicker, CEditImageDlg::kPickerCursor, "editor_cursor_picker"},
      {CMyButtonCollection::kWand, {360, 16, 16}, "editor_cursor_wand"},
  };
  for (const auto& t : own) {
    Click(t.button);
    ExpectCursorIs(pointAt(wxPoint(60, 50)), t.cursor.id, t.cursor.hotX, t.cursor.hotY);
    SaveScreenshotWithCursor(a, Area(), wxPoint(60, 50), t.shot);
    // Beside the picture the tool's cursor gives way.
    EXPECT_FALSE(SameCursor(pointAt(wxPoint(300, 50)), pointAt(wxPoint(60, 50)))) << t.cursor.id;
  }
  // The wand while Shift is held, and back without it.
  qk::test::raw::Key("Shift_L", true);
  XSync(qk::test::raw::X(), False);
  ExpectCursorIs(pointAt(wxPoint(70, 60)), CEditImageDlg::kWandAddingCursor.id, CEditImageDlg::kWandAddingCursor.hotX,
                 CEditImageDlg::kWandAddingCursor.hotY);
  SaveScreenshotWithCursor(a, Area(), wxPoint(70, 60), "editor_cursor_wand_adding");
  qk::test::raw::Key("Shift_L", false);
  XSync(qk::test::raw::X(), False);
  ExpectCursorIs(pointAt(wxPoint(60, 50)), 360, 16, 16);
  // Move and rectangle show the toolkit's cursors, none of ours.
  std::vector<std::optional<qk::screen::CursorImage>> stock;
  for (int button : {CMyButtonCollection::kMove, CMyButtonCollection::kRect}) {
    Click(button);
    stock.push_back(pointAt(wxPoint(60, 50)));
    ASSERT_TRUE(stock.back());
    for (int id : {360, 379, 380, 486}) EXPECT_NE(CursorMismatch(*stock.back(), id), 0) << button << " " << id;
  }
  EXPECT_FALSE(SameCursor(stock[0], stock[1]));
}

TEST_F(Editor, APressBesideASmallPictureDoesNothingWhateverTheTool) {
  Load(TestPicture());  // 40 x 30 at factor 1
  Retype(CEditImageDlg::kColour, "ff");
  // Without any selection the bucket says so.
  Click(CMyButtonCollection::kRect);
  Click(CMyButtonCollection::kBucket);
  qk::test::ClickAt(Area(), wxPoint(5, 5));
  PumpEvents(60);
  ASSERT_FALSE(boxes.boxes().empty());
  EXPECT_EQ(boxes.boxes().back().text, U("请先选择区域,之后再操作油漆桶填充!"));
  EXPECT_EQ(e->core().Picture().rgb, TestPicture().rgb);
  const auto boxesBefore = boxes.boxes().size();
  const wxString colourText = static_cast<wxTextCtrl*>(e->Control(CEditImageDlg::kColour))->GetValue();
  // The wand first (it clears the rectangle), then a rectangle inside the
  // picture that the bucket would fill, then the tools that keep it.
  const int tools[] = {CMyButtonCollection::kWand, CMyButtonCollection::kRect, CMyButtonCollection::kMove,
                       CMyButtonCollection::kPen, CMyButtonCollection::kBucket, CMyButtonCollection::kPicker};
  for (int button : tools) {
    Click(button);
    if (button == CMyButtonCollection::kRect) {
      qk::test::DragOnWindow(Area(), wxPoint(2, 2), wxPoint(20, 15), 4);
      PumpEvents(60);
    }
    const RgbPicture before = e->core().Picture();
    const qk::image::ViewRect rect = e->core().RectangleSelection();
    const bool wand = e->core().HasWandSelection();
    const bool ants = e->antsRunning();
    // Right of the picture and below it: a click, and a drag across grey.
    qk::test::ClickAt(Area(), wxPoint(200, 10));
    qk::test::ClickAt(Area(), wxPoint(10, 100));
    qk::test::DragOnWindow(Area(), wxPoint(250, 20), wxPoint(280, 60), 4);
    PumpEvents(60);
    EXPECT_EQ(e->core().Picture().rgb, before.rgb) << button;
    EXPECT_EQ(e->core().RectangleSelection(), rect) << button;
    EXPECT_EQ(e->core().HasWandSelection(), wand) << button;
    EXPECT_EQ(e->antsRunning(), ants) << button;
    EXPECT_EQ(e->core().HPos(), 0);
    EXPECT_EQ(e->core().VPos(), 0);
    EXPECT_EQ(static_cast<wxTextCtrl*>(e->Control(CEditImageDlg::kColour))->GetValue(), colourText) << button;
    EXPECT_EQ(boxes.boxes().size(), boxesBefore) << button;
  }
  EXPECT_EQ(e->core().RectangleSelection(), (qk::image::ViewRect{2, 2, 20, 15}));
}

TEST_F(Editor, TheScrollArrowsMoveTheView) {
  RgbPicture p = RgbPicture::Filled(200, 150, kWhite);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) p.SetPixel(x, y, static_cast<uint32_t>(x | (y << 8)));
  Load(p);
  for (int i = 0; i < 3; ++i) Click(CMyButtonCollection::kZoomIn);  // factor 6: 1200 x 900
  ASSERT_EQ(e->core().Factor(), 6);
  ASSERT_GT(e->core().HMax(), 0);
  ASSERT_GT(e->core().VMax(), 0);
  auto* h = static_cast<wxScrollBar*>(e->Control(CEditImageDlg::kHScroll));
  auto* v = static_cast<wxScrollBar*>(e->Control(CEditImageDlg::kVScroll));
  // This theme draws the bars without arrows: the step goes the arrows' way
  // through the toolkit (the bar's own step signal).
  auto arrow = [](wxScrollBar* bar, GtkScrollType step) {
    g_signal_emit_by_name(bar->GetHandle(), "move-slider", step);
    PumpEvents(40);
  };
  const int hStep = 1200 / 70, vStep = 900 / 70;
  arrow(h, GTK_SCROLL_STEP_RIGHT);
  EXPECT_EQ(e->core().HPos(), hStep);
  arrow(h, GTK_SCROLL_STEP_RIGHT);
  arrow(v, GTK_SCROLL_STEP_DOWN);
  EXPECT_EQ(e->core().HPos(), 2 * hStep);
  EXPECT_EQ(e->core().VPos(), vStep);
  EXPECT_EQ(h->GetThumbPosition(), 2 * hStep);
  EXPECT_EQ(v->GetThumbPosition(), vStep);
  Repaint();
  // The view's corner shows the picture pixel the scroll positions name.
  EXPECT_EQ(Shown(0, 0), p.Pixel(2 * hStep / 6, vStep / 6));
  EXPECT_EQ(Shown(10, 10), p.Pixel((2 * hStep + 10) / 6, (vStep + 10) / 6));
  qk::test::SaveScreenshot(a, "editor_scrolled_by_arrows");
  arrow(h, GTK_SCROLL_STEP_LEFT);
  arrow(v, GTK_SCROLL_STEP_UP);
  arrow(v, GTK_SCROLL_STEP_UP);
  EXPECT_EQ(e->core().HPos(), hStep);
  EXPECT_EQ(e->core().VPos(), 0) << "no further than the top";
}

TEST_F(Editor, EnterAndEscInsideThePageActOnNothing) {
  Load(TestPicture());
  int opened = 0;
  SetOpenFileChooser([&](wxWindow*, const wxString&, const wxString&, const wxString&) {
    ++opened;
    return wxString();
  });
  int saved = 0;
  SetSaveFileHandler([&](wxWindow*, const wxString&, const wxString&, const wxString&) {
    ++saved;
    return wxString();
  });
  const auto boxesBefore = boxes.boxes().size();
  for (int id : {CEditImageDlg::kLoad, CEditImageDlg::kSave, CEditImageDlg::kColour, CEditImageDlg::kTolerance}) {
    e->Control(id)->SetFocus();
    PumpEvents(40);
    for (const char* key : {"Return", "KP_Enter", "Escape"}) {
      qk::test::TapKeys({key});
      PumpEvents(40);
      EXPECT_TRUE(e->IsShownOnScreen()) << id << " " << key;
      EXPECT_TRUE(a->IsShownOnScreen()) << id << " " << key;
    }
  }
  EXPECT_EQ(opened, 0) << "the focused load button was not pressed";
  EXPECT_EQ(saved, 0) << "nor the save button";
  EXPECT_EQ(boxes.boxes().size(), boxesBefore);
  EXPECT_EQ(a->pageState(), 2);
  EXPECT_TRUE(e->core().HasPicture());
}

TEST_F(Editor, StoredTextsReadAsTheirDefaultsOrPrefixes) {
  // A grey picture with pixels 7 and 8 steps off its grey.
  RgbPicture p = RgbPicture::Filled(12, 4, 0x808080);
  p.SetPixel(5, 1, 0x878787);
  p.SetPixel(9, 2, 0x888888);
  const std::string picture = WritePicture(dir.str() + "/g.bmp", p);
  struct Case {
    const char* magic;
    const char* colour;
    bool told;          // the tolerance message while the page is made
    const char* field;  // what 1190 shows
    int tolerance;      // what the wand takes
    const char* six;    // the colour stored back
    uint32_t fill;
  } cases[] = {
      {"", "", false, "0", 0, "000000", 0},
      {"7x", "zz", false, "7x", 7, "zz0000", 0},
      {"abc", "  ff", false, "abc", 0, "ff0000", kRed},
      {"0100", "ABCDEF12", false, "0100", 100, "ABCDEF", 0xEFCDAB},
      {"8", "1", false, "8", 8, "100000", 0x000010},
      {"99999999999", "红a绿", true, "99999999999", -1, "红a绿000", 0},
  };
  for (const Case& c : cases) {
    WriteMainSetting("EDITIMAGE", "magic", c.magic);
    WriteMainSetting("EDITIMAGE", "color", U(c.colour));
    const auto boxesBefore = boxes.boxes().size();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "editor", wxPoint(40, 40), wxSize(1000, 720));
    auto* page = new CEditImageDlg(frame, wxPoint(0, 0), frame->GetClientSize());
    frame->Show();
    PumpUntil([page] { return page->IsShownOnScreen(); }, 3000);
    EXPECT_EQ(boxes.boxes().size() > boxesBefore, c.told) << c.magic;
    EXPECT_EQ(static_cast<wxTextCtrl*>(page->Control(CEditImageDlg::kTolerance))->GetValue(), c.field) << c.magic;
    EXPECT_EQ(ReadMainSetting("EDITIMAGE", "color"), U(c.six)) << c.colour;
    EXPECT_EQ(page->fillColour(), c.fill) << c.colour;
    if (c.tolerance >= 0) {
      EXPECT_EQ(ReadMainSetting("EDITIMAGE", "magic"), c.field) << c.magic;
      page->LoadPicture(wxString::FromUTF8(picture));
      page->SelectWandTool();
      PumpEvents(60);
      qk::test::ClickAt(page->Control(CEditImageDlg::kArea), wxPoint(1, 1));
      PumpEvents(60);
      ASSERT_TRUE(page->core().HasWandSelection()) << c.magic;
      EXPECT_EQ(page->core().WandSelection()->At(5, 1), c.tolerance >= 7) << c.magic;
      EXPECT_EQ(page->core().WandSelection()->At(9, 2), c.tolerance >= 8) << c.magic;
    } else {
      EXPECT_EQ(ReadMainSetting("EDITIMAGE", "magic"), c.magic) << "not written back";
    }
    frame->Destroy();
    PumpEvents(60);
  }
}

TEST_F(Editor, DeepAndLargePicturesAreEditedAs24Bit) {
  // Pictures written by the toolkit in other depths, each read back as 24-bit RGB.
  RgbPicture p = TestPicture();
  auto loadAs = [&](const char* name, wxBitmapType type, void (*prepare)(wxImage&)) {
    const std::string path = dir.str() + "/" + name;
    wxImage image = qk::image::ToImage(p);
    prepare(image);
    EXPECT_TRUE(image.SaveFile(wxString::FromUTF8(path), type)) << name;
    e->LoadPicture(wxString::FromUTF8(path));
    EXPECT_TRUE(e->core().HasPicture()) << name;
    EXPECT_EQ(e->core().Picture().rgb.size(), 40u * 30u * 3u) << name;
    return ReadAll(path);
  };
  loadAs("deep.png", wxBITMAP_TYPE_PNG, [](wxImage& i) { i.InitAlpha(); });
  EXPECT_EQ(e->core().Picture().Pixel(4, 4), kBlack);
  const std::string indexed = loadAs("indexed.png", wxBITMAP_TYPE_PNG, [](wxImage& i) {
    i.SetOption(wxIMAGE_OPTION_PNG_FORMAT, wxPNG_TYPE_PALETTE);
  });
  EXPECT_EQ(indexed[25], 3) << "colour type: palette";
  EXPECT_EQ(e->core().Picture().Pixel(4, 4), kBlack);
  EXPECT_EQ(e->core().Picture().Pixel(0, 0), kWhite);
  // An 8-bit BMP, the kind the open dialog offers, through its colour table.
  const std::string indexedBmp = loadAs("indexed.bmp", wxBITMAP_TYPE_BMP, [](wxImage& i) {
    i.SetOption(wxIMAGE_OPTION_BMP_FORMAT, wxBMP_8BPP);
  });
  EXPECT_EQ(indexedBmp[28], 8) << "bits per pixel";
  // The toolkit's quantiser rounds the colours a little; the editor shows what the file holds.
  wxImage stored(wxString::FromUTF8(dir.str() + "/indexed.bmp"), wxBITMAP_TYPE_BMP);
  ASSERT_TRUE(stored.IsOk());
  const std::vector<uint8_t> storedRgb(stored.GetData(), stored.GetData() + 40 * 30 * 3);
  EXPECT_EQ(e->core().Picture().rgb, storedRgb);
  EXPECT_NE(e->core().Picture().Pixel(4, 4), e->core().Picture().Pixel(0, 0));
  // A phone-sized picture at factor 14 paints its visible part.
  Load(RgbPicture::Filled(1080, 2400, 0x00FF00));
  for (int i = 0; i < 7; ++i) Click(CMyButtonCollection::kZoomIn);
  EXPECT_EQ(e->core().Factor(), 14);
  Repaint();
  EXPECT_EQ(Shown(0, 0), 0x00FF00u);
  EXPECT_EQ(Shown(e->shownArea().width - 1, e->shownArea().height - 1), 0x00FF00u);
  qk::test::SaveScreenshot(a, "editor_factor_14");
}

}  // namespace
