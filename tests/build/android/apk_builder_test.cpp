// The package builder's own steps: the whole-name package rewrite, the Java
// lookup and version line, the environment's version, the icon, the template
// copy and the user's signing key.
#include <sys/stat.h>

#include <thread>

#include "apk_fixture.h"
#include "platform/process.h"

namespace qk::android::test {
namespace {

TEST(ApkPackageName, SmaliPath) {
  EXPECT_EQ(CApkBuilder::PackageToSmaliPath("abc.demo.game"), "Labc/demo/game");
  EXPECT_EQ(CApkBuilder::PackageToSmaliPath("a"), "La");
}

TEST(ApkPackageName, OnlyWholeNamesAreReplaced) {
  struct Case {
    const char* text;
    bool smali;
    const char* expected;
  } cases[] = {
      {"package=\"app.dev\"", false, "package=\"abc.demo.game\""},
      {"app.dev.UserActivity", false, "abc.demo.game.UserActivity"},
      {"app.devtools app.dev_x app.dev9", false, "app.devtools app.dev_x app.dev9"},
      {"app.dev", false, "abc.demo.game"},
      {"app.devapp.dev", false, "app.devabc.demo.game"},
      {"Lapp/dev/UserActivity;", true, "Labc/demo/game/UserActivity;"},
      {"Lapp/dev;", true, "Labc/demo/game;"},
      {"Lapp/devx/A; Lapp/dev", true, "Lapp/devx/A; Lapp/dev"},
      {"[Lapp/dev/A;->f Lapp/dev/B;", true, "[Labc/demo/game/A;->f Labc/demo/game/B;"},
      {"", true, ""},
  };
  for (const Case& c : cases) {
    const std::string old = c.smali ? "Lapp/dev" : "app.dev";
    const std::string now = c.smali ? "Labc/demo/game" : "abc.demo.game";
    EXPECT_EQ(ReplacePackageName(c.text, old, now, c.smali), c.expected) << c.text;
  }
}

TEST_F(ApkTest, RewriteKeepsFolderNamesAndLeavesMissingFilesMissing) {
  const fs::path app = dir / "app";
  fs::copy(install / "appbak", app, fs::copy_options::recursive);
  dir.Write("app/smali/app/dev/Extra.smali", "const-string v0, \"app.devtools\"\nLapp/devx/A;\nLapp/dev/B;\n");
  dir.Write("app/smali/.hidden/Lapp.smali", "Lapp/dev/C;");
  dir.Write("app/smali/notes.txt", "Lapp/dev/D;");
  fs::remove(app / "AndroidManifest.xml");
  CApkBuilder builder;
  builder.BuildApk("", "", "", "", "");  // sets the template names, then stops: no Java
  ASSERT_TRUE(builder.RewritePackage(app.string(), "abc.demo.game"));
  EXPECT_FALSE(fs::exists(app / "AndroidManifest.xml"));
  EXPECT_TRUE(fs::is_directory(app / "smali/app/dev"));
  EXPECT_FALSE(fs::exists(app / "smali/abc"));
  for (const auto& e : fs::recursive_directory_iterator(app / "smali/app")) {
    if (!e.is_regular_file()) continue;
    const std::string text = qk::test::ReadBytes(e.path());
    EXPECT_EQ(text.find("Lapp/dev/"), std::string::npos) << e.path();
    EXPECT_NE(text.find("Labc/demo/game/"), std::string::npos) << e.path();
  }
  EXPECT_EQ(qk::test::ReadBytes(app / "smali/app/dev/Extra.smali"),
            "const-string v0, \"app.devtools\"\nLapp/devx/A;\nLabc/demo/game/B;\n");
  EXPECT_EQ(qk::test::ReadBytes(app / "smali/.hidden/Lapp.smali"), "Lapp/dev/C;");
  EXPECT_EQ(qk::test::ReadBytes(app / "smali/notes.txt"), "Lapp/dev/D;");
  // The template itself is never written.
  EXPECT_NE(qk::test::ReadBytes(root / "appbak/smali/app/dev/UserActivity.smali").find("Lapp/dev/"),
            std::string::npos);
}

TEST(JavaVersion, TheVersionLineGivesTheMajorVersion) {
  struct Case {
    const char* output;
    int major;
  } cases[] = {
      {"openjdk version \"17.0.15\" 2025-04-15\nOpenJDK Runtime", 17},
      {"java version \"1.8.0_201\"\nJava(TM) SE", 8},
      {"java version \"1.7.0_80\"", 7},
      {"openjdk version \"21\" 2023-09-19", 21},
      {"openjdk version \"11.0.2\"", 11},
      {"Picked up _JAVA_OPTIONS\nopenjdk version \"25\"", 25},
      {"openjdk version \"\"", 0},
      {"java version 17", 0},
      {"bash: java: not found", 0},
      {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(JavaMajorVersion(c.output), c.major) << c.output;
}

TEST_F(ApkTest, FindJdkTakesTheSettingThenTheNewestRuntimeAndKeepsItForTheRun) {
  FakeJava(dir, "jvm/java-11-fake/bin/java", "openjdk version \"11.0.2\"");
  const std::string newest = FakeJava(dir, "jvm/temurin-21-fake/bin/java", "openjdk version \"21\"");
  FakeJava(dir, "jvm/java-1.7.0-fake/bin/java", "java version \"1.7.0_80\"");
  setup.searchPath = false;
  Apply();
  // A setting naming no executable is not run: its marker stays unwritten.
  const fs::path marker = dir / "ran";
  const fs::path plain = dir.Write("plain/java", "#!/bin/sh\ntouch " + marker.string() + "\n");
  std::string setting = plain.string();
  ASSERT_TRUE(FindJdk(setting));
  EXPECT_FALSE(fs::exists(marker));
  EXPECT_EQ(setting, newest);
  EXPECT_EQ(JdkPath(), newest);
  // Found once per run: a changed setting has no effect until the next run.
  std::string other = java;
  EXPECT_TRUE(FindJdk(other));
  EXPECT_EQ(JdkPath(), newest);
  EXPECT_TRUE(CheckJavaVersion());
}

TEST_F(ApkTest, FindJdkWithoutAnyUsableJava) {
  fs::remove_all(dir / "jvm");
  FakeJava(dir, "jvm/java-7/bin/java", "java version \"1.7.0_80\"");
  WriteScript(dir, "jvm/broken/bin/java", "exit 1\n");
  setup.searchPath = false;
  Apply();
  std::string setting;
  EXPECT_FALSE(FindJdk(setting));
  EXPECT_TRUE(setting.empty());
  EXPECT_TRUE(JdkPath().empty());
  EXPECT_FALSE(CheckJavaVersion());
}

TEST_F(ApkTest, TheEnvironmentsVersion) {
  CApkBuilder builder;
  EXPECT_EQ(qk::test::ReadBytes(root / "tools/config.ini"), qk::test::ReadBytes(install / "tools/config.ini"));
  EXPECT_TRUE(CheckToolsVersion("7.0"));
  EXPECT_FALSE(CheckToolsVersion("7.1"));
  dir.Write("root/tools/config.ini", "[Tools]\nversion=7.1\n");
  EXPECT_FALSE(CheckToolsVersion("7.0"));
  fs::remove(root / "tools/config.ini");
  EXPECT_FALSE(CheckToolsVersion("7.0"));
  // A link in its place is not read.
  fs::create_symlink(install / "tools/config.ini", root / "tools/config.ini");
  EXPECT_FALSE(CheckToolsVersion("7.0"));
}

TEST_F(ApkTest, TheRootIsPrivateAndFilledOnce) {
  CApkBuilder builder;
  struct stat st {};
  ASSERT_EQ(stat(root.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_TRUE(fs::is_regular_file(root / "appbak/AndroidManifest.xml"));
  EXPECT_EQ(ApkWorkRoot(), root.string());
  dir.Write("root/appbak/mark", "kept");
  CApkBuilder again;
  EXPECT_EQ(qk::test::ReadBytes(root / "appbak/mark"), "kept");
}

TEST_F(ApkTest, TheIconMustBeARealPng) {
  CApkBuilder builder;
  const fs::path app = dir / "app";
  fs::copy(install / "appbak", app, fs::copy_options::recursive);
  const std::string png = qk::test::ReadBytes(fs::path(QK_SOURCE_DIR) / "data/image/main.png");
  dir.Write("icons/logo.PNG", png);
  EXPECT_TRUE(builder.CopyLauncherIcons(app.string(), (dir / "icons/logo.PNG").string()));
  for (const char* d : {"hdpi", "mdpi", "xhdpi", "xxhdpi"})
    EXPECT_EQ(qk::test::ReadBytes(app / "res" / (std::string("drawable-") + d) / "ic_launcher.png"), png) << d;
  fs::remove_all(app);
  fs::copy(install / "appbak", app, fs::copy_options::recursive);
  dir.Write("icons/main.png", std::string("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11) + std::string(100, 'x'));
  dir.Write("icons/bad.png", std::string("\x89PNG\r\n\x1a\n", 8) + "not a picture");
  for (const char* bad : {"icons/main.png", "icons/bad.png", "icons/missing.png", "icons/logo.jpg"})
    EXPECT_FALSE(builder.CopyLauncherIcons(app.string(), (dir / bad).string())) << bad;
  EXPECT_EQ(qk::test::ReadBytes(app / "res/drawable-hdpi/ic_launcher.png"),
            qk::test::ReadBytes(install / "appbak/res/drawable-hdpi/ic_launcher.png"));
}

TEST_F(ApkTest, TheAppNameGoesIntoStringsXml) {
  CApkBuilder builder;
  const fs::path app = dir / "app";
  fs::copy(install / "appbak", app, fs::copy_options::recursive);
  EXPECT_TRUE(builder.SetAppName(app.string(), "游戏 <&>"));
  const std::string xml = qk::test::ReadBytes(app / "res/values/strings.xml");
  EXPECT_NE(xml.find("<string name=\"app_name\">游戏 &lt;&amp;&gt;</string>"), std::string::npos) << xml;
  dir.Write("app/res/values/strings.xml", "<resources><string name=\"other\">x</string></resources>");
  EXPECT_TRUE(builder.SetAppName(app.string(), "y"));
  EXPECT_EQ(qk::test::ReadBytes(app / "res/values/strings.xml"),
            "<resources><string name=\"other\">x</string></resources>");
}

TEST_F(ApkTest, ATemplateLinkIsRefused) {
  CApkBuilder builder;
  dir.Write("outside/secret", "secret");
  fs::create_symlink(dir / "outside/secret", root / "appbak/res/values/link.xml");
  EXPECT_FALSE(builder.CopyTemplate((dir / "copy").string()));
  EXPECT_FALSE(fs::exists(dir / "copy/res/values/link.xml"));
  const std::string script = dir.Write("qap.rc", "rc").string();
  EXPECT_EQ(builder.BuildApk(script, "", "n", "abc.demo.game", (dir / "out").string()), kApkNoJava);
  std::string setting = java;
  ASSERT_TRUE(FindJdk(setting));
  EXPECT_EQ(builder.BuildApk(script, "", "n", "abc.demo.game", (dir / "out").string()), kApkPackingFailed);
  EXPECT_FALSE(fs::exists(dir / "out.apk"));
}

TEST_F(ApkTest, ARefusedPackageTouchesNoFile) {
  CApkBuilder builder;
  std::string setting = java;
  ASSERT_TRUE(FindJdk(setting));
  const auto before = fs::last_write_time(root / "appbak/AndroidManifest.xml");
  const std::string script = dir.Write("qap.rc", "rc").string();
  EXPECT_EQ(builder.BuildApk(script, "", "n", "a..b", (dir / "out").string(), "包名无效"), kApkBadPackage);
  EXPECT_EQ(fs::last_write_time(root / "appbak/AndroidManifest.xml"), before);
  for (const auto& e : fs::directory_iterator(root))
    EXPECT_EQ(e.path().filename().string().rfind("build-", 0), std::string::npos) << e.path();
  EXPECT_FALSE(fs::exists(dir / "out.apk"));
}

TEST_F(ApkTest, TheUsersKeyIsMadeOnceAndReused) {
  CApkBuilder builder;
  std::string key, cert;
  ASSERT_TRUE(builder.EnsureSigningKey(key, cert));
  EXPECT_EQ(key, (root / "tools/qkdp.pk8").string());
  EXPECT_EQ(cert, (root / "tools/qkdp.x509.pem").string());
  for (const std::string& f : {key, cert}) {
    struct stat st {};
    ASSERT_EQ(stat(f.c_str(), &st), 0) << f;
    EXPECT_EQ(st.st_mode & 0777, 0600u) << f;
  }
  struct stat st {};
  ASSERT_EQ(stat((root / "tools").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  const std::string certBytes = qk::test::ReadBytes(cert);
  EXPECT_NE(certBytes.find("BEGIN CERTIFICATE"), std::string::npos);
  // The key is DER (binary), not PEM, and no scratch file is left.
  EXPECT_EQ(qk::test::ReadBytes(key).find("BEGIN"), std::string::npos);
  for (const auto& e : fs::directory_iterator(root / "tools"))
    EXPECT_TRUE(e.path().filename() == "qkdp.pk8" || e.path().filename() == "qkdp.x509.pem" ||
                e.path().filename() == "config.ini")
        << e.path();
  std::string key2, cert2;
  ASSERT_TRUE(builder.EnsureSigningKey(key2, cert2));
  EXPECT_EQ(qk::test::ReadBytes(cert2), certBytes);

  // Settings naming another pair use it; a named pair that is missing is not made.
  setup.signKey = dir.Write("release/r.pk8", "k").string();
  setup.signCert = dir.Write("release/r.pem", "c").string();
  Apply();
  ASSERT_TRUE(builder.EnsureSigningKey(key, cert));
  EXPECT_EQ(key, setup.signKey);
  EXPECT_EQ(cert, setup.signCert);
  setup.signKey = (dir / "release/none.pk8").string();
  Apply();
  EXPECT_FALSE(builder.EnsureSigningKey(key, cert));
  EXPECT_FALSE(fs::exists(dir / "release/none.pk8"));
}

TEST(ApkSources, NoKeyFileInTheSourcesOrTheInstallFolder) {
  // The sources without their build trees, and the staged install folder.
  for (const char* top : {QK_SOURCE_DIR, QK_STAGE_DIR}) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(top, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
      if (it->is_directory() &&
          (it->path().filename() == ".git" || fs::exists(it->path() / "CMakeCache.txt"))) {
        it.disable_recursion_pending();
        continue;
      }
      const std::string ext = it->path().extension().string();
      EXPECT_TRUE(ext != ".pk8" && ext != ".keystore" && ext != ".jks") << it->path();
    }
  }
}

}  // namespace
}  // namespace qk::android::test
