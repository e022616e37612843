// The Android build driver: the script package qap.rc of an Android project
// (its UI file and every file the compile left in the compile folder), and
// the signed <name>.apk made from it by the package builder. Every step is a
// line in the output pane and a progress value through the build host; the
// environment dialog is asked of the environment host, which shows it on the
// UI thread while the worker waits. Display-free.
#pragma once

#include <string>

#include "build/compile.h"

namespace qk::android {

// Which environment dialog the driver asks for.
enum class ApkDialog {
  General,      // the package build failed
  Jdk,          // no usable Java
  Environment,  // the environment root is missing or of another version
};

// The dialogs' message texts.
constexpr char kApkGeneralText[] =
    "APK生成失败：\n     QK生成APK需要配置相应的环境，没有正确的环境，不能正常的生成APK，请配置生成APK的环境，详情请点击下面的超链接。"
    "\n    如不需要，请直接关闭此对话框。";
constexpr char kApkJdkText[] =
    "APK生成失败：\n     QK生成APK需要配置相应JAVA JDK环境，没有JAVA JDK环境，不能正常的生成APK，请配置生成APK的环境，详情请点击下面的超链接。";
constexpr char kApkEnvironmentText[] =
    "APK生成失败：\n     QK生成APK需要配置QKAndroid编译环境，当前可能是未安装QKAndroid编译环境或者是QKAndroid编译环境版本不对，请点击下面的超链接安装QKAndroid编译环境。";

// What the driver needs of the environment beyond the build host.
class IApkEnvironmentHost {
 public:
  virtual ~IApkEnvironmentHost() = default;
  // Shows the environment dialog modally; returns when it is closed.
  virtual void ShowDialog(ApkDialog /*kind*/) {}
  // The Java program found differs from the setting: store it as [APKSDK] java.
  virtual void SaveJavaPath(const std::string& /*path*/) {}
};

struct AndroidBuildJob {
  std::string uiFilePath;     // the project's main.qwin
  std::string sourceFolder;   // holds 资源
  std::string compileFolder;  // holds intermediate.qis after the compile
  std::string buildFolder;    // receives qap.rc and <name>.apk
  std::u16string projectName;
  std::string packageName;    // the project's Android package name
  std::string packageProblem; // why that name is refused; empty: accepted
  std::string javaSetting;    // [APKSDK] java
  std::string ideVersion = "7.0";
  qk::build::IBuildHost* host = nullptr;
  IApkEnvironmentHost* environment = nullptr;
};

// Builds <build folder>/qap.rc; true when it was written. The compile folder
// is emptied afterwards.
bool BuildAndroidQapRC(const AndroidBuildJob& job);
// Checks the environment, builds qap.rc, then <build folder>/<name>.apk.
bool GenerateApk(const AndroidBuildJob& job);

// The marked line for a package builder's result.
std::u16string ApkResultLine(int result);

}  // namespace qk::android
