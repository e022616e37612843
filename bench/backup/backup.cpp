// Times, in one run on one disk: a manual and an automatic backup of a project
// of 10,000 files and 1 GB against `cp -r` of the same tree, and the manager's
// listing of 1,000 backups against listing the same folders and reading the
// notes with std::filesystem alone. Goals: each backup within 1.2 times the
// copy, the listing within 3 times the plain listing.
// QK_BENCH_BACKUP_MB and QK_BENCH_BACKUP_FILES make the project smaller,
// QK_BENCH_BACKUP_ROUNDS sets the rounds (3).
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/strutil.h"
#include "platform/fileio.h"
#include "platform/wxtext.h"
#include "project/backup_auto.h"
#include "project/backup_ops.h"
#include "project/backup_records.h"

extern char** environ;
namespace fs = std::filesystem;

namespace {

wxString W(const fs::path& p) { return qk::FromUtf8(p.string()); }

long EnvNumber(const char* name, long fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

template <class F>
double Seconds(F&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs `cp -r from to` with an argument vector; true when it succeeded.
bool CopyWithCp(const fs::path& from, const fs::path& to) {
  std::string a0 = "cp", a1 = "-r", a2 = from.string(), a3 = to.string();
  char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "cp", nullptr, nullptr, argv, environ) != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Sync() { ::sync(); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main() {
  const long megabytes = EnvNumber("QK_BENCH_BACKUP_MB", 1024);
  const long files = EnvNumber("QK_BENCH_BACKUP_FILES", 10000);
  const fs::path root = fs::temp_directory_path() / ("qk-bench-backup-" + std::to_string(getpid()));
  const fs::path install = root / "install";
  const char* names[8] = {"bak", "bak/windows", "bak/android", "bak/云应用",
                          "autobak", "autobak/windows", "autobak/android", "autobak/云应用"};
  for (size_t i = 0; i < 8; ++i) {
    fs::create_directories(install / names[i]);
    g_backupFolders[i] = W(install / names[i]);
  }
  g_ideFolder = W(install);

  // The project: sources with their marks, the rest in folders of 100 files.
  const fs::path project = root / "work" / "demo";
  fs::create_directories(project / "demo");
  std::ofstream(project / "demo.qkproj") << "<?xml version=\"1.0\"?><QKProject/>";
  std::ofstream(project / "demo" / "main.qwin", std::ios::binary) << std::string("\xFF\xFE\x97\x7A\xE3\x53", 6);
  const size_t fileBytes = static_cast<size_t>(megabytes) * 1024 * 1024 / static_cast<size_t>(files);
  std::string body(fileBytes, 'x');
  for (long i = 0; i < files; ++i) {
    const fs::path folder = project / "demo" / ("part" + std::to_string(i / 100));
    fs::create_directories(folder);
    const bool source = i % 10 == 0;
    std::ofstream out(folder / ("f" + std::to_string(i) + (source ? ".q" : ".bin")), std::ios::binary);
    if (source) out << "\xEF\xBB\xBF";
    out << body;
  }
  Sync();

  // Rounds of cp, manual and automatic backup in turn, each copy removed and
  // the disk flushed between them (untimed), so the disk's state weighs on
  // all three alike; the medians are compared.
  ProjectSnapshot snapshot;
  snapshot.name = "demo";
  snapshot.folder = W(project);
  snapshot.open = true;
  const int rounds = static_cast<int>(EnvNumber("QK_BENCH_BACKUP_ROUNDS", 3));
  std::vector<double> cp, manual, automatic;
  for (int r = 0; r < rounds; ++r) {
    cp.push_back(Seconds([&] {
      if (!CopyWithCp(project, root / "cp-copy")) std::fprintf(stderr, "cp failed\n");
    }));
    fs::remove_all(root / "cp-copy");
    Sync();
    manual.push_back(Seconds([&] {
      const fs::path folder = install / "bak/windows/demo_bak_20240101000000";
      CreateManualBackupFolder(W(folder));
      WriteBackupNote(W(install / "bak/windows"), "demo_bak_20240101000000", "bench");
      if (!CopyFolderRecursive(W(project), W(folder))) std::fprintf(stderr, "manual copy failed\n");
    }));
    fs::remove_all(install / "bak/windows/demo_bak_20240101000000");
    Sync();
    automatic.push_back(Seconds([&] {
      if (RunAutoBackupStep(snapshot, "20240101000000", {}).result != AutoBackupResult::Done)
        std::fprintf(stderr, "automatic backup failed\n");
    }));
    fs::remove_all(install / "autobak/windows/demo_autobak_20240101000000");
    Sync();
  }
  const double cpMedian = Median(cp), manualMedian = Median(manual), autoMedian = Median(automatic);
  std::printf("project: %ld files, %ld MB, %d rounds (medians)\n", files, megabytes, rounds);
  std::printf("cp -r:            %.3f s\n", cpMedian);
  std::printf("manual backup:    %.3f s (%.2f x cp, goal 1.2)\n", manualMedian, manualMedian / cpMedian);
  std::printf("automatic backup: %.3f s (%.2f x cp, goal 1.2)\n", autoMedian, autoMedian / cpMedian);

  // 1,000 backups with notes in the manual root.
  fs::remove_all(install / "bak/windows");
  fs::create_directories(install / "bak/windows");
  for (int i = 0; i < 1000; ++i) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "2024%010d", i);
    const std::string name = "demo" + std::to_string(i % 7) + "_bak_" + stamp;
    fs::create_directories(install / "bak/windows" / name);
    std::ofstream(install / "bak/windows" / (name + ".txt")) << "note " << i;
  }
  size_t plainCount = 0;
  const double plain = Seconds([&] {
    for (const char* platform : {"windows", "android", "云应用"}) {
      for (const auto& entry : fs::directory_iterator(install / "bak" / platform)) {
        if (!entry.is_directory()) continue;
        std::string note;
        qk::ReadWholeFile(entry.path().string() + ".txt", note);
        plainCount += note.size() > 0;
      }
    }
  });
  size_t listed = 0;
  const double listing = Seconds([&] { listed = CollectBackupRecords(BackupKind::Manual).size(); });
  std::printf("listing 1,000:    %.4f s (%zu rows), plain %.4f s (%zu): %.2f x, goal 3\n", listing, listed, plain,
              plainCount, listing / plain);
  fs::remove_all(root);
  return 0;
}
