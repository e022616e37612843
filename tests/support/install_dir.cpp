#include "install_dir.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace qk::test {

std::string StageDir() {
#ifdef QK_STAGE_DIR
  return QK_STAGE_DIR;
#else
  return "build/stage";
#endif
}

InstallDir::InstallDir(bool withProgram) {
  fs::path stage = StageDir();
  for (const char* f : {"api.xml", "win32api.xml", "control.xml", "exebak.bak"}) {
    std::error_code ec;
    fs::copy_file(stage / f, path() / f, fs::copy_options::overwrite_existing, ec);
  }
  if (withProgram) {
    std::error_code ec;
    // A hard link is enough and cheap; copy when the folders are on two file systems.
    fs::create_hard_link(stage / "qk", path() / "qk", ec);
    if (ec) fs::copy_file(stage / "qk", path() / "qk", fs::copy_options::overwrite_existing, ec);
  }
}

void InstallDir::Remove(const std::string& rel) const {
  std::error_code ec;
  fs::remove(path() / rel, ec);
}

}  // namespace qk::test
