#include "project/filetypes.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/wxtext.h"
#include "project_test_util.h"

namespace fs = std::filesystem;
using qk::test::ProjectTest;
using qk::test::ReadBytes;
using qk::test::U8;

TEST(FileTypesTest, ExecQuotesTheProgramPath) {
  struct Case {
    const char* path;
    const char* exec;
  } cases[] = {
      {"/opt/qk/qk", "\"/opt/qk/qk\" %f"},
      {"/home/my user/QK 7/qk", "\"/home/my user/QK 7/qk\" %f"},
      {"/a\"b/qk", "\"/a\\\\\"b/qk\" %f"},
      {"/a$b`c/qk", "\"/a\\\\$b\\\\`c/qk\" %f"},
      {"/a\\b/qk", "\"/a\\\\\\b/qk\" %f"},
      {"/100%/qk", "\"/100%%/qk\" %f"},
      {"/中文/qk", "\"/中文/qk\" %f"},
      {"/a\nb/qk", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DesktopExecLine(U8(c.path)), U8(c.exec)) << c.path;
}

class RegisterTest : public ProjectTest {};

TEST_F(RegisterTest, WritesTheUsersDesktopFiles) {
  std::vector<std::vector<wxString>> runs;
  DesktopCacheUpdater old = SetDesktopCacheUpdater([&](const std::vector<wxString>& argv) { runs.push_back(argv); });
  RegisterFileTypes();
  SetDesktopCacheUpdater(old);

  const fs::path data = home_.path() / ".local/share";
  EXPECT_EQ(UserDataFolder(), qk::test::W(data));
  const std::string mime = ReadBytes(data / "mime/packages/qk.xml");
  for (const char* part : {"<mime-type type=\"application/x-qkproj\">", "<comment>QK项目文件</comment>",
                           "<glob pattern=\"*.qkproj\"/>", "<mime-type type=\"text/x-qk\">", "<comment>q文件</comment>",
                           "<glob pattern=\"*.q\"/>", "<mime-type type=\"application/x-qll\">",
                           "<comment>qll文件</comment>", "<glob pattern=\"*.qll\"/>"})
    EXPECT_NE(mime.find(part), std::string::npos) << part;
  const std::string desktop = ReadBytes(data / "applications/qk.desktop");
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  EXPECT_NE(desktop.find("Exec=\"" + self + "\" %f\n"), std::string::npos) << desktop;
  EXPECT_NE(desktop.find("MimeType=text/x-qk;application/x-qkproj;\n"), std::string::npos) << desktop;
  EXPECT_EQ(desktop.find("x-qll"), std::string::npos);  // .qll only gets a name and an icon
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0], (std::vector<wxString>{"update-mime-database", qk::test::W(data / "mime")}));
  EXPECT_EQ(runs[1], (std::vector<wxString>{"update-desktop-database", qk::test::W(data / "applications")}));

  // A second registration replaces the first as a whole.
  SetDesktopCacheUpdater([](const std::vector<wxString>&) {});
  RegisterFileTypes();
  SetDesktopCacheUpdater(old);
  EXPECT_EQ(ReadBytes(data / "mime/packages/qk.xml"), mime);
}
