// The environment dialog of the Android build under a real X server: its
// texts and link, a click on the link through the server opening the help
// page and closing the dialog, the dialog asked for from a worker, and the
// template's four launcher icons on the screen.
#include <wx/frame.h>
#include <wx/hyperlink.h>
#include <wx/generic/hyperlink.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "base/globals.h"
#include "build_android_ui/apk_envi_dlg.h"
#include "frame/desktop.h"
#include "gui_test.h"
#include "platform/wxtext.h"
#include "x_input.h"

namespace fs = std::filesystem;

namespace {

// A text without its line breaks and blanks (the label breaks long lines).
wxString Unbroken(wxString text) {
  text.Replace("\n", "");
  text.Replace(" ", "");
  return text;
}

struct Launch {
  LaunchKind kind;
  wxString target;
};

class ApkEnviDlgTest : public qk::test::GuiTest {
 protected:
  void SetUp() override {
    oldFolder = g_ideFolder;
    g_ideFolder = QK_STAGE_DIR;
    SetLaunchHandler([this](LaunchKind kind, const wxString& target) {
      launches.push_back({kind, target});
      return true;
    });
  }
  void TearDown() override {
    SetLaunchHandler({});
    g_ideFolder = oldFolder;
    GuiTest::TearDown();
  }
  static CMyApkEnviDlg* Shown() {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<CMyApkEnviDlg*>(w); d && d->IsShownOnScreen()) return d;
    return nullptr;
  }
  // Clicks the dialog's link through the X server once it is up; `look`
  // sees the dialog first.
  void ClickLinkWhenShown(const std::function<void(CMyApkEnviDlg&)>& look, bool& clicked) {
    int waited = 0;
    timer = std::make_unique<qk::test::TimerSteps>([&, look] {
      CMyApkEnviDlg* dlg = Shown();
      if (!dlg) return ++waited > 200;
      qk::test::PumpEvents(100);
      qk::test::FocusTopLevel(dlg);
      look(*dlg);
      wxGenericHyperlinkCtrl* link = dlg->linkControl();
      const wxSize size = link->GetSize();
      qk::test::ClickAt(link, wxPoint(std::min(20, size.x / 2), size.y / 2));
      clicked = true;
      return true;
    });
  }

  wxString oldFolder;
  std::vector<Launch> launches;
  std::unique_ptr<qk::test::TimerSteps> timer;
};

TEST_F(ApkEnviDlgTest, AClickOnTheLinkOpensTheHelpPageAndClosesAsOk) {
  CMyApkEnviDlg dlg(nullptr);
  const wxString page = wxString(QK_STAGE_DIR) + "/help/apk_build.html";
  EXPECT_EQ(dlg.url(), page);
  EXPECT_EQ(dlg.GetTitle(), "QK提示");
  EXPECT_EQ(dlg.GetClientSize(), dlg.ConvertDialogToPixels(wxSize(239, 86)));
  bool clicked = false;
  ClickLinkWhenShown(
      [&](CMyApkEnviDlg& shown) {
        EXPECT_EQ(shown.text(), qk::FromUtf8(qk::android::kApkGeneralText));
        EXPECT_EQ(Unbroken(shown.textControl()->GetLabel()), Unbroken(shown.text()));
        EXPECT_EQ(shown.linkControl()->GetLabel(), page);
        EXPECT_TRUE(qk::test::LayoutFaults(&shown).empty());
        const std::string shot = qk::test::SaveScreenshot(&shown, "apk_envi_dlg_general");
        EXPECT_TRUE(fs::exists(shot));
      },
      clicked);
  EXPECT_EQ(dlg.ShowModal(), wxID_OK);
  EXPECT_TRUE(clicked);
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_EQ(launches[0].kind, LaunchKind::File);
  EXPECT_EQ(launches[0].target, page);
}

TEST_F(ApkEnviDlgTest, AWorkerAsksForTheJdkDialogOnTheUiThread) {
  std::atomic<bool> done{false};
  bool clicked = false;
  ClickLinkWhenShown(
      [&](CMyApkEnviDlg& shown) {
        EXPECT_EQ(shown.text(), qk::FromUtf8(qk::android::kApkJdkText));
        EXPECT_EQ(Unbroken(shown.textControl()->GetLabel()), Unbroken(shown.text()));
        EXPECT_EQ(shown.url(), wxString(QK_STAGE_DIR) + "/help/apk_jdk.html");
        EXPECT_FALSE(done.load());  // the worker waits while the dialog is up
        qk::test::SaveScreenshot(&shown, "apk_envi_dlg_jdk");
      },
      clicked);
  std::thread worker([&] {
    FrameApkEnvironmentHost().ShowDialog(qk::android::ApkDialog::Jdk);
    done = true;
  });
  EXPECT_TRUE(qk::test::PumpUntil([&] { return done.load(); }, 20000));
  worker.join();
  EXPECT_TRUE(clicked);
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_EQ(launches[0].target, wxString(QK_STAGE_DIR) + "/help/apk_jdk.html");
}

TEST_F(ApkEnviDlgTest, OnlyOurPagesAndWebAddressesAreOpened) {
  struct Case {
    wxString address;
    bool opened;
    LaunchKind kind;
  } cases[] = {
      {"https://example.org/apk", true, LaunchKind::Url},
      {"http://example.org/apk", true, LaunchKind::Url},
      {wxString(QK_STAGE_DIR) + "/help/apk_env.html", true, LaunchKind::File},
      {wxString(QK_STAGE_DIR) + "/help/index.html", false, LaunchKind::File},
      {"/etc/passwd", false, LaunchKind::File},
      {"file:///etc/passwd", false, LaunchKind::File},
      {"javascript:alert(1)", false, LaunchKind::Url},
  };
  for (const Case& c : cases) {
    launches.clear();
    EXPECT_EQ(OpenApkHelp(c.address), c.opened) << c.address;
    ASSERT_EQ(launches.size(), c.opened ? 1u : 0u) << c.address;
    if (c.opened) EXPECT_EQ(launches[0].kind, c.kind) << c.address;
  }
  // The three help pages exist in the install folder.
  for (auto kind : {qk::android::ApkDialog::General, qk::android::ApkDialog::Jdk, qk::android::ApkDialog::Environment})
    EXPECT_TRUE(fs::is_regular_file(ApkHelpAddress(kind).utf8_string())) << ApkHelpAddress(kind);
}

TEST_F(ApkEnviDlgTest, TheTemplatesLauncherIcons) {
  wxFrame frame(nullptr, wxID_ANY, "ic_launcher");
  frame.SetBackgroundColour(*wxWHITE);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  std::vector<std::pair<std::string, wxImage>> pictures;
  for (const char* d : {"mdpi", "hdpi", "xhdpi", "xxhdpi"}) {
    const fs::path p = fs::path(QK_STAGE_DIR) / "appbak/res" / (std::string("drawable-") + d) / "ic_launcher.png";
    wxImage image(wxString::FromUTF8(p.string()), wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(image.IsOk()) << p;
    pictures.emplace_back(d, image);
    row->Add(new wxStaticBitmap(&frame, wxID_ANY, wxBitmap(image)), 0, wxALL | wxALIGN_BOTTOM, 8);
  }
  qk::test::ExpectDistinctPictures(pictures);
  frame.SetSizerAndFit(row);
  frame.Show();
  qk::test::PumpEvents(300);
  qk::test::SaveScreenshot(&frame, "apk_template_icons");
}

}  // namespace
