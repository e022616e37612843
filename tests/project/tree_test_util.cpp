#include "tree_test_util.h"

#include <filesystem>

#include "base/globals.h"
#include "catalogue/symbol_index.h"
#include "platform/uithread.h"
#include "platform/wxtext.h"
#include "project/symbol_feeder.h"

namespace qk::test {

std::string U8(const wxString& s) { return qk::ToUtf8(s); }
wxString W(const std::string& utf8) { return qk::FromUtf8(utf8); }

void TreeTest::SetUp() {
  qk::SetUiThread();
  SetWindowTable(table.get());
  GetSymbolFeeder().ClearDigests();
  previous_ = SetMessageBoxHandler([this](const wxString& text, const wxString&, long style) {
    boxes.push_back(U8(text));
    if (!answers_.empty()) {
      const int answer = answers_.front();
      answers_.erase(answers_.begin());
      return answer;
    }
    return DefaultMessageBoxAnswer(style);
  });
  CurrentProject = CurrentProjectInfo();
}

void TreeTest::TearDown() {
  SetMessageBoxHandler(previous_);
  SetWindowTable(nullptr);
  GetSymbolFeeder().ClearDigests();
  CurrentProject = CurrentProjectInfo();
  g_projectPlatform = ProjectPlatform::Windows;
}

void SetDemoProject(const TempDir& dir, ProjectPlatform platform, int language) {
  const wxString folder = W(dir.str());
  CurrentProject.folder = folder;
  CurrentProject.name = "demo";
  CurrentProject.projectFile = JoinPath(folder, "demo.qkproj");
  CurrentProject.sourceFolder = JoinPath(folder, "demo");
  CurrentProject.entryFile = JoinPath(CurrentProject.sourceFolder, "demo.q");
  CurrentProject.uiFilePath = JoinPath(CurrentProject.sourceFolder, "main.qwin");
  CurrentProject.language = language;
  CurrentProject.open = true;
  g_projectPlatform = platform;
  std::filesystem::create_directories(dir.path() / "demo");
  dir.Write("demo.qkproj",
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<QKProject><ProjInfo><EnterFile>demo.q</EnterFile>"
            "<Platform>pc</Platform></ProjInfo></QKProject>\n");
}

void TreeTest::SetProject(ProjectPlatform platform, int language) { SetDemoProject(dir, platform, language); }

wxString TreeTest::Write(const std::string& rel, const std::string& bytes) {
  return W(dir.Write("demo/" + rel, bytes).u8string());
}

wxString TreeTest::Src(const std::string& rel) const {
  wxString path = CurrentProject.sourceFolder;
  size_t from = 0;
  while (from <= rel.size()) {
    size_t cut = rel.find('/', from);
    if (cut == std::string::npos) cut = rel.size();
    path = JoinPath(path, W(rel.substr(from, cut - from)));
    from = cut + 1;
  }
  return path;
}

void TreeTest::AddWindow(const std::string& name) {
  const std::u16string n = qk::ToU16(W(name));
  ASSERT_TRUE(AddWindowEntry(u"窗口 " + n + u" \"t\" 0,0,10,10 | |\n窗口结束", *table, n)) << name;
}

std::vector<std::string> TreeTest::Labels(const TreeNode& node) {
  std::vector<std::string> labels;
  for (const auto& c : node.children) labels.push_back(U8(c->label));
  return labels;
}

TreeNode* TreeTest::Child(TreeNode* node, const std::string& label) {
  if (!node) {
    ADD_FAILURE() << "no node to look in for " << label;
    return nullptr;
  }
  for (auto& c : node->children)
    if (U8(c->label) == label) return c.get();
  ADD_FAILURE() << "no child " << label;
  return nullptr;
}

}  // namespace qk::test
