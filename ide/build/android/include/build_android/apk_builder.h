// The Android package builder: a signed APK made from the app template of
// the environment root and the project's script package, with Debian's
// apktool, zipalign and apksigner run by a Java runtime of 8 or newer.
//
// The environment root R ($XDG_DATA_HOME/QK, else ~/.local/share/QK, mode
// 0700) is filled at first use from the install folder: tools/config.ini and
// the template appbak/. The signing key is the user's own: made with openssl
// at first use (RSA 2048, PKCS #8 DER key and a self-signed certificate, both
// 0600) unless the settings name another pair. Each build works in a fresh
// private folder under R that is removed afterwards, so the template is never
// written and two builds at once do not meet.
//
// Display-free; every program runs with an argument vector, never a shell,
// and only when it is an existing regular executable.
#pragma once

#include <string>
#include <vector>

#include "platform/clock.h"

namespace qk::android {

// Where the builder finds what it runs and copies.
struct ApkBuildSetup {
  std::string installFolder;   // holds appbak/ and tools/config.ini
  std::string root;            // empty: $XDG_DATA_HOME/QK, else ~/.local/share/QK
  std::string apktool = "/usr/bin/apktool";
  std::string zipalign = "/usr/bin/zipalign";
  std::string apksigner = "/usr/bin/apksigner";
  std::string openssl = "/usr/bin/openssl";
  std::string signKey;         // empty: R/tools/qkdp.pk8
  std::string signCert;        // empty: R/tools/qkdp.x509.pem
  std::string jvmFolder = "/usr/lib/jvm";
  bool searchPath = true;      // FindJdk tries java on PATH last
  std::string frameworkApk = "/usr/share/android-framework-res/framework-res.apk";
  const qk::Clock* clock = nullptr;  // null: the system's clock
};
void SetApkBuildSetup(const ApkBuildSetup& setup);
ApkBuildSetup GetApkBuildSetup();

// Deadlines of the outside programs, in ms.
constexpr int kJavaVersionMs = 10000;
constexpr int kApktoolMs = 300000;
constexpr int kSignMs = 120000;
// What is kept of a program's output.
constexpr size_t kCaptureBytes = 2080;

// The results of BuildApk.
enum ApkResult {
  kApkOk = 0,
  kApkScriptPackageNotCopied = 2,
  kApkPackingFailed = 4,
  kApkSigningFailed = 5,
  kApkNoJava = 6,
  kApkBadPackage = 7,  // refused by the project file's rule before any rewrite
};

// The environment root, set by the first CApkBuilder (empty before).
std::string ApkWorkRoot();
// The Java program chosen by FindJdk this run (empty before).
std::string JdkPath();
// Forgets the root and the Java program (tests: a fresh run).
void ResetApkBuilderState();

class CApkBuilder {
 public:
  // Fills and creates the root when it is not known yet.
  CApkBuilder();

  // The whole build: script package, icon, app name, package name, APK base
  // path (the APK is that path + ".apk"). `packageProblem` checks the package
  // name (empty: accepted). Returns an ApkResult.
  int BuildApk(const std::string& scriptPackage, const std::string& iconPath, const std::string& appName,
               const std::string& packageName, const std::string& apkBasePath,
               const std::string& packageProblem = {});

  // "L" and the package with every "." turned into "/".
  static std::string PackageToSmaliPath(const std::string& package);

  // The steps, on the work folder `app` (public for tests).
  bool CopyScriptPackage(const std::string& app, const std::string& path);
  bool CopyLauncherIcons(const std::string& app, const std::string& path);
  bool SetAppName(const std::string& app, const std::string& name);
  bool RewritePackage(const std::string& app, const std::string& package);
  bool RunApktool(const std::string& app, const std::string& unsignedApk);
  bool SignApk(const std::string& unsignedApk, const std::string& work, const std::string& target);
  // Copies R/appbak to `app`; false on a link, an unreadable file or a
  // failed write.
  bool CopyTemplate(const std::string& app);
  // The key pair used, made when the default pair is missing; false when
  // none can be had.
  bool EnsureSigningKey(std::string& key, std::string& cert);

  const std::string& workFolder() const { return workFolder_; }
  const std::string& templatePackage() const { return templatePackage_; }
  const std::string& templateClassPath() const { return templateClassPath_; }

 private:
  std::string workFolder_ = "app";
  std::string templatePackage_;
  std::string templateClassPath_;
};

// Replaces every whole-name occurrence of the template package in `text`:
// in the manifest "app.dev" not followed by a letter, digit or "_"; in smali
// "Lapp/dev" only before "/" or ";". `smali` chooses the form.
std::string ReplacePackageName(const std::string& text, const std::string& oldName, const std::string& newName,
                               bool smali);
// Rewrites one file so (a temporary file renamed over it); a missing file is
// not created. False when it could not be read or written.
bool ReplaceInFile(const std::string& path, const std::string& newName, const std::string& oldName, bool smali);
// Every file whose name contains "smali" under `folder` (folders beginning
// with "." are skipped, links are not followed).
bool RewriteSmaliTree(const std::string& folder, const std::string& oldName, const std::string& newName);

// The major version a "java -version" output names ("openjdk version" or
// "java version", "1.N" read as N); 0 when there is none.
int JavaMajorVersion(const std::string& output);
// The environment a Java-run tool gets: JAVA_HOME and PATH of `java`.
std::vector<std::string> JavaEnvironment(const std::string& java);
// True when JdkPath() runs and reports Java 8 or newer.
bool CheckJavaVersion();
// Fills JdkPath() once per run: the setting, the runtimes under the JVM
// folder (newest first), java on PATH. `setting` gets the path found when it
// differs. True when a usable Java is known.
bool FindJdk(std::string& setting);
// [Tools] version of R/tools/config.ini equals `expected`.
bool CheckToolsVersion(const std::string& expected);
// Copies a tree without following links; false at the first link, special
// file or failed copy.
bool CopyTreeRecursive(const std::string& source, const std::string& target);

}  // namespace qk::android
