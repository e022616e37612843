// The Java kit is found as Debian installs them; nothing on this platform
// switches a 32-bit file-system redirection.
#include "platform/java_home.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "temp_dir.h"

namespace {

class JavaHomeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* home = std::getenv("JAVA_HOME")) saved_ = home;
    unsetenv("JAVA_HOME");
    oldRoot_ = qk::SetJavaSearchRoot(root.str());
  }
  void TearDown() override {
    qk::SetJavaSearchRoot(oldRoot_);
    if (saved_) setenv("JAVA_HOME", saved_->c_str(), 1);
    else unsetenv("JAVA_HOME");
  }
  qk::test::TempDir root;
  std::optional<std::string> saved_;
  std::string oldRoot_;
};

}  // namespace

TEST_F(JavaHomeTest, FoundInTheOrderOfTheRules) {
  namespace fs = std::filesystem;
  std::string folder;
  // An empty root: nothing.
  EXPECT_FALSE(qk::DetectJavaHome(folder));
  // Files are no kits; the first folder by name is.
  root.Write("zz.jinfo", "x");
  fs::create_directories(root / "java-21-openjdk-amd64");
  fs::create_directories(root / "java-17-openjdk-amd64");
  ASSERT_TRUE(qk::DetectJavaHome(folder));
  EXPECT_EQ(folder, (root / "java-17-openjdk-amd64").string());
  // default-java wins over the order of names.
  fs::create_directories(root / "default-java");
  ASSERT_TRUE(qk::DetectJavaHome(folder));
  EXPECT_EQ(folder, (root / "default-java").string());
  // An empty JAVA_HOME counts as unset; a set one wins, checked or not.
  setenv("JAVA_HOME", "", 1);
  ASSERT_TRUE(qk::DetectJavaHome(folder));
  EXPECT_EQ(folder, (root / "default-java").string());
  setenv("JAVA_HOME", "/nowhere/jdk", 1);
  ASSERT_TRUE(qk::DetectJavaHome(folder));
  EXPECT_EQ(folder, "/nowhere/jdk");
}

TEST_F(JavaHomeTest, NoRedirectionToSwitch) { EXPECT_FALSE(qk::SetWow64Redirection()); }
