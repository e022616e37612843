// The ribbon as a new user first sees it: at the frame's width of 1280 pixels
// every panel of either page lies on the screen with its name whole, and the
// pictures of its buttons are pictures.
#include <algorithm>

#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>

#include "frame/frame_ids.h"
#include "frame/ribbon.h"
#include "frame_fixture.h"
#include "x_input.h"

namespace {

std::vector<wxRibbonPanel*> PanelsOf(wxRibbonPage* page) {
  std::vector<wxRibbonPanel*> panels;
  for (wxWindow* child : page->GetChildren())
    if (auto* panel = dynamic_cast<wxRibbonPanel*>(child)) panels.push_back(panel);
  return panels;
}

wxRibbonButtonBar* ButtonBarOf(wxRibbonPanel* panel) {
  for (wxWindow* child : panel->GetChildren())
    if (auto* buttons = dynamic_cast<wxRibbonButtonBar*>(child)) return buttons;
  return nullptr;
}

}  // namespace

TEST_F(FrameTest, EveryRibbonPanelFitsAFrame1280Wide) {
  frame->SetSize(1280, 800);
  qk::test::PumpEvents(200);
  wxRibbonBar* bar = frame->ribbon();
  ASSERT_NE(bar, nullptr);
  for (const char* name : {kRibbonPageWindows, kRibbonPageAndroid}) {
    SCOPED_TRACE(name);
    const int index = FindRibbonPage(bar, wxString::FromUTF8(name));
    ASSERT_GE(index, 0);
    ActivateRibbonPage(bar, static_cast<size_t>(index));
    frame->FitRibbonPane();
    qk::test::PumpEvents(200);
    wxRibbonPage* page = bar->GetPage(index);
    const wxRect client(bar->ClientToScreen(wxPoint(0, 0)), bar->GetClientSize());
    EXPECT_LE(client.GetRight(), frame->GetScreenRect().GetRight());
    for (wxRibbonPanel* panel : PanelsOf(page)) {
      const wxString label = panel->GetLabel();
      EXPECT_TRUE(client.Contains(panel->GetScreenRect()))
          << label << " at " << panel->GetScreenRect().x << "+" << panel->GetScreenRect().width
          << " is outside the ribbon's " << client.x << "+" << client.width;
      // A panel shown whole has room for its name; a collapsed one shows it
      // under its button.
      if (!panel->IsMinimised()) {
        EXPECT_GE(panel->GetSize().x, RibbonPanelLabelWidth(bar->GetArtProvider(), label)) << label;
      }
    }
    qk::test::SaveScreenshot(frame, std::string("ribbon_1280_") + (index == 0 ? "windows" : "android"));
  }
}

TEST_F(FrameTest, RibbonButtonPicturesAreDistinctPictures) {
  wxRibbonBar* bar = frame->ribbon();
  for (size_t page = 0; page < bar->GetPageCount(); ++page) {
    std::vector<std::pair<std::string, wxImage>> pictures;
    for (int id : RibbonButtonIds(bar, page))
      pictures.emplace_back(std::string(RibbonButtonLabel(id).utf8_str()), RibbonButtonPicture(id).ConvertToImage());
    SCOPED_TRACE(std::string(bar->GetPage(static_cast<int>(page))->GetLabel().utf8_str()));
    ASSERT_GT(pictures.size(), 10u);
    qk::test::ExpectDistinctPictures(pictures);
  }
}

// A collapsed panel opens on a click and its buttons still reach the frame.
TEST_F(FrameTest, ACollapsedPanelOpensAndItsButtonsReachTheFrame) {
  frame->SetSize(1280, 800);
  qk::test::PumpEvents(200);
  wxRibbonBar* bar = frame->ribbon();
  ActivateRibbonPage(bar, static_cast<size_t>(FindRibbonPage(bar, wxString::FromUTF8(kRibbonPageWindows))));
  qk::test::PumpEvents(200);
  wxRibbonPanel* toolbox = nullptr;
  for (wxRibbonPanel* panel : PanelsOf(bar->GetPage(bar->GetActivePage())))
    if (panel->GetLabel() == wxString::FromUTF8("工具箱")) toolbox = panel;
  ASSERT_NE(toolbox, nullptr);
  ASSERT_TRUE(toolbox->IsMinimised());
  std::vector<int> commands;
  frame->Bind(wxEVT_MENU, [&](wxCommandEvent& e) { commands.push_back(e.GetId()); }, ID_QK_COMLOOK);

  qk::test::FocusTopLevel(frame);
  qk::test::ClickAt(toolbox, wxPoint(toolbox->GetSize().x / 2, toolbox->GetSize().y / 2));
  ASSERT_TRUE(qk::test::PumpUntil([&] { return toolbox->GetExpandedPanel() != nullptr; }, 3000));
  wxRibbonPanel* opened = toolbox->GetExpandedPanel();
  qk::test::SaveScreenshot(frame, "ribbon_1280_collapsed_panel_opened");
  wxRibbonButtonBar* buttons = ButtonBarOf(opened);
  ASSERT_NE(buttons, nullptr);
  const wxRect plugin = buttons->GetItemRect(ID_QK_COMLOOK);
  ASSERT_FALSE(plugin.IsEmpty());
  qk::test::ClickAt(buttons, plugin.GetPosition() + wxPoint(plugin.width / 2, plugin.height / 2));
  EXPECT_TRUE(qk::test::PumpUntil([&] { return !commands.empty(); }, 3000));
  EXPECT_EQ(commands, std::vector<int>{ID_QK_COMLOOK});
}

// A panel gets its collapsed picture, its first button's, when it is first
// painted collapsed.
TEST_F(FrameTest, ACollapsedPanelShowsItsFirstButtonsPicture) {
  wxRibbonBar* bar = frame->ribbon();
  auto panelNamed = [&](const char* name) -> wxRibbonPanel* {
    for (wxRibbonPanel* panel : PanelsOf(bar->GetPage(bar->GetActivePage())))
      if (panel->GetLabel() == wxString::FromUTF8(name)) return panel;
    return nullptr;
  };
  auto sameImage = [](const wxImage& a, const wxImage& b) {
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
  };
  frame->SetSize(1600, 800);
  qk::test::PumpEvents(200);
  wxRibbonPanel* toolbox = panelNamed("工具箱");
  ASSERT_NE(toolbox, nullptr);
  wxRibbonButtonBar* buttons = ButtonBarOf(toolbox);
  ASSERT_NE(buttons, nullptr);
  const wxImage picture = RibbonButtonPicture(buttons->GetItemId(buttons->GetItem(0))).ConvertToImage();

  frame->SetSize(1100, 800);
  qk::test::PumpEvents(300);
  ASSERT_TRUE(toolbox->IsMinimised());
  toolbox->Update();
  qk::test::PumpEvents(100);
  EXPECT_TRUE(sameImage(toolbox->GetMinimisedIcon().ConvertToImage(), picture));
  qk::test::SaveScreenshot(frame, "ribbon_1100_collapsed_pictures");
}

// The 安卓 page is made when its tab is first clicked: it then shows its
// panels, with buttons that reach the frame.
TEST_F(FrameTest, ClickingTheAndroidTabShowsItsPanels) {
  frame->SetSize(1280, 800);
  qk::test::PumpEvents(200);
  wxRibbonBar* bar = frame->ribbon();
  const int android = FindRibbonPage(bar, wxString::FromUTF8(kRibbonPageAndroid));
  ASSERT_GE(android, 0);
  EXPECT_TRUE(PanelsOf(bar->GetPage(android)).empty()) << "made before it was needed";
  qk::test::FocusTopLevel(frame);
  // The tabs lie in the bar's top row; walk it as a user's pointer would.
  const int row = 12;
  for (int x = 10; x < 400 && bar->GetActivePage() != android; x += 15) {
    qk::test::ClickAt(bar, wxPoint(x, row));
    qk::test::PumpEvents(30);
  }
  ASSERT_EQ(bar->GetActivePage(), android);
  qk::test::PumpEvents(200);
  const std::vector<wxRibbonPanel*> panels = PanelsOf(bar->GetPage(android));
  ASSERT_GT(panels.size(), 5u);
  const wxRect client(bar->ClientToScreen(wxPoint(0, 0)), bar->GetClientSize());
  for (wxRibbonPanel* panel : panels) EXPECT_TRUE(client.Contains(panel->GetScreenRect())) << panel->GetLabel();
  EXPECT_GE(frame->ribbonHost()->GetSize().y, bar->GetBestSize().y);
  qk::test::SaveScreenshot(frame, "ribbon_android_clicked");
}

namespace {

// The pixels of a picture that cover what lies under them.
int OpaquePixels(const wxImage& picture) {
  int opaque = 0;
  for (int y = 0; y < picture.GetHeight(); ++y)
    for (int x = 0; x < picture.GetWidth(); ++x) opaque += picture.GetAlpha(x, y) == 255;
  return opaque;
}

// Whether the picture's opaque pixels appear somewhere inside the area.
bool ShowsPicture(const wxImage& shot, const wxRect& area, const wxImage& picture) {
  const int w = picture.GetWidth(), h = picture.GetHeight();
  for (int top = area.y; top + h <= area.GetBottom() + 1; ++top)
    for (int left = area.x; left + w <= area.GetRight() + 1; ++left) {
      bool same = true;
      for (int y = 0; y < h && same; ++y)
        for (int x = 0; x < w && same; ++x) {
          if (picture.GetAlpha(x, y) != 255) continue;
          same = shot.GetRed(left + x, top + y) == picture.GetRed(x, y) &&
                 shot.GetGreen(left + x, top + y) == picture.GetGreen(x, y) &&
                 shot.GetBlue(left + x, top + y) == picture.GetBlue(x, y);
        }
      if (same) return true;
    }
  return false;
}

}  // namespace

// The buttons' pictures are made when their bar is first painted: once the
// window is up, every button of a panel shown whole shows its picture (large
// or small, plain or greyed as the command is disabled).
TEST_F(FrameTest, ShownRibbonButtonsShowTheirPictures) {
  frame->SetSize(1280, 800);
  qk::test::PumpEvents(300);
  wxRibbonBar* bar = frame->ribbon();
  ActivateRibbonPage(bar, static_cast<size_t>(FindRibbonPage(bar, wxString::FromUTF8(kRibbonPageWindows))));
  qk::test::PumpEvents(300);
  const wxImage shot(wxString::FromUTF8(qk::test::SaveScreenshot(bar, "ribbon_pictures_painted")), wxBITMAP_TYPE_PNG);
  ASSERT_TRUE(shot.IsOk());
  const wxPoint origin = bar->GetScreenRect().GetPosition();
  int checked = 0;
  for (wxRibbonPanel* panel : PanelsOf(bar->GetPage(bar->GetActivePage()))) {
    wxRibbonButtonBar* buttons = ButtonBarOf(panel);
    if (panel->IsMinimised() || !buttons) continue;
    for (size_t i = 0; i < buttons->GetButtonCount(); ++i) {
      const int id = buttons->GetItemId(buttons->GetItem(i));
      wxRect area = buttons->GetItemRect(id);
      area.SetPosition(buttons->ClientToScreen(area.GetPosition()) - origin);
      area.Intersect(wxRect(shot.GetSize()));
      const wxImage large = RibbonButtonPicture(id).ConvertToImage();
      // A picture of faint pixels only (a desktop icon may be one) cannot be
      // found on the screen exactly.
      if (!large.HasAlpha() || OpaquePixels(large) < 64) continue;
      wxImage small = large.Copy();
      small.Rescale(large.GetWidth() / 2, large.GetHeight() / 2, wxIMAGE_QUALITY_HIGH);
      const bool shown = ShowsPicture(shot, area, large) || ShowsPicture(shot, area, small) ||
                         ShowsPicture(shot, area, large.ConvertToGreyscale()) ||
                         ShowsPicture(shot, area, small.ConvertToGreyscale());
      EXPECT_TRUE(shown) << RibbonButtonLabel(id).utf8_str() << " shows no picture";
      ++checked;
    }
  }
  EXPECT_GT(checked, 20);
}
