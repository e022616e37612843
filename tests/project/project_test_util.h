// A clean project environment for one test: temporary home and
// configuration, install folder data from the source tree, backup folders in
// a temporary folder, recorded message boxes and default frame hooks.
#pragma once

#include <gtest/gtest.h>
#include <wx/string.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/msgbox.h"
#include "temp_dir.h"

namespace qk::test {

wxString W(const std::filesystem::path& p);
wxString U8(const char* s);

class ProjectTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Answers the next message boxes in order; afterwards the default answer.
  void Answer(std::vector<int> answers) { answers_ = std::move(answers); }
  std::vector<wxString> Boxes() const { return boxes_; }
  void ClearBoxes() { boxes_.clear(); }

  // A new project made by the empty-template creation in `location`.
  wxString MakeProject(const wxString& name, int platform = 0, int language = 0);
  wxString Location() const { return W(work_.path()); }

  TempDir home_;
  TempDir work_;
  std::vector<wxString> boxes_;
  std::vector<int> answers_;
  MessageBoxHandler previous_;
};

}  // namespace qk::test
