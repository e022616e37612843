// Speed of the Android package build, each figure beside its baseline in the
// same run:
//   - our template built end to end (script package, template copy, icon,
//     name and package rewrite, apktool, zipalign, apksigner), with the time
//     of our own steps (restore, copy, rewrite, archive) against the time of
//     the outside programs;
//   - the package rewrite of a 2,000-file smali tree against a plain read and
//     write copy of the same tree.
// Each figure is the best of a few runs.
//   apk_bench [--runs N] [--dir PATH]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "build/archive.h"
#include "build/folders.h"
#include "build_android/apk_builder.h"
#include "platform/fileio.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

double Time(const std::function<void()>& work) {
  const auto a = Clock::now();
  work();
  return Seconds(a, Clock::now());
}

double BestOf(int runs, const std::function<double()>& once) {
  double best = 1e9;
  for (int i = 0; i < runs; ++i) best = std::min(best, once());
  return best;
}

// A smali file of about 2 KB naming the template's package throughout.
std::string SmaliText(int n) {
  std::string s = ".class public Lapp/dev/C" + std::to_string(n) + ";\n.super Ljava/lang/Object;\n";
  for (int i = 0; i < 24; ++i)
    s += "    invoke-static {v0}, Lapp/dev/Helper" + std::to_string(i) + ";->run(Lapp/dev/Data;)Lapp/devx/Other;\n";
  return s;
}

void PlainCopy(const fs::path& from, const fs::path& to) {
  for (const auto& e : fs::recursive_directory_iterator(from)) {
    const fs::path target = to / fs::relative(e.path(), from);
    if (e.is_directory()) {
      fs::create_directories(target);
      continue;
    }
    std::string bytes;
    qk::ReadWholeFile(e.path().string(), bytes);
    std::ofstream(target, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 3;
  fs::path dir = fs::temp_directory_path() / "qk_apk_bench";
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--runs")) runs = std::max(1, std::atoi(argv[i + 1]));
    if (!std::strcmp(argv[i], "--dir")) dir = argv[i + 1];
  }
  fs::remove_all(dir);
  fs::create_directories(dir / "install/tools");
  const fs::path data = fs::path(QK_SOURCE_DIR) / "data";
  fs::copy(data / "appbak", dir / "install/appbak", fs::copy_options::recursive);
  fs::copy_file(data / "tools/config.ini", dir / "install/tools/config.ini");
  qk::android::ApkBuildSetup setup;
  setup.installFolder = (dir / "install").string();
  setup.root = (dir / "root").string();
  qk::android::SetApkBuildSetup(setup);

  qk::android::CApkBuilder builder;
  builder.BuildApk("", "", "", "", "");  // the template's names
  std::string java;
  if (!qk::android::FindJdk(java)) {
    std::fprintf(stderr, "no Java\n");
    return 1;
  }
  std::string key, cert;
  if (!builder.EnsureSigningKey(key, cert)) {
    std::fprintf(stderr, "no signing key\n");
    return 1;
  }
  std::ofstream(dir / "main.qwin") << "window";
  std::ofstream(dir / "intermediate.qis") << std::string(64 * 1024, 'q');
  const std::string icon = (data / "image/main.png").string();

  // End to end, step by step.
  double ours = 1e9, outside = 1e9, total = 1e9;
  for (int r = 0; r < runs; ++r) {
    const fs::path work = dir / ("work" + std::to_string(r));
    fs::remove_all(work);
    fs::create_directories(work);
    const std::string app = (work / "app").string();
    const std::string rc = (work / "qap.rc").string();
    bool ok = true;
    double own = Time([&] {
      ok = qk::build::Compress7z(rc, {{"main.qwin", (dir / "main.qwin").string()},
                                      {"intermediate.qis", (dir / "intermediate.qis").string()}}) ==
               qk::build::ArchiveStatus::Ok &&
           ok;
      ok = builder.CopyTemplate(app) && ok;
      ok = builder.CopyScriptPackage(app, rc) && ok;
      ok = builder.CopyLauncherIcons(app, icon) && ok;
      ok = builder.RewritePackage(app, "abc.demo.game") && ok;
      ok = builder.SetAppName(app, "游戏") && ok;
    });
    const std::string unsignedApk = (work / "unsigned.apk").string();
    double programs = Time([&] {
      ok = builder.RunApktool(app, unsignedApk) && ok;
      ok = builder.SignApk(unsignedApk, work.string(), (work / "out.apk").string()) && ok;
    });
    if (!ok) {
      std::fprintf(stderr, "build %d failed\n", r);
      return 1;
    }
    ours = std::min(ours, own);
    outside = std::min(outside, programs);
    total = std::min(total, own + programs);
  }
  std::printf("end to end (our template): %.3f s\n", total);
  std::printf("  our steps (archive, restore, copy, rewrite): %.4f s\n", ours);
  std::printf("  outside programs (apktool, zipalign, apksigner): %.3f s\n", outside);
  std::printf("  ours / outside: %.2f %% (goal under 5 %%)\n", 100.0 * ours / outside);

  // The rewrite of a 2,000-file smali tree against a plain copy.
  const fs::path tree = dir / "smali";
  for (int i = 0; i < 2000; ++i) {
    const fs::path f = tree / ("p" + std::to_string(i % 40)) / ("C" + std::to_string(i) + ".smali");
    fs::create_directories(f.parent_path());
    std::ofstream(f, std::ios::binary) << SmaliText(i);
  }
  int copies = 0;
  const double plain = BestOf(runs, [&] {
    const fs::path to = dir / ("plain" + std::to_string(copies++));
    return Time([&] { PlainCopy(tree, to); });
  });
  int rewrites = 0;
  const double rewrite = BestOf(runs, [&] {
    const fs::path to = dir / ("rewrite" + std::to_string(rewrites++));
    PlainCopy(tree, to);
    return Time([&] { qk::android::RewriteSmaliTree(to.string(), "Lapp/dev", "Labc/demo/game"); });
  });
  std::printf("rewrite of 2,000 smali files: %.4f s; plain read-and-write copy: %.4f s; ratio %.2f (goal within 2)\n",
              rewrite, plain, rewrite / plain);
  fs::remove_all(dir);
  return 0;
}
