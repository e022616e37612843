#include "build_android/apk_builder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <pugixml.hpp>
#include <sstream>

#include "build/folders.h"
#include "build_android/device_link.h"
#include "imaging/pngdecoder.h"
#include "platform/fileio.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace qk::android {
namespace {

struct BuilderState {
  std::mutex mutex;
  ApkBuildSetup setup;
  std::string root;
  std::string jdk;
};

BuilderState& State() {
  static BuilderState state;
  return state;
}

const qk::Clock& BuildClock() {
  const ApkBuildSetup setup = GetApkBuildSetup();
  return setup.clock ? *setup.clock : qk::SystemClock();
}

std::string DefaultRoot() {
  const char* data = getenv("XDG_DATA_HOME");
  if (data && *data == '/') return std::string(data) + "/QK";
  const char* home = getenv("HOME");
  return std::string(home && *home ? home : "/tmp") + "/.local/share/QK";
}

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The file's bytes when it is a regular file (not a link).
bool ReadRegular(const std::string& path, std::string& bytes) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return qk::ReadWholeFile(path, bytes);
}

// Writes a file of a build's private work folder: a temporary file renamed
// over the target, so a reader never sees half a file. Not flushed to disk:
// the folder does not outlive the build.
bool WriteWorkFile(const std::string& path, std::string_view bytes) {
  std::string tmp = path + ".tmp-XXXXXX";
  const int fd = mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = fchmod(fd, 0600) == 0;
  for (size_t done = 0; ok && done < bytes.size();) {
    const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (w <= 0) ok = false;
    else done += static_cast<size_t>(w);
  }
  if (::close(fd) != 0) ok = false;
  if (ok && std::rename(tmp.c_str(), path.c_str()) == 0) return true;
  unlink(tmp.c_str());
  return false;
}

bool CopyRegular(const std::string& from, const std::string& to) {
  std::string bytes;
  return ReadRegular(from, bytes) && WriteWorkFile(to, bytes);
}

// Runs a Java-run tool with the Java found; the outcome of RunAndCapture.
// `home` (when given) becomes the tool's HOME: Debian's apktool keeps a
// framework folder of its own there.
qk::process::CaptureResult RunTool(const std::vector<std::string>& argv, int timeoutMs, const std::string& home = {}) {
  std::vector<std::string> environment = JavaEnvironment(JdkPath());
  if (!home.empty()) environment.push_back("HOME=" + home);
  return qk::process::RunAndCapture(argv, kCaptureBytes, timeoutMs, BuildClock(), environment);
}

bool Contains(const std::string& text, const char* what) { return text.find(what) != std::string::npos; }

// Makes `folder` and its parents, the last owner-only.
bool MakePrivateFolder(const std::string& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  struct stat st {};
  if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  return chmod(folder.c_str(), 0700) == 0;
}

// Holds the root's lock file while it lives: filling the root and making the
// key are done by one build at a time, also across processes.
class RootLock {
 public:
  explicit RootLock(const std::string& root) : fd_(open((root + "/.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    if (fd_ >= 0) flock(fd_, LOCK_EX);
  }
  ~RootLock() {
    if (fd_ >= 0) close(fd_);
  }
  RootLock(const RootLock&) = delete;
  RootLock& operator=(const RootLock&) = delete;

 private:
  int fd_;
};

// First use: the environment's files from the install folder.
void FillRoot(const std::string& root, const ApkBuildSetup& setup) {
  if (!MakePrivateFolder(root)) return;
  RootLock lock(root);
  std::error_code ec;
  fs::create_directories(root + "/tools", ec);
  const std::string config = root + "/tools/config.ini";
  if (!fs::exists(fs::symlink_status(config, ec)))
    CopyRegular(setup.installFolder + "/tools/config.ini", config);
  const std::string appbak = root + "/appbak";
  if (!fs::exists(fs::symlink_status(appbak, ec)) && fs::is_directory(setup.installFolder + "/appbak", ec)) {
    // Copied beside and renamed, so a template is there whole or not at all.
    std::string part = root + "/.appbak-XXXXXX";
    if (mkdtemp(part.data())) {
      if (CopyTreeRecursive(setup.installFolder + "/appbak", part)) fs::rename(part, appbak, ec);
      if (fs::exists(part, ec)) qk::build::DeleteFolderTree(part, true);
    }
  }
  // apktool's framework: the system's framework resources.
  const std::string framework = root + "/framework";
  fs::create_directories(framework, ec);
  if (!fs::exists(fs::symlink_status(framework + "/1.apk", ec)) && !setup.frameworkApk.empty())
    fs::create_symlink(setup.frameworkApk, framework + "/1.apk", ec);
}

// A fresh private folder for one build.
std::string MakeWorkFolder(const std::string& root) {
  std::string tmpl = root + "/build-XXXXXX";
  if (!mkdtemp(tmpl.data())) return {};
  return tmpl;
}

}  // namespace

void SetApkBuildSetup(const ApkBuildSetup& setup) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().setup = setup;
}

ApkBuildSetup GetApkBuildSetup() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().setup;
}

std::string ApkWorkRoot() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().root;
}

std::string JdkPath() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().jdk;
}

void ResetApkBuilderState() {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().root.clear();
  State().jdk.clear();
}

CApkBuilder::CApkBuilder() {
  const ApkBuildSetup setup = GetApkBuildSetup();
  std::string root;
  {
    std::lock_guard<std::mutex> lock(State().mutex);
    if (State().root.empty()) State().root = setup.root.empty() ? DefaultRoot() : setup.root;
    root = State().root;
  }
  FillRoot(root, setup);
}

std::string CApkBuilder::PackageToSmaliPath(const std::string& package) {
  std::string out = "L" + package;
  std::replace(out.begin() + 1, out.end(), '.', '/');
  return out;
}

std::string ReplacePackageName(const std::string& text, const std::string& oldName, const std::string& newName,
                               bool smali) {
  if (oldName.empty()) return text;
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  size_t from = 0;
  for (size_t at = text.find(oldName); at != std::string::npos; at = text.find(oldName, at)) {
    const size_t end = at + oldName.size();
    const bool whole = smali ? (end < text.size() && (text[end] == '/' || text[end] == ';'))
                             : (end >= text.size() || !IsNameChar(text[end]));
    if (!whole) {
      ++at;
      continue;
    }
    out.append(text, from, at - from);
    out += newName;
    from = at = end;
  }
  out.append(text, from, std::string::npos);
  return out;
}

bool ReplaceInFile(const std::string& path, const std::string& newName, const std::string& oldName, bool smali) {
  if (newName.empty()) return true;
  std::string bytes;
  if (!ReadRegular(path, bytes)) return false;
  const std::string changed = ReplacePackageName(bytes, oldName, newName, smali);
  return changed == bytes || WriteWorkFile(path, changed);
}

bool RewriteSmaliTree(const std::string& folder, const std::string& oldName, const std::string& newName) {
  std::error_code ec;
  bool ok = true;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const fs::file_status st = it->symlink_status(ec);
    if (ec) return false;
    if (fs::is_directory(st)) {
      if (name[0] != '.') ok = RewriteSmaliTree(it->path().string(), oldName, newName) && ok;
    } else if (fs::is_regular_file(st) && name.find("smali") != std::string::npos) {
      ok = ReplaceInFile(it->path().string(), newName, oldName, true) && ok;
    }
  }
  return ok && !ec;
}

bool CopyTreeRecursive(const std::string& source, const std::string& target) {
  std::error_code ec;
  fs::create_directories(target, ec);
  if (!fs::is_directory(target, ec)) return false;
  for (fs::directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::file_status st = it->symlink_status(ec);
    if (ec) return false;
    const std::string to = target + "/" + it->path().filename().string();
    if (fs::is_directory(st)) {
      if (!CopyTreeRecursive(it->path().string(), to)) return false;
    } else if (!fs::is_regular_file(st) || !CopyRegular(it->path().string(), to)) {
      return false;  // a link, a special file or a failed copy
    }
  }
  return !ec;
}

bool CApkBuilder::CopyTemplate(const std::string& app) {
  const std::string appbak = ApkWorkRoot() + "/appbak";
  struct stat st {};
  if (lstat(appbak.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  return CopyTreeRecursive(appbak, app);
}

bool CApkBuilder::CopyScriptPackage(const std::string& app, const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  fs::create_directories(app + "/assets", ec);
  return CopyRegular(path, app + "/assets/qap_rc");
}

bool CApkBuilder::CopyLauncherIcons(const std::string& app, const std::string& path) {
  if (path.size() < 4) return false;
  std::string ext = path.substr(path.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  if (ext != ".png") return false;
  std::string bytes;
  if (!qk::ReadWholeFile(path, bytes)) return false;
  static const char kSignature[] = "\x89PNG\r\n\x1a\n";
  if (bytes.size() < 8 || bytes.compare(0, 8, kSignature, 8) != 0) return false;
  std::vector<uint8_t> pixels;
  unsigned width = 0, height = 0;
  if (DecodePng(pixels, width, height, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) != 0)
    return false;
  for (const char* density : {"drawable-hdpi", "drawable-mdpi", "drawable-xhdpi", "drawable-xxhdpi"}) {
    const std::string folder = app + "/res/" + density;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!WriteWorkFile(folder + "/ic_launcher.png", bytes)) return false;
  }
  return true;
}

bool CApkBuilder::SetAppName(const std::string& app, const std::string& name) {
  const std::string path = app + "/res/values/strings.xml";
  std::string bytes;
  if (!ReadRegular(path, bytes)) return false;
  pugi::xml_document doc;
  if (!doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_declaration)) return false;
  for (pugi::xml_node s : doc.child("resources").children("string")) {
    if (std::strcmp(s.attribute("name").value(), "app_name") != 0) continue;
    s.text().set(name.c_str());
    std::ostringstream out;
    doc.save(out, "    ", pugi::format_default, pugi::encoding_utf8);
    return WriteWorkFile(path, out.str());
  }
  return true;
}

bool CApkBuilder::RewritePackage(const std::string& app, const std::string& package) {
  if (package.empty()) return true;
  const std::string manifest = app + "/AndroidManifest.xml";
  bool ok = true;
  std::error_code ec;
  if (fs::exists(fs::symlink_status(manifest, ec))) ok = ReplaceInFile(manifest, package, templatePackage_, false);
  return RewriteSmaliTree(app + "/smali", templateClassPath_, PackageToSmaliPath(package)) && ok;
}

bool CApkBuilder::RunApktool(const std::string& app, const std::string& unsignedApk) {
  const ApkBuildSetup setup = GetApkBuildSetup();
  const std::string apktool = ResolveTool(setup.apktool, {});
  if (JdkPath().empty() || apktool.empty()) return false;
  const qk::process::CaptureResult run =
      RunTool({apktool, "b", "-p", ApkWorkRoot() + "/framework", app, "-o", unsignedApk}, kApktoolMs, ApkWorkRoot());
  std::error_code ec;
  // The line comes before the package is written: the status and the file decide too.
  return run.started && !run.timedOut && run.exitCode == 0 && Contains(run.output, "I: Building apk file") &&
         fs::is_regular_file(unsignedApk, ec);
}

bool CApkBuilder::EnsureSigningKey(std::string& key, std::string& cert) {
  const ApkBuildSetup setup = GetApkBuildSetup();
  const std::string tools = ApkWorkRoot() + "/tools";
  key = setup.signKey.empty() ? tools + "/qkdp.pk8" : setup.signKey;
  cert = setup.signCert.empty() ? tools + "/qkdp.x509.pem" : setup.signCert;
  std::error_code ec;
  const bool haveKey = fs::exists(key, ec), haveCert = fs::exists(cert, ec);
  if (haveKey && haveCert) return true;
  // Only the default pair is made, and only when neither half is there.
  if (!setup.signKey.empty() || !setup.signCert.empty() || haveKey || haveCert) return false;
  const std::string openssl = ResolveTool(setup.openssl, {});
  if (openssl.empty() || !MakePrivateFolder(tools)) return false;
  RootLock lock(ApkWorkRoot());
  if (fs::exists(key, ec) && fs::exists(cert, ec)) return true;  // another build made them meanwhile
  std::string scratch = tools + "/.key-XXXXXX";
  if (!mkdtemp(scratch.data())) return false;
  const std::string pem = scratch + "/key.pem", pk8 = scratch + "/key.pk8", x509 = scratch + "/cert.pem";
  const qk::Clock& clock = BuildClock();
  auto run = [&](const std::vector<std::string>& argv) {
    qk::process::CaptureResult r = qk::process::RunAndCapture(argv, kCaptureBytes, kSignMs, clock);
    return r.started && !r.timedOut && r.exitCode == 0;
  };
  const bool made =
      run({openssl, "genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048", "-out", pem}) &&
      run({openssl, "pkcs8", "-topk8", "-nocrypt", "-in", pem, "-outform", "DER", "-out", pk8}) &&
      run({openssl, "req", "-new", "-x509", "-key", pem, "-days", "10000", "-subj", "/CN=QK user", "-out", x509}) &&
      chmod(pk8.c_str(), 0600) == 0 && chmod(x509.c_str(), 0600) == 0 &&
      std::rename(x509.c_str(), cert.c_str()) == 0 && std::rename(pk8.c_str(), key.c_str()) == 0;
  qk::build::DeleteFolderTree(scratch, true);
  if (!made) {
    fs::remove(cert, ec);
    fs::remove(key, ec);
  }
  return made;
}

bool CApkBuilder::SignApk(const std::string& unsignedApk, const std::string& work, const std::string& target) {
  const ApkBuildSetup setup = GetApkBuildSetup();
  const std::string zipalign = ResolveTool(setup.zipalign, {}), apksigner = ResolveTool(setup.apksigner, {});
  std::string key, cert;
  if (JdkPath().empty() || zipalign.empty() || apksigner.empty() || !EnsureSigningKey(key, cert)) return false;
  const std::string aligned = work + "/aligned.apk", signedApk = work + "/signed.apk";
  auto ok = [](const qk::process::CaptureResult& r) { return r.started && !r.timedOut && r.exitCode == 0; };
  // What a signer prints does not decide: its status and the verification do.
  if (!ok(RunTool({zipalign, "-p", "-f", "4", unsignedApk, aligned}, kSignMs))) return false;
  if (!ok(RunTool({apksigner, "sign", "--key", key, "--cert", cert, "--in", aligned, "--out", signedApk}, kSignMs)))
    return false;
  if (!ok(RunTool({apksigner, "verify", signedApk}, kSignMs))) return false;
  std::string apk;
  return ReadRegular(signedApk, apk) && qk::WriteFileAtomic(target, apk);
}

int CApkBuilder::BuildApk(const std::string& scriptPackage, const std::string& iconPath, const std::string& appName,
                          const std::string& packageName, const std::string& apkBasePath,
                          const std::string& packageProblem) {
  workFolder_ = "app";
  templatePackage_ = "app.dev";
  templateClassPath_ = "Lapp/dev";
  if (JdkPath().empty()) return kApkNoJava;
  if (!packageProblem.empty()) return kApkBadPackage;
  const std::string work = MakeWorkFolder(ApkWorkRoot());
  if (work.empty()) return kApkScriptPackageNotCopied;
  struct Cleanup {
    std::string folder;
    ~Cleanup() { qk::build::DeleteFolderTree(folder, true); }
  } cleanup{work};
  const std::string app = work + "/" + workFolder_;
  if (!CopyTemplate(app)) return kApkPackingFailed;
  if (!CopyScriptPackage(app, scriptPackage)) return kApkScriptPackageNotCopied;
  CopyLauncherIcons(app, iconPath);  // a project without a usable icon keeps the template's
  if (!RewritePackage(app, packageName)) return kApkPackingFailed;
  SetAppName(app, appName);
  const std::string unsignedApk = work + "/unsigned.apk";
  if (!RunApktool(app, unsignedApk)) return kApkPackingFailed;
  if (!SignApk(unsignedApk, work, apkBasePath + ".apk")) return kApkSigningFailed;
  return kApkOk;
}

int JavaMajorVersion(const std::string& output) {
  for (const char* lead : {"openjdk version \"", "java version \""}) {
    const size_t at = output.find(lead);
    if (at == std::string::npos) continue;
    size_t i = at + std::strlen(lead);
    auto number = [&](int& value) {
      const size_t start = i;
      value = 0;
      while (i < output.size() && std::isdigit(static_cast<unsigned char>(output[i])) && i - start < 6)
        value = value * 10 + (output[i++] - '0');
      return i > start;
    };
    int major = 0;
    if (!number(major)) return 0;
    if (major == 1 && i < output.size() && output[i] == '.') {
      ++i;
      if (!number(major)) return 0;
    }
    return major;
  }
  return 0;
}

std::vector<std::string> JavaEnvironment(const std::string& java) {
  if (java.empty()) return {};
  std::error_code ec;
  fs::path real = fs::canonical(java, ec);
  if (ec) real = java;
  const std::string bin = fs::path(java).parent_path().string();
  const char* path = getenv("PATH");
  return {"JAVA_HOME=" + real.parent_path().parent_path().string(),
          "PATH=" + bin + ":" + (path && *path ? path : "/usr/bin:/bin")};
}

namespace {
bool JavaRunsAndFits(const std::string& java) {
  if (ResolveTool(java, {}).empty()) return false;
  const qk::process::CaptureResult run =
      qk::process::RunAndCapture({java, "-version"}, 1024, kJavaVersionMs, BuildClock(), JavaEnvironment(java));
  return run.started && !run.timedOut && JavaMajorVersion(run.output) >= 8;
}

// The number a runtime folder's name gives it: its first number, "1.N" as N.
int FolderVersion(const std::string& name) {
  const size_t at = name.find_first_of("0123456789");
  return at == std::string::npos ? 0 : JavaMajorVersion("java version \"" + name.substr(at));
}
}  // namespace

bool CheckJavaVersion() { return JavaRunsAndFits(JdkPath()); }

bool FindJdk(std::string& setting) {
  if (!JdkPath().empty()) return true;
  std::vector<std::string> candidates;
  if (!setting.empty()) candidates.push_back(setting);
  const ApkBuildSetup setup = GetApkBuildSetup();
  std::vector<std::pair<int, std::string>> runtimes;
  std::error_code ec;
  for (fs::directory_iterator it(setup.jvmFolder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    runtimes.emplace_back(FolderVersion(name), (it->path() / "bin/java").string());
  }
  std::sort(runtimes.begin(), runtimes.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  });
  for (const auto& r : runtimes) candidates.push_back(r.second);
  if (const char* path = setup.searchPath ? getenv("PATH") : nullptr) {
    std::stringstream folders(path);
    for (std::string folder; std::getline(folders, folder, ':');)
      if (!folder.empty() && folder[0] == '/') candidates.push_back(folder + "/java");
  }
  for (const std::string& java : candidates) {
    if (!JavaRunsAndFits(java)) continue;
    {
      std::lock_guard<std::mutex> lock(State().mutex);
      if (State().jdk.empty()) State().jdk = java;
    }
    setting = JdkPath();
    return true;
  }
  return false;
}

bool CheckToolsVersion(const std::string& expected) {
  const std::string config = ApkWorkRoot() + "/tools/config.ini";
  std::string bytes;
  if (!ReadRegular(config, bytes)) return false;
  return WideToUtf8(qk::profile::GetString(u"Tools", u"version", u"", config, 260)) == expected;
}

}  // namespace qk::android
