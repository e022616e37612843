// Reads a program file made of arbitrary bytes the way the stub reads its own:
// the resource table, the attachments resource and the archive behind it, and
// also takes the bytes as a version block and as a bare archive. None may crash,
// and nothing may be written outside the private folder.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "build/archive.h"
#include "build/program_file.h"
#include "build/version_block.h"
#include "platform/fileio.h"

namespace {

struct Scratch {
  std::string root, program, unpackRoot, extractDir;
  Scratch() {
    char tmpl[] = "/tmp/qk-program-fuzz-XXXXXX";
    root = mkdtemp(tmpl) ? tmpl : "/tmp";
    program = root + "/p.exe";
    unpackRoot = root + "/unpack";
    extractDir = root + "/extract";
    std::filesystem::create_directories(unpackRoot);
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Scratch s;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);

  qk::build::VersionBlock block;
  if (block.Parse(bytes)) {
    qk::build::VersionBlock again;
    if (!again.Parse(block.Serialize())) std::abort();  // what we write we can read
  }

  qk::WriteFileAtomic(s.program, bytes);
  qk::build::UnpackedProgram u;
  if (qk::build::UnpackProgram(s.program, u, s.unpackRoot) == qk::build::ProgramStatus::Ok) {
    for (const std::string& name : u.entries)
      if (!qk::build::IsPlainEntryName(name)) std::abort();
    qk::build::RemoveUnpacked(u.folder);
  }

  std::filesystem::create_directories(s.extractDir);
  qk::build::Extract7z(bytes, s.extractDir, nullptr);
  qk::build::RemoveUnpacked(s.extractDir);

  // Nothing may have landed beside the private folders.
  size_t n = 0;
  for (std::filesystem::directory_iterator it(s.root), end; it != end; ++it) ++n;
  if (n != 2) std::abort();
  for (std::filesystem::directory_iterator it(s.unpackRoot), end; it != end; ++it) std::abort();
  return 0;
}
