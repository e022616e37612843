// The layout control catalogue: loading control.xml into g_controlCatalogue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/control_catalogue.h"
#include "temp_dir.h"

namespace {

using Strings = std::vector<std::string>;

ControlCatalogue Parse(const std::string& xml) {
  ControlCatalogue c;
  EXPECT_TRUE(ParseControlCatalogue(xml, c)) << xml;
  return c;
}

TEST(ControlCatalogue, ControlsWithAttributesAndDefaults) {
  const ControlCatalogue c = Parse(
      "<controls>"
      "<control name=\"线性布局\"><attr name=\"宽度\" default=\"填充父窗体\"/><attr name=\"方向\" default=\"垂直\"/></control>"
      "<control name=\"按钮\"><attr name=\"id\" default=\"\"/><attr name=\"文本\" default=\"按钮\"/><attr name=\"背景\"/>"
      "<note/><Attr name=\"skipped\"/></control>"
      "<control/>"
      "</controls>");
  ASSERT_EQ(c.controls.size(), 3u);
  EXPECT_EQ(c.controls[0].name, "线性布局");
  EXPECT_EQ(c.controls[0].attributes, (Strings{"宽度", "方向"}));
  EXPECT_EQ(c.controls[0].defaults, (Strings{"宽度=\"填充父窗体\"", "方向=\"垂直\""}));
  // Attributes with an empty or missing default are listed but get no assignment.
  EXPECT_EQ(c.controls[1].attributes, (Strings{"id", "文本", "背景"}));
  EXPECT_EQ(c.controls[1].defaults, (Strings{"文本=\"按钮\""}));
  EXPECT_EQ(c.controls[2].name, "");
  EXPECT_TRUE(c.controls[2].attributes.empty());
  EXPECT_TRUE(c.attrValues.empty());
}

TEST(ControlCatalogue, DefaultsStayWellFormedAttributeText) {
  const ControlCatalogue c = Parse(
      "<c><control name=\"x\"><attr name=\"文本\" default=\"a &quot;b&quot; &amp; &lt;c&gt;\"/></control></c>");
  EXPECT_EQ(c.controls.at(0).defaults, (Strings{"文本=\"a &quot;b&quot; &amp; &lt;c>\""}));
}

TEST(ControlCatalogue, ValueListsAreReadAfterTheLastControlOnly) {
  const ControlCatalogue c = Parse(
      "<c>"
      "<control name=\"a\"/>"
      "<attrvalues><attr name=\"between\"><value>x</value></attr></attrvalues>"
      "<control name=\"b\"/>"
      "<attrvalues><attr name=\"宽度\"><value>填充父窗体</value><value>包裹内容</value><other>n</other></attr>"
      "<attr name=\"空\"/></attrvalues>"
      "<attrvalues><attr name=\"方向\"><value>垂直</value></attr></attrvalues>"
      "</c>");
  ASSERT_EQ(c.controls.size(), 2u);
  ASSERT_EQ(c.attrValues.size(), 3u);
  EXPECT_EQ(c.attrValues[0].name, "宽度");
  EXPECT_EQ(c.attrValues[0].values, (Strings{"填充父窗体", "包裹内容"}));
  EXPECT_EQ(c.attrValues[1].name, "空");
  EXPECT_TRUE(c.attrValues[1].values.empty());
  EXPECT_EQ(c.attrValues[2].values, (Strings{"垂直"}));
  EXPECT_EQ(c.FindAttrValues("between"), nullptr);
}

TEST(ControlCatalogue, ValueListsWithoutControls) {
  const ControlCatalogue c = Parse("<c><attrvalues><attr name=\"可见\"><value>可见</value></attr></attrvalues></c>");
  EXPECT_TRUE(c.controls.empty());
  ASSERT_EQ(c.attrValues.size(), 1u);
}

TEST(ControlCatalogue, LookupsTakeTheFirstExactMatch) {
  const ControlCatalogue c = Parse(
      "<c><control name=\"按钮\"><attr name=\"first\"/></control><control name=\"按钮\"><attr name=\"second\"/></control>"
      "<control name=\"Button\"/>"
      "<attrvalues><attr name=\"宽度\"><value>1</value></attr><attr name=\"宽度\"><value>2</value></attr></attrvalues></c>");
  ASSERT_NE(c.FindControl("按钮"), nullptr);
  EXPECT_EQ(c.FindControl("按钮")->attributes, Strings{"first"});
  EXPECT_EQ(c.FindControl("button"), nullptr) << "control names compare with case";
  EXPECT_EQ(c.FindControl("按"), nullptr);
  ASSERT_NE(c.FindAttrValues("宽度"), nullptr);
  EXPECT_EQ(c.FindAttrValues("宽度")->values, Strings{"1"});
  EXPECT_EQ(c.FindAttrValues(""), nullptr);
}

TEST(ControlCatalogue, LoaderReplacesAndFailsEmpty) {
  qk::test::TempDir dir;
  const std::string good = dir.Write("control.xml", "<c><control name=\"按钮\"/></c>").string();
  const std::string bad = dir.Write("bad.xml", "<c><control name=\"按钮\"></c>").string();
  ASSERT_NE(LoadControlCatalogue(good), 0);
  ASSERT_NE(LoadControlCatalogue(good), 0);
  EXPECT_EQ(g_controlCatalogue.controls.size(), 1u) << "a second load replaces, it does not append";
  for (const std::string& path : {bad, (dir / "missing.xml").string()}) {
    ASSERT_NE(LoadControlCatalogue(good), 0);
    EXPECT_EQ(LoadControlCatalogue(path), 0) << path;
    EXPECT_TRUE(g_controlCatalogue.controls.empty()) << path;
  }
  DestroyControlCatalogue();
  EXPECT_TRUE(g_controlCatalogue.controls.empty());
}

}  // namespace
