// The project tree's commands over folders, without windows: renewing a
// saved source's symbols, the new-file and new-window steps, renames by label
// edit and from the properties pane, deletes, imports, and a property test
// of renames and deletes over random labels.
#include <gtest/gtest.h>

#include <wx/msgdlg.h>

#include <filesystem>
#include <random>

#include "base/events.h"
#include "base/notifier.h"
#include "catalogue/symbol_index.h"
#include "formfile/ui_file.h"
#include "platform/wxtext.h"
#include "project/newfile_dialog.h"
#include "project/symbol_feeder.h"
#include "project/tree_properties.h"
#include "tree_test_util.h"

namespace fs = std::filesystem;
using qk::test::ReadBytes;
using qk::test::TreeTest;
using qk::test::U8;
using qk::test::W;

namespace {

const std::string kBom = "\xEF\xBB\xBF";

class ProjectTreeTest : public TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    told.Add<qk::events::SourceFileDeleted>([this](const auto& e) { deleted.push_back(U8(e.path)); });
    told.Add<qk::events::SourceFileRenamed>(
        [this](const auto& e) { renamed.push_back(U8(e.from) + ">" + U8(e.to)); });
  }
  // A Windows project with its entry file, main.qwin and the main window.
  void MakeDemo() {
    SetProject();
    Write("demo.q", kBom + "function main()\nend\n");
    AddWindow("demo");
    SaveUiFile(*table, CurrentProject.uiFilePath);
  }
  TreeNode* Top(const std::string& label) { return Child(tree.ProjectNode(), label); }
  TreeNode* Window(const std::string& label) { return Child(Top("界面"), label); }
  std::string WindowText(const std::string& name) {
    const int i = FindWindowEntry(*table, qk::ToU16(W(name)));
    return i < 0 ? std::string() : U8(qk::FromU16(table->entries[i].formText));
  }
  bool Exists(const std::string& rel) { return fs::exists(fs::u8path(U8(Src(rel)))); }

  qk::Subscriptions told;
  std::vector<std::string> deleted, renamed;
};

std::vector<std::string> SymbolLabels(const TreeNode* file) {
  std::vector<std::string> out;
  for (const auto& group : file->children)
    for (const auto& s : group->children) out.push_back(U8(s->label));
  return out;
}

TEST_F(ProjectTreeTest, AnUnchangedSaveListsNothingAndAChangedOneKeepsWhatWasOpen) {
  MakeDemo();
  const wxString x = Write("x.q", kBom + "function one()\nend\n");
  Write("sub/x.q", kBom + "function sub_one()\nend\n");
  tree.Fill();
  TreeNode* file = Top("x.q");
  ASSERT_TRUE(file);
  EXPECT_EQ(SymbolLabels(file), std::vector<std::string>{"one()"});
  // Unchanged bytes: no lister runs (a record changed behind the tree stays,
  // and the nodes stay as they were).
  ParseSymbolBuffer(U8(x), "####behind():9|");
  const TreeNode* groupBefore = file->children[1].get();
  tree.RefreshFileSymbols(x);
  EXPECT_EQ(file->children[1].get(), groupBefore);
  EXPECT_EQ(GetFileSymbols(U8(x)).functions[0].name, "behind");
  // Changed bytes: renewed; the open groups stay open.
  file->expanded = true;
  file->children[1]->expanded = true;
  Write("x.q", kBom + "function two()\nend\nfunction three()\nend\n");
  tree.RefreshFileSymbols(x);
  EXPECT_EQ(SymbolLabels(file), (std::vector<std::string>{"two()", "three()"}));
  EXPECT_TRUE(file->children[1]->expanded);
  EXPECT_FALSE(file->children[0]->expanded);
  // A saved sub/x.q never renews the top-level x.q.
  Write("sub/x.q", kBom + "function sub_two()\nend\n");
  tree.RefreshFileSymbols(Src("sub/x.q"));
  EXPECT_EQ(SymbolLabels(file), (std::vector<std::string>{"two()", "three()"}));
}

TEST_F(ProjectTreeTest, NewSourceFiles) {
  MakeDemo();
  fs::create_directories(fs::u8path(U8(Src("sub"))));
  Write("sub/old.q", "x");
  struct Case {
    std::string name;
    std::string message;  // "" when made
  } cases[] = {
      {"x", ""},
      {"old", "文件已存在，创建失败!"},
      {"", "文件创建失败!"},
      {"a/b", "文件创建失败!"},
      {"..", "文件创建失败!"},
      {"../escape", "文件创建失败!"},
  };
  for (const Case& c : cases) {
    boxes.clear();
    EXPECT_EQ(CreateNewSourceFile(Src("sub"), W(c.name)), c.message.empty()) << c.name;
    EXPECT_EQ(boxes, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message}) << c.name;
  }
  EXPECT_EQ(ReadBytes(fs::u8path(U8(Src("sub/x.q")))), kBom);
  EXPECT_FALSE(Exists("sub/.q"));
  EXPECT_FALSE(fs::exists(dir.path() / "demo/escape.q"));
  // The tree is built anew with the new file.
  tree.Fill();
  tree.NewSourceAdded(Top("sub"), "x");
  EXPECT_TRUE(Child(Top("sub"), "x.q"));
}

TEST_F(ProjectTreeTest, NewWindowTextsInBothLanguages) {
  EXPECT_EQ(U8(qk::FromU16(NewWindowText(u"w1", 0))),
            "窗口 w1 \"新建窗口\" 0,0,482,306 | |\n"
            "按钮 w1_开始 \"开始\" 315,255,380,283 | 鼠标单击:w1_开始_点击|\n"
            "按钮 w1_退出 \"退出\" 396,255,461,283 | 鼠标单击:w1_退出_点击|\n"
            "窗口结束");
  EXPECT_EQ(U8(qk::FromU16(NewWindowText(u"w1", 1))),
            "窗口 w1 \"NewDialog\" 0,0,482,306 | |\n"
            "按钮 w1_start \"开始\" 315,255,380,283 | 鼠标单击:w1_start_click|\n"
            "按钮 w1_exit \"退出\" 396,255,461,283 | 鼠标单击:w1_exit_click|\n"
            "窗口结束");
  EXPECT_EQ(NewWindowHandlers(u"w1", 0),
            "//开始按钮_点击操作\r\n功能 w1_开始_点击()\r\n返回 真\r\n结束\r\n\r\n"
            "//退出按钮_点击操作\r\n功能 w1_退出_点击()\r\n返回 真\r\n结束");
  EXPECT_EQ(NewWindowHandlers(u"w1", 1),
            "//开始按钮_点击操作\r\nfunction w1_start_click()\r\nreturn true\r\nend\r\n\r\n"
            "//退出按钮_点击操作\r\nfunction w1_exit_click()\r\nreturn true\r\nend");
}

TEST_F(ProjectTreeTest, NewWindowsEnterTheTableAndMainQwinAtOnce) {
  MakeDemo();
  tree.Fill();
  bool create = true;
  ASSERT_TRUE(CreateNewWindow("w1", create));
  EXPECT_TRUE(create);
  EXPECT_EQ(ReadBytes(fs::u8path(U8(Src("w1.q")))), kBom + NewWindowHandlers(u"w1", 0));
  EXPECT_EQ(WindowText("w1"), U8(qk::FromU16(NewWindowText(u"w1", 0))));
  // main.qwin already holds it.
  WINDOW_TABLE reread;
  LoadUiFile(reread, CurrentProject.uiFilePath);
  EXPECT_GE(FindWindowEntry(reread, u"w1"), 0);
  tree.NewWindowAdded(Top("界面"), "w1", create);
  EXPECT_TRUE(Window("w1"));
  EXPECT_TRUE(Top("w1.q"));

  struct Case {
    const char* name;
    const char* message;
  } refused[] = {
      {"W1", "项目中已经存在当前名称的窗口,请重试!"},
      {"1w", "请输入正确的窗口名称,以中文或者字母或者下划线开头,名称中只能出现中文,字母,下划线,数字!"},
      {"", "请输入正确的窗口名称,以中文或者字母或者下划线开头,名称中只能出现中文,字母,下划线,数字!"},
  };
  for (const Case& c : refused) {
    boxes.clear();
    create = true;
    EXPECT_FALSE(CreateNewWindow(W(c.name), create)) << c.name;
    EXPECT_EQ(boxes, std::vector<std::string>{c.message}) << c.name;
  }
}

TEST_F(ProjectTreeTest, AnExistingHandlerFileIsKeptOnYesAndNoKeepsTheDialog) {
  MakeDemo();
  Write("w2.q", "mine");
  tree.Fill();
  bool create = true;
  Answer({wxNO});
  EXPECT_FALSE(CreateNewWindow("w2", create));
  EXPECT_EQ(boxes, std::vector<std::string>{"当前路径下已经存在同名Q文件,继续新建窗口？"});
  EXPECT_LT(FindWindowEntry(*table, u"w2"), 0);
  Answer({wxYES});
  EXPECT_TRUE(CreateNewWindow("w2", create));
  EXPECT_FALSE(create);
  EXPECT_EQ(ReadBytes(fs::u8path(U8(Src("w2.q")))), "mine");
  EXPECT_GE(FindWindowEntry(*table, u"w2"), 0);
  tree.NewWindowAdded(Top("界面"), "w2", create);
  EXPECT_TRUE(Window("w2"));
  // No second source node.
  int sources = 0;
  for (auto& c : tree.ProjectNode()->children) sources += U8(c->label) == "w2.q";
  EXPECT_EQ(sources, 1);
}

TEST_F(ProjectTreeTest, AFullTableRefusesWithAMessage) {
  MakeDemo();
  for (uint32_t i = table->count; i < kMaxWindows; ++i) AddWindow("f" + std::to_string(i));
  bool create = true;
  boxes.clear();
  EXPECT_FALSE(CreateNewWindow("extra", create));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("1024"), std::string::npos);
  EXPECT_FALSE(Exists("extra.q"));
}

TEST_F(ProjectTreeTest, AHandlerFileThatCannotBeWrittenIsToldAndAddsNoWindow) {
  MakeDemo();
  CurrentProject.sourceFolder = W(U8(CurrentProject.sourceFolder) + "/missing");
  bool create = true;
  EXPECT_FALSE(CreateNewWindow("w1", create));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "创建文件失败!" + U8(Src("w1.q")));
  EXPECT_LT(FindWindowEntry(*table, u"w1"), 0);
}

TEST_F(ProjectTreeTest, LabelEditsOfSourcesAndResources) {
  MakeDemo();
  Write("a.q");
  Write("b.q");
  Write("资源/logo.png", "png");
  Write("资源/main.png", "png");
  Write("docs/readme.txt", "t");
  tree.Fill();
  struct Case {
    std::string node;  // path of labels below the project node
    std::string typed;
    std::vector<std::string> boxes;
    std::string label;  // the node's label afterwards
    std::string onDisk;  // a file that must exist afterwards
  } cases[] = {
      {"a.q", "A.q", {}, "a.q", "a.q"},                  // equal without case: ignored
      {"a.q", "a.txt", {}, "a.q", "a.q"},                // a source keeps ".q"
      {"a.q", "b.q", {"文件名: b.q已经存在,请重新命名!"}, "a.q", "a.q"},
      {"b.q", "a.q", {"文件名: a.q已经存在,请重新命名!"}, "b.q", "b.q"},  // an earlier sibling counts
      {"a.q", "../up.q", {"文件名: ../up.q已经存在,请重新命名!"}, "a.q", "a.q"},
      {"a.q", "  c.q ", {}, "c.q", "c.q"},
      {"demo.q", "start.q", {}, "demo.q", "demo.q"},     // the entry file is never renamed
      {"资源/logo.png", "logo.txt", {}, "logo.txt", "资源/logo.txt"},
      {"资源/main.png", "x.png", {}, "main.png", "资源/main.png"},
      {"docs", "papers", {}, "papers", "docs/readme.txt"},  // a folder changes its label only
  };
  for (const Case& c : cases) {
    TreeNode* node = tree.ProjectNode();
    std::string rest = c.node;
    std::string last;
    while (!rest.empty()) {
      const size_t cut = rest.find('/');
      last = rest.substr(0, cut);
      node = Child(node, last);
      rest = cut == std::string::npos ? "" : rest.substr(cut + 1);
    }
    ASSERT_TRUE(node) << c.node;
    boxes.clear();
    tree.EndLabelEdit(node, W(c.typed));
    EXPECT_EQ(boxes, c.boxes) << c.node << " -> " << c.typed;
    EXPECT_EQ(U8(node->label), c.label) << c.node << " -> " << c.typed;
    EXPECT_TRUE(Exists(c.onDisk)) << c.onDisk;
  }
  // The picture keeps its image until the next fill.
  EXPECT_EQ(Child(Top("资源"), "logo.txt")->image, kTreeImagePicture);
  EXPECT_EQ(renamed, std::vector<std::string>{U8(Src("a.q")) + ">" + U8(Src("c.q"))});
}

TEST_F(ProjectTreeTest, AnExistingTargetRefusesTheRename) {
  MakeDemo();
  Write("a.q");
  tree.Fill();
  Write("z.q");  // on disk, not yet in the tree
  tree.EndLabelEdit(Top("a.q"), "z.q");
  EXPECT_EQ(boxes, std::vector<std::string>{U8(Src("z.q")) + " 已经存在,修改失败!"});
  EXPECT_EQ(U8(Top("a.q")->label), "a.q");
}

TEST_F(ProjectTreeTest, RenamingAWindowsSourceRenamesTheWindow) {
  MakeDemo();
  bool create = true;
  ASSERT_TRUE(CreateNewWindow("w1", create));
  tree.Fill();
  TreeNode* source = Top("w1.q");
  ASSERT_TRUE(source);
  tree.EndLabelEdit(source, "w2.q");
  EXPECT_TRUE(boxes.empty()) << boxes[0];
  EXPECT_EQ(U8(source->label), "w2.q");
  EXPECT_TRUE(Window("w2"));
  EXPECT_TRUE(Exists("w2.q"));
  EXPECT_FALSE(Exists("w1.q"));
  EXPECT_LT(FindWindowEntry(*table, u"w1"), 0);
  EXPECT_EQ(WindowText("w2").rfind("窗口 w2 \"新建窗口\"", 0), 0u) << WindowText("w2");
  EXPECT_EQ(properties.requests.back(), "file w2.q " + Src("w2.q"));
}

TEST_F(ProjectTreeTest, TheWindowNameIsReplacedAsAField) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"窗口 窗 \"窗口\" 0,0,1,1 | |\n窗口结束", u"窗口 新 \"窗口\" 0,0,1,1 | |\n窗口结束"},
      {u"窗口 口 \"t\" 0,0,1,1 | |\n窗口结束", u"窗口 新 \"t\" 0,0,1,1 | |\n窗口结束"},
      {u"窗口 窗口 \"窗口\" 0,0,1,1 | |\n窗口结束", u"窗口 新 \"窗口\" 0,0,1,1 | |\n窗口结束"},
      {u"按钮 x \"t\"", u"按钮 x \"t\""},
  };
  for (const auto& c : cases) EXPECT_EQ(RenameWindowText(c.first, u"新"), c.second);
}

TEST_F(ProjectTreeTest, RenamingAWindowNodeRenamesItsSource) {
  MakeDemo();
  for (const char* w : {"w1", "窗"}) {
    bool create = true;
    ASSERT_TRUE(CreateNewWindow(W(w), create));
  }
  tree.Fill();
  tree.EndLabelEdit(Window("窗"), W("口"));
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(Window("口"));
  EXPECT_TRUE(Top("口.q"));
  EXPECT_TRUE(Exists("口.q"));
  EXPECT_EQ(WindowText("口").rfind("窗口 口 \"", 0), 0u) << WindowText("口");
  EXPECT_EQ(properties.requests.back(), W("window 口"));
  // The main window is never renamed; a clash on disk is told.
  tree.EndLabelEdit(Window("demo"), "main2");
  EXPECT_TRUE(Window("demo"));
  Write("w3.q");
  tree.EndLabelEdit(Window("w1"), "w3");
  EXPECT_EQ(boxes, std::vector<std::string>{U8(Src("w3.q")) + " 已经存在,修改失败!"});
  EXPECT_TRUE(Window("w1"));
}

TEST_F(ProjectTreeTest, RenamesFromThePropertiesPane) {
  MakeDemo();
  bool create = true;
  ASSERT_TRUE(CreateNewWindow("w1", create));
  Write("a.q", kBom + "function fa()\nend\n");
  tree.Fill();
  EXPECT_FALSE(tree.RenameWindowFile("demo", "other"));
  EXPECT_FALSE(tree.RenameSourceFile(Src("a.q"), "b.txt"));
  EXPECT_FALSE(tree.RenameSourceFile(Src("a.q"), "../b.q"));
  EXPECT_TRUE(tree.RenameSourceFile(Src("a.q"), "b.q"));
  EXPECT_TRUE(Top("b.q"));
  // The symbol record moved with the file: go to definition finds it there.
  std::string path;
  EXPECT_GE(FindSymbolDefinition("fa", path), 0);
  EXPECT_EQ(path, U8(Src("b.q")));
  EXPECT_FALSE(tree.RenameSourceFile(Src("b.q"), "w1.q"));
  EXPECT_EQ(boxes.back(), "w1.q 已经存在,修改失败!");
  EXPECT_TRUE(tree.RenameWindowFile("w1", "w2"));
  EXPECT_TRUE(Top("w2.q"));
  EXPECT_TRUE(Window("w2"));
  EXPECT_FALSE(tree.RenameWindowFile("gone", "w5"));
  EXPECT_EQ(boxes.back(), "重命名 gone.q 失败，原因：界面对应的q文件丢失了,无法编辑此界面。\n建议删除此界面。!");
}

TEST_F(ProjectTreeTest, ProtectedItems) {
  MakeDemo();
  Write("资源/MAIN.png", "p");
  tree.Fill();
  tree.DeleteItem(Child(Top("资源"), "MAIN.png"));
  EXPECT_EQ(boxes, std::vector<std::string>{"此文件不可以被删除!"});
  boxes.clear();
  EXPECT_FALSE(tree.MayRenameItem(Child(Top("资源"), "MAIN.png")));
  EXPECT_EQ(boxes, std::vector<std::string>{"此文件不可以被修改!"});
  boxes.clear();
  tree.DeleteSourceFile(Top("demo.q"));
  EXPECT_EQ(boxes, std::vector<std::string>{"不能删除启动文件!"});
  EXPECT_TRUE(Exists("demo.q"));
  boxes.clear();
  tree.DeleteItem(Window("demo"));  // the main window: no question, nothing happens
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(Window("demo"));
}

TEST_F(ProjectTreeTest, DeletesAskThenRemoveTheFileBeforeTheNode) {
  MakeDemo();
  Write("a.q", kBom + "function fa()\nend\n");
  Write("资源/pic.png", "p");
  bool create = true;
  ASSERT_TRUE(CreateNewWindow("w1", create));
  tree.Fill();
  const wxString a = Src("a.q");
  Answer({wxNO});
  tree.DeleteSourceFile(Top("a.q"));
  EXPECT_EQ(boxes, std::vector<std::string>{"是否删除 " + U8(a) + " "});
  EXPECT_TRUE(Exists("a.q"));
  boxes.clear();
  tree.DeleteSourceFile(Top("a.q"));
  EXPECT_FALSE(Exists("a.q"));
  for (auto& c : tree.ProjectNode()->children) EXPECT_NE(U8(c->label), "a.q");
  EXPECT_EQ(deleted, std::vector<std::string>{U8(a)});
  EXPECT_TRUE(GetFileSymbols(U8(a)).functions.empty());
  // A resource.
  tree.DeleteItem(Child(Top("资源"), "pic.png"));
  EXPECT_EQ(boxes.back(), "是否删除资源文件 " + U8(Src("资源/pic.png")) + " ");
  EXPECT_FALSE(Exists("资源/pic.png"));
  EXPECT_TRUE(Top("资源")->children.empty());
  // A window goes from the table and main.qwin at once; its source stays.
  tree.DeleteItem(Window("w1"));
  EXPECT_EQ(boxes.back(), "是否删除窗口: w1");
  EXPECT_LT(FindWindowEntry(*table, u"w1"), 0);
  WINDOW_TABLE reread;
  LoadUiFile(reread, CurrentProject.uiFilePath);
  EXPECT_LT(FindWindowEntry(reread, u"w1"), 0);
  EXPECT_TRUE(Exists("w1.q"));
}

TEST_F(ProjectTreeTest, AFileThatCannotBeDeletedKeepsItsNode) {
  MakeDemo();
  Write("x.q");
  tree.Fill();
  // Something that will not go in its place: a folder with a file in it.
  fs::remove(fs::u8path(U8(Src("x.q"))));
  Write("x.q/inside", "i");
  tree.DeleteSourceFile(Top("x.q"));
  EXPECT_EQ(boxes.back(), "删除 " + U8(Src("x.q")) + " 失败!");
  EXPECT_TRUE(Top("x.q"));
  EXPECT_TRUE(deleted.empty());
}

TEST_F(ProjectTreeTest, ImportsOfResourcesAndSources) {
  MakeDemo();
  Write("资源/have.png", "old");
  tree.Fill();
  qk::test::TempDir outside;
  const wxString have = W(outside.Write("have.png", "new").u8string());
  const wxString fresh = W(outside.Write("fresh.txt", "f").u8string());
  Answer({wxNO});
  tree.InsertResources(Top("资源"), {have, fresh});
  EXPECT_EQ(boxes, std::vector<std::string>{"have.png 已经存在,是否覆盖它!"});
  EXPECT_EQ(ReadBytes(fs::u8path(U8(Src("资源/have.png")))), "old");
  EXPECT_EQ(Labels(*Top("资源")), (std::vector<std::string>{"fresh.txt", "have.png"}));
  EXPECT_EQ(Child(Top("资源"), "fresh.txt")->image, kTreeImageResource);
  tree.InsertResources(Top("资源"), {have});
  EXPECT_EQ(ReadBytes(fs::u8path(U8(Src("资源/have.png")))), "new");
  EXPECT_EQ(Top("资源")->children.size(), 2u);  // no second node
  boxes.clear();
  tree.InsertResources(Top("资源"), {W(U8(outside.path().u8string()) + "/missing.png")});
  EXPECT_EQ(boxes, std::vector<std::string>{"资源导入失败!文件为：" + U8(outside.path().u8string()) + "/missing.png"});

  // Sources.
  const wxString src = W(outside.Write("lib.q", kBom).u8string());
  boxes.clear();
  EXPECT_TRUE(tree.AddExistingSource(tree.ProjectNode(), src));
  EXPECT_EQ(boxes, std::vector<std::string>{"是否导入文件:" + U8(src)});
  EXPECT_TRUE(Top("lib.q"));
  EXPECT_FALSE(tree.AddExistingSource(tree.ProjectNode(), src));
  EXPECT_EQ(boxes.back(), "路径" + U8(Src("lib.q")) + "已经存在,导入失败!");
}

// Random label sequences: after every rename or delete the tree and the disk
// agree (each source node below the project node names an existing file,
// each top-level .q file has a node), and the entry file and the main window
// are still there.
TEST_F(ProjectTreeTest, RandomRenamesAndDeletesKeepTreeAndDiskInStep) {
  MakeDemo();
  std::mt19937 random(20261229);
  const std::vector<std::string> fragments = {"a", "b", "A", "..", "/", "\\", " ", ".q", "x.q", "demo.q", "w1",
                                           "main.png", "资源", "中", "\xFF", ""};
  for (const char* n : {"a.q", "b.q", "c.q"}) Write(n);
  Write("资源/main.png", "p");
  Write("资源/r.txt", "r");
  Write("sub/s.q");
  bool create = true;
  ASSERT_TRUE(CreateNewWindow("w1", create));
  tree.Fill();
  for (int step = 0; step < 300; ++step) {
    std::vector<TreeNode*> nodes;
    std::function<void(TreeNode*)> walk = [&](TreeNode* n) {
      nodes.push_back(n);
      for (auto& c : n->children) walk(c.get());
    };
    walk(tree.ProjectNode());
    TreeNode* node = nodes[random() % nodes.size()];
    const int action = static_cast<int>(random() % 6);
    Answer({random() % 2 ? wxYES : wxNO});
    if (action == 0) {
      tree.DeleteSourceFile(node);
    } else if (action == 1) {
      tree.DeleteItem(node);
    } else {
      std::string label;
      const int parts = 1 + static_cast<int>(random() % 3);
      for (int i = 0; i < parts; ++i) label += fragments[random() % fragments.size()];
      tree.EndLabelEdit(node, W(label));
    }
    ASSERT_TRUE(Exists("demo.q")) << step;
    ASSERT_TRUE(Window("demo")) << step;
    ASSERT_TRUE(Exists("资源/main.png")) << step;
    for (auto& c : tree.ProjectNode()->children) {
      if (c->kind != TK_SOURCE) continue;
      ASSERT_TRUE(fs::exists(fs::u8path(U8(tree.PathOf(*c))))) << step << U8(c->label);
    }
    for (const auto& e : fs::directory_iterator(dir.path() / "demo")) {
      const std::string name = e.path().filename().u8string();
      if (!e.is_regular_file() || name.size() < 3 || name.substr(name.size() - 2) != ".q") continue;
      bool shown = false;
      for (auto& c : tree.ProjectNode()->children) shown |= c->kind == TK_SOURCE && U8(c->label) == name;
      ASSERT_TRUE(shown) << step << " " << name;
    }
    // Nothing left the project's folder.
    for (const auto& e : fs::directory_iterator(dir.path()))
      ASSERT_TRUE(e.path().filename() == "demo" || e.path().filename() == "demo.qkproj") << step << " " << e.path();
    // The window nodes are the table's windows.
    std::vector<std::string> windows, shownWindows = Labels(*Top("界面"));
    for (uint32_t i = 0; i < table->count; ++i) windows.push_back(U8(qk::FromU16(table->entries[i].name)));
    std::sort(windows.begin(), windows.end());
    std::sort(shownWindows.begin(), shownWindows.end());
    ASSERT_EQ(windows, shownWindows) << step;
  }
}

}  // namespace

TEST_F(ProjectTreeTest, ASourceRenamedFromThePaneKeepsItsFolder) {
  MakeDemo();
  Write("more/x.q", kBom + "function fx()\nend\n");
  tree.Fill();
  EXPECT_TRUE(tree.RenameSourceFile(Src("more/x.q"), "y.q"));
  EXPECT_TRUE(Exists("more/y.q"));
  EXPECT_FALSE(Exists("more/x.q"));
  EXPECT_FALSE(Exists("y.q"));
  EXPECT_NE(Child(Top("more"), "y.q"), nullptr);
}
