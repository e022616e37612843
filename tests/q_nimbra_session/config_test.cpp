#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "protocol/CloudConfig.h"

namespace {

TEST(CloudSettingsTest, DefaultsKeepTheProtocolValues) {
  CloudSettings d = CloudSettings::Defaults();
  EXPECT_EQ(d.routePort, 65500);
  EXPECT_EQ(d.requestKey.size(), 16u);
  EXPECT_EQ(d.pushKey.size(), 16u);
  EXPECT_NE(d.requestKey, d.pushKey);
  EXPECT_FALSE(d.routeHost.empty());
  EXPECT_FALSE(d.routeFallback.empty());
}

TEST(CloudSettingsTest, FileOverridesDefaultsAndSkipsBadValues) {
  auto path = std::filesystem::temp_directory_path() / ("qn_settings_" + std::to_string(::getpid()) + ".ini");
  {
    std::ofstream f(path);
    f << "; settings of the cloud library\n"
         "[cloud]\n"
         "RequestKey = 0123456789abcdef\n"
         "pushkey=short\n"
         "RouteHost=route.test\n"
         "RouteFallback=10.1.2.3\n"
         "RoutePort=70000\n";
  }
  CloudSettings s = CloudSettings::Defaults();
  ASSERT_TRUE(CloudSettings::LoadFile(path.string(), s));
  EXPECT_EQ(s.requestKey, "0123456789abcdef");
  EXPECT_EQ(s.pushKey, CloudSettings::Defaults().pushKey);  // wrong length: ignored
  EXPECT_EQ(s.routeHost, "route.test");
  EXPECT_EQ(s.routeFallback, "10.1.2.3");
  EXPECT_EQ(s.routePort, 65500);  // out of range: ignored
  std::filesystem::remove(path);
  EXPECT_FALSE(CloudSettings::LoadFile(path.string(), s));
}

TEST(CloudSettingsTest, LibraryFolderIsTheBinarysFolder) {
  std::string folder = CloudSettings::LibraryFolder();
  EXPECT_FALSE(folder.empty());
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

}  // namespace
