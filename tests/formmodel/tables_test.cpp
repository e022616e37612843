// The property, category and event tables and the font text.
#include <gtest/gtest.h>

#include <vector>

#include "fake_context.h"
#include "formmodel/kinds.h"
#include "formmodel/logfont.h"

TEST(FormModelTables, NamesCategoriesAndCarriedProperties) {
  EXPECT_EQ(GetPropertyName(53), u"背景透明");
  EXPECT_EQ(GetPropertyName(0), u"X坐标");
  EXPECT_EQ(GetPropertyName(54), u"");
  EXPECT_EQ(GetPropertyName(-1), u"");
  struct Category {
    int id;
    const char16_t* text;
  } categories[] = {{11, u"其他"}, {25, u"外观"}, {99, u"其他"}, {4, u"其他"}, {24, u"其他"},
                    {5, u"基本"},  {37, u"基本"}, {0, u"位置"},  {3, u"位置"}, {43, u"外观"}, {-1, u"其他"}};
  for (const auto& c : categories) EXPECT_EQ(GetPropertyCategory(c.id), c.text) << c.id;
  struct Has {
    int kind, id;
    bool has;
  } has[] = {{14, 2, false}, {13, 4, false}, {17, 17, true}, {16, 4, false}, {14, 34, true},
             {0, 53, true},  {1, 53, false}, {18, 0, false}, {-1, 0, false}};
  for (const auto& h : has) EXPECT_EQ(CtrlHasProperty(h.kind, h.id), h.has) << h.kind << " " << h.id;
  for (int id = 0; id < kPropCount; ++id) EXPECT_FALSE(CtrlHasProperty(18, id));
}

TEST(FormModelTables, IdsAreAppendedInTableOrder) {
  std::vector<int> ids = {7, 8, 9};
  GetCtrlPropertyIds(17, ids);
  ASSERT_EQ(ids.size(), 25u);
  EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 6), (std::vector<int>{7, 8, 9, 0, 1, 2}));
  EXPECT_EQ(ids.back(), 52);
  std::vector<int> none;
  GetCtrlPropertyIds(18, none);
  EXPECT_TRUE(none.empty());
}

TEST(FormModelTables, ATimerAndALabelShareOnlyThePosition) {
  std::vector<int> first;
  GetCtrlPropertyIds(CTRL_TIMER, first);
  std::vector<std::u16string> common;
  for (int id : first)
    if (CtrlHasProperty(CTRL_STATIC, id)) common.push_back(GetPropertyName(id));
  EXPECT_EQ(common, (std::vector<std::u16string>{u"X坐标", u"Y坐标"}));
}

TEST(FormModelTables, HandlerNamesFollowTheLanguageAtEachCall) {
  FakeContext context;
  context.language = 1;
  EXPECT_EQ(MakeCloseHandlerName(u"main"), u"main_close");
  context.language = 0;
  EXPECT_EQ(MakeCloseHandlerName(u"main"), u"main_关闭");
  EXPECT_EQ(MakeClickHandlerName(u""), u"_点击");
  context.language = 1;
  EXPECT_EQ(MakeHeadSortHandlerName(u"表格0"), u"表格0_headsort");
  EXPECT_EQ(KindPrefix(CTRL_TIMER, 0), u"定时器");
  EXPECT_EQ(KindKeyword(CTRL_TIMER), u"时钟");
  EXPECT_EQ(KindPrefix(CTRL_GRIDCTRL, 1), u"gridctrl");
}

TEST(FormModelFontText, TheDefaultFontGoesThereAndBack) {
  const LOGFONTW font = DefaultControlFont();
  const std::u16string text = LogFontToText(font);
  EXPECT_EQ(text, u"-11 0 0 0 400 0 0 0 134 0 0 0 0 MS Shell Dlg 2");
  EXPECT_EQ(std::count(text.begin(), text.end(), u' '), 13 + 3);  // three inside the face name
  const LOGFONTW back = TextToLogFont(text);
  EXPECT_TRUE(back == font);
  EXPECT_EQ(back.FaceName(), u"MS Shell Dlg 2");
}

TEST(FormModelFontText, AnyTextReadsIntoAFont) {
  struct Case {
    const char16_t* text;
    int32_t height, width, escapement, weight;
    uint8_t italic, charset;
    const char16_t* face;
  } cases[] = {
      {u"", 0, 0, 0, 0, 0, 0, u""},
      {u"12 0 0 0 700", 12, 0, 0, 700, 0, 0, u""},
      {u"a b c", 0, 0, 0, 0, 0, 0, u""},
      {u"1 2 3 4 5 300 0 0 -1 0 0 0 0 宋体", 1, 2, 3, 5, 44, 255, u"宋体"},
      {u" 7", 0, 7, 0, 0, 0, 0, u""},
      {u" -3x 99999999999 +4", 0, -3, 2147483647, 0, 0, 0, u""},
      {u"0 0 0 0 0 0 0 0 0 0 0 0 0  lead", 0, 0, 0, 0, 0, 0, u" lead"},
  };
  for (const auto& c : cases) {
    const LOGFONTW f = TextToLogFont(c.text);
    EXPECT_EQ(f.lfHeight, c.height) << (const char*)WideToUtf8(c.text).c_str();
    EXPECT_EQ(f.lfWidth, c.width);
    EXPECT_EQ(f.lfEscapement, c.escapement);
    EXPECT_EQ(f.lfWeight, c.weight);
    EXPECT_EQ(f.lfItalic, c.italic);
    EXPECT_EQ(f.lfCharSet, c.charset);
    EXPECT_EQ(f.FaceName(), c.face);
  }
  // The text ends at its first zero, as the C string it stands for.
  const LOGFONTW cut = TextToLogFont(std::u16string(u"12 7\0 9 0 0 0 0 0 0 0 0 0 0 face", 32));
  EXPECT_EQ(cut.lfHeight, 12);
  EXPECT_EQ(cut.lfWidth, 7);
  EXPECT_EQ(cut.lfEscapement, 0);
  EXPECT_EQ(cut.FaceName(), u"");
  LOGFONTW named;
  named.SetFaceName(std::u16string(u"ab\0cd", 5));
  EXPECT_EQ(named.FaceName(), u"ab");
  EXPECT_EQ(named.lfFaceName[3], 0);
  const LOGFONTW wide = TextToLogFont(u"0 0 0 0 0 0 0 0 0 0 0 0 0 " + std::u16string(40, u'F'));
  EXPECT_EQ(wide.FaceName(), std::u16string(31, u'F'));
  EXPECT_EQ(wide.lfFaceName[31], 0);
}
