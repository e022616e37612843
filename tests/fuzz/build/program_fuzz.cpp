// Reads a program file made of arbitrary bytes the way the stub reads its own:
// the resource table, the attachments resource and the archive behind it, and
// also takes the bytes as a version block and as a bare archive. None may crash,
// and nothing may be written outside the input's private folder.
//
// The bytes are sealed first (the trailer's byte count and CRC made to agree
// with the entries before it), so mutations inside the table reach the table
// and archive readers instead of all failing the CRC check. Under libFuzzer a
// custom mutator seals each mutation too, so the inputs it keeps are programs
// the stub itself would accept as they are.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../common/private_folder.h"
#include "build/archive.h"
#include "build/program_file.h"
#include "build/version_block.h"
#include "platform/resources.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

bool IsEmptyFolder(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec) && std::filesystem::is_empty(path, ec);
}

}  // namespace

#ifdef QK_LIBFUZZER
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int /*seed*/) {
  size = LLVMFuzzerMutate(data, size, maxSize);
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (qk::res::SealResourceTable(bytes)) std::copy(bytes.begin(), bytes.end(), data);  // same size
  return size;
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  qk::res::SealResourceTable(bytes);

  qk::build::VersionBlock block;
  if (block.Parse(bytes)) {
    qk::build::VersionBlock again;
    Check(again.Parse(block.Serialize()));  // what we write we can read
  }

  fuzz::PrivateFolder folder("qk-program-fuzz");
  if (folder.path().empty()) return 0;
  const std::string program = folder.Put("p.exe", bytes);
  Check(!program.empty());
  const std::string unpackRoot = folder.path() + "/unpack";
  const std::string extractDir = folder.path() + "/extract";
  std::filesystem::create_directories(unpackRoot);
  std::filesystem::create_directories(extractDir);

  // A table that reads is written back the same: the rewritten file reads to
  // the same entries over the same code bytes. (An empty table is left out:
  // removing it can bare a table inside the code bytes.)
  std::vector<qk::res::Resource> table;
  uint64_t codeSize = 0;
  if (qk::res::ReadResources(program, table, &codeSize) == qk::res::ReadStatus::Ok && !table.empty()) {
    const std::string copy = folder.Put("copy.exe", bytes);
    Check(!copy.empty());
    Check(qk::res::WriteResources(copy, table));
    std::vector<qk::res::Resource> again;
    uint64_t againCode = 0;
    const qk::res::ReadStatus st = qk::res::ReadResources(copy, again, &againCode);
    Check(st == qk::res::ReadStatus::Ok);
    Check(againCode == codeSize && again.size() == table.size());
    for (size_t i = 0; i < table.size(); ++i)
      Check(again[i].type == table[i].type && again[i].id == table[i].id &&
            again[i].language == table[i].language && again[i].bytes == table[i].bytes);
    std::filesystem::remove(copy);
  }

  qk::build::UnpackedProgram u;
  if (qk::build::UnpackProgram(program, u, unpackRoot) == qk::build::ProgramStatus::Ok) {
    for (const std::string& name : u.entries) Check(qk::build::IsPlainEntryName(name));
    qk::build::RemoveUnpacked(u.folder);
  }
  // Whatever the outcome, the unpack folder is gone again.
  Check(IsEmptyFolder(unpackRoot));

  std::vector<std::string> names;
  if (qk::build::Extract7z(bytes, extractDir, &names) == qk::build::ExtractStatus::Ok)
    for (const std::string& name : names) Check(qk::build::IsPlainEntryName(name));
  qk::build::RemoveUnpacked(extractDir);

  // Nothing may have landed beside the program and the unpack folder.
  size_t n = 0;
  for (std::filesystem::directory_iterator it(folder.path()), end; it != end; ++it) ++n;
  Check(n == 2);
  return 0;
}
