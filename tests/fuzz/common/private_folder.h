// A folder of one fuzz input in the temporary folder ($TMPDIR, which the
// campaign points into the build), removed with everything in it when the
// input is done, so that a harness leaves nothing behind.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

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

  // Writes a file of the folder as a plain write (no sync: the folder lives
  // for one input) and returns its path; empty when it could not be written.
  std::string Put(const std::string& name, std::string_view bytes) const {
    if (path_.empty()) return std::string();
    const std::string file = path_ + "/" + name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return out ? file : std::string();
  }

 private:
  std::string path_;
};

}  // namespace fuzz
