// The recent-project list as a user meets it: the "QK" button's menu of the
// main frame shows the stored list numbered, newest first, and a click on an
// entry opens that project. Clicks go through the X server into the running
// frame, with project management wired in as the application wires it.
#include <wx/button.h>
#include <wx/config.h>

#include <gtk/gtk.h>

#include "app/wiring.h"
#include "base/frame_service.h"
#include "base/globals.h"
#include "base/project_service.h"
#include "base/services.h"
#include "frame_fixture.h"
#include "platform/wxtext.h"
#include "project/project_create.h"
#include "x_input.h"

namespace {

wxButton* FindButton(wxWindow* window, const wxString& label) {
  if (auto* button = dynamic_cast<wxButton*>(window); button && button->GetLabel() == label) return button;
  for (wxWindow* child : window->GetChildren())
    if (wxButton* found = FindButton(child, label)) return found;
  return nullptr;
}

class RecentMenuTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    oldIdeFolder_ = g_ideFolder;
    g_ideFolder = qk::FromUtf8(QK_SOURCE_DIR "/data");
  }
  void TearDown() override {
    qk::RegisterService<IProjectService>(nullptr);
    qk::RegisterService<IFrameService>(nullptr);
    g_ideFolder = oldIdeFolder_;
    FrameTest::TearDown();
  }
  wxString MakeProject(const char* name) {
    NewProjectRequest request;
    request.name = name;
    request.location = qk::FromUtf8(projects_.str());
    wxString file;
    EXPECT_TRUE(CreateEmptyProject(request, file)) << name;
    return file;
  }
  qk::test::TempDir projects_;
  wxString oldIdeFolder_;
};

}  // namespace

TEST_F(RecentMenuTest, AClickOnARecentProjectInTheApplicationMenuOpensIt) {
  const wxString older = MakeProject("alpha"), newer = MakeProject("beta");
  // The list a previous session stored, newest first.
  wxConfigBase::Get()->Write("/Recent File List/File1", newer);
  wxConfigBase::Get()->Write("/Recent File List/File2", older);
  wxConfigBase::Get()->Flush();
  InstallProjectWiring();
  ASSERT_FALSE(CurrentProject.open);

  wxButton* qk = FindButton(frame, "QK");
  ASSERT_NE(qk, nullptr);
  std::vector<wxString> shown;
  bool clicked = false;
  int waited = 0;
  // While the menu is up (it holds the event loop): read it, take its
  // picture, click the second entry.
  qk::test::TimerSteps steps([&] {
    GtkWidget* menu = qk::test::ShownPopupMenu();
    if (!menu) return ++waited > 100;  // 5 s
    for (const auto& [text, item] : qk::test::PopupMenuItems(menu)) shown.push_back(text);
    qk::test::SaveScreenshot(menu, "application_menu_popup");
    qk::test::SaveScreenshot(frame, "application_menu_recent_projects");
    for (const auto& [text, item] : qk::test::PopupMenuItems(menu))
      if (text == "2 " + older) {
        qk::test::ClickWidget(item);
        clicked = true;
      }
    if (!clicked) gtk_menu_shell_cancel(GTK_MENU_SHELL(menu));
    return true;
  });
  qk::test::FocusTopLevel(frame);
  qk::test::ClickAt(qk, wxPoint(qk->GetSize().x / 2, qk->GetSize().y / 2));
  EXPECT_TRUE(qk::test::PumpUntil([&] { return CurrentProject.open; }, 5000));

  // New, open, save, then the list, numbered.
  ASSERT_GE(shown.size(), 5u);
  EXPECT_EQ(shown[3], "1 " + newer);
  EXPECT_EQ(shown[4], "2 " + older);
  EXPECT_TRUE(clicked);
  EXPECT_EQ(CurrentProject.projectFile, older);
  // The opened project is now the newest.
  IProjectService* projects = qk::FindService<IProjectService>();
  ASSERT_NE(projects, nullptr);
  EXPECT_EQ(projects->RecentProjects(), (std::vector<wxString>{older, newer}));
}

TEST_F(RecentMenuTest, WithoutRecentProjectsTheMenuHasNoEntries) {
  InstallProjectWiring();
  IProjectService* projects = qk::FindService<IProjectService>();
  ASSERT_NE(projects, nullptr);
  EXPECT_TRUE(projects->RecentProjects().empty());
}
