// The options dialog on the real main frame: opened through its command,
// driven with clicks and keys through the X server, and seen to give its
// font to every open code and XML view and its colours to the code views.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "app/wiring.h"
#include "base/globals.h"
#include "base/settings.h"
#include "editor/codedoc.h"
#include "editor/host.h"
#include "editor/scintilla_wnd.h"
#include "frame/colorstatic.h"
#include "frame/frame_ids.h"
#include "frame_fixture.h"
#include "gui_test.h"
#include "options/font_families.h"
#include "options/settingdlg.h"
#include "platform/choosers.h"
#include "platform/java_home.h"
#include "platform/wxtext.h"
#include "x_input.h"

// An XML view that records the fonts it is given.
class TestXmlView : public TestCodeView {
 public:
  struct Font {
    wxString face;
    int size;
    bool bold;
    int tabWidth;
  };
  void ApplyEditorFont(const wxString& face, int size, bool bold, int tabWidth) override {
    fonts.push_back({face, size, bold, tabWidth});
  }
  std::vector<Font> fonts;

 private:
  wxDECLARE_DYNAMIC_CLASS(TestXmlView);
};
wxIMPLEMENT_DYNAMIC_CLASS(TestXmlView, TestCodeView);

namespace {

using qk::test::PumpEvents;
using qk::test::PumpUntil;

wxString U8(const char* s) { return wxString::FromUTF8(s); }

class OptionsDialogTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    ResetSettingsToDefaults();
    g_settingsPath = qk::FromUtf8(home->Write("MainSettings.ini", "\xFF\xFE").string());
    InstallEditorWiring();
    InstallOptionsWiring();
    registry.m_codeTemplate = new wxDocTemplate(manager, "QK Files (*.q)", "*.q", "", "q", "QK.Document", "CQKView",
                                                CLASSINFO(CQKDoc), CLASSINFO(CQKView));
    registry.m_xmlTemplate = new wxDocTemplate(manager, "XML Files (*.xml)", "*.xml", "", "xml", "TestCodeDoc",
                                               "TestXmlView", CLASSINFO(TestCodeDoc), CLASSINFO(TestXmlView));
    if (const char* java = std::getenv("JAVA_HOME")) javaHome_ = java;
    unsetenv("JAVA_HOME");
    SetColourChooser([this](wxWindow*, uint32_t initial, uint32_t& chosen) {
      initials.push_back(initial);
      if (!colourAnswer) return false;
      chosen = *colourAnswer;
      return true;
    });
  }
  void TearDown() override {
    SetColourChooser({});
    SetOpenFileChooser({});
    if (javaHome_) setenv("JAVA_HOME", javaHome_->c_str(), 1);
    FrameTest::TearDown();
    SetEditorHost(nullptr);
    g_settingsPath.clear();
    ResetSettingsToDefaults();
  }

  CQKView* OpenCode(const std::string& name) {
    std::ofstream(home->path() / name) << "var a = 1\nvar b = 2\n";
    wxView* view = registry.GetCodeView(qk::FromUtf8((home->path() / name).string()));
    PumpEvents(30);
    return dynamic_cast<CQKView*>(view);
  }
  TestXmlView* OpenXml(const std::string& name) {
    std::ofstream(home->path() / name) << "<a/>\n";
    wxView* view = registry.GetXmlView(qk::FromUtf8((home->path() / name).string()));
    PumpEvents(30);
    return dynamic_cast<TestXmlView*>(view);
  }

  static CQKSettingDlg* ShownDialog() {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* dlg = dynamic_cast<CQKSettingDlg*>(w); dlg && dlg->IsShown()) return dlg;
    return nullptr;
  }

  // Clicks "选项" on the ribbon; `steps` runs while the modal dialog is up
  // and ends it. A dialog still open after the steps is cancelled.
  bool RunOptions(const std::function<void(CQKSettingDlg&)>& steps) {
    bool ran = false;
    int waited = 0;
    qk::test::TimerSteps timer([&] {
      CQKSettingDlg* dlg = ShownDialog();
      if (!dlg) return ++waited > 100;
      PumpEvents(50);
      qk::test::FocusTopLevel(dlg);
      steps(*dlg);
      ran = true;
      PumpEvents(30);
      if (ShownDialog() == dlg && dlg->IsModal()) dlg->EndModal(wxID_CANCEL);
      return true;
    });
    // 选项 on the ribbon, clicked through the X server.
    if (!ClickRibbonButton(ID_BUTTON_QKSETTING)) return false;
    PumpUntil([&] { return ran; }, 10000);
    PumpEvents(30);
    return ran;
  }

  static void Click(wxWindow* w) {
    const wxSize size = w->GetSize();
    qk::test::ClickAt(w, wxPoint(size.x / 2, size.y / 2));
    PumpEvents(30);
  }
  // A text box emptied and typed into, as a user does.
  static void Retype(wxTextCtrl* box, const std::string& text) {
    Click(box);
    qk::test::TapKeys({"Control_L", "a"});
    qk::test::TypeText(text);
    PumpEvents(30);
  }
  // Goes to the page with Ctrl+Page Down in the notebook.
  static void SwitchTo(CQKSettingDlg& d, int page) {
    d.notebook()->SetFocus();
    PumpEvents(30);
    for (int i = 0; i < 5 && d.notebook()->GetSelection() != page; ++i)
      qk::test::TapKeys({"Control_L", "Next"});
    PumpUntil([&] { return d.notebook()->GetPage(page)->IsShownOnScreen(); }, 1000);
    PumpEvents(50);
  }
  // Chooses an entry of a drop-down list from its popup, by clicks. The
  // popup's items show cells, not labels: they are taken by position.
  static bool Choose(wxChoice* list, const wxString& text) {
    const int index = list->FindString(text);
    if (index == wxNOT_FOUND) return false;
    Click(list);
    if (!PumpUntil([] { return qk::test::ShownPopupMenu() != nullptr; }, 3000)) return false;
    PumpEvents(100);
    GtkWidget* menu = qk::test::ShownPopupMenu();
    GList* items = gtk_container_get_children(GTK_CONTAINER(menu));
    GtkWidget* item = static_cast<GtkWidget*>(g_list_nth_data(items, index));
    g_list_free(items);
    if (!item) {
      gtk_menu_shell_cancel(GTK_MENU_SHELL(menu));
      return false;
    }
    qk::test::ClickWidget(item);
    PumpUntil([] { return qk::test::ShownPopupMenu() == nullptr; }, 2000);
    PumpEvents(50);
    return list->GetStringSelection() == text;
  }

  static wxString Ini(const char* section, const char* key) { return ReadMainSetting(section, key); }
  // The boxes that told a failed write.
  int NotSavedBoxes() const {
    int n = 0;
    for (const auto& box : boxes.boxes()) n += box.text.StartsWith(U8("保存设置失败")) ? 1 : 0;
    return n;
  }

  std::vector<uint32_t> initials;
  std::optional<uint32_t> colourAnswer;

 private:
  std::optional<std::string> javaHome_;
};

}  // namespace

TEST_F(OptionsDialogTest, ItsCommandShowsFivePagesOneAtATime) {
  const char* tabs[] = {"编辑器综合设置", "源码颜色设置", "编辑器背景色设置", "生成APK环境设置", "其他设置"};
  ASSERT_TRUE(RunOptions([&](CQKSettingDlg& d) {
    EXPECT_TRUE(d.IsModal());
    EXPECT_EQ(d.GetTitle(), U8("选项窗口"));
    EXPECT_EQ(d.GetParent(), nullptr);
    EXPECT_EQ(d.FindWindow(wxID_OK)->GetLabel(), U8("确定"));
    EXPECT_EQ(d.FindWindow(wxID_CANCEL)->GetLabel(), U8("取消"));
    ASSERT_EQ(d.notebook()->GetPageCount(), 5u);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(d.notebook()->GetPageText(i), U8(tabs[i]));
    EXPECT_EQ(d.notebook()->GetSelection(), 0);
    EXPECT_TRUE(qk::test::LayoutFaults(&d).empty());
    for (int page = 0; page < 5; ++page) {
      SCOPED_TRACE(tabs[page]);
      SwitchTo(d, page);
      EXPECT_EQ(d.notebook()->GetSelection(), page);
      for (int other = 0; other < 5; ++other)
        EXPECT_EQ(d.notebook()->GetPage(other)->IsShownOnScreen(), other == page) << other;
      for (const std::string& fault : qk::test::LayoutFaults(d.notebook()->GetPage(page))) ADD_FAILURE() << fault;
      qk::test::SaveScreenshot(&d, "options_page_" + std::to_string(page));
    }
    Click(d.FindWindow(wxID_CANCEL));
    EXPECT_EQ(ShownDialog(), nullptr);
  }));
}

TEST_F(OptionsDialogTest, ATypedTabWidthReachesEveryOpenCodeAndXmlView) {
  CQKView* a = OpenCode("a.q");
  CQKView* b = OpenCode("b.q");
  TestXmlView* xml = OpenXml("c.xml");
  ASSERT_TRUE(a && b && xml);
  ASSERT_TRUE(RunOptions([&](CQKSettingDlg& d) {
    Retype(d.editorPage()->tabEdit(), "6");
    EXPECT_EQ(d.editorPage()->tabEdit()->GetValue(), "6");
    Click(d.FindWindow(wxID_OK));
  }));
  EXPECT_EQ(g_editorTabWidth, 6);
  EXPECT_EQ(Ini("Editor", "TabWidth"), "6");
  // The face the list showed in its place is not stored for it.
  EXPECT_EQ(Ini("Editor", "FontFace"), U8("新宋体"));
  EXPECT_EQ(a->editor()->GetTabWidth(), 6);
  EXPECT_EQ(b->editor()->GetTabWidth(), 6);
  ASSERT_EQ(xml->fonts.size(), 1u);
  EXPECT_EQ(xml->fonts[0].tabWidth, 6);
  EXPECT_EQ(xml->fonts[0].size, 11);
  EXPECT_TRUE(Ini("EditColor", "keywords").empty());
}

TEST_F(OptionsDialogTest, ASizeChosenFromTheListAloneGivesTheFontAgain) {
  CQKView* code = OpenCode("a.q");
  TestXmlView* xml = OpenXml("c.xml");
  ASSERT_TRUE(code && xml);
  // A colour of the view's own, to see that colours are not given again.
  code->editor()->StyleSetForeground(5, wxColour(1, 2, 3));
  ASSERT_TRUE(RunOptions([&](CQKSettingDlg& d) {
    EXPECT_EQ(d.editorPage()->sizeList()->GetSelection(), 11 - 6);
    EXPECT_TRUE(Choose(d.editorPage()->sizeList(), "14"));
    Click(d.FindWindow(wxID_OK));
  }));
  EXPECT_EQ(ShownDialog(), nullptr);
  EXPECT_EQ(Ini("Editor", "FontSize"), "14");
  EXPECT_EQ(code->editor()->StyleGetSize(wxSTC_STYLE_DEFAULT), 14);
  ASSERT_EQ(xml->fonts.size(), 1u);
  EXPECT_EQ(xml->fonts[0].size, 14);
  EXPECT_EQ(code->editor()->StyleGetForeground(5), wxColour(1, 2, 3));
}

TEST_F(OptionsDialogTest, OkWithoutAChangeStoresNoEditorSettingAndTouchesNoView) {
  CQKView* code = OpenCode("a.q");
  TestXmlView* xml = OpenXml("c.xml");
  ASSERT_TRUE(code && xml);
  code->editor()->SetTabWidth(3);
  code->editor()->StyleSetBackground(0, wxColour(1, 2, 3));
  ASSERT_TRUE(RunOptions([&](CQKSettingDlg& d) { Click(d.FindWindow(wxID_OK)); }));
  EXPECT_EQ(code->editor()->GetTabWidth(), 3);
  EXPECT_EQ(code->editor()->StyleGetBackground(0), wxColour(1, 2, 3));
  EXPECT_TRUE(xml->fonts.empty());
  for (const char* key : {"FontFace", "FontSize", "FontBold", "TabWidth", "ReplaceSign"})
    EXPECT_TRUE(Ini("Editor", key).empty()) << key;
  EXPECT_TRUE(Ini("EditColor", "keywords").empty());
  EXPECT_TRUE(Ini("EditBkColor", "code").empty());
}

TEST_F(OptionsDialogTest, WithNoEditorOpenTheChangesAreStoredOnly) {
  ASSERT_TRUE(RunOptions([&](CQKSettingDlg& d) {
    Click(d.editorPage()->boldButton());
    Click(d.editorPage()->replaceNo());
    Click(d.FindWindow(wxID_OK));
  }));
  EXPECT_TRUE(g_editorFontBold);
  EXPECT_FALSE(g_replaceFullWidth);
  EXPECT_EQ(Ini("Editor", "FontBold"), "1");
  EXPECT_EQ(Ini("Editor", "ReplaceSign"), "0");
}

TEST_F(OptionsDialogTest, CancelEscapeAndTheCloseBoxKeepNothing) {
  CQKView* code = OpenCode("a.q");
  ASSERT_TRUE(code);
  const auto fore = g_editColours;
  const auto back = g_editBkColours;
  colourAnswer = 0x0000FF;
  const std::function<void(CQKSettingDlg&)> ends[] = {
      [](CQKSettingDlg& d) { Click(d.FindWindow(wxID_CANCEL)); },
      [](CQKSettingDlg&) { qk::test::TapKeys({"Escape"}); },
      [](CQKSettingDlg& d) { d.Close(); },
  };
  for (size_t way = 0; way < std::size(ends); ++way) {
    SCOPED_TRACE(way);
    ASSERT_TRUE(RunOptions([&](CQKSettingDlg& d) {
      Retype(d.editorPage()->tabEdit(), "7");
      SwitchTo(d, 1);
      Click(d.colourPage()->swatch(0));
      SwitchTo(d, 2);
      Click(d.backColourPage()->swatch(0));
      SwitchTo(d, 3);
      Retype(d.javaPage()->pathEdit(), "/x/java");
      EXPECT_EQ(d.javaPage()->javaPath(), "/x/java");
      ends[way](d);
      PumpEvents(50);
      EXPECT_EQ(ShownDialog(), nullptr);
    }));
    EXPECT_EQ(g_editorTabWidth, 4);
    EXPECT_EQ(g_editColours, fore);
    EXPECT_EQ(g_editBkColours, back);
    EXPECT_TRUE(g_javaPath.empty());
    EXPECT_TRUE(Ini("Editor", "TabWidth").empty());
    EXPECT_TRUE(Ini("EditColor", "keywords").empty());
    EXPECT_TRUE(Ini("APKSDK", "java").empty());
    EXPECT_EQ(code->editor()->GetTabWidth(), 4);
  }
}

TEST_F(OptionsDialogTest, AColourPickedByClickIsShownStoredAndColoursTheCodeViewsOnly) {
  CQKView* code = OpenCode("a.q");
  TestXmlView* xml = OpenXml("c.xml");
  ASSERT_TRUE(code && xml);
  g_editColours[kColKeywords] = 0x000000;
  colourAnswer = 0xFF0000;  // red 0, green 0, blue 255
  ASSERT_TRUE(RunOptions([&](CQKSettingDlg& d) {
    SwitchTo(d, 1);
    EXPECT_EQ(d.colourPage()->edit(0)->GetValue(), "000000");
    CEditColorSettingPage* page = d.colourPage();
    // The hint in the label's first colours.
    EXPECT_EQ(page->hint()->GetLabel(),
              U8("提示:\n单击颜色显示区域会弹出颜色对话框,以便修改颜色。\n颜色格式为：BBGGRR"));
    EXPECT_EQ(page->hint()->textColour(), 0x00007Fu);
    EXPECT_EQ(page->hint()->backColour(), CColorStatic::DefaultBackColour());
    Click(page->swatch(0));
    EXPECT_EQ(page->edit(0)->GetValue(), "FF0000");
    EXPECT_EQ(page->swatch(0)->GetBackgroundColour(), wxColour(0, 0, 255));
    EXPECT_EQ(page->preview(0)->textColour(), 0xFF0000u);
    qk::test::SaveScreenshot(&d, "options_colour_picked");
    // The chooser opens on black whatever the colour is.
    Click(page->swatch(1));
    Click(d.FindWindow(wxID_OK));
  }));
  EXPECT_EQ(initials, (std::vector<uint32_t>{0, 0}));
  EXPECT_EQ(Ini("EditColor", "keywords"), "FF0000");
  EXPECT_EQ(Ini("EditColor", "number"), "FF0000");
  // All six keys are written.
  EXPECT_EQ(Ini("EditColor", "text"), "000000");
  EXPECT_EQ(g_editColours[kColKeywords], 0xFF0000u);
  EXPECT_EQ(code->editor()->StyleGetForeground(5), wxColour(0, 0, 255));
  EXPECT_TRUE(xml->fonts.empty());
  EXPECT_TRUE(Ini("Editor", "TabWidth").empty());
  EXPECT_TRUE(Ini("EditBkColor", "code").empty());
}

TEST_F(OptionsDialogTest, BackgroundPreviewsShowTheirColourAsTextOrAsBackground) {
  CQKView* code = OpenCode("a.q");
  ASSERT_TRUE(code);
  const bool asText[] = {false, false, true, false, true, true, false, false, true};
  g_editBkColours[kBkLineNumber] = 0x010203;  // not the default, so the defaults change it
  auto expectShown = [&](CEditorBackColorSettingPage* page, const std::vector<ColourRef>& colours) {
    for (size_t i = 0; i < page->rowCount(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(page->previewIsText(i), asText[i]);
      if (asText[i])
        EXPECT_EQ(page->preview(i)->textColour(), colours[i]);
      else
        EXPECT_EQ(page->preview(i)->backColour(), colours[i]);
      EXPECT_EQ(page->edit(i)->GetValue(), FormatColourText(colours[i]));
      EXPECT_EQ(page->swatch(i)->GetBackgroundColour(), ColourFromRef(colours[i]));
    }
  };
  colourAnswer = 0x00ABCDEF;
  ASSERT_TRUE(RunOptions([&](CQKSettingDlg& d) {
    SwitchTo(d, 2);
    CEditorBackColorSettingPage* page = d.backColourPage();
    std::vector<ColourRef> colours(g_editBkColours.begin(), g_editBkColours.end());
    expectShown(page, colours);
    for (size_t row : {0, 4}) {
      Click(page->swatch(row));
      colours[row] = 0xABCDEF;
    }
    expectShown(page, colours);
    Click(page->defaultsButton());
    std::vector<ColourRef> defaults;
    for (const ColourKey& k : kEditBkColourKeys) defaults.push_back(ParseColourText(k.defaultText));
    expectShown(page, defaults);
    Click(page->swatch(4));
    Click(d.FindWindow(wxID_OK));
  }));
  // One changed colour rewrites all nine keys.
  const char* written[] = {"FFFFFF", "F5F5F5", "A5A5A5", "F0F0F0", "ABCDEF", "B0FFFF", "B0FFFF", "C8C8C8", "6F3D11"};
  for (size_t i = 0; i < kEditBkColourKeys.size(); ++i)
    EXPECT_EQ(Ini("EditBkColor", kEditBkColourKeys[i].key), written[i]) << kEditBkColourKeys[i].key;
  EXPECT_EQ(g_editBkColours[kBkLineNumber], 0xABCDEFu);
  // The line numbers take their colour at once, the code its background.
  EXPECT_EQ(code->editor()->StyleGetForeground(wxSTC_STYLE_LINENUMBER), ColourFromRef(0xABCDEF));
  EXPECT_EQ(code->editor()->StyleGetBackground(0), wxColour(255, 255, 255));
}

TEST_F(OptionsDialogTest, DefaultsStoreNothingUntilTheyDifferAndOk) {
  // Defaults over default colours, then OK: nothing differs, nothing stored.
  ASSERT_TRUE(RunOptions([&](CQKSettingDlg& d) {
    SwitchTo(d, 1);
    Click(d.colourPage()->defaultsButton());
    SwitchTo(d, 2);
    Click(d.backColourPage()->defaultsButton());
    Click(d.FindWindow(wxID_OK));
  }));
  EXPECT_TRUE(Ini("EditColor", "keywords").empty());
  EXPECT_TRUE(Ini("EditBkColor", "code").empty());
  // Defaults over other colours, then Cancel: nothing stored, nothing changed.
  g_editColours[kColString] = 0x123456;
  CQKView* code = OpenCode("a.q");
  ASSERT_TRUE(code);
  ASSERT_TRUE(RunOptions([&](CQKSettingDlg& d) {
    SwitchTo(d, 1);
    Click(d.colourPage()->defaultsButton());
    EXPECT_EQ(d.colourPage()->edit(kColString)->GetValue(), "1515A3");
    Click(d.FindWindow(wxID_CANCEL));
  }));
  EXPECT_EQ(g_editColours[kColString], 0x123456u);
  EXPECT_TRUE(Ini("EditColor", "string").empty());
  EXPECT_EQ(code->editor()->StyleGetForeground(7), ColourFromRef(0x123456));
}

TEST_F(OptionsDialogTest, ReformatSwitchesAreStoredAtTheClickAndStayAfterCancel) {
  ASSERT_TRUE(RunOptions([&](CQKSettingDlg& d) {
    SwitchTo(d, 4);
    EXPECT_FALSE(d.otherPage()->removeBlankLines()->GetValue());
    Click(d.otherPage()->removeBlankLines());
    EXPECT_TRUE(g_formatRemoveBlankLines);
    EXPECT_EQ(Ini("OtherSetting", "deleteLine"), "1");
    EXPECT_TRUE(Ini("OtherSetting", "autoSet").empty());
    Click(d.otherPage()->smartLayout());
    EXPECT_TRUE(g_formatSmartLayout);
    EXPECT_EQ(Ini("OtherSetting", "autoSet"), "1");
    Click(d.FindWindow(wxID_CANCEL));
  }));
  EXPECT_TRUE(g_formatRemoveBlankLines);
  EXPECT_TRUE(g_formatSmartLayout);
  EXPECT_EQ(Ini("OtherSetting", "deleteLine"), "1");
  EXPECT_EQ(Ini("OtherSetting", "autoSet"), "1");
  // Unticked again at the next opening, the file follows.
  ASSERT_TRUE(RunOptions([&](CQKSettingDlg& d) {
    SwitchTo(d, 4);
    EXPECT_TRUE(d.otherPage()->removeBlankLines()->GetValue());
    Click(d.otherPage()->removeBlankLines());
    Click(d.FindWindow(wxID_CANCEL));
  }));
  EXPECT_FALSE(g_formatRemoveBlankLines);
  EXPECT_EQ(Ini("OtherSetting", "deleteLine"), "0");
}

TEST_F(OptionsDialogTest, JavaIsDetectedBrowsedOrTypedAndAlwaysStored) {
  const std::string jdk = (home->path() / "jdk-fake").string();
  setenv("JAVA_HOME", jdk.c_str(), 1);
  ASSERT_TRUE(RunOptions([&](CQKSettingDlg& d) {
    SwitchTo(d, 3);
    Click(d.javaPage()->detectButton());
    EXPECT_EQ(d.javaPage()->pathEdit()->GetValue(), qk::FromUtf8(jdk) + "/bin/java");
    Click(d.FindWindow(wxID_OK));
  }));
  EXPECT_EQ(Ini("APKSDK", "java"), qk::FromUtf8(jdk) + "/bin/java");
  EXPECT_EQ(g_javaPath, qk::FromUtf8(jdk) + "/bin/java");

  // Nothing to find: the box, and the path stays.
  unsetenv("JAVA_HOME");
  qk::test::TempDir emptyRoot;
  const std::string oldRoot = qk::SetJavaSearchRoot(emptyRoot.str());
  wxString wildcard;
  SetOpenFileChooser([&](wxWindow*, const wxString&, const wxString&, const wxString& w) {
    wildcard = w;
    return wxString("/opt/jdk/bin/java");
  });
  ASSERT_TRUE(RunOptions([&](CQKSettingDlg& d) {
    SwitchTo(d, 3);
    Click(d.javaPage()->detectButton());
    ASSERT_FALSE(boxes.boxes().empty());
    EXPECT_EQ(boxes.boxes().back().text, U8("自动获取jar路径失败，请手动设置。"));
    EXPECT_EQ(d.javaPage()->pathEdit()->GetValue(), g_javaPath);
    Click(d.javaPage()->browseButton());
    EXPECT_EQ(d.javaPage()->javaPath(), "/opt/jdk/bin/java");
    Click(d.FindWindow(wxID_OK));
  }));
  qk::SetJavaSearchRoot(oldRoot);
  EXPECT_TRUE(wildcard.EndsWith("|java")) << wildcard;
  EXPECT_EQ(Ini("APKSDK", "java"), "/opt/jdk/bin/java");
  // An emptied path is stored empty.
  ASSERT_TRUE(RunOptions([&](CQKSettingDlg& d) {
    SwitchTo(d, 3);
    Retype(d.javaPage()->pathEdit(), "x");
    qk::test::TapKeys({"BackSpace"});
    EXPECT_TRUE(d.javaPage()->javaPath().empty());
    Click(d.FindWindow(wxID_OK));
  }));
  EXPECT_TRUE(g_javaPath.empty());
  EXPECT_TRUE(Ini("APKSDK", "java").empty());
}

TEST_F(OptionsDialogTest, TheEditorPageListsEveryFamilyOnceAndRestoresItsDefaults) {
  // Stored values of any form.
  g_editorFontFace = "NoSuchFaceAnywhere";
  g_editorFontSize = 99;
  g_editorTabWidth = 123456;
  g_editorFontBold = true;
  g_replaceFullWidth = false;
  g_editColours[kColKeywords] = ParseColourText("zz");
  ASSERT_TRUE(RunOptions([&](CQKSettingDlg& d) {
    CEditorSettingPage* page = d.editorPage();
    const std::vector<wxString>& families = InstalledFontFamilies();
    ASSERT_EQ(page->fontList()->GetCount(), families.size());
    EXPECT_EQ(SortFontFamilies(families), families);
    for (size_t i = 0; i < families.size(); ++i) EXPECT_EQ(page->fontList()->GetString(i), families[i]);
    // The face that is no family falls back in memory; the lists show nothing.
    EXPECT_EQ(g_editorFontFace, U8("新宋体"));
    EXPECT_EQ(page->fontList()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(page->sizeList()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(page->tabEdit()->GetValue(), "123456");
    EXPECT_TRUE(page->boldButton()->GetValue());
    EXPECT_TRUE(page->replaceNo()->GetValue());
    Click(page->defaultsButton());
    // The desktop's Chinese family stands in for the default face: no box.
    const int standIn = FindFaceOrSubstitute(families, U8("新宋体"));
    ASSERT_GE(standIn, 0);
    EXPECT_EQ(page->fontList()->GetSelection(), standIn);
    EXPECT_EQ(page->sizeList()->GetSelection(), 5);
    EXPECT_EQ(page->sizeList()->GetStringSelection(), "11");
    EXPECT_TRUE(page->regularButton()->GetValue());
    EXPECT_EQ(page->tabEdit()->GetValue(), "4");
    EXPECT_TRUE(page->replaceYes()->GetValue());
    EXPECT_TRUE(boxes.boxes().empty());
    qk::test::SaveScreenshot(&d, "options_editor_defaults");
    Click(d.FindWindow(wxID_CANCEL));
  }));
  // The defaults were the controls only.
  EXPECT_EQ(g_editorFontSize, 99);
  EXPECT_TRUE(Ini("Editor", "FontFace").empty());
}

TEST_F(OptionsDialogTest, ListsWithoutSelectionKeepTheirSettingAtOk) {
  g_editorFontFace = "NoSuchFaceAnywhere";
  g_editorFontSize = 30;
  ASSERT_TRUE(RunOptions([&](CQKSettingDlg& d) {
    Retype(d.editorPage()->tabEdit(), "12");
    Click(d.FindWindow(wxID_OK));
  }));
  EXPECT_EQ(Ini("Editor", "FontFace"), U8("新宋体"));
  EXPECT_EQ(Ini("Editor", "FontSize"), "30");
  EXPECT_EQ(Ini("Editor", "TabWidth"), "8");
}

TEST_F(OptionsDialogTest, TheTabWidthStepsWithTheArrowKeysAndWraps) {
  ASSERT_TRUE(RunOptions([&](CQKSettingDlg& d) {
    CEditorSettingPage* page = d.editorPage();
    Retype(page->tabEdit(), "8");
    qk::test::TapKeys({"Up"});
    EXPECT_EQ(page->tabEdit()->GetValue(), "1");
    qk::test::TapKeys({"Down"});
    EXPECT_EQ(page->tabEdit()->GetValue(), "8");
    qk::test::TapKeys({"Down"});
    EXPECT_EQ(page->tabEdit()->GetValue(), "7");
    // A typed text out of range steps from the spin button's value.
    Retype(page->tabEdit(), "abc");
    qk::test::TapKeys({"Up"});
    EXPECT_EQ(page->tabEdit()->GetValue(), "8");
    // The spin button's own halves, clicked: one step each, wrapping.
    wxSpinButton* spin = page->tabSpin();
    const wxSize size = spin->GetSize();
    const bool across = size.x > size.y;  // the theme lays its two buttons side by side
    const wxPoint up = across ? wxPoint(size.x * 3 / 4, size.y / 2) : wxPoint(size.x / 2, size.y / 4);
    const wxPoint down = across ? wxPoint(size.x / 4, size.y / 2) : wxPoint(size.x / 2, size.y * 3 / 4);
    qk::test::ClickAt(spin, up);
    PumpEvents(50);
    EXPECT_EQ(page->tabEdit()->GetValue(), "1");
    qk::test::ClickAt(spin, down);
    PumpEvents(50);
    EXPECT_EQ(page->tabEdit()->GetValue(), "8");
    qk::test::ClickAt(spin, down);
    PumpEvents(50);
    EXPECT_EQ(page->tabEdit()->GetValue(), "7");
    Click(d.FindWindow(wxID_CANCEL));
  }));
}

TEST_F(OptionsDialogTest, ASettingsFileThatCannotBeWrittenIsToldOnce) {
  g_settingsPath = qk::FromUtf8((home->path() / "no-such-folder" / "MainSettings.ini").string());
  colourAnswer = 0x00FF00;
  ASSERT_TRUE(RunOptions([&](CQKSettingDlg& d) {
    Retype(d.editorPage()->tabEdit(), "2");
    SwitchTo(d, 1);
    Click(d.colourPage()->swatch(0));
    Click(d.FindWindow(wxID_OK));
  }));
  EXPECT_EQ(NotSavedBoxes(), 1);
  // The run goes on with the chosen settings.
  EXPECT_EQ(g_editorTabWidth, 2);
  EXPECT_EQ(g_editColours[kColKeywords], 0x00FF00u);
  // Without an editor change the colour and Java writes are told, once.
  colourAnswer = 0x0000FF;
  ASSERT_TRUE(RunOptions([&](CQKSettingDlg& d) {
    SwitchTo(d, 2);
    Click(d.backColourPage()->swatch(0));
    Click(d.FindWindow(wxID_OK));
  }));
  EXPECT_EQ(NotSavedBoxes(), 2);
  EXPECT_EQ(g_editBkColours[kBkCode], 0x0000FFu);
  // A re-format switch that cannot be written is told at its click.
  ASSERT_TRUE(RunOptions([&](CQKSettingDlg& d) {
    SwitchTo(d, 4);
    Click(d.otherPage()->removeBlankLines());
    EXPECT_EQ(NotSavedBoxes(), 3);
    Click(d.FindWindow(wxID_CANCEL));
  }));
  EXPECT_TRUE(g_formatRemoveBlankLines);
}
