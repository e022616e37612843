// The new-project dialog and the document glue of project loading, with real
// windows.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>

#include "gui_test.h"
#include "platform/fileio.h"
#include "platform/wxtext.h"
#include "platform/choosers.h"
#include "project/filetypes.h"
#include "project/frame_service.h"
#include "project/newproj_dialog.h"
#include "project/project_load.h"
#include "project/recent.h"
#include "project_test_util.h"
#include "x_input.h"
#include "base/globals.h"
#include "base/project_service.h"
#include "base/settings.h"

namespace fs = std::filesystem;
using qk::test::ProjectTest;
using qk::test::U8;
using qk::test::W;

// A stand-in for the code editor's document, under the class name the
// project glue looks for.
class CQKDoc : public wxDocument {
 public:
  static bool failSave;
  bool OnOpenDocument(const wxString& path) override {
    SetFilename(path, true);
    Modify(false);
    return true;
  }
  bool OnSaveDocument(const wxString& path) override {
    if (failSave) return false;
    Modify(false);
    return qk::WriteFileAtomic(qk::ToUtf8(path), "saved");
  }
  wxDECLARE_DYNAMIC_CLASS(CQKDoc);
};
bool CQKDoc::failSave = false;
wxIMPLEMENT_DYNAMIC_CLASS(CQKDoc, wxDocument);

class CTestView : public wxView {
 public:
  void OnDraw(wxDC*) override {}
  wxDECLARE_DYNAMIC_CLASS(CTestView);
};
wxIMPLEMENT_DYNAMIC_CLASS(CTestView, wxView);

namespace {

class DialogTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    g_settingsPath = W(home_.path() / "MainSettings.ini");
    qk::WriteFileAtomic(qk::ToUtf8(g_settingsPath), "\xFF\xFE");
    WriteMainSetting(U8("配置"), U8("项目新建位置"), Location());
    frame_ = new wxFrame(nullptr, wxID_ANY, "QK7.0");
    wxTheApp->SetTopWindow(frame_);
    frame_->Show();
  }
  void TearDown() override {
    SetNewProjectDialogRunner(nullptr);
    SetFolderChooser(nullptr);
    frame_->Destroy();
    qk::test::PumpEvents(20);
    g_settingsPath.clear();
    ProjectTest::TearDown();
  }
  std::vector<wxString> Choices(wxChoice* c) const {
    std::vector<wxString> out;
    for (unsigned i = 0; i < c->GetCount(); ++i) out.push_back(c->GetString(i));
    return out;
  }
  wxFrame* frame_ = nullptr;
};

}  // namespace

TEST_F(DialogTest, StartsWithWindowsAndTheSettingsLocation) {
  CDiaNewProj dlg(frame_);
  EXPECT_EQ(dlg.GetTitle(), U8("创建项目"));
  EXPECT_EQ(dlg.GetBackgroundColour(), wxColour(221, 232, 245));
  EXPECT_EQ(dlg.nameEdit->GetValue(), U8("<输入名称>"));
  EXPECT_EQ(dlg.locationEdit->GetValue(), Location());
  EXPECT_EQ(dlg.packageEdit->GetValue(), "com.qk");
  EXPECT_EQ(dlg.FindWindow(CDiaNewProj::IDC_NAME), dlg.nameEdit);
  EXPECT_EQ(dlg.FindWindow(CDiaNewProj::IDC_TEMPLATES), dlg.templateCombo);
  EXPECT_EQ(dlg.typeList->GetItemCount(), 2);
  EXPECT_EQ(dlg.typeList->GetItemText(0), "Windows");
  EXPECT_EQ(dlg.typeList->GetItemText(1), "Android");
  EXPECT_EQ(dlg.typeList->GetItemState(0, wxLIST_STATE_SELECTED), wxLIST_STATE_SELECTED);
  EXPECT_EQ(dlg.platform, ProjectPlatform::Windows);
  EXPECT_TRUE(dlg.chineseRadio->GetValue());
  EXPECT_FALSE(dlg.packageEdit->IsShown());
  EXPECT_EQ(Choices(dlg.templateCombo), (std::vector<wxString>{U8("空模版"), U8("按钮窗口"), U8("热键计数")}));
  EXPECT_EQ(dlg.templateCombo->GetSelection(), 0);
  dlg.Show();
  qk::test::PumpEvents(100);
  qk::test::SaveScreenshot(&dlg, "new_project_windows");
}

TEST_F(DialogTest, AndroidShowsThePackageControls) {
  CDiaNewProj dlg(frame_);
  dlg.OnTypeChanged(1);
  EXPECT_EQ(dlg.platform, ProjectPlatform::Android);
  EXPECT_FALSE(dlg.chineseRadio->IsEnabled());
  EXPECT_FALSE(dlg.englishRadio->IsEnabled());
  EXPECT_TRUE(dlg.packageEdit->IsShown());
  EXPECT_TRUE(dlg.packageLabel->IsShown());
  EXPECT_TRUE(dlg.packageNote->IsShown());
  EXPECT_EQ(Choices(dlg.templateCombo), (std::vector<wxString>{U8("空模版"), "helloworld", U8("浮动窗口")}));
  dlg.templateCombo->SetSelection(2);
  dlg.OnTemplateChanged();
  EXPECT_EQ(dlg.packageEdit->GetValue(), "com.qk.floatwin");
  dlg.templateCombo->SetSelection(0);
  dlg.packageEdit->ChangeValue("aa.bb");
  dlg.OnTemplateChanged();
  EXPECT_EQ(dlg.packageEdit->GetValue(), "aa.bb");
  dlg.Show();
  qk::test::PumpEvents(100);
  qk::test::SaveScreenshot(&dlg, "new_project_android");
  dlg.OnTypeChanged(0);
  EXPECT_TRUE(dlg.englishRadio->IsEnabled());
  EXPECT_FALSE(dlg.packageEdit->IsShown());
  EXPECT_EQ(dlg.templateCombo->GetCount(), 3u);
}

// The dialog's layout in each project type, reached by clicking the types in
// the list as a user does: the controls of the shown type lie inside the
// dialog and none covers another, however often the type changed before.
TEST_F(DialogTest, EveryTypeFitsAfterSwitchingEitherWay) {
  const struct {
    const char* screenshot;
    std::vector<int> clicks;  // the type items clicked in order (0 Windows, 1 Android)
  } cases[] = {
      {"new_project_windows_shown", {}},
      {"new_project_android_shown", {1}},
      {"new_project_windows_after_android", {1, 0}},
      {"new_project_android_after_windows", {1, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screenshot);
    CDiaNewProj dlg(frame_);
    dlg.Show();
    qk::test::PumpEvents(100);
    for (int item : c.clicks) {
      wxRect r;
      ASSERT_TRUE(dlg.typeList->GetItemRect(item, r, wxLIST_RECT_ICON));
      qk::test::ClickAt(dlg.typeList, r.GetPosition() + wxPoint(r.width / 2, r.height / 2));
      EXPECT_TRUE(qk::test::PumpUntil(
          [&] { return dlg.platform == (item == 1 ? ProjectPlatform::Android : ProjectPlatform::Windows); }, 3000));
      qk::test::PumpEvents(50);
    }
    const bool android = !c.clicks.empty() && c.clicks.back() == 1;
    EXPECT_EQ(dlg.packageEdit->IsShown(), android);
    EXPECT_EQ(dlg.packageNote->IsShown(), android);
    for (const std::string& fault : qk::test::LayoutFaults(&dlg)) ADD_FAILURE() << fault;
    qk::test::SaveScreenshot(&dlg, c.screenshot);
  }
}

TEST_F(DialogTest, BrowsingStoresTheLocation) {
  CDiaNewProj dlg(frame_);
  const wxString chosen = W(home_.path());
  wxString asked;
  SetFolderChooser([&](wxWindow*, const wxString& title) {
    asked = title;
    return chosen;
  });
  dlg.OnBrowseLocation();
  EXPECT_EQ(asked, U8("请选择项目保存目录："));
  EXPECT_EQ(dlg.locationEdit->GetValue(), chosen);
  EXPECT_EQ(ReadMainSetting(U8("配置"), U8("项目新建位置")), chosen);
  SetFolderChooser([](wxWindow*, const wxString&) { return wxString(); });
  dlg.OnBrowseLocation();  // cancelled: nothing changes
  EXPECT_EQ(dlg.locationEdit->GetValue(), chosen);

  // A location that cannot be remembered is told, and still taken.
  const wxString saved = g_settingsPath;
  g_settingsPath = W(home_.path() / "gone" / "MainSettings.ini");
  SetFolderChooser([&](wxWindow*, const wxString&) { return chosen; });
  ClearBoxes();
  dlg.OnBrowseLocation();
  EXPECT_EQ(Boxes(), std::vector<wxString>{U8("保存设置失败: ") + g_settingsPath});
  EXPECT_EQ(dlg.locationEdit->GetValue(), chosen);
  g_settingsPath = saved;
}

TEST_F(DialogTest, ARefusedOkLeavesTheDialogAndTheProjectAlone) {
  ASSERT_TRUE(LoadProject(MakeProject("open1")));
  const CurrentProjectInfo before = CurrentProject;
  CDiaNewProj dlg(frame_);
  dlg.nameEdit->ChangeValue(U8("循环"));
  dlg.englishRadio->SetValue(true);
  dlg.OnTypeChanged(1);
  dlg.OnOK();
  EXPECT_EQ(Boxes(), std::vector<wxString>{U8("项目名称不能使用关键字,请重新新建项目!")});
  EXPECT_TRUE(dlg.createdProjectFile().empty());
  EXPECT_EQ(CurrentProject.language, before.language);
  EXPECT_EQ(g_projectPlatform, ProjectPlatform::Windows);
  EXPECT_EQ(CurrentProject.projectFile, before.projectFile);
}

TEST_F(DialogTest, NewProjectMakesAndOpensTheProject) {
  SetNewProjectDialogRunner([](CDiaNewProj& dlg) {
    dlg.nameEdit->ChangeValue("demo");
    dlg.englishRadio->SetValue(true);
    dlg.OnOK();
    return dlg.GetReturnCode();
  });
  ASSERT_TRUE(NewProjectCommand(frame_));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(CurrentProject.projectFile, W(work_.path() / "demo/demo.qkproj"));
  EXPECT_EQ(CurrentProject.language, 1);
  EXPECT_EQ(frame_->GetTitle(), "demo-QK7.0");
  EXPECT_EQ(GetRecentFile(0), CurrentProject.projectFile);

  // From a template, with the dialog shown for real.
  SetNewProjectDialogRunner([](CDiaNewProj& dlg) {
    dlg.CallAfter([&dlg] {
      dlg.nameEdit->ChangeValue("fromtpl");
      dlg.templateCombo->SetSelection(2);
      qk::test::SaveScreenshot(&dlg, "new_project_template");
      dlg.OnOK();
    });
    return dlg.ShowModal();
  });
  ASSERT_TRUE(NewProjectCommand(frame_));
  EXPECT_EQ(CurrentProject.name, "fromtpl");
  EXPECT_EQ(frame_->GetTitle(), "fromtpl-QK7.0");

  // Cancelled.
  SetNewProjectDialogRunner([](CDiaNewProj&) { return static_cast<int>(wxID_CANCEL); });
  EXPECT_FALSE(NewProjectCommand(frame_));
  EXPECT_EQ(CurrentProject.name, "fromtpl");
}

TEST_F(DialogTest, OpenProjectBrowsesForTheFile) {
  const wxString file = MakeProject("demo");
  wxString title, defaultFile, wildcard;
  SetOpenFileChooser([&](wxWindow*, const wxString& t, const wxString& d, const wxString& w) {
    title = t;
    defaultFile = d;
    wildcard = w;
    return file;
  });
  EXPECT_TRUE(OpenProjectCommand(frame_));
  EXPECT_EQ(title, U8("查找项目文件(.qkproj)"));
  EXPECT_EQ(defaultFile, U8("未命名.qkproj"));
  EXPECT_EQ(wildcard, "QK Files (*.qkproj)|*.qkproj");
  EXPECT_EQ(frame_->GetTitle(), "demo-QK7.0");
  EXPECT_EQ(opened_platforms_, std::vector<ProjectPlatform>{ProjectPlatform::Windows});
  SetOpenFileChooser([](wxWindow*, const wxString&, const wxString&, const wxString&) { return wxString(); });
  EXPECT_FALSE(OpenProjectCommand(frame_));
  SetOpenFileChooser(nullptr);
}

TEST_F(DialogTest, DocumentsAreFoundByTheirClass) {
  auto* docs = new wxDocManager;
  new wxDocTemplate(docs, "QK Files (*.q)", "*.q", "", "q", "QK.Document", "CQKView", CLASSINFO(CQKDoc),
                    CLASSINFO(CTestView));
  const fs::path a = work_.Write("a.q", "x");
  IFrameService& h = ProjectFrame();
  ASSERT_TRUE(h.OpenCodeFile(W(a)));
  ASSERT_TRUE(h.OpenCodeFile(W(work_.path() / "A.Q")));  // the same path, ignoring case
  EXPECT_EQ(docs->GetDocumentsVector().size(), 1u);

  wxDocument* doc = docs->GetDocumentsVector()[0];
  doc->Modify(true);
  CQKDoc::failSave = true;
  EXPECT_FALSE(SaveAllDocuments());
  EXPECT_TRUE(doc->IsModified());
  CQKDoc::failSave = false;
  EXPECT_TRUE(SaveAllDocuments());
  EXPECT_EQ(qk::test::ReadBytes(a), "saved");

  doc->Modify(true);
  h.CloseDocuments(false);  // closed without a question
  EXPECT_TRUE(docs->GetDocumentsVector().empty());
  delete docs;
}

TEST_F(DialogTest, TheRecentListCommands) {
  const wxString file = MakeProject("demo");
  BindProjectCommands();
  wxCommandEvent open(wxEVT_MENU, kRecentCommandFirst);
  wxTheApp->ProcessEvent(open);
  EXPECT_EQ(CurrentProject.projectFile, file);
  EXPECT_EQ(frame_->GetTitle(), "demo-QK7.0");
}

TEST_F(DialogTest, FileTypesTakeTheirIconsFromTheInstallFolder) {
  g_ideFolder = W(home_.path() / "install");
  fs::create_directories(home_.path() / "install/ico");
  wxImage picture(32, 32);
  picture.SetRGB(wxRect(0, 0, 32, 32), 40, 110, 200);
  ASSERT_TRUE(picture.SaveFile(W(home_.path() / "install/ico/QKproj.ico"), wxBITMAP_TYPE_ICO));
  DesktopCacheUpdater old = SetDesktopCacheUpdater([](const std::vector<wxString>&) {});
  RegisterFileTypes();
  SetDesktopCacheUpdater(old);
  const fs::path icons = home_.path() / ".local/share/icons/hicolor/48x48/mimetypes";
  wxImage installed;
  ASSERT_TRUE(installed.LoadFile(W(icons / "application-x-qkproj.png"), wxBITMAP_TYPE_PNG));
  EXPECT_EQ(installed.GetWidth(), 32);
  EXPECT_NEAR(installed.GetBlue(5, 5), 200, 8);  // the .ico keeps a palette
  EXPECT_FALSE(fs::exists(icons / "text-x-qk.png"));  // no QKDoc.ico in this install folder
}
