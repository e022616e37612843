// The catalogues we ship in data/: they load, and every entry has the layout
// that the editor's tips, the library pane, the Win32 browser and the XML
// view rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogue/api_catalogue.h"
#include "catalogue/control_catalogue.h"

namespace {

const std::string kData = std::string(QK_SOURCE_DIR) + "/data/";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
    lines.push_back(text.substr(start, at - start));
  lines.push_back(text.substr(start));
  return lines;
}

struct Sections {
  std::string prototype, description, example;
};

// Cuts a pram text at its three labels, each followed by the "|" separator.
bool Cut(const std::string& pram, Sections& s) {
  const std::string p = "函数原型:|", d = "\r\n函数说明:|", e = "\r\n调用例子:|";
  if (pram.rfind(p, 0) != 0) return false;
  const size_t dAt = pram.find(d), eAt = pram.find(e);
  if (dAt == std::string::npos || eAt == std::string::npos || eAt < dAt) return false;
  s.prototype = pram.substr(p.size(), dAt - p.size());
  s.description = pram.substr(dAt + d.size(), eAt - dAt - d.size());
  s.example = pram.substr(eAt + e.size());
  return true;
}

class ShippedCatalogues : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_NE(LoadApiCatalogue(kData + "api.xml"), 0);
    ASSERT_NE(LoadWin32ApiCatalogue(kData + "win32api.xml"), 0);
    ASSERT_NE(LoadControlCatalogue(kData + "control.xml"), 0);
  }
  static void TearDownTestSuite() {
    DestroyApiCatalogue();
    DestroyControlCatalogue();
  }
};

TEST_F(ShippedCatalogues, PlatformsInOrder) {
  std::vector<std::string> names;
  for (const API_PLATFORM& p : g_apiCatalogue.platforms) names.push_back(p.name);
  EXPECT_EQ(names, (std::vector<std::string>{"windows", "android", "云应用", "win32"}));
}

TEST_F(ShippedCatalogues, EveryFunctionTextHasItsThreeSections) {
  int functions = 0;
  for (const API_PLATFORM& p : g_apiCatalogue.platforms)
    for (const API_DLL& d : p.dlls)
      for (const API_NAMESPACE& n : d.namespaces)
        for (const API_FUNCTION& f : n.functions) {
          ++functions;
          const std::string where = p.name + "/" + n.name + "/" + f.name;
          EXPECT_EQ(f.name.find(' '), std::string::npos) << where << ": completion items hold no blank";
          Sections s;
          ASSERT_TRUE(Cut(f.pram, s)) << where;
          // The call tip is the text after the first "|" up to the first line end.
          const size_t bar = f.pram.find('|');
          EXPECT_EQ(f.pram.substr(bar + 1, f.pram.find("\r\n") - bar - 1), s.prototype) << where;
          EXPECT_NE(s.prototype.find(f.name + "("), std::string::npos) << where;
          // First line the description, then "name:text" lines, the last the return value.
          const std::vector<std::string> lines = Lines(s.description);
          ASSERT_GE(lines.size(), 2u) << where;
          EXPECT_FALSE(lines.front().empty()) << where;
          for (size_t i = 1; i < lines.size(); ++i) EXPECT_NE(lines[i].find(':'), std::string::npos) << where;
          EXPECT_EQ(lines.back().rfind("返回值:", 0), 0u) << where;
          EXPECT_FALSE(s.example.empty()) << where;
          EXPECT_EQ(f.example, s.example) << where;
          // Line ends are "\r\n" only.
          for (size_t i = 0; i < f.pram.size(); ++i) {
            if (f.pram[i] == '\n') {
              ASSERT_TRUE(i > 0 && f.pram[i - 1] == '\r') << where;
            }
          }
        }
  EXPECT_GT(functions, 300);
}

TEST_F(ShippedCatalogues, CoreLibraryInChineseAndEnglishOnEveryPlatform) {
  for (const char* platform : {"windows", "android", "云应用"}) {
    std::map<std::string, std::vector<std::string>> namespaces;  // dll -> namespaces
    std::map<std::string, size_t> counts;                        // dll -> functions
    std::set<std::string> names;
    g_apiCatalogue.ForEachFunction(platform, [&](const API_DLL& d, const API_NAMESPACE& n, const API_FUNCTION& f) {
      auto& list = namespaces[d.name];
      if (list.empty() || list.back() != n.name) list.push_back(n.name);
      ++counts[d.name];
      EXPECT_TRUE(names.insert(f.name).second) << platform << ": " << f.name << " twice";
    });
    EXPECT_EQ(namespaces["核心库"], (std::vector<std::string>{"输出", "字符串", "数学", "时间", "文件", "数组", "程序"}));
    EXPECT_EQ(namespaces["core"], (std::vector<std::string>{"output", "string", "math", "time", "file", "array", "program"}));
    EXPECT_EQ(counts["核心库"], counts["core"]) << platform;
  }
  EXPECT_NE(GetPlatformApiText("长度", 0).find("变量 个数 = 长度(变量 文本)"), std::string::npos);
  EXPECT_NE(GetPlatformApiText("LEN", 1).find("var n = len(var text)"), std::string::npos);
  EXPECT_NE(GetPlatformApiText("输出", 4), "");
  const std::string keywords = BuildApiKeywordList(0);
  EXPECT_EQ(keywords.rfind("输出 信息框 ", 0), 0u) << "the Chinese library comes first";
  EXPECT_NE(keywords.find(" print "), std::string::npos);
  EXPECT_EQ(keywords.back(), ' ');
}

TEST_F(ShippedCatalogues, Win32FunctionsForTheBrowser) {
  // The browser lists namespaces straight under its root, so each namespace
  // belongs to one library.
  std::map<std::string, std::string> owner;
  int functions = 0;
  g_apiCatalogue.ForEachFunction("win32", [&](const API_DLL& d, const API_NAMESPACE& n, const API_FUNCTION&) {
    EXPECT_EQ(owner.emplace(n.name, d.name).first->second, d.name) << n.name;
    ++functions;
  });
  EXPECT_GE(functions, 40);
  for (const char* name : {"messageboxa", "MESSAGEBOXW"})
    EXPECT_NE(GetApiFunctionText("消息", name, "win32").find("int MessageBox"), std::string::npos) << name;
  EXPECT_NE(GetApiFunctionText("窗口", "findwindoww", "WIN32").find("HWND FindWindowW(LPCWSTR lpClassName"),
            std::string::npos);
  EXPECT_EQ(GetPlatformApiText("MessageBoxW", 0), "") << "Win32 functions are not library functions of a project";
}

TEST_F(ShippedCatalogues, LayoutControls) {
  const auto& controls = g_controlCatalogue.controls;
  ASSERT_GE(controls.size(), 10u);
  EXPECT_EQ(controls[0].name, "线性布局");
  EXPECT_EQ(controls[1].name, "相对布局");
  for (const char* name : {"文本框", "编辑框", "按钮", "图片框", "复选框", "单选框", "进度条", "列表框", "网页框"})
    EXPECT_NE(g_controlCatalogue.FindControl(name), nullptr) << name;

  std::set<std::string> allAttributes;
  for (const LAYOUT_CONTROL& c : controls) {
    EXPECT_EQ(c.name.find(' '), std::string::npos) << c.name;
    EXPECT_EQ(g_controlCatalogue.FindControl(c.name), &c) << c.name << " twice";
    const std::set<std::string> attrs(c.attributes.begin(), c.attributes.end());
    EXPECT_EQ(attrs.size(), c.attributes.size()) << c.name << " repeats an attribute";
    EXPECT_TRUE(attrs.count("宽度") && attrs.count("高度")) << c.name;
    allAttributes.insert(attrs.begin(), attrs.end());
    // A default taken from a value list is one of its values.
    for (const std::string& assignment : c.defaults) {
      const size_t eq = assignment.find("=\"");
      ASSERT_NE(eq, std::string::npos) << assignment;
      const std::string attr = assignment.substr(0, eq);
      const std::string value = assignment.substr(eq + 2, assignment.size() - eq - 3);
      if (const LAYOUT_ATTR_VALUES* list = g_controlCatalogue.FindAttrValues(attr)) {
        EXPECT_NE(std::find(list->values.begin(), list->values.end(), value), list->values.end())
            << c.name << ": " << assignment;
      }
    }
  }
  for (const LAYOUT_ATTR_VALUES& v : g_controlCatalogue.attrValues) {
    EXPECT_TRUE(allAttributes.count(v.name)) << v.name << " is no attribute of any control";
    EXPECT_FALSE(v.values.empty()) << v.name;
  }
  ASSERT_NE(g_controlCatalogue.FindAttrValues("宽度"), nullptr);
  EXPECT_EQ(g_controlCatalogue.FindAttrValues("宽度")->values, (std::vector<std::string>{"填充父窗体", "包裹内容"}));
}

}  // namespace
