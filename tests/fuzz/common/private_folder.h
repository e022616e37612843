// A folder of one fuzz input in the temporary folder ($TMPDIR, which the
// campaign points into the build), removed with everything in it when the
// input is done, so that a harness leaves nothing behind.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace fuzz {

class PrivateFolder {
 public:
  explicit PrivateFolder(const char* prefix) {
    std::string tmpl = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (mkdtemp(tmpl.data())) path_ = tmpl;
  }
  ~PrivateFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  // Empty when no folder could be made.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace fuzz
