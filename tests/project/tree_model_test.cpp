// The project tree's nodes built from folders: what shows, in which order,
// the paths the nodes stand for, the look-ups by label and by path, and the
// symbol groups of the top-level sources.
#include <gtest/gtest.h>

#include "catalogue/symbol_index.h"
#include "platform/wxtext.h"
#include "project/symbol_feeder.h"
#include "project/tree_model.h"
#include "tree_test_util.h"

using qk::test::TreeTest;
using qk::test::U8;
using qk::test::W;

namespace {

class TreeModelTest : public TreeTest {};

TEST_F(TreeModelTest, WithoutAProjectOnlyThePlaceholderShows) {
  auto root = BuildProjectTree(CurrentTreeSource());
  EXPECT_EQ(U8(root->label), "未加载任何项目");
  EXPECT_EQ(root->kind, TK_PROJECT);
  EXPECT_EQ(root->image, kTreeImageProject);
  EXPECT_TRUE(root->children.empty());
}

TEST_F(TreeModelTest, TheProjectNodeOrdersSourcesUiLibrariesThenFolders) {
  SetProject();
  Write("b.q");
  Write("A.q.txt");
  Write("c.q");
  Write("a.q");
  Write("A.Q");  // the top level tests ".q" with case: no node
  Write("x.qll");
  Write("y.qll");
  Write("main.qwin", "\xFF\xFE");
  Write("zeta/sub.q");
  Write("Beta/B.Q");
  Write(".git/hidden.q");
  Write("资源/logo.png");
  AddWindow("w2");
  AddWindow("demo");
  AddWindow("W1");
  auto root = BuildProjectTree(CurrentTreeSource());
  EXPECT_EQ(U8(root->label), "项目管理-demo");
  EXPECT_EQ(Labels(*root), (std::vector<std::string>{"a.q", "b.q", "c.q", "界面", "QLL", "Beta", "zeta", "资源"}));
  TreeNode* ui = Child(root.get(), "界面");
  ASSERT_TRUE(ui);
  EXPECT_EQ(ui->kind, TK_UI_NODE);
  // Windows by name, case-sensitive.
  EXPECT_EQ(Labels(*ui), (std::vector<std::string>{"W1", "demo", "w2"}));
  EXPECT_EQ(ui->children[0]->kind, TK_WINDOW);
  EXPECT_EQ(ui->children[0]->image, kTreeImageWindow);
  // Two top-level libraries share one node.
  TreeNode* qll = Child(root.get(), "QLL");
  ASSERT_TRUE(qll);
  EXPECT_EQ(Labels(*qll), (std::vector<std::string>{"x.qll", "y.qll"}));
  EXPECT_EQ(qll->children[0]->image, kTreeImageLibrary);
  // Below the top level the test ignores case: B.Q is a source.
  TreeNode* beta = Child(root.get(), "Beta");
  ASSERT_TRUE(beta);
  ASSERT_EQ(Labels(*beta), std::vector<std::string>{"B.Q"});
  EXPECT_EQ(beta->children[0]->kind, TK_SOURCE);
  EXPECT_TRUE(beta->children[0]->children.empty());  // no symbol groups below the top level
  // Top-level sources carry their two groups.
  EXPECT_EQ(Labels(*Child(root.get(), "a.q")), (std::vector<std::string>{"全局变量", "自定义功能"}));
}

TEST_F(TreeModelTest, UiNodesByPlatform) {
  struct Case {
    ProjectPlatform platform;
    bool mainQwin;
    std::vector<std::string> top;
  };
  const Case cases[] = {
      {ProjectPlatform::Windows, false, {"demo.q"}},
      {ProjectPlatform::Windows, true, {"demo.q", "界面"}},
      {ProjectPlatform::Android, true, {"demo.q", "界面"}},
      {ProjectPlatform::Cloud, true, {"demo.q"}},
  };
  for (const Case& c : cases) {
    TreeTest::TearDown();
    TreeTest::SetUp();
    EmptyWindowTable(*table);
    SetProject(c.platform);
    Write("demo.q");
    if (c.mainQwin) Write("main.qwin", "\xFF\xFE");
    AddWindow("demo");
    auto root = BuildProjectTree(CurrentTreeSource());
    EXPECT_EQ(Labels(*root), c.top) << static_cast<int>(c.platform) << c.mainQwin;
    if (c.platform == ProjectPlatform::Android) {
      TreeNode* ui = Child(root.get(), "界面");
      ASSERT_TRUE(ui);
      EXPECT_EQ(ui->kind, TK_UI_NODE_ANDROID);
      EXPECT_EQ(Labels(*ui), std::vector<std::string>{"main.qwin"});
      EXPECT_EQ(ui->children[0]->kind, TK_ANDROID_WINDOW_FILE);
    }
    std::filesystem::remove_all(dir.path() / "demo");
  }
}

TEST_F(TreeModelTest, SubFolderLibrariesGetANodeEach) {
  SetProject();
  Write("lib/one.qll");
  Write("lib/two.qll");
  Write("lib/inner/x.q");
  Write("lib/a.q");
  Write("lib/notes.txt");
  auto root = BuildProjectTree(CurrentTreeSource());
  TreeNode* lib = Child(root.get(), "lib");
  ASSERT_TRUE(lib);
  EXPECT_EQ(Labels(*lib), (std::vector<std::string>{"a.q", "QLL", "QLL", "inner"}));
  EXPECT_EQ(Labels(*lib->children[1]), std::vector<std::string>{"one.qll"});
  EXPECT_EQ(Labels(*lib->children[2]), std::vector<std::string>{"two.qll"});
}

TEST_F(TreeModelTest, ResourcePicturesByExtension) {
  SetProject();
  const std::pair<const char*, int> cases[] = {
      {"a.jpg", kTreeImagePicture}, {"b.BMP", kTreeImagePicture}, {"c.png", kTreeImagePicture},
      {"d.ico", kTreeImagePicture}, {"e.gif", kTreeImageResource}, {"f.txt", kTreeImageResource},
      {"g.png ", kTreeImagePicture}, {"png", kTreeImageResource},
  };
  for (const auto& c : cases) Write(std::string("资源/") + c.first, "x");
  Write("资源/sub/ignored.png");
  auto root = BuildProjectTree(CurrentTreeSource());
  TreeNode* res = Child(root.get(), "资源");
  ASSERT_TRUE(res);
  EXPECT_TRUE(res->expanded);
  ASSERT_EQ(res->children.size(), std::size(cases));
  for (const auto& c : cases) {
    TreeNode* node = Child(res, c.first);
    ASSERT_TRUE(node) << c.first;
    EXPECT_EQ(node->kind, TK_RESOURCE) << c.first;
    EXPECT_EQ(node->image, c.second) << c.first;
  }
}

TEST_F(TreeModelTest, PathsJoinLabelsWithTheSeparator) {
  SetProject();
  Write("sub/deep/x.q");
  Write(" pad.q ");
  Write("x.qll");
  auto root = BuildProjectTree(CurrentTreeSource());
  TreeNode* x = Child(Child(Child(root.get(), "sub"), "deep"), "x.q");
  ASSERT_TRUE(x);
  EXPECT_EQ(U8(GetItemRelativePath(*x)), "sub/deep/x.q");
  EXPECT_EQ(GetItemPath(*x, CurrentProject.sourceFolder), Src("sub/deep/x.q"));
  EXPECT_EQ(GetItemPath(*root, CurrentProject.sourceFolder), CurrentProject.sourceFolder);
  // The virtual library node is part of the path.
  EXPECT_EQ(U8(GetItemRelativePath(*Child(root.get(), "QLL")->children[0])), "QLL/x.qll");
  // A label with blanks at both ends is listed as it stands and trimmed in the path.
  TreeNode* pad = Child(root.get(), " pad.q ");
  ASSERT_TRUE(pad);
  EXPECT_EQ(GetItemPath(*pad, CurrentProject.sourceFolder), Src("pad.q"));
  EXPECT_EQ(FindItemByPath(*root, CurrentProject.sourceFolder, Src("sub/deep/x.q")), x);
  EXPECT_EQ(FindItemByPath(*root, CurrentProject.sourceFolder, Src("x.q")), nullptr);
}

TEST_F(TreeModelTest, FindItemByLabelVisitsLaterSiblingsOnly) {
  TreeNode root;
  root.kind = TK_PROJECT;
  TreeNode* a = root.Add(TK_FOLDER, "a", 0);
  a->Add(TK_SOURCE, "inner.q", 1);
  TreeNode* b = root.Add(TK_FOLDER, "b", 0);
  TreeNode* c = root.Add(TK_FOLDER, "c", 0);
  c->Add(TK_SOURCE, "deep.q", 1);
  EXPECT_EQ(FindItemByLabel(&root, "inner.q"), a->children[0].get());
  EXPECT_EQ(FindItemByLabel(b, "deep.q"), c->children[0].get());
  EXPECT_EQ(FindItemByLabel(b, "inner.q"), nullptr);  // an earlier sibling's child
  EXPECT_EQ(FindItemByLabel(b, "b"), b);
  EXPECT_EQ(FindItemByLabel(b, "B"), nullptr);  // exact
}

TEST_F(TreeModelTest, SymbolNodesKeepTheirLineApartFromTheKind) {
  SetProject();
  std::string body = "\xEF\xBB\xBF" "var g = 1\n";
  for (int i = 2; i < 1030; ++i) body += "\n";
  body += "function far(a)\nend\n";
  Write("demo.q", body);
  auto root = BuildProjectTree(CurrentTreeSource());
  TreeNode* file = Child(root.get(), "demo.q");
  ASSERT_TRUE(file);
  TreeNode* globals = Child(file, "全局变量");
  TreeNode* functions = Child(file, "自定义功能");
  ASSERT_TRUE(globals && functions);
  EXPECT_EQ(globals->kind, TK_GLOBALS_GROUP);
  EXPECT_EQ(functions->kind, TK_FUNCTIONS_GROUP);
  ASSERT_EQ(functions->children.size(), 1u);
  const TreeNode& far = *functions->children[0];
  EXPECT_TRUE(far.IsSymbol());
  EXPECT_EQ(far.kind, TK_SYMBOL);
  EXPECT_EQ(far.image, kTreeImageFunction);
  EXPECT_EQ(far.line, 1030);
  EXPECT_EQ(U8(far.label).substr(0, 4), "far(");
  ASSERT_EQ(globals->children.size(), 1u);
  EXPECT_EQ(globals->children[0]->image, kTreeImageGlobal);
  EXPECT_EQ(globals->children[0]->line, 1);
  EXPECT_FALSE(IsLabelEditLocked(far) && far.parent->kind == TK_SOURCE);
  EXPECT_TRUE(IsLabelEditLocked(*globals));  // the groups are never renamed
}

TEST_F(TreeModelTest, OddNamesShowAndBehave) {
  SetProject();
  const std::string names[] = {"back\\slash.q", "  both ends.q  ", std::string(200, 'n') + ".q", "bad\xFF\xFEname.q"};
  for (const std::string& n : names) dir.Write("demo/" + n, "\xEF\xBB\xBF");
  auto root = BuildProjectTree(CurrentTreeSource());
  EXPECT_EQ(root->children.size(), std::size(names));
  for (const auto& c : root->children) {
    EXPECT_EQ(c->kind, TK_SOURCE) << U8(c->label);
    EXPECT_FALSE(GetItemPath(*c, CurrentProject.sourceFolder).empty());
  }
}

TEST_F(TreeModelTest, SafeEntryNames) {
  const std::pair<const char*, bool> cases[] = {
      {"x", true},   {" x ", true},  {"", false},    {"  ", false}, {"a/b", false},
      {"a\\b", false}, {"..", false}, {"..x", false}, {".", false},  {"中文名", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSafeEntryName(W(c.first)), c.second) << c.first;
}

TEST_F(TreeModelTest, LockedLabelEdits) {
  SetProject();
  Write("x.qll");
  Write("资源/main.PNG", "x");
  Write("资源/logo.png", "x");
  Write("界面/a.q");
  Write("QLLs/a.q");
  Write("main.qwin", "\xFF\xFE");
  auto root = BuildProjectTree(CurrentTreeSource());
  struct Case {
    TreeNode* node;
    bool locked;
  } cases[] = {
      {root.get(), true},
      {Child(root.get(), "资源"), true},
      {Child(Child(root.get(), "资源"), "main.PNG"), true},
      {Child(Child(root.get(), "资源"), "logo.png"), false},
      {Child(root.get(), "QLL"), true},
      {Child(root.get(), "QLL")->children[0].get(), true},
      {Child(root.get(), "QLLs"), false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.node);
    EXPECT_EQ(IsLabelEditLocked(*c.node), c.locked) << U8(c.node->label);
  }
  // The folder 界面 on disk is locked like the resource folder.
  bool sawFolder = false;
  for (auto& c : root->children)
    if (c->kind == TK_FOLDER && U8(c->label) == "界面") {
      EXPECT_TRUE(IsLabelEditLocked(*c));
      sawFolder = true;
    }
  EXPECT_TRUE(sawFolder);
}

}  // namespace
