// Completion, call tips and hover texts of the code view in real windows:
// keys typed through the X server as a user types them, the list the editing
// component shows read back item by item, the texts the view hands its host.
#include <gtest/gtest.h>

#include <wx/app.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/settings.h"
#include "catalogue/api_catalogue.h"
#include "catalogue/symbol_index.h"
#include "code_view_fixture.h"
#include "editor/codedoc.h"
#include "editor/scintilla_wnd.h"
#include "gui_test.h"
#include "platform/wxtext.h"
#include "recording_host.h"
#include "temp_dir.h"
#include "x_input.h"

namespace {

constexpr const char* kCatalogue =
    "<r><Platform name=\"windows\"><dll name=\"d\"><namespace name=\"n\">"
    "<function name=\"Print\"><pram>函数原型:|Print(text, count)\r\n函数说明:|Prints the text.\r\n"
    "调用例子:|Print(\"a\", 1)\r\n</pram></function>"
    "<function name=\"Beep\"><pram>函数原型:|Beep()\r\n函数说明:|Sounds.\r\n调用例子:|Beep()</pram></function>"
    "<function name=\"abs\"><pram>函数原型:|abs(x)\r\n函数说明:|d\r\n调用例子:|abs(1)</pram></function>"
    "</namespace></dll></Platform></r>";

// Moves the list's selection to its first item.
void SelectFirst(CScintillaWnd* e) {
  for (int i = 0; i < 60; ++i) e->LineUp();
}

class CompletionGuiTest : public qk::test::CodeViewFixture {
 protected:
  void SetUp() override {
    ResetSettingsToDefaults();
    InitApiCatalogue();
    ASSERT_TRUE(ParseApiCatalogue(kCatalogue, g_apiCatalogue.platforms));
    ClearSymbolIndex();
    ParseSymbolBuffer("/p/lib.q", "aGlobal:2|####aFun(x, y):5|");
    COM_PLUGIN plugin;
    plugin.progId = "QK.Sample";
    plugin.methods = {{"int Add(int a, int b)", "Add"}, {"bool Close()", "Close"}};
    plugin.properties = {"Count"};
    host.plugins.push_back(plugin);
    dir.Write("src/资源/Logo.png", "png");
    dir.Write("src/资源/icon.png", "png");
    dir.Write("src/资源/sub/inner.png", "png");
    oldSourceFolder = CurrentProject.sourceFolder;
    CurrentProject.sourceFolder = qk::FromUtf8((dir.path() / "src").string());
    CodeViewFixture::SetUp();
  }
  void TearDown() override {
    CodeViewFixture::TearDown();
    CurrentProject.sourceFolder = oldSourceFolder;
    DestroyApiCatalogue();
    ClearSymbolIndex();
  }

  // Opens a source of the text with the caret at its end and the editor focused.
  CScintillaWnd* OpenTyping(const std::string& text) {
    CQKDoc* doc = Open(dir.Write("main.q", "\xEF\xBB\xBF" + text));
    if (!doc) return nullptr;
    view = doc->GetCodeView();
    CScintillaWnd* e = view->editor();
    e->DocumentEnd();
    qk::test::FocusTopLevel(e);
    e->SetFocus();
    if (!qk::test::PumpUntil([e] { return wxWindow::FindFocus() == e; }, 2000)) return nullptr;
    return e;
  }
  void Type(const std::string& keys) {
    qk::test::TypeText(keys);
    qk::test::PumpEvents(80);
  }
  // The items of the open list in its order, read by moving its selection
  // from the first item down.
  static std::vector<std::string> ListItems(CScintillaWnd* e) {
    std::vector<std::string> items;
    if (!e->AutoCompActive()) return items;
    for (int i = 0; i < 60; ++i) e->LineUp();
    for (int i = 0; i < 60; ++i) {
      const std::string item = qk::ToUtf8(e->AutoCompGetCurrentText());
      if (!items.empty() && items.back() == item) break;
      items.push_back(item);
      e->LineDown();
    }
    return items;
  }
  static std::vector<std::string> Items(std::initializer_list<const char*> names) {
    return std::vector<std::string>(names.begin(), names.end());
  }

  qk::test::RecordingHost host;
  qk::test::TempDir dir;
  CQKView* view = nullptr;
  wxString oldSourceFolder;
};

TEST_F(CompletionGuiTest, ANameAndADotListEveryMemberANumberTheGeneralList) {
  CScintillaWnd* e = OpenTyping("var x = 1\n");
  ASSERT_NE(e, nullptr);
  Type("x.");
  ASSERT_TRUE(e->AutoCompActive());
  EXPECT_EQ(host.asks.back(), "members ");
  SelectFirst(e);
  EXPECT_EQ(ListItems(e), Items({"Add<QK.Sample>", "Close<QK.Sample>", "Count<QK.Sample>"}));
  qk::test::SaveScreenshot(frame_, "completion_plugin_members");
  // Typing on narrows the list; choosing inserts the name before "<".
  Type("c");
  EXPECT_EQ(host.asks.back(), "members .c");
  SelectFirst(e);
  EXPECT_EQ(ListItems(e), Items({"Close<QK.Sample>", "Count<QK.Sample>"}));
  SelectFirst(e);
  qk::test::TapKeys({"Return"});
  qk::test::PumpEvents(80);
  EXPECT_EQ(std::string(e->GetTextRaw().data()), "var x = 1\nx.Close");

  Type("\n3.");
  EXPECT_EQ(host.asks.back(), "list 3. " + view->GetEditorPath());
  EXPECT_FALSE(e->AutoCompActive());
}

TEST_F(CompletionGuiTest, TheGeneralListShowsItsFiveSourcesWithPictures) {
  CScintillaWnd* e = OpenTyping("");
  ASSERT_NE(e, nullptr);
  Type("a");
  ASSERT_TRUE(e->AutoCompActive());
  SelectFirst(e);
  // Sorted by the component, without regard to case.
  EXPECT_EQ(ListItems(e), Items({"abs", "aFun", "aGlobal", "array"}));
  qk::test::SaveScreenshot(frame_, "completion_general_list");
  // A snippet expands into its block.
  e->AutoCompCancel();
  e->ClearAll();
  Type("if");
  ASSERT_TRUE(e->AutoCompActive());
  SelectFirst(e);
  EXPECT_EQ(ListItems(e), Items({"if()...end", "if()..else..end", "if().elseif().else.end"}));
  SelectFirst(e);
  qk::test::TapKeys({"Return"});
  qk::test::PumpEvents(80);
  EXPECT_EQ(std::string(e->GetTextRaw().data()), "if()\nend");
  EXPECT_EQ(e->GetCurrentPos(), 3);
}

TEST_F(CompletionGuiTest, AWordEqualToTheOnlyCandidateClosesTheList) {
  CScintillaWnd* e = OpenTyping("");
  ASSERT_NE(e, nullptr);
  Type("Bee");
  ASSERT_TRUE(e->AutoCompActive());
  Type("p");
  EXPECT_FALSE(e->AutoCompActive());
}

TEST_F(CompletionGuiTest, ResourceNamesAfterRcInStrings) {
  CScintillaWnd* e = OpenTyping("");
  ASSERT_NE(e, nullptr);
  Type("x = \"rc:");
  ASSERT_TRUE(e->AutoCompActive());
  SelectFirst(e);
  EXPECT_EQ(ListItems(e), Items({"icon.png", "Logo.png"}));
  qk::test::SaveScreenshot(frame_, "completion_resources");
  Type("Lo");
  ASSERT_TRUE(e->AutoCompActive());
  SelectFirst(e);
  EXPECT_EQ(ListItems(e), Items({"Logo.png"}));
  e->AutoCompCancel();
  // Without "rc:" nothing is shown, and an open list stays as it is.
  Type("\" + \"ab");
  EXPECT_FALSE(e->AutoCompActive());
  e->AutoCompShow(0, "cat?1 cow?1");
  Type("c");
  ASSERT_TRUE(e->AutoCompActive());
  EXPECT_EQ(qk::ToUtf8(e->AutoCompGetCurrentText()).empty(), false);
}

TEST_F(CompletionGuiTest, AnOverlongCaretLineGivesNoList) {
  CScintillaWnd* e = OpenTyping("Be" + std::string(1030, ' ') + "Be");
  ASSERT_NE(e, nullptr);
  EXPECT_FALSE(view->ShowCompletionList());
  EXPECT_FALSE(e->AutoCompActive());
  e->SetText("Be");
  e->DocumentEnd();
  EXPECT_TRUE(view->ShowCompletionList());
  EXPECT_TRUE(e->AutoCompActive());
}

TEST_F(CompletionGuiTest, CallTipsFollowTheArguments) {
  CScintillaWnd* e = OpenTyping("");
  ASSERT_NE(e, nullptr);
  Type("Print(");
  EXPECT_TRUE(e->CallTipActive());
  Type("1,");
  EXPECT_TRUE(e->CallTipActive());
  Type("2,");
  EXPECT_FALSE(e->CallTipActive());  // a third argument beyond two
  Type("3)");
  EXPECT_FALSE(e->CallTipActive());
  Type("\naFun(");
  EXPECT_TRUE(e->CallTipActive());
  Type(")");
  EXPECT_FALSE(e->CallTipActive());
  Type("\nobj.Add(");
  EXPECT_TRUE(e->CallTipActive());
  EXPECT_NE(std::find(host.asks.begin(), host.asks.end(), "plugin Add"), host.asks.end());
  Type(")\nnothing(");
  EXPECT_FALSE(e->CallTipActive());
}

TEST_F(CompletionGuiTest, CallTipTextsTable) {
  ASSERT_NE(OpenTyping(""), nullptr);
  InitApiCatalogue();
  ASSERT_TRUE(ParseApiCatalogue(
      std::string(kCatalogue).replace(std::string(kCatalogue).find("</namespace>"), 0,
                                      "<function name=\"NoEnd\"><pram>函数原型:|NoEnd(a)</pram></function>"),
      g_apiCatalogue.platforms));
  struct Case {
    const char* text;
    bool found;
    const char* tip;
  } cases[] = {
      {"Print(", true, "Print(text, count)"},
      {"  Print(\"  ", true, "Print(text, count)"},
      {"Print", false, ""},
      {"Print(1,", false, ""},
      {"NoEnd(", true, ""},  // no "\r\n": an empty tip that counts as found
      {"aFun(", true, "aFun(x, y)"},
      {"nothing(", false, ""},
      {"(", false, ""},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    std::string tip = "stale";
    EXPECT_EQ(view->ShowCallTip(c.text, tip), c.found) << c.text;
    EXPECT_EQ(tip, c.tip) << c.text;
  }
}

TEST_F(CompletionGuiTest, ItemDescriptionsGoToTheHostOncePerItem) {
  CScintillaWnd* e = OpenTyping("");
  ASSERT_NE(e, nullptr);
  host.tips.clear();
  view->ShowCompletionItemTip("Print");
  view->ShowCompletionItemTip("Print");
  view->ShowCompletionItemTip("var");
  view->ShowCompletionItemTip("");
  EXPECT_EQ(host.tips, (std::vector<wxString>{
                           "hide",
                           qk::FromUtf8("item 函数原型:Print(text, count)\n\n函数说明:Prints the text.\n\n"
                                        "调用例子:Print(\"a\", 1)"),
                           "hide"}));
  for (wxWindow* w : host.tipEditors) EXPECT_EQ(w, e);
  // After the list closed, the same item shows its description again.
  view->ForgetCompletionItemTip();
  host.tips.clear();
  view->ShowCompletionItemTip("var");
  EXPECT_EQ(host.tips, std::vector<wxString>{"hide"});

  // Moving through a shown list with the keys: each library item the
  // selection reaches registers its description.
  Type("a");
  ASSERT_TRUE(e->AutoCompActive());
  host.tips.clear();
  qk::test::TapKeys({"Down"});
  qk::test::PumpEvents(80);
  EXPECT_EQ(host.tips, std::vector<wxString>{"hide"});  // aFun: a user function
  qk::test::TapKeys({"Up"});
  qk::test::PumpEvents(80);
  ASSERT_EQ(host.tips.size(), 3u);
  EXPECT_TRUE(host.tips[2].StartsWith(qk::FromUtf8("item 函数原型:abs(x)"))) << host.tips[2];
}

TEST_F(CompletionGuiTest, HoverRegistersTheVariableWhileDebugging) {
  const std::string far(260, 'x');
  CScintillaWnd* e = OpenTyping("a = Print(b)\n" + far + " = a\n");
  ASSERT_NE(e, nullptr);
  host.variables["a"] = "a = 5";
  host.debugging = true;
  auto pointOf = [e](int pos) { return e->PointFromPosition(pos) + wxPoint(2, 4); };
  host.tips.clear();
  qk::test::MovePointer(e, pointOf(0));
  ASSERT_TRUE(qk::test::PumpUntil([&] { return !host.tips.empty() && host.tips.back() == "variable a = 5"; }, 2000));
  EXPECT_EQ(host.tips.front(), "remove variable");

  // Not while nothing is debugged; not for a word past the line's 256th byte.
  struct Case {
    int pos;
    bool debugging;
    bool registered;
  } cases[] = {{0, true, true}, {0, false, false}, {13 + 263, true, false}, {4, true, false}};
  for (const Case& c : cases) {
    host.debugging = c.debugging;
    host.tips.clear();
    view->HandleMouseMove(pointOf(c.pos));
    ASSERT_FALSE(host.tips.empty());
    EXPECT_EQ(host.tips.front(), "remove variable");
    EXPECT_EQ(host.tips.back() == "variable a = 5", c.registered) << c.pos;
  }
}

}  // namespace
