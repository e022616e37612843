// The stub of generated programs. A generated program is this program with
// its attachments packed into its resources ("LC", 139, 2052): a 7-Zip archive
// whose first byte is the build byte of the compile. The stub unpacks them
// into a private temporary folder, works in that folder, checks and loads the
// compiled block intermediate.qis and runs it. Without arguments the script's
// prints go to standard output; with the single argument "debuger<pid>" the
// run is debugged by the environment with that process id.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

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

// Undebugged runs: every print goes to standard output at once.
class StdoutHooks : public qlib::DebugHooks {
 public:
  void print(const std::u16string& text, int /*file*/, int /*line*/) override {
    const std::string bytes = WideToUtf8(text);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
  }
};

void Fail(const std::string& message) { std::fprintf(stderr, "exebak: %s\n", message.c_str()); }

// The unpacked folder, removed on every way out of main.
struct UnpackedFolder {
  std::string path;
  ~UnpackedFolder() {
    if (path.empty()) return;
    // Leave the folder first; the removal goes by full path either way.
    [[maybe_unused]] const int left = chdir("/");
    qk::build::RemoveUnpacked(path);
  }
};

int RunProgram(int argc, char** argv) {
  pid_t idePid = 0;
  if (argc == 2) idePid = qk::stub::DebuggerArgument(argv[1]);

  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    Fail("cannot find its own program file");
    return kExitBroken;
  }
  qk::build::UnpackedProgram unpacked;
  const qk::build::ProgramStatus st = qk::build::UnpackProgram(self.string(), unpacked);
  if (st != qk::build::ProgramStatus::Ok) {
    Fail(qk::build::ProgramStatusText(st));
    return st == qk::build::ProgramStatus::NoArchive ? kExitNoAttachments : kExitBroken;
  }
  UnpackedFolder folder{unpacked.folder};

  // The script runs in its own private folder beside its attachments, never
  // in the folder it was started from.
  if (chdir(unpacked.folder.c_str()) != 0) {
    Fail("cannot enter its private folder");
    return kExitBroken;
  }
  bool hasBlock = false;
  for (const std::string& name : unpacked.entries) hasBlock = hasBlock || name == kCompiledBlock;
  if (!hasBlock) {
    Fail("the attachments hold no compiled script");
    return kExitBroken;
  }

  GlobalRunTime::initialize();
  std::shared_ptr<qlib::Program> program;
  std::u16string error;
  int platform = -1;
  const std::u16string blockPath = Utf8ToWide((std::filesystem::path(unpacked.folder) / kCompiledBlock).string());
  if (!qlib::ReadBlockFile(blockPath, unpacked.buildByte, program, error, &platform)) {
    Fail("the compiled script is damaged: " + WideToUtf8(error));
    return kExitBroken;
  }
  if (platform != Q_PLATFORM_WINDOWS) {
    Fail("the compiled script was not made for this kind of program");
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
