// The window text reader and writer over small texts: golden lines, the
// writer's forms, the reader's cases, and write(read(write(model))) for
// generated models and the shipped Windows templates.
#include "formtext/window_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "formtext/line_reader.h"

namespace fs = std::filesystem;

namespace {

class Functions : public IFunctionQuery {
 public:
  explicit Functions(std::set<std::u16string> names = {}) : names_(std::move(names)) {}
  bool FunctionExists(std::u16string_view name) const override { return names_.count(std::u16string(name)) > 0; }

 private:
  std::set<std::u16string> names_;
};

class LanguageContext : public FormContext {
 public:
  explicit LanguageContext(int language) : language_(language) {}
  int Language() const override { return language_; }

 private:
  int language_;
};

class WindowTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_ownCookie = 0;
    g_useLocalIE = 0;
  }
  void TearDown() override { SetFormContext(nullptr); }

  // The text of a window holding one control line.
  static std::u16string Window(std::u16string_view line) {
    std::u16string t = u"窗口 w \"\" 0,0,100,100 | |\n";
    t += line;
    t += u"\n窗口结束";
    return t;
  }
  static DesignModel Read(std::u16string_view text, std::u16string name = u"w") {
    DesignModel m;
    m.window.name = std::move(name);
    ReadWindowText(text, m);
    return m;
  }
  std::u16string Write(const DesignModel& m, std::u16string project = u"main") {
    WindowTextProject p;
    p.projectName = std::move(project);
    p.functions = &functions_;
    return BuildWindowText(m, p);
  }
  // The line of the first control of a model holding just that node.
  std::u16string LineOf(ControlNode node) {
    DesignModel m;
    m.window.name = u"w";
    m.window.clientWidth = m.window.clientHeight = 100;
    m.nodes.push_back(std::move(node));
    std::u16string text = Write(m);
    const size_t first = text.find(u'\n') + 1;
    return text.substr(first, text.rfind(u'\n') - first);
  }

  Functions functions_;
};

TEST_F(WindowTextTest, GoldenLinesReadAndWriteBackIdentically) {
  functions_ = Functions({u"定时器0_时钟"});
  for (std::u16string line : {u"进度条 进度条0 10,10,200,30 有效:0|| |", u"进度条 进度条0 10,10,200,30 | |",
                              u"时钟 定时器0 20,20,52,52 频率:1000| 时钟:定时器0_时钟|"}) {
    const std::u16string text = Window(line);
    EXPECT_EQ(Write(Read(text)), text);
  }
  DesignModel m = Read(Window(u"进度条 进度条0 10,10,200,30 有效:0|| |"));
  ASSERT_EQ(m.nodes.size(), 1u);
  EXPECT_FALSE(m.nodes[0].As<CQKProgress>()->enabled);
  EXPECT_EQ(m.nodes[0].rect.right, 200);
}

TEST_F(WindowTextTest, NewWindowIsItsLineAndTheClosingLine) {
  DesignModel m;
  m.window.name = u"w2";
  m.window.title = u"标题";
  m.window.clientWidth = 482;
  m.window.clientHeight = 306;
  EXPECT_EQ(Write(m), u"窗口 w2 \"标题\" 0,0,482,306 | |\n窗口结束");
}

std::u16string Utf16(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string bytes = ss.str();
  std::u16string out;
  for (size_t i = 2; i + 1 < bytes.size(); i += 2)
    out += char16_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8));
  return out;
}

TEST_F(WindowTextTest, ShippedWindowsTemplatesRoundTripByteForByte) {
  const char* src = QK_SOURCE_TREE;
  struct Case {
    const char* folder;
    int language;
    std::set<std::u16string> functions;
  };
  const Case cases[] = {
      {"按钮窗口/buttons", 1, {u"buttons_init", u"add_click", u"exit_click", u"main"}},
      {"热键计数/热键计数", 0, {u"热键计数_初始化", u"计数", u"开始_热键", u"停止_热键", u"执行"}},
  };
  for (const Case& c : cases) {
    const fs::path file = fs::path(src) / "data/Template/Windows" / fs::u8path(c.folder) / "main.qwin";
    const std::u16string whole = Utf16(file);
    ASSERT_FALSE(whole.empty()) << file;
    LanguageContext language(c.language);
    SetFormContext(&language);
    functions_ = Functions(c.functions);
    // Each window text ends with its closing line; the file adds a line feed.
    size_t start = 0;
    int windows = 0;
    while (start < whole.size()) {
      const size_t end = whole.find(u"窗口结束", start);
      ASSERT_NE(end, std::u16string::npos);
      const std::u16string text = whole.substr(start, end + 4 - start);
      std::u16string rest = text.substr(0, text.find(u'\n'));
      TakeWord(rest);
      const std::u16string name = TakeWordBeforeSpace(rest);
      EXPECT_EQ(Write(Read(text, name), name), text) << c.folder;
      start = end + 5;
      ++windows;
    }
    EXPECT_GE(windows, 1);
  }
}

ControlNode Node(CTRL_KIND kind, std::u16string name = u"c") {
  return MakeNode(kind, Rect{1, 2, 30, 40}, std::move(name));
}

TEST_F(WindowTextTest, WriterForms) {
  struct Case {
    const char* what;
    ControlNode node;
    std::u16string line;
  };
  std::vector<Case> cases;
  auto add = [&](const char* what, CTRL_KIND kind, auto change, std::u16string line) {
    ControlNode n = Node(kind);
    change(n);
    cases.push_back({what, std::move(n), std::move(line)});
  };
  add("plain button", CTRL_BUTTON, [](ControlNode&) {}, u"按钮 c \"\" 1,2,30,40 | |");
  add("disabled button", CTRL_BUTTON, [](ControlNode& n) { n.As<CQKButton>()->enabled = false; },
      u"按钮 c \"\" 1,2,30,40 有效:0|| |");
  add("button with a tip", CTRL_BUTTON, [](ControlNode& n) { n.As<CQKButton>()->tip = u"Hi"; },
      u"按钮 c \"\" 1,2,30,40 提示:Hi| |");
  add("disabled button with a tip", CTRL_BUTTON,
      [](ControlNode& n) {
        n.As<CQKButton>()->tip = u"Hi";
        n.As<CQKButton>()->enabled = false;
      },
      u"按钮 c \"\" 1,2,30,40 有效:0|提示:Hi| |");
  add("default label", CTRL_STATIC, [](ControlNode&) {}, u"标签 c \"\" 1,2,30,40 对齐:0|背景透明:0| |");
  add("label on the button face with a red text", CTRL_STATIC,
      [](ControlNode& n) { n.As<CQKStatic>()->textColour = 255; },
      u"标签 c \"\" 1,2,30,40 字体:(MS Sans Serif,255,FFFFFFFF,8,64)|对齐:0|背景透明:0| |");
  add("title with a backslash and a double quote", CTRL_BUTTON,
      [](ControlNode& n) { n.As<CQKButton>()->text = u"\\\""; }, u"按钮 c \"\\\\\\\"\" 1,2,30,40 | |");
  add("combo items", CTRL_COMBOBOX, [](ControlNode& n) { n.As<CQKComboBox>()->items = {u"x|y", u"z"}; },
      u"下拉框 c \"x\\|y|z|\" 1,2,30,40 | |");
  add("combo without items", CTRL_COMBOBOX, [](ControlNode&) {}, u"下拉框 c \"\" 1,2,30,40 | |");
  add("combo selection", CTRL_COMBOBOX,
      [](ControlNode& n) {
        n.As<CQKComboBox>()->items = {u"a", u"b"};
        n.As<CQKComboBox>()->initialSel = 1;
      },
      u"下拉框 c \"a|b|\" 1,2,30,40 初始选项:1|| |");
  add("disabled date box", CTRL_DATE, [](ControlNode& n) { n.As<CQKDate>()->enabled = false; },
      u"日期框 c 1,2,30,40 有效:0|| |");
  add("enabled date box", CTRL_DATE, [](ControlNode&) {}, u"日期框 c 1,2,30,40 | |");
  add("default path box", CTRL_PATH, [](ControlNode&) {}, u"浏览框 c 1,2,30,40 浏览模式:2|| |");
  add("transparent edit box", CTRL_EDIT, [](ControlNode& n) { n.As<CQKEdit>()->backColour = kTransparentColour; },
      u"编辑框 c \"\" 1,2,30,40 背景颜色:4294967295|| |");
  add("table without columns", CTRL_GRIDCTRL, [](ControlNode&) {},
      u"表格 c 1,2,30,40 行数:0|列数:0|固定行数:0|固定列数:0|固定行选中:0|固定列选中:0|列属性:|| |");
  add("page title with a quote, a 300-unit title", CTRL_TAB,
      [](ControlNode& n) {
        n.As<CQKTab>()->pages.emplace_back().title = u"a\"b";
        n.As<CQKTab>()->pages.emplace_back().title = std::u16string(300, u'x');
      },
      u"选项卡 c 1,2,30,40 | |\n选项卡页面 \"a\u00FDb\" | |\n选项卡页面结束\n选项卡页面 \"" +
          std::u16string(255, u'x') + u"\" | |\n选项卡页面结束\n选项卡结束");
  add("tab page with colour and picture", CTRL_TAB,
      [](ControlNode& n) {
        Page& p = n.As<CQKTab>()->pages.emplace_back();
        p.backColour = 255;
        p.backImage = u"p.png";
      },
      u"选项卡 c 1,2,30,40 | |\n选项卡页面 \"\" 背景颜色:255| 背景图片:p.png| |\n选项卡页面结束\n选项卡结束");
  add("tab without pages", CTRL_TAB, [](ControlNode&) {}, u"选项卡 c 1,2,30,40 | |\n选项卡结束");
  for (auto& c : cases) EXPECT_EQ(LineOf(std::move(c.node)), c.line) << c.what;
}

TEST_F(WindowTextTest, SwitchesOnlyOnTheMainWindowLine) {
  g_ownCookie = 1;
  g_useLocalIE = 1;
  DesignModel m;
  m.window.clientWidth = m.window.clientHeight = 10;
  m.window.name = u"main";
  EXPECT_EQ(Write(m, u"main"), u"窗口 main \"\" 0,0,10,10 独立Cookie:1|使用本地IE:1| |\n窗口结束");
  EXPECT_EQ(Write(m, u"Main"), u"窗口 main \"\" 0,0,10,10 | |\n窗口结束");
  // Reading takes them back from the main window's line.
  g_ownCookie = g_useLocalIE = 0;
  Read(u"窗口 main \"\" 0,0,10,10 独立Cookie:1|使用本地IE:1| |\n窗口结束");
  EXPECT_EQ(g_ownCookie, 1);
  EXPECT_EQ(g_useLocalIE, 1);
}

TEST_F(WindowTextTest, EventEntriesFollowTheProjectsFunctions) {
  DesignModel m;
  m.window.name = u"main";
  functions_ = Functions({u"main_初始化", u"main_init", u"MAIN_销毁"});
  EXPECT_EQ(Write(m), u"窗口 main \"\" 0,0,0,0 | 窗口初始化:main_初始化|\n窗口结束");
  LanguageContext english(1);
  SetFormContext(&english);
  EXPECT_EQ(Write(m), u"窗口 main \"\" 0,0,0,0 | 窗口初始化:main_init|\n窗口结束");
  // A stored handler without its function writes nothing.
  ControlNode b = Node(CTRL_BUTTON, u"b");
  b.As<CQKButton>()->SetHandler(EVT_CLICK, u"b_click");
  EXPECT_EQ(LineOf(b), u"按钮 b \"\" 1,2,30,40 | |");
  functions_ = Functions({u"b_click"});
  EXPECT_EQ(LineOf(b), u"按钮 b \"\" 1,2,30,40 | 鼠标单击:b_click|");
  ControlNode r = Node(CTRL_RADIO, u"b");
  EXPECT_EQ(LineOf(r), u"单选框 b \"\" 1,2,30,40 | 左键单击:b_click|");
}

TEST_F(WindowTextTest, ReaderCases) {
  DesignModel m = Read(u"窗口 w \"t\" 0,0,482,306 | |\n窗口结束");
  EXPECT_EQ(m.window.clientWidth, 482);
  EXPECT_EQ(m.window.clientHeight, 306);
  EXPECT_EQ(m.window.title, u"t");

  m = Read(Window(u"下拉框 c \"a|b|\" 1,2,30,40 初始选项:5|| |"));
  EXPECT_EQ(m.nodes[0].As<CQKComboBox>()->initialSel, 1);
  m = Read(Window(u"下拉框 c \"a||b|\" 1,2,30,40 | |"));
  EXPECT_EQ(m.nodes[0].As<CQKComboBox>()->items, (std::vector<std::u16string>{u"a", u"b"}));

  // An event section reads like "|".
  EXPECT_EQ(Write(Read(Window(u"按钮 b \"\" 1,2,30,40 有效:0|| 鼠标单击:b_click|"))),
            Window(u"按钮 b \"\" 1,2,30,40 有效:0|| |"));

  m = Read(Window(u"选项卡 t 1,2,30,40 | |\n选项卡页面 \"1\" | |\n选项卡页面结束\n选项卡页面 \"2\" | |\n"
                  u"选项卡页面结束\n选项卡页面 \"\u00FD\u00FE\u00FF\" 背景颜色:255| 背景图片:a.png| |\n"
                  u"时钟 x 1,1,2,2 | |\n选项卡 y 1,1,2,2 | |\n按钮 b \"\" 1,2,3,4 | |\n选项卡页面结束\n选项卡结束"));
  const CQKTab* tab = m.nodes[0].As<CQKTab>();
  ASSERT_EQ(tab->GetPageCount(), 3);
  EXPECT_EQ(tab->currentPage, 2);
  EXPECT_EQ(tab->shownPage, 2);
  EXPECT_EQ(tab->pages[2].title, u"\"'\\");
  EXPECT_EQ(tab->pages[2].backColour, 255u);
  EXPECT_EQ(tab->pages[2].backImage, u"a.png");
  ASSERT_EQ(tab->pages[2].nodes.size(), 1u);  // the timer and the tab line are skipped
  m = Read(Window(u"选项卡 t 1,2,30,40 页数:3| |\n选项卡结束"));
  EXPECT_EQ(m.nodes[0].As<CQKTab>()->shownPage, -1);

  m = Read(Window(u"浏览框 p 1,2,30,40 浏览模式:7|| |"));
  EXPECT_EQ(m.nodes[0].As<CQKBrowse>()->browseMode, 3);

  m = Read(Window(u"表格 g 1,2,30,40 列属性:列名:\"x\",只读:0,列宽:9,对齐:0,类型:0;|行数:3|列数:1|| |"));
  EXPECT_EQ(m.nodes[0].As<CGridCtrl>()->table.ColumnWidth(0), TableModel::kDefaultColumnWidth);
  m = Read(Window(u"表格 g 1,2,30,40 行数:3|列数:1|填充:0|列属性:列名:\"a\\\\\\\"b\",只读:0,列宽:9,对齐:0,类型:0;|| |"));
  const TableModel& t = m.nodes[0].As<CGridCtrl>()->table;
  EXPECT_EQ(t.Cell(0, 0)->text, u"a\\\"b");
  EXPECT_EQ(t.ColumnWidth(0), 9);
  for (int r = 0; r < 3; ++r) EXPECT_EQ(t.RowHeight(r), 25);

  m = Read(Window(u"按钮 b \"\" 1,2,30,40 提示:a|b|有效:0|| |"));
  EXPECT_EQ(m.nodes[0].As<CQKButton>()->tip, u"a");
  EXPECT_TRUE(m.nodes[0].As<CQKButton>()->enabled);
}

TEST_F(WindowTextTest, ColoursReadAsUnsigned) {
  DesignModel m = Read(Window(u"编辑框 e \"\" 1,2,30,40 背景颜色:4294967295|| |"));
  EXPECT_EQ(m.nodes[0].As<CQKEdit>()->backColour, kTransparentColour);
  for (auto colour : {u"2147483647", u"4294967295"}) {
    m = Read(u"窗口 w \"\" 0,0,1,1 背景颜色:" + std::u16string(colour) + u"| |\n窗口结束");
    EXPECT_EQ(m.window.backColour, 0u);
  }
}

TEST_F(WindowTextTest, LockedListWalksPagesAfterTheirTab) {
  DesignModel m;
  ControlNode a = Node(CTRL_BUTTON, u"a"), b = Node(CTRL_EDIT, u"b"), t = Node(CTRL_TAB, u"t"),
              c = Node(CTRL_DATE, u"c");
  a.locked = b.locked = c.locked = true;
  t.As<CQKTab>()->pages.emplace_back().nodes.push_back(c);
  m.nodes = {a, b, t};
  EXPECT_EQ(BuildLockedList(m), u"a|b|c|");
}

TEST_F(WindowTextTest, BadInputKeepsWhatWasRead) {
  struct Case {
    std::u16string text;
    size_t nodes;
  };
  const Case cases[] = {
      {u"窗口 w \"\" 0,0,1,1 | |\n按钮 a \"\" 1,1,2,2 | |", 1},  // no closing line
      {u"窗口 w \"\" 0,0,1,1 | |\n选项卡 t 1,1,2,2 | |\n选项卡页面 \"p\" | |\n按钮 a \"\" 1,1,2,2 | |", 1},
      {u"窗口 w \"unclosed 0,0,1,1 | |\n按钮 a \"x\\y 1,1,2,2\n窗口结束", 1},
      {u"窗口 w \"\" 0,0\n按钮 a \"\" 1,1\n窗口结束", 1},
      {u"", 0},
      {u"窗口", 0},
  };
  for (const Case& c : cases) {
    DesignModel m = Read(c.text);
    EXPECT_EQ(m.nodes.size(), c.nodes);
  }
  DesignModel m = Read(u"窗口 w \"\" 0,0\n按钮 a \"\" 1,1\n窗口结束");
  EXPECT_EQ(m.nodes[0].rect.left, 1);
  EXPECT_EQ(m.nodes[0].rect.top, 1);
  EXPECT_EQ(m.nodes[0].rect.right, 0);
  // A verbatim value keeps only what reads back as itself.
  m = Read(Window(u"按钮 a \"\" 1,1,2,2 提示:a\"b| |"));
  EXPECT_EQ(m.nodes[0].As<CQKButton>()->tip, u"a");
  m = Read(Window(u"图片框 p 1,1,2,2 图片名称:\"x|y\"|| |"));
  EXPECT_EQ(m.nodes[0].As<CQKPicture>()->imageName, u"\"x|y\"");
  m = Read(Window(u"按钮 a \"x\\y\" 1,1,2,2 | |"));
  EXPECT_EQ(m.nodes[0].As<CQKButton>()->text, u"x\\y");
  m = Read(Window(u"按钮 a \"" + std::u16string(300000, u'x') + u"\" 1,1,2,2 | |"));
  EXPECT_EQ(m.nodes[0].As<CQKButton>()->text.size(), kMaxTitleUnits);
}

TEST(WindowTextRect, FieldForms) {
  struct Case {
    std::u16string text;
    Rect rect;
    bool whole;
    std::u16string rest;
  } cases[] = {
      {u"1,2,30,40 tail", {1, 2, 30, 40}, true, u"tail"},
      {u"  3,4,5,6 tail", {3, 4, 5, 6}, true, u"tail"},
      {u"-5,+6,7,0008 x", {-5, 6, 7, 8}, true, u"x"},
      {u"-5,+6, 7,0008 x", {-5, 6, 0, 0}, false, u"7,0008 x"},  // a blank before the comma
      {u"12345678901,2,3,4 x", {2147483647, 2, 3, 4}, true, u"x"},
      {u"-2147483648,-999999999,999999999,0 x", {-2147483647 - 1, -999999999, 999999999, 0}, true, u"x"},
      {u"-,5,6,7 x", {0, 5, 6, 7}, true, u"x"},
      {u"5,6,7,8 ", {5, 6, 7, 8}, false, u""},  // the rest is trimmed first: no blank after the last field
      {u"1,2,3,4", {1, 2, 3, 4}, false, u""},  // no blank after the last field
      {u"1,2x,3,4 y", {1, 2, 3, 4}, true, u"y"},
      {u"1,2", {1, 2, 0, 0}, false, u""},
  };
  for (const Case& c : cases) {
    std::u16string rest = c.text;
    Rect r{9, 9, 9, 9};
    EXPECT_EQ(TakeRect(rest, r), c.whole) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(r.left, c.rect.left);
    EXPECT_EQ(r.top, c.rect.top);
    EXPECT_EQ(r.right, c.rect.right);
    EXPECT_EQ(r.bottom, c.rect.bottom);
    EXPECT_EQ(rest, c.rest);
  }
}

TEST(TabPageTitles, EncodeAndDecode) {
  EXPECT_EQ(EncodeTabPageTitle(u"\\'\"a"), u"\u00FF\u00FE\u00FDa");
  EXPECT_EQ(DecodeTabPageTitle(u"\u00FF\u00FE\u00FDa"), u"\\'\"a");
}

// A model with every kind, on the surface and on pages, with values drawn
// from the seed.
DesignModel Generated(unsigned seed) {
  std::mt19937 rng(seed);
  auto pick = [&](int n) { return int(rng() % unsigned(n)); };
  auto word = [&]() {
    static const std::u16string parts[] = {u"a", u"\\", u"\"", u"标", u"x y", u"'", u"|"};
    std::u16string s;
    for (int i = pick(4); i > 0; --i) s += parts[pick(7)];
    return s;
  };
  auto plain = [&]() {
    static const std::u16string parts[] = {u"a", u"b", u"图", u"1"};
    std::u16string s;
    for (int i = pick(3); i > 0; --i) s += parts[pick(4)];
    return s;
  };
  auto colour = [&]() { return COLORREF(pick(3) == 0 ? kTransparentColour : rng()); };
  auto vary = [&](ControlNode& n) {
    std::visit(
        [&](auto& r) {
          using T = std::decay_t<decltype(r)>;
          if constexpr (std::is_base_of_v<TipMember, T>) r.tip = plain();
          if constexpr (std::is_base_of_v<EnabledMember, T>) r.enabled = pick(2);
          if constexpr (std::is_base_of_v<FontMember, T>)
            if (pick(2)) {
              r.font.lfHeight = -pick(30);
              r.font.lfWeight = 700;
              r.font.SetFaceName(u"宋体");
            }
          if constexpr (std::is_same_v<T, CQKStatic>) {
            if (pick(2)) r.SetFontSpec(u"Arial", pick(20), colour(), uint32_t(pick(32)));
            r.SetAlignment(pick(3));
            r.SetTransparent(pick(2));
            r.backColour = pick(2) ? colour() : GetSysColour(SysColour::ButtonFace);
          }
          if constexpr (std::is_same_v<T, CQKButton>) r.multiLine = pick(2), r.defaultButton = pick(2);
          if constexpr (std::is_same_v<T, CQKEdit>) {
            r.password = pick(2), r.readOnly = pick(2), r.number = pick(2), r.multiLine = pick(2);
            r.vScroll = pick(2), r.hScroll = pick(2), r.alignment = pick(3);
            r.textColour = colour(), r.backColour = colour();
          }
          if constexpr (std::is_same_v<T, CQKRadio>) r.group = pick(2);
          if constexpr (std::is_same_v<T, CQKRadio> || std::is_same_v<T, CQKCheck>)
            r.checked = pick(2), r.leftText = pick(2);
          if constexpr (std::is_same_v<T, CQKComboBox> || std::is_same_v<T, CQKListBox>)
            for (int i = pick(4); i > 0; --i) {
              std::u16string item = word();
              if (!item.empty()) r.items.push_back(item);
            }
          if constexpr (std::is_same_v<T, CQKComboBox>) r.dropDown = pick(2), r.initialSel = pick(4) - 1;
          if constexpr (std::is_same_v<T, CQKListBox>) r.defaultScroll = pick(2);
          if constexpr (std::is_same_v<T, CQKGroupBox>) {
            r.alignment = pick(3), r.windowStyle = pick(2);
            r.borderColour = colour(), r.textColour = colour();
            r.titleBackColour = colour(), r.backColour = colour();
            if (pick(2)) r.font.lfItalic = 1;
          }
          if constexpr (std::is_same_v<T, CQKProgress> || std::is_same_v<T, CQKSlider>) r.vertical = pick(2);
          if constexpr (std::is_same_v<T, CQKPicture>) r.imageName = plain(), r.autoSize = pick(2);
          if constexpr (std::is_same_v<T, CQKBrowse>) r.browseMode = 2 + pick(2);
          if constexpr (std::is_same_v<T, CQKTimer>) r.frequency = uint32_t(pick(5000));
          if constexpr (std::is_same_v<T, CQKHotKeyCtrl>)
            r.mode = pick(3), r.virtualKey = uint16_t(pick(300)), r.modifiers = uint16_t(pick(8));
          if constexpr (std::is_same_v<T, CQKExplorer>) r.url = plain();
          if constexpr (std::is_same_v<T, CGridCtrl>) {
            TableModel& t = r.table;
            t.SetRowCount(pick(5));
            t.SetColumnCount(pick(4));
            t.SetFixedRowCount(pick(2));
            t.SetFixedColumnCount(pick(2));
            t.cellBackColour = colour(), t.cellTextColour = colour();
            t.fixedBackColour = colour(), t.fixedTextColour = colour();
            t.gridLines = pick(4), t.editable = pick(2), t.sortOnClick = pick(2), t.fill = pick(2);
            t.fixedRowSelection = pick(2);
            t.selectionEnabled = pick(2), t.fixedColSelection = pick(2), t.SetListMode(pick(2));
            for (int c = 0; c < t.Cols(); ++c) {
              if (GridCell* h = t.Cell(0, c)) h->text = word(), h->readOnly = pick(2), h->data = pick(5);
              t.SetColumnWidth(c, pick(200));
              r.SetColumnAlignment(c, pick(3));
            }
          }
          if constexpr (std::is_same_v<T, CQKTab>) r.multiLine = pick(2);
        },
        n.record);
    SetCtrlText(n, word());
    n.rect = Rect{pick(100), pick(100), pick(400), pick(400)};
  };
  DesignModel m;
  m.window.name = u"w";
  m.window.title = word();
  m.window.clientWidth = pick(800);
  m.window.clientHeight = pick(600);
  m.window.backColour = pick(2) ? COLORREF(rng() % 0x1000000) : GetSysColour(SysColour::ButtonFace);
  m.window.backImage = plain();
  m.window.minimizeBox = pick(2);
  m.window.maximizeBox = pick(2);
  for (int k = 0; k < kCtrlKindCount; ++k) {
    ControlNode n = MakeNode(CTRL_KIND(k), {}, u"n" + std::u16string(1, char16_t(u'a' + k)));
    vary(n);
    if (auto* tab = n.As<CQKTab>())
      for (int p = pick(3); p > 0; --p) {
        Page& page = tab->pages.emplace_back();
        page.title = word();
        if (pick(2)) page.backColour = colour();
        page.backImage = plain();
        for (int j = 0; j < kCtrlKindCount; ++j) {
          if (j == CTRL_TAB || j == CTRL_TIMER) continue;
          ControlNode inner = MakeNode(CTRL_KIND(j), {}, u"p" + std::u16string(1, char16_t(u'a' + j)));
          vary(inner);
          page.nodes.push_back(std::move(inner));
        }
      }
    m.nodes.push_back(std::move(n));
  }
  return m;
}

// The first line where the texts differ, both versions; "" when equal.
std::u16string FirstDifference(const std::u16string& a, const std::u16string& b) {
  if (a == b) return {};
  size_t start = 0;
  while (start < a.size() && start < b.size()) {
    const size_t ea = std::min(a.find(u'\n', start), a.size()), eb = std::min(b.find(u'\n', start), b.size());
    if (ea != eb || a.compare(start, ea - start, b, start, eb - start) != 0)
      return a.substr(start, ea - start) + u"\n  versus\n" + b.substr(start, eb - start);
    start = ea + 1;
  }
  return u"(one text is longer)";
}

TEST_F(WindowTextTest, GeneratedModelsRoundTrip) {
  for (unsigned seed = 1; seed <= 200; ++seed) {
    const std::u16string once = Write(Generated(seed), u"w");
    const std::u16string twice = Write(Read(once), u"w");
    ASSERT_EQ(FirstDifference(twice, once), u"") << "seed " << seed;
  }
}

}  // namespace
