// A private install folder with its backup roots, and a project on disk that
// is the current one, for the backup tests; message boxes are recorded and
// answered in order, the folder chooser answers what the test says.
#pragma once

#include <gtest/gtest.h>
#include <wx/string.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/msgbox.h"
#include "temp_dir.h"

namespace qk::test {

// The backup roots bak/ and autobak/ with their platform folders below the
// install folder, which becomes g_ideFolder.
void MakeBackupRoots(const std::filesystem::path& install);
// A project folder below `work`, made current: <name>.qkproj, the source
// folder with main.qwin and <name>.q, 编译 and 生成.
std::filesystem::path MakeCurrentProject(const TempDir& work, const std::string& name, int platform = 0);
// The names of the entries of a folder, sorted.
std::vector<std::string> EntryNames(const std::filesystem::path& folder);

class BackupTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Answers the next message boxes in order; afterwards the default answer.
  void Answer(std::vector<int> answers) { answers_ = std::move(answers); }
  // The folder the chooser answers ("" cancels it).
  void ChooseFolderAnswer(const wxString& folder);

  std::filesystem::path MakeProject(const std::string& name, int platform = 0) {
    return MakeCurrentProject(work_, name, platform);
  }
  // "bak/<platform>" or "autobak/<platform>" below the install folder.
  std::filesystem::path Manual(const std::string& platform) const { return install_.path() / "bak" / platform; }
  std::filesystem::path Auto(const std::string& platform) const { return install_.path() / "autobak" / platform; }
  static std::vector<std::string> Names(const std::filesystem::path& folder) { return EntryNames(folder); }

  TempDir install_;
  TempDir work_;
  std::vector<wxString> boxes_;
  std::vector<int> answers_;
  MessageBoxHandler previous_;
};

wxString W(const std::filesystem::path& p);

}  // namespace qk::test
