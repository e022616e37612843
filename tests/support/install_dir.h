// A temporary install folder built from the staged one: the catalogues, the
// stub program and, when asked, the QK program itself.
#pragma once

#include <string>

#include "temp_dir.h"

namespace qk::test {

class InstallDir : public TempDir {
 public:
  // Copies the staged data files and stub; with `withProgram` also `qk`.
  explicit InstallDir(bool withProgram = false);
  std::string program() const { return (path() / "qk").string(); }
  // Removes one of the copied files.
  void Remove(const std::string& rel) const;
};

// The staged install folder of this build.
std::string StageDir();

}  // namespace qk::test
