// The trees of the library pane and the Win32 API browser, and their searches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/library_tree.h"

namespace {

ApiCatalogue MakeCatalogue(const std::vector<API_PLATFORM>& platforms) {
  ApiCatalogue c;
  c.platforms = platforms;
  return c;
}

API_NAMESPACE Space(const std::string& name, const std::vector<std::string>& functions) {
  API_NAMESPACE n;
  n.name = name;
  for (const std::string& f : functions) n.functions.push_back(API_FUNCTION{f, "", ""});
  return n;
}

API_PLATFORM Platform(const std::string& name, const std::vector<API_DLL>& dlls) { return API_PLATFORM{name, dlls}; }

std::vector<std::string> Texts(const std::vector<LibraryNode>& nodes) {
  std::vector<std::string> t;
  for (const LibraryNode& n : nodes) t.push_back(n.text);
  return t;
}

const LibraryNode* Child(const LibraryNode& n, const std::string& text) {
  for (const LibraryNode& c : n.children)
    if (c.text == text) return &c;
  return nullptr;
}

using Strings = std::vector<std::string>;

TEST(LibraryTree, WindowsRootHoldsTheLibrariesThenTheReferenceNodes) {
  ApiCatalogue c = MakeCatalogue({Platform("Windows", {{"核心库", {Space("输出", {"输出", "信息框"})}}}),
                                  Platform("android", {{"安卓库", {Space("触摸", {"点击"})}}}),
                                  Platform("windows", {{"网络库", {Space("网页", {"打开网页"})}}})});
  LibraryNode root = BuildLibraryRoot(c, LibraryRoot::Windows);
  EXPECT_EQ(root.text, "QK库-windows版");
  EXPECT_TRUE(root.bold);
  EXPECT_EQ(root.icon, kIconRoot);
  EXPECT_EQ(root.mark, kMarkPlain);
  EXPECT_EQ(Texts(root.children), (Strings{"核心库", "网络库", "键码", "数据类型", "转义字符", "时间格式"}));
  const LibraryNode& lib = root.children[0];
  EXPECT_EQ(lib.icon, kIconLibrary);
  EXPECT_EQ(lib.mark, kMarkPlain);
  ASSERT_EQ(lib.children.size(), 1u);
  EXPECT_EQ(lib.children[0].mark, kMarkNamespace);
  EXPECT_EQ(lib.children[0].icon, kIconNamespace);
  EXPECT_EQ(Texts(lib.children[0].children), (Strings{"输出", "信息框"}));
  for (const LibraryNode& f : lib.children[0].children) {
    EXPECT_EQ(f.mark, kMarkWindowsFunction);
    EXPECT_EQ(f.icon, kIconFunction);
  }
}

TEST(LibraryTree, AndroidAndCloudFunctionsCarryTheAndroidMark) {
  ApiCatalogue c = MakeCatalogue({Platform("android", {{"安卓库", {Space("触摸", {"点击"})}}}),
                                  Platform("云应用", {{"云库", {Space("云", {"上传"})}}})});
  for (LibraryRoot r : {LibraryRoot::Android, LibraryRoot::Cloud}) {
    LibraryNode root = BuildLibraryRoot(c, r);
    ASSERT_FALSE(root.children.empty());
    EXPECT_EQ(root.children[0].children.at(0).children.at(0).mark, kMarkAndroidFunction) << root.text;
  }
  EXPECT_EQ(BuildLibraryRoot(c, LibraryRoot::Android).text, "QK库-android版");
  EXPECT_EQ(BuildLibraryRoot(c, LibraryRoot::Cloud).text, "QK库-云应用版");
  EXPECT_EQ(BuildLibraryRoot(c, LibraryRoot::Cloud).children[0].text, "云库");
}

TEST(LibraryTree, TheReferenceNodesOfEachRoot) {
  struct Case {
    LibraryRoot root;
    Strings groups;
    Strings types;
  };
  const Strings windowsTypes = {"字符型(两引号之间的任何数据)", "整型(-2147483647 ~ 2147483647)", "逻辑型(true 或 false)",
                                "浮点型(-1.79E+308 ~ +1.79E+308)", "插件(标准COM)", "数组(多个变量的集合)", "null(空值)"};
  Strings otherTypes = windowsTypes;
  otherTypes.erase(otherTypes.begin() + 4);
  const Case cases[] = {
      {LibraryRoot::Windows, {"数字键", "字母键", "功能键", "方向键", "控制键", "符号键"}, windowsTypes},
      {LibraryRoot::Android, {"数字键", "字母键", "功能键", "导航键", "控制键", "符号键", "手机通用功能"}, otherTypes},
      {LibraryRoot::Cloud, {"数字键", "字母键", "功能键"}, otherTypes},
  };
  const Strings escapes = {R"x(\n   (换行(LF) ，将当前位置移到下一行开头))x",
                           R"x(\r   (回车(CR) ，将当前位置移到本行开头))x",
                           R"x(\r\n(回车换行(CRLF) ，有些文件编辑器,需要\r\n 才能有换行效果))x",
                           R"x(\t   (水平制表(HT) （跳到下一个TAB位置)))x",
                           R"x(\\  (代表一个反斜线字符 \))x",
                           R"x(\"  (代表一个双引号字符 "))x",
                           R"x(\'  (代表一个单引号字符 '))x"};
  for (const Case& c : cases) {
    std::vector<LibraryNode> refs = LibraryReferenceNodes(c.root);
    ASSERT_EQ(Texts(refs), (Strings{"键码", "数据类型", "转义字符", "时间格式"}));
    for (const LibraryNode& head : refs) {
      EXPECT_EQ(head.icon, kIconFunction);
      EXPECT_EQ(head.mark, kMarkPlain);
    }
    EXPECT_EQ(Texts(refs[0].children), c.groups);
    for (const LibraryNode& g : refs[0].children) {
      EXPECT_EQ(g.icon, kIconNamespace);
      for (const LibraryNode& e : g.children) {
        EXPECT_EQ(e.icon, kIconEntry);
        EXPECT_EQ(e.mark, kMarkPlain);
        EXPECT_TRUE(e.children.empty());
      }
    }
    EXPECT_EQ(Texts(refs[1].children), c.types);
    EXPECT_EQ(Texts(refs[2].children), escapes);
    EXPECT_EQ(Texts(refs[3].children), Strings{"时间格式  2012/12/3 11:20:30"});
  }
}

TEST(LibraryTree, KeyGroupEntries) {
  struct Case {
    LibraryRoot root;
    const char* group;
    size_t count;
    Strings some;  // first, a middle one, last
  };
  const Case cases[] = {
      {LibraryRoot::Windows, "数字键", 20, {"0/) (48)", "9/( (57)", "小键盘9 (105)"}},
      {LibraryRoot::Windows, "字母键", 26, {"A (65)", "M (77)", "Z (90)"}},
      {LibraryRoot::Windows, "功能键", 12, {"F1  (112)", "F10 (121)", "F12 (123)"}},
      {LibraryRoot::Windows, "方向键", 4, {"←  (37)", "→  (39)", "↓  (40)"}},
      {LibraryRoot::Windows, "控制键", 20, {"BackSpace\t(8)", "Pause Break(19)", "右Alt\t\t(165)"}},
      {LibraryRoot::Windows, "符号键", 14, {"小键盘*  (106)", "\\ (220)", "]  (221)"}},
      {LibraryRoot::Android, "数字键", 20, {"0 (7)", "9 (16)", "小键盘9 (153)"}},
      {LibraryRoot::Android, "字母键", 26, {"A (29)", "M (41)", "Z (54)"}},
      {LibraryRoot::Android, "功能键", 12, {"F1  (131)", "F9  (139)", "F12 (142)"}},
      {LibraryRoot::Android, "导航键", 5, {"向上(dpadup)  (19)", "向右(dpadright)  (22)", "确定键(dpadcenter)  (23)"}},
      {LibraryRoot::Android, "控制键", 20, {"返回键(back)\t(4)", "ctrlleft键 (113)", "搜索键(search)\t\t(84)"}},
      {LibraryRoot::Android, "符号键", 22, {"*号  (17)", "点号(.)  (158)", "右括号  (163)"}},
      {LibraryRoot::Android, "手机通用功能", 20, {"拨打电话键  (5)", "多媒体暂停/播放 (85)", "扬声器静音键  (164)"}},
      {LibraryRoot::Cloud, "功能键", 12, {"F1  (131)", "F10 (140)", "F12 (142)"}},
  };
  for (const Case& c : cases) {
    std::vector<LibraryNode> refs = LibraryReferenceNodes(c.root);
    const LibraryNode* g = Child(refs[0], c.group);
    ASSERT_NE(g, nullptr) << c.group;
    ASSERT_EQ(g->children.size(), c.count) << c.group;
    EXPECT_EQ(g->children.front().text, c.some[0]) << c.group;
    EXPECT_NE(Child(*g, c.some[1]), nullptr) << c.group << " " << c.some[1];
    EXPECT_EQ(g->children.back().text, c.some[2]) << c.group;
  }
}

TEST(LibraryTree, EmptyAndRepeatedNamesBuildAsTheyStand) {
  ApiCatalogue c = MakeCatalogue({Platform("windows", {{"", {Space("", {"", "同名", "同名"}), Space("", {})}},
                                                       {"", {}}})});
  LibraryNode root = BuildLibraryRoot(c, LibraryRoot::Windows);
  ASSERT_GE(root.children.size(), 2u);
  EXPECT_EQ(root.children[0].text, "");
  ASSERT_EQ(root.children[0].children.size(), 2u);
  EXPECT_EQ(Texts(root.children[0].children[0].children), (Strings{"", "同名", "同名"}));
  EXPECT_TRUE(root.children[1].children.empty());
  EXPECT_EQ(root.children[2].text, "键码");
}

TEST(LibraryTree, PreOrderIndices) {
  ApiCatalogue c = MakeCatalogue({Platform("windows", {{"库", {Space("甲", {"a", "b"}), Space("乙", {"c"})}}})});
  std::vector<LibraryNode> roots = {BuildLibraryRoot(c, LibraryRoot::Windows)};
  // 0 root, 1 库, 2 甲, 3 a, 4 b, 5 乙, 6 c, 7 键码 ...
  EXPECT_EQ(NodeAt(roots, 0)->text, "QK库-windows版");
  EXPECT_EQ(NodeAt(roots, 4)->text, "b");
  EXPECT_EQ(NodeAt(roots, 6)->text, "c");
  EXPECT_EQ(NodeAt(roots, 7)->text, "键码");
  EXPECT_EQ(ParentIndex(roots, 4), 2);
  EXPECT_EQ(ParentIndex(roots, 5), 1);
  EXPECT_EQ(ParentIndex(roots, 0), -1);
  EXPECT_EQ(NodeAt(roots, static_cast<int>(CountNodes(roots[0]))), nullptr);
  EXPECT_EQ(NodeAt(roots, -1), nullptr);
}

// Three roots as before any load: every root is searched.
std::vector<LibraryNode> ThreeRoots() {
  ApiCatalogue c = MakeCatalogue({
      Platform("windows", {{"窗口库", {Space("窗口", {"FindWindow", "查找窗口", "窗口标题"}), Space("文件", {"读文件"})}}}),
      Platform("android", {{"安卓库", {Space("窗口操作", {"关闭窗口"})}}}),
      Platform("云应用", {{"云库", {Space("云", {"云窗口"})}}}),
  });
  return {BuildLibraryRoot(c, LibraryRoot::Windows), BuildLibraryRoot(c, LibraryRoot::Android),
          BuildLibraryRoot(c, LibraryRoot::Cloud)};
}

std::vector<std::string> HitTexts(const std::vector<LibraryNode>& roots, const LibrarySearch& s) {
  std::vector<std::string> t;
  for (int i : s.hits()) t.push_back(NodeAt(roots, i)->text);
  return t;
}

TEST(LibrarySearch, VisitsHitsInTreeOrderOverAllRootsAndWraps) {
  std::vector<LibraryNode> roots = ThreeRoots();
  LibrarySearch search;
  std::vector<std::string> shown;
  for (int step = 0; step < 8; ++step) {
    int hit = search.Find(roots, "窗口");
    ASSERT_GE(hit, 0);
    shown.push_back(NodeAt(roots, hit)->text);
    search.Selected(hit);  // the pane selects it, which moves the hit index
  }
  EXPECT_EQ(HitTexts(roots, search), (Strings{"窗口", "查找窗口", "窗口标题", "窗口操作", "关闭窗口", "云窗口"}));
  EXPECT_EQ(shown, (Strings{"窗口", "查找窗口", "窗口标题", "窗口操作", "关闭窗口", "云窗口", "窗口", "查找窗口"}));
  // Libraries ("窗口库"), roots and reference nodes never are hits.
}

TEST(LibrarySearch, NewnessIgnoresCaseMatchingDoesNot) {
  std::vector<LibraryNode> roots = ThreeRoots();
  LibrarySearch fresh;
  EXPECT_EQ(fresh.Find(roots, "find"), -1);
  EXPECT_TRUE(fresh.hits().empty());
  LibrarySearch search;
  const int hit = search.Find(roots, "Find");
  ASSERT_GE(hit, 0);
  EXPECT_EQ(NodeAt(roots, hit)->text, "FindWindow");
  search.Selected(hit);
  // "find" is no new text: the hits of "Find" stay and wrap.
  EXPECT_EQ(search.Find(roots, "find"), hit);
  EXPECT_EQ(search.hits().size(), 1u);
}

TEST(LibrarySearch, ReferenceEntriesAndEmptyTextsAreNoHits) {
  std::vector<LibraryNode> roots = ThreeRoots();
  LibrarySearch search;
  const char* none[] = {"", "F10", "数字键", "键码", "QK库", "窗口库", "null"};
  for (const char* text : none) {
    EXPECT_EQ(search.Find(roots, text), -1) << text;
  }
}

TEST(LibrarySearch, SelectingANodeOutsideTheHitsKeepsTheIndexAndClearForgets) {
  std::vector<LibraryNode> roots = ThreeRoots();
  LibrarySearch search;
  int first = search.Find(roots, "文件");
  ASSERT_GE(first, 0);
  search.Selected(0);
  EXPECT_EQ(search.Find(roots, "文件"), first);
  search.Selected(first);
  EXPECT_EQ(search.hitIndex(), 1);
  search.Clear();
  EXPECT_TRUE(search.hits().empty());
  EXPECT_EQ(search.Find(roots, "文件"), first);
}

TEST(Win32Tree, NamespacesDirectlyUnderTheRoot) {
  ApiCatalogue c = MakeCatalogue({Platform("Win32", {{"user32.dll", {Space("窗口", {"FindWindowA"})}},
                                                     {"kernel32.dll", {Space("进程", {"Sleep"})}}}),
                                  Platform("windows", {{"核心库", {Space("输出", {"输出"})}}})});
  LibraryNode root = BuildWin32Root(c);
  EXPECT_EQ(root.text, "Win32命令");
  EXPECT_TRUE(root.bold);
  EXPECT_EQ(root.icon, kIconRoot);
  EXPECT_EQ(Texts(root.children), (Strings{"窗口", "进程"}));
  EXPECT_EQ(root.children[0].mark, kMarkNamespace);
  EXPECT_EQ(root.children[0].icon, kIconNamespace);
  EXPECT_EQ(root.children[1].children[0].mark, kMarkWindowsFunction);
  EXPECT_EQ(root.children[1].children[0].icon, kIconFunction);
}

TEST(Win32Search, LowerCasedTrimmedSteppingAndBlanks) {
  ApiCatalogue c = MakeCatalogue({Platform("win32", {{"user32.dll", {Space("消息框", {"MessageBoxA", "MessageBeep",
                                                                                   "MessageBoxW"}),
                                                                     Space("MessageBox", {"Sleep"})}}})});
  std::vector<LibraryNode> roots = {BuildWin32Root(c)};
  Win32Search search;
  std::vector<std::string> shown;
  for (int i = 0; i < 3; ++i) shown.push_back(NodeAt(roots, search.Find(roots, "  messagebox "))->text);
  EXPECT_EQ(shown, (Strings{"MessageBoxA", "MessageBoxW", "MessageBoxA"}));
  EXPECT_EQ(search.hits().size(), 2u);  // the namespace "MessageBox" is no hit
  EXPECT_EQ(search.Find(roots, ""), -1);
  Win32Search blanks;
  ASSERT_GE(blanks.Find(roots, "   "), 0);
  EXPECT_EQ(blanks.hits().size(), 4u);
  Win32Search none;
  EXPECT_EQ(none.Find(roots, "nothing"), -1);
}

}  // namespace
