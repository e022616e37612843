// The stub of generated programs. A generated program is this program with
// its attachments packed into its resources ("LC", 139, 2052): a 7-Zip archive
// whose first byte is the build byte of the compile. The stub unpacks them
// into a private temporary folder, checks and loads the compiled block
// intermediate.qis from there and runs it in the folder it was started from,
// so files a script writes by a relative path stay where the author looks for
// them. Without arguments each of the script's prints is a line of standard
// output; with the single argument "debuger<pid>" the run is debugged by the
// environment with that process id.
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "build/program_file.h"
#include "debugger.h"
#include "platform/text.h"
#include "qlib/qlib.h"
#include "qlib/runtime.h"

namespace {

constexpr char kCompiledBlock[] = "intermediate.qis";

// Exit codes of the stub's own failures; a script's exit code is its own.
constexpr int kExitNoAttachments = 1;
constexpr int kExitRunError = 1;
constexpr int kExitBroken = 2;
constexpr int kExitNoDebugger = 3;

// Undebugged runs: every print goes to standard output at once, as a line of
// its own (one print is one row in the environment too).
class StdoutHooks : public qlib::DebugHooks {
 public:
  void print(const std::u16string& text, int /*file*/, int /*line*/) override {
    std::string bytes = WideToUtf8(text);
    if (bytes.empty() || bytes.back() != '\n') bytes += '\n';
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
  }
};

void Fail(const std::string& message) { std::fprintf(stderr, "exebak: %s\n", message.c_str()); }

// The unpacked folder, removed on every way out: the end of main, and the
// signals that end a program from outside (the environment's stop, a
// terminal's interrupt or hang-up). Those signals are blocked in every thread
// and taken by one waiting thread, which removes the folder and ends the
// process, so the removal never runs inside a signal handler.
class UnpackedFolder {
 public:
  // The one folder of the process, made on first use (before the unpacking, so
  // an end signal during it waits until the folder is known) and never
  // destroyed: the waiting thread may use it up to the process's end.
  static UnpackedFolder& Instance() {
    static UnpackedFolder* folder = new UnpackedFolder;
    return *folder;
  }

  // Unpacks the program's attachments into a fresh private folder, which is
  // known for removal the moment it exists.
  qk::build::ProgramStatus Unpack(const std::string& program, qk::build::UnpackedProgram& out) {
    std::lock_guard<std::mutex> lock(mutex_);
    const qk::build::ProgramStatus st = qk::build::UnpackProgram(program, out);
    if (st == qk::build::ProgramStatus::Ok) path_ = out.folder;
    return st;
  }

  void Remove() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (path_.empty()) return;
    // Leave the folder first; the removal goes by full path either way.
    [[maybe_unused]] const int left = chdir("/");
    qk::build::RemoveUnpacked(path_);
    path_.clear();
  }

 private:
  UnpackedFolder() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::thread([this, set] {
      int sig = 0;
      while (sigwait(&set, &sig) != 0) {
      }
      Remove();
      _exit(128 + sig);
    }).detach();
  }

  std::mutex mutex_;
  std::string path_;
};

int RunProgram(int argc, char** argv) {
  pid_t idePid = 0;
  if (argc == 2) idePid = qk::stub::DebuggerArgument(argv[1]);

  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    Fail("找不到程序自己的文件");
    return kExitBroken;
  }
  UnpackedFolder& folder = UnpackedFolder::Instance();
  struct RemoveAtEnd {
    UnpackedFolder& folder;
    ~RemoveAtEnd() { folder.Remove(); }
  } removeAtEnd{folder};
  qk::build::UnpackedProgram unpacked;
  const qk::build::ProgramStatus st = folder.Unpack(self.string(), unpacked);
  if (st != qk::build::ProgramStatus::Ok) {
    Fail(qk::build::ProgramStatusText(st));
    return st == qk::build::ProgramStatus::NoArchive ? kExitNoAttachments : kExitBroken;
  }

  // The attachments are found through their own folder; the script works in
  // the folder the program was started from.
  qlib::SetAttachmentFolder(Utf8ToWide(unpacked.folder));
  bool hasBlock = false;
  for (const std::string& name : unpacked.entries) hasBlock = hasBlock || name == kCompiledBlock;
  if (!hasBlock) {
    Fail("附带的文件中没有编译好的脚本");
    return kExitBroken;
  }

  GlobalRunTime::initialize();
  std::shared_ptr<qlib::Program> program;
  std::u16string error;
  int platform = -1;
  const std::u16string blockPath = Utf8ToWide((std::filesystem::path(unpacked.folder) / kCompiledBlock).string());
  if (!qlib::ReadBlockFile(blockPath, unpacked.buildByte, program, error, &platform)) {
    Fail("编译好的脚本已损坏: " + WideToUtf8(error));
    return kExitBroken;
  }
  if (platform != Q_PLATFORM_WINDOWS) {
    Fail("编译好的脚本不是为这种程序生成的");
    return kExitBroken;
  }

  std::unique_ptr<qlib::DebugHooks> hooks;
  if (idePid > 0) {
    std::string why;
    hooks = qk::stub::ConnectDebugger(idePid, why);
    if (!hooks) {
      Fail(why);
      return kExitNoDebugger;
    }
  } else {
    hooks = std::make_unique<StdoutHooks>();
  }
  const qlib::RunResult result = qlib::Run(*program, *hooks);
  std::fflush(stdout);
  if (!result.ok) {
    Fail(WideToUtf8(result.error));
    return kExitRunError;
  }
  return result.exitCode;
}

}  // namespace

int main(int argc, char** argv) { return RunProgram(argc, argv); }
