// A project folder for the project tree's tests: the current project set to
// a temporary source folder, a window table of the test's own, message boxes
// recorded and answered, the symbol index and the tree's feeder emptied.
#pragma once

#include <gtest/gtest.h>
#include <wx/string.h>

#include <memory>
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/properties_service.h"
#include "formfile/window_table.h"
#include "platform/msgbox.h"
#include "project/project_tree.h"
#include "temp_dir.h"

namespace qk::test {

// The properties pane's requests, each as "project <name> <file>",
// "file <name> <path>" or "window <name>", while it lives.
class RecordedProperties : public IPropertiesService {
 public:
  RecordedProperties() : previous_(qk::RegisterService<IPropertiesService>(this)) {}
  ~RecordedProperties() override { qk::RegisterService<IPropertiesService>(previous_); }
  void ShowProjectProperties(const wxString& name, const wxString& file) override {
    requests.push_back("project " + name + " " + file);
  }
  void ShowFileProperties(const wxString& name, const wxString& path) override {
    requests.push_back("file " + name + " " + path);
  }
  void ShowWindowNodeProperties(const wxString& name) override { requests.push_back("window " + name); }
  std::vector<wxString> requests;

 private:
  IPropertiesService* previous_;
};

class TreeTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The project "demo" of the platform, its source folder demo/ below the
  // temporary folder, entry file demo.q (not written).
  void SetProject(ProjectPlatform platform = ProjectPlatform::Windows, int language = 0);
  // Writes a file below the source folder (folders on the way).
  wxString Write(const std::string& rel, const std::string& bytes = "\xEF\xBB\xBF");
  wxString Src(const std::string& rel) const;
  void AddWindow(const std::string& name);

  // The labels of a node's children, in order.
  static std::vector<std::string> Labels(const TreeNode& node);
  // The child of a node by label; fails the test when it is missing.
  static TreeNode* Child(TreeNode* node, const std::string& label);

  void Answer(std::vector<int> answers) { answers_ = std::move(answers); }
  std::vector<std::string> boxes;

  TempDir dir;
  std::unique_ptr<WINDOW_TABLE> table = std::make_unique<WINDOW_TABLE>();
  ProjectTree tree;
  RecordedProperties properties;

 private:
  std::vector<int> answers_;
  MessageBoxHandler previous_;
};

// The current project "demo" below the folder: its source folder demo/,
// entry file demo.q (not written), main.qwin's path and demo.qkproj.
void SetDemoProject(const TempDir& dir, ProjectPlatform platform = ProjectPlatform::Windows, int language = 0);

std::string U8(const wxString& s);
wxString W(const std::string& utf8);

}  // namespace qk::test
