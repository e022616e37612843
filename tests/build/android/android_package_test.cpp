// The Android build driver with fake programs: the script package read back
// with libarchive, the lines and dialogs of each outcome, the Java and
// environment checks, and a hung apktool killed at its deadline.
#include <archive.h>
#include <archive_entry.h>

#include <future>
#include <thread>

#include "apk_fixture.h"

namespace qk::android::test {
namespace {

std::vector<std::string> EntriesOf(const fs::path& archivePath) {
  std::vector<std::string> names;
  struct archive* a = archive_read_new();
  archive_read_support_format_all(a);
  archive_read_support_filter_all(a);
  if (archive_read_open_filename(a, archivePath.c_str(), 10240) == ARCHIVE_OK) {
    struct archive_entry* e;
    while (archive_read_next_header(a, &e) == ARCHIVE_OK) names.push_back(archive_entry_pathname(e));
  }
  archive_read_free(a);
  return names;
}

bool HasLine(const std::vector<std::string>& lines, const std::u16string& line) {
  return std::find(lines.begin(), lines.end(), WideToUtf8(line)) != lines.end();
}

TEST_F(ApkTest, TheScriptPackageHoldsTheUiFileFirstThenTheCompileFolder) {
  AndroidBuildJob job = Project();
  dir.Write("proj/资源/logo.png", "p");
  dir.Write("proj/资源/MAIN.QWIN", "upper");
  dir.Write("proj/资源/子/deep.txt", "deep");
  dir.Write("proj/编译/main.qwin", "skipped");
  std::vector<std::string> expected{"main.qwin"};
  ASSERT_TRUE(BuildAndroidQapRC(job));
  // The compile folder's order is the directory's: rebuild it the same way.
  dir.Write("order/intermediate.qis", "");
  dir.Write("order/logo.png", "");
  dir.Write("order/MAIN.QWIN", "");
  for (const auto& e : fs::directory_iterator(dir / "order")) expected.push_back(e.path().filename().string());
  const std::vector<std::string> names = EntriesOf(dir / "proj/生成/qap.rc");
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "main.qwin");
  EXPECT_EQ(std::count(names.begin(), names.end(), "main.qwin"), 1);
  std::vector<std::string> a(names.begin() + 1, names.end()), b(expected.begin() + 1, expected.end());
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::find(names.begin(), names.end(), "deep.txt"), names.end());
  EXPECT_FALSE(fs::exists(dir / "proj/编译/deep.txt"));
  EXPECT_TRUE(fs::is_directory(dir / "proj/编译"));
  EXPECT_TRUE(fs::is_empty(dir / "proj/编译"));
}

TEST_F(ApkTest, ScriptPackageFailures) {
  struct Case {
    const char* name;
    std::function<void(AndroidBuildJob&)> arrange;
    std::u16string line;
  } cases[] = {
      {"resource named like the block", [&](AndroidBuildJob&) { dir.Write("proj/资源/intermediate.qis", "r"); },
       u">编译资源文件出错,请检查是否有文件正在使用"},
      {"no block", [&](AndroidBuildJob&) { fs::remove(dir / "proj/编译/intermediate.qis"); },
       u">生成安卓失败,没有找到qis中间文件"},
      {"archive not written", [&](AndroidBuildJob& job) { job.buildFolder = (dir / "proj/none").string(); },
       u">生成安卓失败,打包附件出错"},
  };
  for (const Case& c : cases) {
    fs::remove_all(dir / "proj");
    host.lines.clear();
    AndroidBuildJob job = Project();
    c.arrange(job);
    EXPECT_FALSE(GenerateApk(job)) << c.name;
    ASSERT_FALSE(host.lines.empty()) << c.name;
    EXPECT_EQ(host.lines.back().text, c.line) << c.name;
    EXPECT_TRUE(host.lines.back().error) << c.name;
    EXPECT_FALSE(fs::exists(dir / "proj/生成/游戏.apk")) << c.name;
    EXPECT_TRUE(host.dialogs.empty()) << c.name;
  }
}

TEST_F(ApkTest, ResultLinesWithFakePrograms) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::u16string line;  // empty: success
  } cases[] = {
      {"apktool without its line", [&] { setup.apktool = FakeApktool(dir, "W: nothing built"); },
       u">APK打包出错,打包失败,请检查是否安装好了APK打包环境"},
      {"apktool failing after its line", [&] { setup.apktool = FakeApktool(dir, "I: Building apk file...", 1); },
       u">APK打包出错,打包失败,请检查是否安装好了APK打包环境"},
      {"signer exiting non-zero", [&] { setup.apksigner = FakeApksigner(dir, "", 2); },
       u">APK打包出错,签名失败,请检查是否安装好了APK打包环境"},
      {"signed result not verified", [&] { setup.apksigner = FakeApksigner(dir, "", 0, 1); },
       u">APK打包出错,签名失败,请检查是否安装好了APK打包环境"},
      {"signer that cannot start", [&] { setup.apksigner = (dir / "bin/no-signer").string(); },
       u">APK打包出错,签名失败,请检查是否安装好了APK打包环境"},
      {"signer warning but verified", [&] { setup.apksigner = FakeApksigner(dir, "WARNING: not all files signed"); },
       u""},
  };
  for (const Case& c : cases) {
    setup.apktool = FakeApktool(dir, "I: Building apk file...");
    setup.apksigner = FakeApksigner(dir, "");
    c.arrange();
    Apply();
    fs::remove_all(dir / "proj");
    host.lines.clear();
    host.dialogs.clear();
    AndroidBuildJob job = Project();
    const bool built = GenerateApk(job);
    const std::vector<std::string> lines = host.Lines();
    if (c.line.empty()) {
      EXPECT_TRUE(built) << c.name;
      EXPECT_EQ(lines.back(), ">apk生成成功") << c.name;
      EXPECT_EQ(qk::test::ReadBytes(dir / "proj/生成/游戏.apk"), "apk\n") << c.name;
      EXPECT_TRUE(host.dialogs.empty()) << c.name;
      continue;
    }
    EXPECT_FALSE(built) << c.name;
    EXPECT_TRUE(HasLine(lines, c.line)) << c.name;
    EXPECT_FALSE(HasLine(lines, u">apk生成成功")) << c.name;
    ASSERT_EQ(host.dialogs.size(), 1u) << c.name;
    EXPECT_EQ(host.dialogs[0], ApkDialog::General) << c.name;
    EXPECT_FALSE(fs::exists(dir / "proj/生成/游戏.apk")) << c.name;
    // A failed build leaves qap.rc and an empty compile folder.
    EXPECT_TRUE(fs::exists(dir / "proj/生成/qap.rc")) << c.name;
    EXPECT_TRUE(fs::is_empty(dir / "proj/编译")) << c.name;
    // Its private work folder is gone; the next build starts from the template again.
    for (const auto& e : fs::directory_iterator(root))
      EXPECT_EQ(e.path().filename().string().rfind("build-", 0), std::string::npos) << c.name;
  }
}

TEST(ApkResult, LinesOfTheBuildersResults) {
  EXPECT_EQ(ApkResultLine(kApkScriptPackageNotCopied), u">APK打包出错,拷贝资源文件失败,请检查是否安装好了APK打包环境");
  EXPECT_EQ(ApkResultLine(kApkPackingFailed), u">APK打包出错,打包失败,请检查是否安装好了APK打包环境");
  EXPECT_EQ(ApkResultLine(kApkSigningFailed), u">APK打包出错,签名失败,请检查是否安装好了APK打包环境");
  EXPECT_EQ(ApkResultLine(kApkNoJava), u">APK打包出错,jdk java.exe未找到路径,请检查是否安装好了APK打包环境");
  EXPECT_EQ(ApkResultLine(99), u">APK打包出错,未知错误,请检查是否安装好了APK打包环境");
}

TEST_F(ApkTest, AScriptPackageThatCannotBeCopied) {
  CApkBuilder builder;
  std::string setting = java;
  ASSERT_TRUE(FindJdk(setting));
  EXPECT_EQ(builder.BuildApk("", "", "n", "abc.demo.game", (dir / "o").string()), kApkScriptPackageNotCopied);
  EXPECT_EQ(builder.BuildApk((dir / "missing.rc").string(), "", "n", "abc.demo.game", (dir / "o").string()),
            kApkScriptPackageNotCopied);
}

TEST_F(ApkTest, AHungApktoolIsKilledAtItsDeadline) {
  const fs::path started = dir / "apktool-started";
  setup.apktool = WriteScript(dir, "bin/hung-apktool", "touch " + started.string() + "\nexec sleep 600\n");
  Apply();
  AndroidBuildJob job = Project();
  std::future<bool> build = std::async(std::launch::async, [&] { return GenerateApk(job); });
  for (int i = 0; i < 500 && !fs::exists(started); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(fs::exists(started));
  clock.Advance(kApktoolMs + 1000);
  ASSERT_EQ(build.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_FALSE(build.get());
  EXPECT_TRUE(HasLine(host.Lines(), u">APK打包出错,打包失败,请检查是否安装好了APK打包环境"));
}

TEST_F(ApkTest, NoJavaShowsTheJdkDialogAndNoLine) {
  fs::remove_all(dir / "jvm");
  setup.searchPath = false;
  Apply();
  AndroidBuildJob job = Project();
  EXPECT_FALSE(GenerateApk(job));
  EXPECT_TRUE(host.lines.empty());
  ASSERT_EQ(host.dialogs.size(), 1u);
  EXPECT_EQ(host.dialogs[0], ApkDialog::Jdk);
  EXPECT_TRUE(host.savedJava.empty());
}

TEST_F(ApkTest, AJavaFoundElsewhereBecomesTheSetting) {
  AndroidBuildJob job = Project();
  job.javaSetting = "/nowhere/java";
  EXPECT_TRUE(GenerateApk(job));
  ASSERT_FALSE(host.savedJava.empty());
  EXPECT_EQ(host.savedJava[0], java);
}

TEST_F(ApkTest, AMissingOrOtherEnvironmentShowsTheEnvironmentDialog) {
  for (const char* config : {"", "[Tools]\r\nversion=7.1\r\n"}) {
    ResetApkBuilderState();
    fs::remove_all(root);
    fs::remove_all(install / "tools");
    if (*config) dir.Write("install/tools/config.ini", config);
    host.dialogs.clear();
    AndroidBuildJob job = Project();
    EXPECT_FALSE(GenerateApk(job)) << config;
    EXPECT_TRUE(host.lines.empty()) << config;
    ASSERT_EQ(host.dialogs.size(), 1u) << config;
    EXPECT_EQ(host.dialogs[0], ApkDialog::Environment) << config;
  }
}

TEST_F(ApkTest, TheDialogTexts) {
  EXPECT_EQ(std::string(kApkGeneralText),
            "APK生成失败：\n     QK生成APK需要配置相应的环境，没有正确的环境，不能正常的生成APK，请配置生成APK的环境，详情请点击下面的超链接。\n    如不需要，请直接关闭此对话框。");
}

}  // namespace
}  // namespace qk::android::test
