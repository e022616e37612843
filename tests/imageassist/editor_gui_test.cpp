// The picture editor page driven through an X server of its own: a picture
// loaded, zoomed with the tool bar, a rectangle dragged and filled with the
// bucket, the magic wand chosen with Alt+E from the keyboard's state and its
// marching ants, the fields and their settings, save and hand-over. Its
// timers are the test's: a poll or an ants step happens when the test fires it.
#include <gtest/gtest.h>
#include <wx/button.h>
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
  SetSaveFileHandler([&](wxWindow*, const wxString&, const wxString&, const wxString&) { return wxString::FromUTF8(png); });
  ClickPage(CEditImageDlg::kSave);
  EXPECT_EQ(boxes.boxes().back().text, U("保存成功"));
  EXPECT_EQ(ReadAll(png).substr(1, 3), "PNG");
  SetSaveFileHandler([&](wxWindow*, const wxString&, const wxString&, const wxString&) {
    return wxString::FromUTF8(dir.str() + "/no/such/folder/x.png");
  });
  ClickPage(CEditImageDlg::kSave);
  EXPECT_EQ(boxes.boxes().back().text, U("保存失败"));

  ClickPage(CEditImageDlg::kToDictionary);
  PumpEvents(100);
  EXPECT_EQ(a->pageState(), 1);
  EXPECT_EQ(ReadAll(AssistantWorkFile("tempEdit.bmp")).substr(0, 2), "BM");
  ASSERT_TRUE(a->dictionaryPage()->source().has_value());
  EXPECT_EQ(a->dictionaryPage()->source()->width, 18);
}

TEST_F(Editor, DeepAndLargePicturesAreEditedAs24Bit) {
  // A 32-bit picture through the toolkit's PNG encoder, read back as RGB.
  RgbPicture p = TestPicture();
  const std::string png = dir.str() + "/deep.png";
  wxImage image = qk::image::ToImage(p);
  image.InitAlpha();
  ASSERT_TRUE(image.SaveFile(wxString::FromUTF8(png), wxBITMAP_TYPE_PNG));
  e->LoadPicture(wxString::FromUTF8(png));
  ASSERT_TRUE(e->core().HasPicture());
  EXPECT_EQ(e->core().Picture().rgb.size(), 40u * 30u * 3u);
  EXPECT_EQ(e->core().Picture().Pixel(4, 4), kBlack);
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
