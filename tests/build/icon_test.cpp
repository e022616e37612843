// The program's icon from an .ico file: group icon 0 and icons 0..n-1, 2052.
#include <gtest/gtest.h>

#include "build/version_info.h"
#include "temp_dir.h"
#include "test_files.h"

namespace {

using qk::buildtest::Find;
using qk::buildtest::Le;
using qk::buildtest::ResourcesOf;

TEST(SetExeIcon, ThreeImagesGiveGroupZeroAndIconsZeroToTwo) {
  qk::test::TempDir dir;
  std::string program = dir.Write("demo.exe", "stub").string();
  qk::res::WriteResources(program, {{"LC", 139, 2052, "keep"}});
  std::vector<std::string> images = {"first image", std::string("second\0image", 12), "3"};
  std::string ico = qk::buildtest::MakeIco(images);
  std::string icoPath = dir.Write("a.ico", ico).string();
  ASSERT_TRUE(qk::build::SetExeIcon(icoPath, program));

  auto t = ResourcesOf(program);
  EXPECT_EQ(t.size(), 5u);
  EXPECT_NE(qk::res::FindResource(t, "LC", 139, 2052), nullptr);
  const qk::res::Resource* group = Find(t, 14, 0);
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->bytes.size(), 6u + 14 * 3);
  EXPECT_EQ(group->bytes.substr(0, 6), ico.substr(0, 6));
  for (size_t i = 0; i < images.size(); ++i) {
    // width … image size copied from the directory entry, then the id i
    EXPECT_EQ(group->bytes.substr(6 + 14 * i, 12), ico.substr(6 + 16 * i, 12)) << i;
    EXPECT_EQ(group->bytes.substr(6 + 14 * i + 12, 2), Le(i, 2)) << i;
    const qk::res::Resource* icon = Find(t, 3, static_cast<uint32_t>(i));
    ASSERT_NE(icon, nullptr) << i;
    EXPECT_EQ(icon->bytes, images[i]);
  }
}

TEST(SetExeIcon, BrokenIconFilesLeaveTheProgramAsItWas) {
  qk::test::TempDir dir;
  std::string program = dir.Write("demo.exe", "stub").string();
  qk::res::WriteResources(program, {{"LC", 139, 2052, "keep"}});
  const std::string before = qk::test::ReadBytes(program);

  std::string good = qk::buildtest::MakeIco({"aaaa", "bbbb", "cccc"});
  std::string lastImageOutside = good;
  lastImageOutside.replace(6 + 16 * 2 + 12, 4, Le(1000, 4));
  std::string cursor = good;
  cursor.replace(2, 2, Le(2, 2));
  std::string reserved = good;
  reserved.replace(0, 2, Le(1, 2));
  std::string cases[] = {
      "",                                   // empty file
      good.substr(0, 5),                    // short header
      good.substr(0, 6 + 16 * 2),           // directory cut short
      good.substr(0, good.size() - 1),      // last image cut short
      lastImageOutside,                     // an image offset beyond the file
      std::string("\0\0\1\0\0\0", 6),      // an icon file of no image
      "abcd\0\0",                           // not an icon file at all
      cursor,                               // a cursor file
      reserved,                             // a header that is not an icon's
  };
  for (const std::string& c : cases) {
    std::string ico = dir.Write("bad.ico", c).string();
    EXPECT_FALSE(qk::build::SetExeIcon(ico, program)) << c.size();
    EXPECT_EQ(qk::test::ReadBytes(program), before) << c.size();
  }
  EXPECT_FALSE(qk::build::SetExeIcon((dir / "missing.ico").string(), program));
  EXPECT_EQ(qk::test::ReadBytes(program), before);
}

}  // namespace
