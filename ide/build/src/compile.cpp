#include "build/compile.h"

#include <pthread.h>

#include <chrono>
#include <filesystem>
#include <system_error>

#include "build/archive.h"
#include "build/folders.h"
#include "build/generate_exe.h"
#include "platform/text.h"
#include "qlib/qlib.h"

namespace fs = std::filesystem;

namespace qk::build {

// ---- busy flag --------------------------------------------------------------

RunActiveGuard::RunActiveGuard(std::atomic<bool>& flag) {
  bool expected = false;
  if (flag.compare_exchange_strong(expected, true)) flag_ = &flag;
}

RunActiveGuard::RunActiveGuard(RunActiveGuard&& other) noexcept : flag_(other.flag_) { other.flag_ = nullptr; }

RunActiveGuard& RunActiveGuard::operator=(RunActiveGuard&& other) noexcept {
  if (this != &other) {
    release();
    flag_ = other.flag_;
    other.flag_ = nullptr;
  }
  return *this;
}

RunActiveGuard::~RunActiveGuard() { release(); }

void RunActiveGuard::release() {
  if (flag_) flag_->store(false);
  flag_ = nullptr;
}

uint8_t BuildByteNow() {
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
  return static_cast<uint8_t>(ms.count() & 0xFF);
}

// ---- clean ------------------------------------------------------------------

namespace {

void Line(IBuildHost& host, const std::u16string& text, bool error = false) {
  host.AddLine(text, error);
}

void ClearOutput(IBuildHost& host) {
  host.ClearOutput();
}

bool EntryExists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

}  // namespace

bool CleanProject(const BuildProject& project, IBuildHost& host) {
  std::error_code ec;
  if (project.compileFolder.empty() || !fs::is_directory(project.compileFolder, ec)) return false;
  ClearOutput(host);
  Line(host, u">清理开始...");
  // A compile folder that is itself a link is not emptied: its files lie elsewhere.
  DeleteFolderTree(project.compileFolder, false);

  // The build folder's generated files, only when the folder is a real folder
  // (a linked one would send the deletions out of the project).
  if (!project.buildFolder.empty() && fs::is_directory(fs::symlink_status(project.buildFolder, ec))) {
    const std::string name = WideToUtf8(project.projectName);
    const bool plainName = IsPlainEntryName(name);
    struct Target {
      std::string file;
      const char16_t* line;
      bool named;
    };
    const Target targets[] = {
        {name + ".exe", u">成功清理生成EXE!", true},
        {kCompiledBlockName, u">成功清理临时中间文件!", false},
        {"QK.LC", u">成功清理临时资源文件!", false},
        {"qap.rc", u">成功清理QAP文件!", false},
        {name + ".centerqap", u">成功清理CENTERQAP文件!", true},
    };
    for (const Target& t : targets) {
      if (t.named && !plainName) continue;
      const fs::path p = fs::path(project.buildFolder) / t.file;
      if (!EntryExists(p)) continue;
      std::error_code e;
      // remove() deletes a link itself, never what it points to.
      if (fs::is_directory(fs::symlink_status(p, e))) continue;
      fs::remove(p, e);
      if (!EntryExists(p)) Line(host, t.line);
    }
  }
  Line(host, u">清理完毕");
  return true;
}

// ---- compile ----------------------------------------------------------------

bool CompileProject(const BuildProject& project, uint8_t buildByte, IBuildHost& host) {
  if (project.platform == Q_PLATFORM_ANDROID) buildByte = 0;
  ClearOutput(host);
  CleanProject(project, host);
  Line(host, u"========== 编译开始: 项目名称: " + project.projectName + u" ==========");
  if (!project.isOpen) return false;

  // The compiler gets the source folder as a full path, so the process's
  // working folder (shared by every thread) is left alone.
  std::error_code ec;
  if (project.entryFilePath.empty() || !fs::is_regular_file(project.entryFilePath, ec)) {
    Line(host, u">没有获得项目默认文件", true);
    return false;
  }

  char16_t errorText[GlobalRunTime::kErrorTextUnits] = {};
  const std::u16string source = Utf8ToWide(project.sourceFolder);
  if (!GlobalRunTime::compiler(project.platform, source.c_str(), buildByte, errorText)) {
    Line(host, u">错误:" + std::u16string(errorText), true);
    return false;
  }

  if (project.platform != Q_PLATFORM_WINDOWS && project.platform != Q_PLATFORM_ANDROID) return true;
  // A project copied without its empty compile folder still compiles.
  fs::create_directories(project.compileFolder, ec);
  const fs::path blockPath = fs::path(project.compileFolder) / kCompiledBlockName;
  const std::u16string blockPathText = Utf8ToWide(blockPath.string());
  bool written;
  if (project.platform == Q_PLATFORM_WINDOWS) {
    uint8_t key[16];
    GlobalRunTime::blockKey(buildByte, key);
    written = GlobalRunTime::writeBlock(blockPathText.c_str(), 0, buildByte, key, false);
  } else {
    written = GlobalRunTime::writeBlock(blockPathText.c_str(), 1, 0, nullptr, false);
  }
  if (!written) {
    fs::remove(blockPath, ec);
    Line(host, u">错误:序列化发生错误", true);
    return false;
  }
  Line(host, u">代码编译成功");
  return true;
}

namespace {

// The compiler recurses once per nesting level up to its guard; a stack of
// this size holds the deepest nesting it accepts many times over.
constexpr size_t kCompileStackBytes = size_t(32) << 20;

// Runs `fn` on a thread of its own with a stack of kCompileStackBytes and
// waits for it, so a compile does not depend on the stack of the thread that
// asks for it. When no such thread can be made, `fn` runs here.
void RunOnCompileStack(const std::function<void()>& fn) {
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) {
    fn();
    return;
  }
  pthread_t thread;
  const bool started =
      pthread_attr_setstacksize(&attr, kCompileStackBytes) == 0 &&
      pthread_create(
          &thread, &attr,
          [](void* p) -> void* {
            (*static_cast<const std::function<void()>*>(p))();
            return nullptr;
          },
          const_cast<std::function<void()>*>(&fn)) == 0;
  pthread_attr_destroy(&attr);
  if (started) {
    pthread_join(thread, nullptr);
  } else {
    fn();
  }
}

}  // namespace

bool CompileProcess(const BuildProject& project, uint8_t buildByte, IBuildHost& host) {
  // The compiler stops runaway nesting at its guard instead of overflowing the
  // stack; that stop takes the stack-overflow path. The compile and the block
  // write run on one thread (the compiler keeps its result per thread).
  bool ok = false, guardTripped = false;
  RunOnCompileStack([&] {
    ok = CompileProject(project, buildByte, host);
    guardTripped = !ok && GlobalRunTime::stackGuardTripped();
  });
  if (guardTripped) {
    host.MessageBox(kStackOverflowText, kStackOverflowCaption, true);
    return false;
  }
  return ok;
}

int CompileThread(const BuildProject& project, IBuildHost& host, RunActiveGuard busy) {
  const uint8_t buildByte = BuildByteNow();
  if (project.platform == Q_PLATFORM_WINDOWS || project.platform == Q_PLATFORM_ANDROID) {
    CompileProcess(project, buildByte, host);
  } else if (project.platform == Q_PLATFORM_CLOUD) {
    host.MessageBox(kCloudCompileText, std::u16string(), false);
  }
  // A plain compile leaves no compiled block behind. The folder is emptied
  // before the busy flag goes, so a build started right afterwards never
  // loses its fresh block to this worker.
  if (!project.compileFolder.empty()) DeleteFolderTree(project.compileFolder, false);
  busy.release();
  host.RedrawMenu();
  return 0;
}

}  // namespace qk::build
