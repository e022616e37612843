// The layout half of completion over a fixture catalogue: tag and attribute
// lists for a word and a context, attribute values, element skeletons and
// the recognition of the element a tag opens.
#include <gtest/gtest.h>

#include "catalogue/completion.h"
#include "catalogue/control_catalogue.h"

namespace {

class LayoutCompletionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ControlCatalogue c;
    c.controls = {
        {"按钮", {"宽度", "高度", "标题"}, {"宽度=\"100\"", "标题=\"按钮\""}},
        {"按钮组", {"宽度", "方向"}, {}},
        {"标签", {"文本"}, {"文本=\"标签\""}},
        {"按钮", {"重复"}, {}},  // a repeated name: the first one wins
        {"", {""}, {}},           // a control and an attribute without a name
    };
    c.attrValues = {{"方向", {"水平", "垂直"}}, {"标题", {}}, {"方向", {"其他"}}};
    g_controlCatalogue = c;
  }
  void TearDown() override { InitControlCatalogue(); }
};

TEST_F(LayoutCompletionTest, CompletionTable) {
  struct Case {
    const char* word;
    const char* context;
    const char* list;
    int entered;
  } cases[] = {
      {"<", "", "按钮?1 按钮组?1 标签?1 按钮?1 ?1", 0},
      {"<", "线性布局>", "按钮?1 按钮组?1 标签?1 按钮?1 ?1", 0},
      {"<", "相对布局>", "按钮?1 按钮组?1 标签?1 按钮?1 ?1", 0},
      {"<", "按钮>", "", 0},
      {"", "", "", 0},
      {"按钮", "按钮", "", 0},
      {"按", "", "按钮?1 按钮组?1 按钮?1", 3},
      {"  标", "", "标签?1", 3},
      {"x", "", "", 1},
      {"", "按钮", "宽度?2 高度?2 标题?2 宽度?2 方向?2 重复?2", 0},
      {"宽", "按钮", "宽度?2 宽度?2", 3},
      {"标", "标签", "", 3},
      {"文", "标签>", "", 0},
      {"", "按钮组", "宽度?2 方向?2", 0},
  };
  for (const Case& c : cases) {
    std::string list;
    EXPECT_EQ(AddLayoutCompletions(list, c.word, c.context), c.entered) << c.word << " / " << c.context;
    EXPECT_EQ(list, c.list) << c.word << " / " << c.context;
  }
}

TEST_F(LayoutCompletionTest, DispatchTakesTheLayoutBranchForOtherFiles) {
  std::string list;
  EXPECT_EQ(BuildCompletionList(list, "标", "/p/main.xml", "", 0), 3);
  EXPECT_EQ(list, "标签?1");
  list.clear();
  EXPECT_EQ(BuildCompletionList(list, "标", "/p/窗口.qwin", "", 0), 3);
  EXPECT_EQ(list, "标签?1");
}

TEST_F(LayoutCompletionTest, AttributeValues) {
  std::string list = "a?1";
  EXPECT_EQ(ListAttributeValues(list, "方向"), 6);
  EXPECT_EQ(list, "a?1 水平?2 垂直?2") << "the first list of the name, appended";
  for (const char* none : {"标题", "宽度", ""}) {
    std::string empty;
    EXPECT_EQ(ListAttributeValues(empty, none), 0) << none;
    EXPECT_EQ(empty, "") << none;
  }
}

TEST_F(LayoutCompletionTest, SkeletonsTable) {
  struct Case {
    const char* text;
    int indentation;
    int tabWidth;
    bool ok;
    const char* result;
    int caret;
  } cases[] = {
      {"按钮", 0, 4, true, "按钮\n    宽度=\"100\"\n    标题=\"按钮\"\n    >\n</按钮>", 6},
      {"按钮组", 0, 4, true, "按钮组\n    >\n</按钮组>", 9},
      {"标签", 2, 3, true, "标签\n     文本=\"标签\"\n     >\n  </标签>", 6},
      {"高度", 8, 4, true, "高度=\"\"", 8},
      {"重复", 0, 4, true, "重复=\"\"", 8},
      {"没有", 0, 4, false, "没有", -1},
      {"标签", 1024, 4, true, "标签\n文本=\"标签\"\n>\n</标签>", 6},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    int caret = -1;
    EXPECT_EQ(InsertControlSkeleton(text, c.indentation, c.tabWidth, &caret), c.ok) << c.text;
    EXPECT_EQ(text, c.result) << c.text << " at " << c.indentation;
    EXPECT_EQ(caret, c.caret) << c.text;
  }
}

TEST_F(LayoutCompletionTest, SkeletonInnerIndentationIsCappedBelow1024Columns) {
  std::string text = "按钮组";
  ASSERT_TRUE(InsertControlSkeleton(text, 1022, 4, nullptr));
  const std::string expected = "按钮组\n" + std::string(1023, ' ') + ">\n" + std::string(1022, ' ') + "</按钮组>";
  EXPECT_EQ(text, expected);
}

TEST_F(LayoutCompletionTest, TagRecognitionTable) {
  struct Case {
    const char* text;
    bool withClose;
    int kind;
    const char* name;
  } cases[] = {
      {"线性布局", true, 1, "线性布局>"},
      {"线性布局 宽度=\"1\">", false, 1, "线性布局"},
      {"相对布局x", true, 1, "相对布局>"},
      {"按钮组 方向=\"水平\"", false, 2, "按钮"},  // the first control the text begins with
      {"标签>", true, 2, "标签>"},
      {"其他>", true, 0, "unchanged"},
      {"", false, 0, "unchanged"},
      {"?xml version=\"1.0\"?>", false, 0, "unchanged"},
  };
  for (const Case& c : cases) {
    std::string name = "unchanged";
    EXPECT_EQ(CompleteLayoutTag(c.text, c.withClose, name), c.kind) << c.text;
    EXPECT_EQ(name, c.name) << c.text;
  }
}

}  // namespace
