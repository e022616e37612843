#include <gtest/gtest.h>
#include <wx/config.h>

#include "project/frame_service.h"
#include "project/recent.h"
#include "project/title.h"
#include "project_test_util.h"
#include "base/globals.h"

using qk::test::ProjectTest;
using qk::test::U8;

namespace {

class RecentTest : public ProjectTest {
 protected:
  void Store(std::initializer_list<const char*> values) {
    wxConfigBase* cfg = wxConfigBase::Get();
    cfg->DeleteGroup("/Recent File List");
    int i = 1;
    for (const char* v : values) cfg->Write(wxString::Format("/Recent File List/File%d", i++), wxString(v));
    cfg->Flush();
  }
  std::vector<wxString> Stored() {
    std::vector<wxString> out;
    wxConfigBase* cfg = wxConfigBase::Get();
    for (int i = 1; i <= 4; ++i) {
      wxString v;
      if (cfg->Read(wxString::Format("/Recent File List/File%d", i), &v)) out.push_back(v);
    }
    return out;
  }
  using V = std::vector<wxString>;
};

}  // namespace

TEST_F(RecentTest, SavingPutsThePathFirst) {
  Store({"/p/b.qkproj", "/p/a.qkproj"});
  SaveRecentProjects("/p/a.qkproj");
  EXPECT_EQ(Stored(), (V{"/p/a.qkproj", "/p/b.qkproj"}));
  // A path that differs in case is another path here.
  SaveRecentProjects("/P/A.QKPROJ");
  EXPECT_EQ(Stored(), (V{"/P/A.QKPROJ", "/p/a.qkproj", "/p/b.qkproj"}));
  Store({"1", "2", "3", "4"});
  SaveRecentProjects("5");
  EXPECT_EQ(Stored(), (V{"5", "1", "2", "3"}));
}

TEST_F(RecentTest, AnEmptyStoredListIsNotWrittenAtOnce) {
  SaveRecentProjects("/p/a.qkproj");  // no list stored at all
  EXPECT_TRUE(Stored().empty());
  wxConfigBase::Get()->Write("/Recent File List/Other", "x");  // the key exists, without values
  SaveRecentProjects("/p/a.qkproj");
  EXPECT_TRUE(Stored().empty());
  EXPECT_EQ(MergeRecentList("a", {"b", "a", "c"}), (V{"a", "b", "c"}));
}

TEST_F(RecentTest, TheProgramsList) {
  AddToRecentFileList("/p/x.q");
  AddToRecentFileList("/p/x.xml");
  AddToRecentFileList("/p/x.qwin");
  EXPECT_EQ(GetRecentFile(0), "");
  AddToRecentFileList("/p/x.Q");  // the suffix test is case-sensitive
  EXPECT_EQ(GetRecentFile(0), "/p/x.Q");
  for (const char* p : {"1", "2", "3", "4", "2"}) AddToRecentFileList(p);
  wxArrayString files;
  GetRecentFiles(files);
  EXPECT_EQ(V(files.begin(), files.end()), (V{"2", "4", "3", "1"}));
  EXPECT_EQ(Stored(), (V{"2", "4", "3", "1"}));
  RemoveRecentFile("4");
  EXPECT_EQ(Stored(), (V{"2", "3", "1"}));
  LoadRecentFileList();
  EXPECT_EQ(GetRecentFile(2), "1");
  EXPECT_EQ(GetRecentFile(3), "");
  EXPECT_EQ(GetRecentFile(-1), "");
}

TEST_F(RecentTest, OpeningARecentProject) {
  const wxString good = MakeProject("demo");
  AddToRecentFileList("/nowhere/gone.qkproj");
  AddToRecentFileList(good);  // the list: good, gone
  EXPECT_TRUE(OnOpenRecentProject(kRecentCommandFirst + 1));
  EXPECT_EQ(GetRecentFile(0), good);
  EXPECT_EQ(GetRecentFile(1), "");  // the entry that did not open is gone
  EXPECT_FALSE(Boxes().empty());
  EXPECT_TRUE(OnOpenRecentProject(kRecentCommandFirst));
  EXPECT_EQ(CurrentProject.projectFile, good);
  EXPECT_EQ(frameService_.titles, std::vector<wxString>{""});
  EXPECT_EQ(Stored(), V{good});

  // While a run is active nothing opens.
  CurrentProject = CurrentProjectInfo();
  frameService_.runActive = true;
  EXPECT_TRUE(OnOpenRecentProject(kRecentCommandFirst));
  EXPECT_FALSE(CurrentProject.open);
}

TEST(TitleTest, ByPlatformAndDevice) {
  const wxString cur = "current";
  struct Case {
    int platform;
    const char *name, *device, *title;
  } cases[] = {
      {0, "demo", "", "demo-QK7.0"},
      {0, "", "", "QK7.0"},
      {4, "demo", "MI 9", "demo-QK7.0"},
      {1, "demo", "MI 9", "demo-QK(7.0) - 已连接设备( MI 9 )"},
      {1, "", "MI 9", "QK(7.0) - 已连接设备( MI 9 )"},
      {1, "demo", "", "demo-QK(7.0) - 未连接设备"},
      {1, "", "", "QK(7.0) - 未连接设备"},
      {2, "demo", "", "current"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BuildMainTitle(static_cast<ProjectPlatform>(c.platform), U8(c.name), "7.0", U8(c.device), cur), U8(c.title)) << c.title;
}
