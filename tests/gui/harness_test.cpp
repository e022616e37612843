// The screenshot helper: it waits until a window has been drawn, reads what
// the window shows, leaves other programs' windows out and refuses a picture
// that shows nothing.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "gui_test.h"
#include "temp_dir.h"

#include <X11/Xlib.h>

namespace {

// A window that paints its left half `left` and its right half `right` only
// when it is drawn (no background of its own to fall back on).
class HalvesFrame : public wxFrame {
 public:
  HalvesFrame(const wxColour& left, const wxColour& right)
      : wxFrame(nullptr, wxID_ANY, "halves", wxPoint(40, 40), wxSize(240, 160)), left_(left), right_(right) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxPaintDC dc(this);
      const wxSize size = GetClientSize();
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.SetBrush(wxBrush(left_));
      dc.DrawRectangle(0, 0, size.x / 2, size.y);
      dc.SetBrush(wxBrush(right_));
      dc.DrawRectangle(size.x / 2, 0, size.x - size.x / 2, size.y);
    });
  }

 private:
  wxColour left_, right_;
};

class ScreenshotTest : public qk::test::GuiTest {
 protected:
  void SetUp() override {
    const char* old = std::getenv("QK_SCREENSHOT_DIR");
    if (old) oldDir_ = old;
    setenv("QK_SCREENSHOT_DIR", dir_.str().c_str(), 1);
  }
  void TearDown() override {
    if (oldDir_) setenv("QK_SCREENSHOT_DIR", oldDir_->c_str(), 1);
    else unsetenv("QK_SCREENSHOT_DIR");
    qk::test::GuiTest::TearDown();
  }
  wxImage Load(const std::string& path) {
    wxImage image;
    EXPECT_TRUE(image.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG)) << path;
    return image;
  }
  qk::test::TempDir dir_;
  std::optional<std::string> oldDir_;
};

}  // namespace

TEST_F(ScreenshotTest, ShowsTheWindowAsDrawnRightAfterItIsShown) {
  auto* frame = new HalvesFrame(wxColour(200, 30, 30), wxColour(30, 30, 200));
  frame->Show();  // no pumping: the helper waits for the drawing itself
  const std::string path = qk::test::SaveScreenshot(frame, "halves");
  const wxImage image = Load(path);
  ASSERT_TRUE(image.IsOk());
  EXPECT_EQ(image.GetSize(), frame->GetSize());
  const wxPoint left = frame->GetClientAreaOrigin() + wxPoint(20, 60);
  const wxPoint right = frame->GetClientAreaOrigin() + wxPoint(frame->GetClientSize().x - 20, 60);
  EXPECT_EQ(wxColour(image.GetRed(left.x, left.y), image.GetGreen(left.x, left.y), image.GetBlue(left.x, left.y)),
            wxColour(200, 30, 30));
  EXPECT_EQ(wxColour(image.GetRed(right.x, right.y), image.GetGreen(right.x, right.y), image.GetBlue(right.x, right.y)),
            wxColour(30, 30, 200));
  frame->Destroy();
}

TEST_F(ScreenshotTest, APictureOfOneColourFailsTheTest) {
  auto* frame = new HalvesFrame(wxColour(0, 0, 0), wxColour(0, 0, 0));
  frame->Show();
  EXPECT_NONFATAL_FAILURE(qk::test::SaveScreenshot(frame, "black"), "black.png is of one colour");
  frame->Destroy();
}

TEST_F(ScreenshotTest, AWindowNotShownFailsTheTest) {
  auto* frame = new HalvesFrame(wxColour(200, 30, 30), wxColour(30, 30, 200));
  EXPECT_NONFATAL_FAILURE(qk::test::SaveScreenshot(frame, "hidden"), "hidden.png: the window is not shown");
  frame->Destroy();
}

TEST_F(ScreenshotTest, AnotherProgramsWindowAboveIsLeftOut) {
  auto* frame = new HalvesFrame(wxColour(200, 30, 30), wxColour(30, 30, 200));
  frame->Show();
  qk::test::PumpEvents(100);
  // A window of another X client, green, over the whole frame (as a test
  // running beside this one would put it).
  Display* other = XOpenDisplay(nullptr);
  ASSERT_NE(other, nullptr);
  XSetWindowAttributes attrs;
  attrs.override_redirect = True;
  attrs.background_pixel = 0x00FF00;
  const wxRect r = frame->GetScreenRect();
  Window cover = XCreateWindow(other, DefaultRootWindow(other), r.x, r.y, static_cast<unsigned>(r.width),
                               static_cast<unsigned>(r.height), 0, CopyFromParent, InputOutput, CopyFromParent,
                               CWOverrideRedirect | CWBackPixel, &attrs);
  XMapRaised(other, cover);
  XSync(other, False);
  const wxImage image = Load(qk::test::SaveScreenshot(frame, "covered"));
  XDestroyWindow(other, cover);
  XCloseDisplay(other);
  ASSERT_TRUE(image.IsOk());
  const wxPoint left = frame->GetClientAreaOrigin() + wxPoint(20, 60);
  EXPECT_EQ(wxColour(image.GetRed(left.x, left.y), image.GetGreen(left.x, left.y), image.GetBlue(left.x, left.y)),
            wxColour(200, 30, 30));
  frame->Destroy();
}

TEST(PictureSetTest, OneColourAndAlikePicturesAreNamed) {
  wxImage plain(8, 8);
  plain.SetRGB(wxRect(0, 0, 8, 8), 10, 20, 30);
  wxImage marked = plain.Copy();
  marked.SetRGB(3, 3, 255, 255, 255);
  wxImage transparent = marked.Copy();
  transparent.InitAlpha();
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) transparent.SetAlpha(x, y, 0);
  EXPECT_TRUE(qk::test::IsOneColour(plain));
  EXPECT_FALSE(qk::test::IsOneColour(marked));
  EXPECT_TRUE(qk::test::IsOneColour(transparent));
  EXPECT_NONFATAL_FAILURE(qk::test::ExpectDistinctPictures({{"a", marked}, {"b", plain}}), "picture b is of one colour");
  EXPECT_NONFATAL_FAILURE(qk::test::ExpectDistinctPictures({{"a", marked}, {"c", marked.Copy()}}),
                          "pictures a and c are alike");
}
