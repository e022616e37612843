// A package builder pointed at a private environment root and an install
// folder holding our template, with fake programs (small shell scripts the
// test writes) or Debian's own, and a host that records lines and dialogs.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "build/compile.h"
#include "build_android/android_package.h"
#include "build_android/apk_builder.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "temp_dir.h"

namespace qk::android::test {

namespace fs = std::filesystem;

struct Recorded {
  std::u16string text;
  bool error;
};

class RecordingApkHost : public qk::build::IBuildHost, public IApkEnvironmentHost {
 public:
  void AddLine(const std::u16string& line, bool error) override {
    std::lock_guard<std::mutex> lock(mutex);
    lines.push_back({line, error});
  }
  void ShowDialog(ApkDialog kind) override {
    std::lock_guard<std::mutex> lock(mutex);
    dialogs.push_back(kind);
  }
  void SaveJavaPath(const std::string& path) override {
    std::lock_guard<std::mutex> lock(mutex);
    savedJava.push_back(path);
  }
  std::vector<std::string> Lines() {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<std::string> out;
    for (const Recorded& r : lines) out.push_back(WideToUtf8(r.text));
    return out;
  }
  std::mutex mutex;
  std::vector<Recorded> lines;
  std::vector<ApkDialog> dialogs;
  std::vector<std::string> savedJava;
};

// Writes an executable shell script.
inline std::string WriteScript(const qk::test::TempDir& dir, const std::string& rel, const std::string& body) {
  const fs::path p = dir.Write(rel, "#!/bin/sh\n" + body);
  chmod(p.c_str(), 0755);
  return p.string();
}

// A fake java that reports `versionLine` as "java -version" does.
inline std::string FakeJava(const qk::test::TempDir& dir, const std::string& rel, const std::string& versionLine) {
  return WriteScript(dir, rel, "echo '" + versionLine + "' >&2\necho 'OpenJDK Runtime Environment' >&2\n");
}

// An apktool that says `line`, writes the -o file and exits with `status`.
inline std::string FakeApktool(const qk::test::TempDir& dir, const std::string& line, int status = 0) {
  return WriteScript(dir, "bin/apktool",
                     "echo 'I: Using Apktool'\necho '" + line +
                         "'\nwhile [ $# -gt 0 ]; do if [ \"$1\" = -o ]; then echo apk > \"$2\"; fi; shift; done\nexit " +
                         std::to_string(status) + "\n");
}

inline std::string FakeZipalign(const qk::test::TempDir& dir) {
  return WriteScript(dir, "bin/zipalign", "eval in=\\${$(($#-1))}; eval out=\\${$#}; cp \"$in\" \"$out\"\n");
}

// An apksigner whose sign copies --in to --out, prints `signOutput` and exits
// with `signStatus`; verify exits with `verifyStatus`.
inline std::string FakeApksigner(const qk::test::TempDir& dir, const std::string& signOutput, int signStatus = 0,
                                 int verifyStatus = 0) {
  return WriteScript(dir, "bin/apksigner",
                     "if [ \"$1\" = verify ]; then exit " + std::to_string(verifyStatus) +
                         "; fi\nwhile [ $# -gt 0 ]; do case \"$1\" in --in) in=\"$2\";; --out) out=\"$2\";; esac; "
                         "shift; done\ncp \"$in\" \"$out\"\necho '" +
                         signOutput + "'\nexit " + std::to_string(signStatus) + "\n");
}

class ApkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetApkBuilderState();
    install = dir / "install";
    fs::create_directories(install / "tools");
    fs::copy(fs::path(QK_SOURCE_DIR) / "data/appbak", install / "appbak", fs::copy_options::recursive);
    fs::copy_file(fs::path(QK_SOURCE_DIR) / "data/tools/config.ini", install / "tools/config.ini");
    root = dir / "root";
    setup.installFolder = install.string();
    setup.root = root.string();
    setup.jvmFolder = (dir / "jvm").string();
    setup.clock = &clock;
    java = FakeJava(dir, "jvm/java-17-fake/bin/java", "openjdk version \"17.0.15\" 2025-04-15");
    setup.apktool = FakeApktool(dir, "I: Building apk file...");
    setup.zipalign = FakeZipalign(dir);
    setup.apksigner = FakeApksigner(dir, "");
    SetApkBuildSetup(setup);
  }
  void TearDown() override {
    SetApkBuildSetup(ApkBuildSetup{});
    ResetApkBuilderState();
  }
  void Apply() { SetApkBuildSetup(setup); }

  // An Android project: main.qwin, 资源 and a compile folder with the block.
  AndroidBuildJob Project(const std::u16string& name = u"游戏") {
    const fs::path p = dir / "proj";
    dir.Write("proj/main.qwin", "window");
    dir.Write("proj/编译/intermediate.qis", "block");
    fs::create_directories(p / "生成");
    fs::create_directories(p / "资源");
    AndroidBuildJob job;
    job.uiFilePath = (p / "main.qwin").string();
    job.sourceFolder = p.string();
    job.compileFolder = (p / "编译").string();
    job.buildFolder = (p / "生成").string();
    job.projectName = name;
    job.packageName = "abc.demo.game";
    job.host = &host;
    job.environment = &host;
    return job;
  }

  qk::test::TempDir dir;
  fs::path install, root;
  std::string java;
  ApkBuildSetup setup;
  qk::ManualClock clock;
  RecordingApkHost host;
};

}  // namespace qk::android::test
