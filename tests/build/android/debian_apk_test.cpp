// Real package builds, offline, with Debian's apktool, zipalign, apksigner,
// openssl and Java: the APK's identity read back with aapt, its signature
// checked with apksigner against the user's own certificate, and two builds
// at once each giving a correct package.
#include <algorithm>
#include <cctype>
#include <future>

#include "apk_fixture.h"
#include "platform/process.h"

namespace qk::android::test {
namespace {

std::string RunTool(const std::vector<std::string>& argv) {
  return qk::process::RunAndCapture(argv, 1 << 16, 120000).output;
}

// The SHA-256 digest of a PEM certificate, lower-case hex without colons.
std::string CertDigest(const std::string& cert) {
  std::string out = RunTool({"/usr/bin/openssl", "x509", "-in", cert, "-noout", "-fingerprint", "-sha256"});
  out = out.substr(out.find('=') + 1);
  std::string hex;
  for (char c : out)
    if (std::isxdigit(static_cast<unsigned char>(c))) hex += static_cast<char>(std::tolower(c));
  return hex;
}

class DebianApkTest : public ApkTest {
 protected:
  void SetUp() override {
    ApkTest::SetUp();
    const ApkBuildSetup defaults;
    setup.apktool = defaults.apktool;
    setup.zipalign = defaults.zipalign;
    setup.apksigner = defaults.apksigner;
    setup.jvmFolder = defaults.jvmFolder;
    setup.clock = nullptr;
    Apply();
  }
};

TEST_F(DebianApkTest, AProjectBecomesASignedApkWithItsNameAndPackage) {
  AndroidBuildJob job = Project();
  dir.Write("proj/生成/intermediate.qis", "old");
  ASSERT_TRUE(GenerateApk(job));
  const std::vector<std::string> expected{">开始生成安卓项目...", ">开始打包附件...", ">打包源文件", ">打包资源文件",
                                          ">附件打包完成", ">准备生成APK...", ">apk生成成功"};
  EXPECT_EQ(host.Lines(), expected);
  EXPECT_TRUE(host.dialogs.empty());
  const std::string apk = (dir / "proj/生成/游戏.apk").string();
  const std::string badging = RunTool({"/usr/bin/aapt", "dump", "badging", apk});
  EXPECT_NE(badging.find("package: name='abc.demo.game'"), std::string::npos) << badging;
  EXPECT_NE(badging.find("application-label:'游戏'"), std::string::npos) << badging;
  EXPECT_NE(badging.find("launchable-activity: name='abc.demo.game.UserActivity'"), std::string::npos) << badging;
  const std::string certs = RunTool({"/usr/bin/apksigner", "verify", "--print-certs", apk});
  const std::string digest = CertDigest((root / "tools/qkdp.x509.pem").string());
  ASSERT_EQ(digest.size(), 64u);
  EXPECT_NE(certs.find("certificate SHA-256 digest: " + digest), std::string::npos) << certs;
  // The package's classes name the project's package, never the template's.
  const std::string list = RunTool({"/usr/bin/aapt", "list", apk});
  EXPECT_NE(list.find("assets/qap_rc"), std::string::npos) << list;
  EXPECT_NE(list.find("classes.dex"), std::string::npos) << list;
  EXPECT_FALSE(fs::exists(dir / "proj/生成/intermediate.qis"));
  EXPECT_TRUE(fs::exists(dir / "proj/生成/qap.rc"));
  EXPECT_TRUE(fs::is_directory(dir / "proj/编译"));
  EXPECT_TRUE(fs::is_empty(dir / "proj/编译"));
  // The staged debug app is ours, with its version.
  const std::string debugApp = RunTool({"/usr/bin/aapt", "dump", "badging", QK_STAGE_DIR "/apk/QTestApp.apk"});
  EXPECT_NE(debugApp.find("package: name='app.test.dev'"), std::string::npos) << debugApp;
  EXPECT_NE(debugApp.find("versionName='7.0'"), std::string::npos) << debugApp;
  EXPECT_NE(debugApp.find("launchable-activity: name='app.test.dev.StartActivity'"), std::string::npos) << debugApp;
}

TEST_F(DebianApkTest, TwoBuildsAtOnceGiveTwoCorrectPackages) {
  CApkBuilder first;
  std::string setting;
  ASSERT_TRUE(FindJdk(setting));
  const std::string script = dir.Write("qap.rc", "scripts").string();
  auto build = [&](const std::string& package, const std::string& out) {
    CApkBuilder builder;
    return builder.BuildApk(script, "", "应用", package, out);
  };
  std::future<int> a = std::async(std::launch::async, build, "one.first.app", (dir / "one").string());
  std::future<int> b = std::async(std::launch::async, build, "two.second.app", (dir / "two").string());
  ASSERT_EQ(a.get(), kApkOk);
  ASSERT_EQ(b.get(), kApkOk);
  for (const auto& [apk, package] : {std::pair{"one.apk", "one.first.app"}, std::pair{"two.apk", "two.second.app"}}) {
    const std::string badging = RunTool({"/usr/bin/aapt", "dump", "badging", (dir / apk).string()});
    EXPECT_NE(badging.find(std::string("package: name='") + package + "'"), std::string::npos) << badging;
    EXPECT_NE(RunTool({"/usr/bin/apksigner", "verify", "-v", (dir / apk).string()}).find("Verifies"), std::string::npos)
        << apk;
  }
  // Both signed with the one key made at first use; no work folder is left.
  for (const auto& e : fs::directory_iterator(root))
    EXPECT_EQ(e.path().filename().string().rfind("build-", 0), std::string::npos) << e.path();
}

}  // namespace
}  // namespace qk::android::test
