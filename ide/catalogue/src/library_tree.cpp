#include "catalogue/library_tree.h"

#include <initializer_list>

#include "catalogue_xml.h"
#include "catalogue_text.h"

namespace {

using catalogue_xml::EqualsNoCase;

LibraryNode Node(std::string text, int icon, int mark = kMarkPlain) {
  LibraryNode n;
  n.text = std::move(text);
  n.icon = icon;
  n.mark = mark;
  return n;
}

// A group ("数字键") or head ("数据类型") with its entries.
LibraryNode Group(const char* text, int icon, std::initializer_list<const char*> entries) {
  LibraryNode group = Node(text, icon);
  for (const char* e : entries) group.children.push_back(Node(e, kIconEntry));
  return group;
}

void AddEntry(LibraryNode& group, const std::string& text) { group.children.push_back(Node(text, kIconEntry)); }

// "<first><i><suffix> (<code>)" for a run of digits or letters.
void AddRun(LibraryNode& group, const char* prefix, char first, int count, int firstCode, const char* gap = " ") {
  for (int i = 0; i < count; ++i)
    AddEntry(group, std::string(prefix) + static_cast<char>(first + i) + gap + "(" + std::to_string(firstCode + i) + ")");
}

LibraryNode WindowsDigits() {
  LibraryNode g = Group("数字键", kIconNamespace,
                        {"0/) (48)", "1/! (49)", "2/@ (50)", "3/# (51)", "4/$ (52)", "5/% (53)", "6/^ (54)",
                         "7/& (55)", "8/* (56)", "9/( (57)"});
  AddRun(g, "小键盘", '0', 10, 96);
  return g;
}

LibraryNode Letters(int firstCode) {
  LibraryNode g = Group("字母键", kIconNamespace, {});
  AddRun(g, "", 'A', 26, firstCode);
  return g;
}

// F1 to F9 with two blanks before the code, F10 to F12 with one.
LibraryNode FunctionKeys(int firstCode) {
  LibraryNode g = Group("功能键", kIconNamespace, {});
  for (int i = 1; i <= 12; ++i)
    AddEntry(g, "F" + std::to_string(i) + (i < 10 ? "  (" : " (") + std::to_string(firstCode + i - 1) + ")");
  return g;
}

LibraryNode AndroidDigits() {
  LibraryNode g = Group("数字键", kIconNamespace, {});
  AddRun(g, "", '0', 10, 7);
  AddRun(g, "小键盘", '0', 10, 144);
  return g;
}

LibraryNode DataTypes(bool withPlugin) {
  LibraryNode g = Group("数据类型", kIconFunction,
                        {"字符型(两引号之间的任何数据)", "整型(-2147483647 ~ 2147483647)", "逻辑型(true 或 false)",
                         "浮点型(-1.79E+308 ~ +1.79E+308)"});
  if (withPlugin) AddEntry(g, "插件(标准COM)");
  AddEntry(g, "数组(多个变量的集合)");
  AddEntry(g, "null(空值)");
  return g;
}

LibraryNode EscapeCharacters() {
  return Group("转义字符", kIconFunction,
               {R"x(\n   (换行(LF) ，将当前位置移到下一行开头))x", R"x(\r   (回车(CR) ，将当前位置移到本行开头))x",
                R"x(\r\n(回车换行(CRLF) ，有些文件编辑器,需要\r\n 才能有换行效果))x",
                R"x(\t   (水平制表(HT) （跳到下一个TAB位置)))x", R"x(\\  (代表一个反斜线字符 \))x",
                R"x(\"  (代表一个双引号字符 "))x", R"x(\'  (代表一个单引号字符 '))x"});
}

LibraryNode TimeFormat() { return Group("时间格式", kIconFunction, {"时间格式  2012/12/3 11:20:30"}); }

std::vector<LibraryNode> WindowsReferences() {
  LibraryNode keys = Node("键码", kIconFunction);
  keys.children.push_back(WindowsDigits());
  keys.children.push_back(Letters(65));
  keys.children.push_back(FunctionKeys(112));
  keys.children.push_back(Group("方向键", kIconNamespace, {"←  (37)", "↑  (38)", "→  (39)", "↓  (40)"}));
  keys.children.push_back(Group(
      "控制键", kIconNamespace,
      {"BackSpace\t(8)", "Tab\t\t(9)", "Enter\t\t(13)", "Shift\t\t(16)", "Ctrl\t\t(17)", "Pause Break(19)",
       "Caps Lock\t(20)", "Esc\t\t(27)", "Space\t\t(32)", "PageUp\t\t(33)", "PageDown\t(34)", "End\t\t(35)",
       "Home\t\t(36)", "Insert\t\t(45)", "Delete\t\t(46)", "Windows\t(91)", "Num Lock\t(144)", "Scroll Lock(145)",
       "左Alt\t\t(164)", "右Alt\t\t(165)"}));
  keys.children.push_back(Group("符号键", kIconNamespace,
                                {"小键盘*  (106)", "小键盘+  (107)", "小键盘-  (109)", "小键盘.  (110)",
                                 "小键盘/  (111)", "= (187)", ", (188)", "- (189)", ". (190)", "/ (191)", "~ (192)",
                                 "[ (219)", "\\ (220)", "]  (221)"}));
  return {keys, DataTypes(true), EscapeCharacters(), TimeFormat()};
}

std::vector<LibraryNode> AndroidReferences() {
  LibraryNode keys = Node("键码", kIconFunction);
  keys.children.push_back(AndroidDigits());
  keys.children.push_back(Letters(29));
  keys.children.push_back(FunctionKeys(131));
  keys.children.push_back(Group("导航键", kIconNamespace,
                                {"向上(dpadup)  (19)", "向下(dpaddown)  (20)", "向左(dpadleft)  (21)",
                                 "向右(dpadright)  (22)", "确定键(dpadcenter)  (23)"}));
  keys.children.push_back(Group(
      "控制键", kIconNamespace,
      {"返回键(back)\t(4)", "回车键(enter)\t\t(160)", "放大键(zoomin)\t\t(168)", "缩小键(zoomout)\t\t(169)",
       "ESC键\t\t(111)", "删除键\t(112)", "ctrlleft键 (113)", "ctrlright键\t\t(114)", "大写锁定键\t\t(115)",
       "滚动锁定键\t\t(116)", "pause键\t(121)", "光标移动到开始\t\t(122)", "光标移动到末尾\t\t(123)",
       "insert键\t\t(124)", "小键盘锁\t\t(143)", "上一页(pageup)\t(92)", "下一页(pagedown)\t(93)", "菜单(menu)  (82)",
       "通知键(notification)\t\t(83)", "搜索键(search)\t\t(84)"}));
  keys.children.push_back(Group(
      "符号键", kIconNamespace,
      {"*号  (17)", "#号  (18)", "逗号  (55)", "点号  (56)", "减号  (69)", "等号 (70)", "方括号[ (71)", "方括号] (72)",
       "\\反斜杠 (73)", "分号 (74)", "单引号 (75)", "/斜杠 (76)", "@符号 (77)", "加号  (81)", "除号(/)  (154)",
       "乘号(*)  (155)", "减号(-)  (156)", "加号(+) (157)", "点号(.)  (158)", "逗号  (159)", "左括号  (162)",
       "右括号  (163)"}));
  keys.children.push_back(Group(
      "手机通用功能", kIconNamespace,
      {"拨打电话键  (5)", "挂电话键  (6)", "音量加  (24)", "音量减  (25)", "电源键  (26)", "相机 (27)",
       "拍照对焦键 (80)", "多媒体暂停/播放 (85)", "多媒体键 停止 (86)", "多媒体键 下一首 (87)",
       "多媒体键 上一首 (88)", "多媒体键 快退 (89)", "多媒体键 快进 (90)", "话筒静音键  (91)",
       "多媒体键 播放  (126)", "多媒体键 暂停  (127)", "多媒体键 关闭  (128)", "多媒体键 弹出  (129)",
       "多媒体键 录音  (130)", "扬声器静音键  (164)"}));
  return {keys, DataTypes(false), EscapeCharacters(), TimeFormat()};
}

std::vector<LibraryNode> CloudReferences() {
  LibraryNode keys = Node("键码", kIconFunction);
  keys.children.push_back(AndroidDigits());
  keys.children.push_back(Letters(29));
  keys.children.push_back(FunctionKeys(131));
  return {keys, DataTypes(false), EscapeCharacters(), TimeFormat()};
}

size_t CountForest(const std::vector<LibraryNode>& nodes) {
  size_t n = 0;
  for (const LibraryNode& c : nodes) n += CountNodes(c);
  return n;
}

// Walks the forest in pre-order; `visit` (index, node, parent index) returns
// false to stop. Iterative, so a deep tree cannot exhaust the stack.
template <typename Visit>
void WalkPreOrder(const LibraryForest& roots, Visit visit) {
  struct Frame {
    const std::vector<LibraryNode>* nodes;
    size_t next;
    int parent;
  };
  int index = 0;
  for (const LibraryNode* root : roots) {
    const int rootIndex = index++;
    if (!visit(rootIndex, *root, -1)) return;
    std::vector<Frame> stack{{&root->children, 0, rootIndex}};
    while (!stack.empty()) {
      Frame& top = stack.back();
      if (top.next == top.nodes->size()) {
        stack.pop_back();
        continue;
      }
      const LibraryNode& node = (*top.nodes)[top.next++];
      const int self = index++;
      if (!visit(self, node, top.parent)) return;
      if (!node.children.empty()) stack.push_back({&node.children, 0, self});
    }
  }
}

}  // namespace

const char* LibraryRootText(LibraryRoot root) {
  switch (root) {
    case LibraryRoot::Windows: return "QK库-windows版";
    case LibraryRoot::Android: return "QK库-android版";
    case LibraryRoot::Cloud: return "QK库-云应用版";
  }
  return "";
}

const char* LibraryRootPlatform(LibraryRoot root) {
  switch (root) {
    case LibraryRoot::Windows: return "windows";
    case LibraryRoot::Android: return "android";
    case LibraryRoot::Cloud: return "云应用";
  }
  return "";
}

std::vector<LibraryNode> LibraryReferenceNodes(LibraryRoot root) {
  switch (root) {
    case LibraryRoot::Windows: return WindowsReferences();
    case LibraryRoot::Android: return AndroidReferences();
    case LibraryRoot::Cloud: return CloudReferences();
  }
  return {};
}

LibraryNode BuildLibraryRoot(const ApiCatalogue& catalogue, LibraryRoot root) {
  LibraryNode top = Node(LibraryRootText(root), kIconRoot);
  top.bold = true;
  const char* platform = LibraryRootPlatform(root);
  const int functionMark = root == LibraryRoot::Windows ? kMarkWindowsFunction : kMarkAndroidFunction;
  for (const API_PLATFORM& p : catalogue.platforms) {
    if (!EqualsNoCase(p.name, platform)) continue;
    for (const API_DLL& d : p.dlls) {
      LibraryNode library = Node(d.name, kIconLibrary);
      for (const API_NAMESPACE& n : d.namespaces) {
        LibraryNode space = Node(n.name, kIconNamespace, kMarkNamespace);
        space.children.reserve(n.functions.size());
        for (const API_FUNCTION& f : n.functions) space.children.push_back(Node(f.name, kIconFunction, functionMark));
        library.children.push_back(std::move(space));
      }
      top.children.push_back(std::move(library));
    }
  }
  for (LibraryNode& r : LibraryReferenceNodes(root)) top.children.push_back(std::move(r));
  return top;
}

LibraryNode BuildWin32Root(const ApiCatalogue& catalogue) {
  LibraryNode top = Node("Win32命令", kIconRoot);
  top.bold = true;
  for (const API_PLATFORM& p : catalogue.platforms) {
    if (!EqualsNoCase(p.name, "win32")) continue;
    for (const API_DLL& d : p.dlls)
      for (const API_NAMESPACE& n : d.namespaces) {
        LibraryNode space = Node(n.name, kIconNamespace, kMarkNamespace);
        space.children.reserve(n.functions.size());
        for (const API_FUNCTION& f : n.functions)
          space.children.push_back(Node(f.name, kIconFunction, kMarkWindowsFunction));
        top.children.push_back(std::move(space));
      }
  }
  return top;
}

size_t CountNodes(const LibraryNode& node) { return 1 + CountForest(node.children); }

LibraryForest ForestOf(const std::vector<LibraryNode>& roots) {
  LibraryForest forest;
  for (const LibraryNode& r : roots) forest.push_back(&r);
  return forest;
}

const LibraryNode* NodeAt(const LibraryForest& roots, int index) {
  const LibraryNode* found = nullptr;
  if (index < 0) return nullptr;
  WalkPreOrder(roots, [&](int i, const LibraryNode& node, int) {
    if (i != index) return true;
    found = &node;
    return false;
  });
  return found;
}

int ParentIndex(const LibraryForest& roots, int index) {
  int parent = -1;
  WalkPreOrder(roots, [&](int i, const LibraryNode&, int p) {
    if (i != index) return true;
    parent = p;
    return false;
  });
  return parent;
}

void LibrarySearch::Clear() {
  m_lastText.clear();
  m_hits.clear();
  m_hitIndex = 0;
}

int LibrarySearch::Find(const LibraryForest& roots, std::string_view text) {
  if (text.empty()) return -1;
  if (!EqualsNoCase(text, m_lastText)) {
    m_hits.clear();
    m_hitIndex = 0;
    // Every root is searched, also the third one while all three show.
    WalkPreOrder(roots, [&](int i, const LibraryNode& node, int parent) {
      if (parent < 0) return true;  // roots are never hits
      const bool isNamespace = node.mark == kMarkNamespace;
      const bool isFunction =
          node.children.empty() && (node.mark == kMarkWindowsFunction || node.mark == kMarkAndroidFunction);
      if ((isNamespace || isFunction) && node.text.find(text) != std::string::npos) m_hits.push_back(i);
      return true;
    });
    m_lastText = std::string(text);
  }
  if (m_hitIndex >= static_cast<int>(m_hits.size())) m_hitIndex = 0;
  return m_hits.empty() ? -1 : m_hits[m_hitIndex];
}

void LibrarySearch::Selected(int index) {
  for (size_t i = 0; i < m_hits.size(); ++i)
    if (m_hits[i] == index) {
      m_hitIndex = static_cast<int>(i) + 1;
      return;
    }
}

int Win32Search::Find(const std::vector<LibraryNode>& roots, std::string_view text) {
  if (text.empty()) return -1;
  const std::string wanted = qk_text::Trimmed(qk_text::AsciiLower(text));
  if (!m_searched || wanted != m_lastText) {
    m_searched = true;
    m_lastText = wanted;
    m_hits.clear();
    m_hitIndex = 0;
    if (!roots.empty()) {
      // The grandchildren of the first root; its pre-order index is 0.
      int index = 1;
      for (const LibraryNode& space : roots.front().children) {
        ++index;
        for (const LibraryNode& f : space.children) {
          if (qk_text::Trimmed(qk_text::AsciiLower(f.text)).find(wanted) != std::string::npos) m_hits.push_back(index);
          index += static_cast<int>(CountNodes(f));
        }
      }
    }
  }
  if (m_hitIndex == m_hits.size()) m_hitIndex = 0;
  if (m_hits.empty()) return -1;
  return m_hits[m_hitIndex++];
}
