#include "base/settings.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/events.h"
#include "base/globals.h"
#include "base/notifier.h"
#include "platform/msgbox.h"
#include "temp_dir.h"

namespace {

class SettingsTest : public ::testing::Test {
 protected:
  void Load(const std::u16string& ini) {
    g_settingsPath = wxString::FromUTF8(dir.Write("MainSettings.ini", qk::test::Utf16File(ini)).string());
    ResetSettingsToDefaults();
    LoadEditorSettings();
    LoadStartupSettings();
  }
  void TearDown() override {
    g_settingsPath.clear();
    ResetSettingsToDefaults();
  }
  qk::test::TempDir dir;
};

}  // namespace

TEST_F(SettingsTest, ValuesReadAsTheirRulesSay) {
  struct Case {
    std::u16string ini;
    std::function<bool()> holds;
    const char* what;
  };
  const Case cases[] = {
      {u"[Editor]\r\nFontBold=true\r\n", [] { return !g_editorFontBold; }, "FontBold true is false"},
      {u"[Editor]\r\nFontBold=1\r\n", [] { return g_editorFontBold; }, "FontBold 1 is true"},
      {u"[Editor]\r\nReplaceSign=0\r\n", [] { return !g_replaceFullWidth; }, "ReplaceSign 0 turns it off"},
      {u"[EditColor]\r\nkeywords=\r\n", [] { return g_editColours[kColKeywords] == 0xFF0000u; }, "empty colour"},
      {u"[EditColor]\r\nkeywords=zz\r\n", [] { return g_editColours[kColKeywords] == 0u; }, "zz colour"},
      {u"[EditBkColor]\r\nbp=00ff00\r\n", [] { return g_editBkColours[kBkBreakpoint] == 0x00FF00u; }, "bk colour"},
      {u"[StartPage]\r\nShow=FALSE\r\n", [] { return !g_showStartPage; }, "Show FALSE"},
      {u"[StartPage]\r\nShow=no\r\n", [] { return g_showStartPage; }, "Show no"},
      {u"[StartPage]\r\nClose=false\r\n", [] { return !g_closeStartPageAfterLoad; }, "Close false"},
      {u"[BakManager]\r\nTime=abc\r\n", [] { return g_autoBackupMinutes == 0; }, "Time abc"},
      {u"[BakManager]\r\nTime=15\r\nRun=False\r\n", [] { return g_autoBackupMinutes == 15 && !g_autoBackupEnabled; },
       "Time 15, Run False"},
      {u"[Editor]\r\nFontFace=Noto Sans Mono\r\nFontSize=14\r\nTabWidth=8\r\n",
       [] { return g_editorFontFace == "Noto Sans Mono" && g_editorFontSize == 14 && g_editorTabWidth == 8; },
       "font"},
      {u"[Editor]\r\nFontFace=\r\nFontSize=\r\n", [] { return g_editorFontFace == "新宋体" && g_editorFontSize == 11; },
       "empty keys keep defaults"},
      {u"[OtherSetting]\r\ndeleteLine=1\r\nautoSet=2\r\n",
       [] { return g_formatRemoveBlankLines && !g_formatSmartLayout; }, "other settings"},
      {u"[APKSDK]\r\njava=/usr/lib/jvm/java-17\r\n", [] { return g_javaPath == "/usr/lib/jvm/java-17"; }, "java"},
  };
  for (const Case& c : cases) {
    Load(c.ini);
    EXPECT_TRUE(c.holds()) << c.what;
  }
}

TEST_F(SettingsTest, DefaultsHoldForAMissingFile) {
  g_settingsPath = wxString::FromUTF8((dir.path() / "none.ini").string());
  ResetSettingsToDefaults();
  LoadEditorSettings();
  LoadStartupSettings();
  EXPECT_EQ(g_editColours[kColString], 0x1515A3u);
  EXPECT_EQ(g_editBkColours[kBkSelectionText], 0x6F3D11u);
  EXPECT_TRUE(g_showStartPage);
  EXPECT_EQ(g_autoBackupMinutes.load(), 60);
}

TEST_F(SettingsTest, WritesKeepTheFileUtf16AndOtherSections) {
  Load(u"[Keep]\r\nx=中\r\n");
  std::u16string longValue(1100, u'v');
  ASSERT_TRUE(WriteMainSetting("Editor", "FontFace", wxString(std::wstring(1100, L'v'))));
  EXPECT_EQ(ReadMainSetting("Editor", "FontFace").length(), 1023u);
  EDITOR_SETTINGS s;
  s.fontFace = "Mono";
  s.fontSize = 13;
  s.bold = true;
  s.tabWidth = 2;
  s.replaceFullWidth = false;
  int told = 0;
  qk::Subscription changed = qk::Subscribe<qk::events::SettingsChanged>(
      [&](const qk::events::SettingsChanged& e) { told += e.section == "Editor" ? 1 : 0; });
  EXPECT_TRUE(SaveEditorSettings(s));
  EXPECT_EQ(told, 1);
  EXPECT_EQ(g_editorFontSize, 13);
  std::string bytes = qk::test::ReadBytes(dir.path() / "MainSettings.ini");
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
  EXPECT_EQ(ReadMainSetting("Keep", "x"), wxString::FromUTF8("中"));
  EXPECT_EQ(ReadMainSetting("editor", "fontbold"), "1");
  EXPECT_EQ(ReadMainSetting("Editor", "ReplaceSign"), "0");
}

TEST_F(SettingsTest, NoSettingsPathMeansEmptyReadsAndFailedWrites) {
  g_settingsPath.clear();
  EXPECT_EQ(ReadMainSetting("A", "b"), "");
  EXPECT_FALSE(WriteMainSetting("A", "b", "c"));
}

TEST_F(SettingsTest, AChangedSettingThatCannotBeWrittenIsTold) {
  // The settings file's folder is gone: every write fails.
  g_settingsPath = wxString::FromUTF8((dir.path() / "gone" / "MainSettings.ini").string());
  std::vector<wxString> boxes;
  MessageBoxHandler previous = SetMessageBoxHandler([&](const wxString& text, const wxString&, long style) {
    boxes.push_back(text);
    return DefaultMessageBoxAnswer(style);
  });
  int told = 0;
  qk::Subscription changed =
      qk::Subscribe<qk::events::SettingsChanged>([&](const qk::events::SettingsChanged&) { ++told; });
  EDITOR_SETTINGS s;
  s.fontSize = 14;
  EXPECT_FALSE(SaveEditorSettings(s));
  SetMessageBoxHandler(previous);
  ASSERT_EQ(boxes.size(), 1u) << "told once, not once a key";
  EXPECT_EQ(boxes[0], wxString::FromUTF8("保存设置失败: ") + g_settingsPath);
  EXPECT_EQ(told, 0);
}

TEST(ColourTextTest, ParsesLeadingHexDigits) {
  EXPECT_EQ(ParseColourText("b0ffff"), 0xB0FFFFu);
  EXPECT_EQ(ParseColourText("12zz"), 0x12u);
  EXPECT_EQ(ParseColourText(""), 0u);
  EXPECT_EQ(FormatColourText(0xFF), "0000FF");
}

TEST(EditorSettingsRecord, StartsEmpty) {
  EDITOR_SETTINGS r;
  r.fontFace = "x";
  InitEditorSettings(r);
  EXPECT_TRUE(r.fontFace.empty());
  EXPECT_EQ(r.fontSize, 0);
  EXPECT_FALSE(r.bold);
  EXPECT_EQ(r.tabWidth, 8);
  EXPECT_FALSE(r.replaceFullWidth);
}
