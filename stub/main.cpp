// The stub of generated programs. A generated program is this program with
// its attachments packed into its resources ("LC", 139, 2052): a 7-Zip archive
// whose first byte is the build byte of the compile. The stub unpacks them
// into a private temporary folder and reports what it found there.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "build/program_file.h"

namespace {
constexpr char kCompiledBlock[] = "intermediate.qis";
}  // namespace

int main() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    std::fprintf(stderr, "exebak: cannot find its own program file\n");
    return 2;
  }
  qk::build::UnpackedProgram unpacked;
  qk::build::ProgramStatus st = qk::build::UnpackProgram(self.string(), unpacked);
  if (st != qk::build::ProgramStatus::Ok) {
    std::fprintf(stderr, "exebak: %s\n", qk::build::ProgramStatusText(st));
    return st == qk::build::ProgramStatus::NoArchive ? 1 : 2;
  }
  std::printf("build byte: %u\n", static_cast<unsigned>(unpacked.buildByte));
  bool hasBlock = false;
  for (const std::string& name : unpacked.entries) {
    std::printf("file: %s\n", name.c_str());
    if (name == kCompiledBlock) hasBlock = true;
  }
  std::fflush(stdout);
  qk::build::RemoveUnpacked(unpacked.folder);
  if (!hasBlock) {
    std::fprintf(stderr, "exebak: the attachments hold no compiled script\n");
    return 2;
  }
  std::fprintf(stderr, "exebak: this stub cannot run scripts yet\n");
  return 1;
}
