// The XML view in the real main frame under Xvfb: colours, margins and the
// tag highlight on screen; typing "<", letters, Enter and F2 through the X
// server; the completion lists, skeletons and value lists; the Ctrl keys
// and the context menu; opening, saving and closing its documents.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/dialog.h>
#include <wx/image.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/wiring.h"
#include "base/settings.h"
#include "catalogue/control_catalogue.h"
#include "editor/find_dialog.h"
#include "editor/host.h"
#include "editor/navigation_history.h"
#include "editor/scintilla_wnd.h"
#include "editor/source_file.h"
#include "editor/xmldoc.h"
#include "frame/colorstatic.h"
#include "frame_fixture.h"
#include "gui_test.h"
#include "platform/wxtext.h"
#include "x_input.h"

namespace {

const std::string kBom = "\xEF\xBB\xBF";

// A formatted layout: tags, attributes, strings and a comment on screen.
const std::string kLayout =
    "<?xml version=\"1.0\"?>\n"
    "<线性布局 width=\"fill\">\n"
    "    <!-- a note -->\n"
    "    <Button width=\"100\"\n"
    "        >\n"
    "    </Button>\n"
    "</线性布局>\n";

class XmlViewTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    ResetSettingsToDefaults();
    g_editorFontSize = 14;
    g_editorFontBold = true;
    InstallEditorWiring();
    registry.m_xmlTemplate = new wxDocTemplate(manager, "XML Files (*.xml)", "*.xml", "", "xml", "QK.XmlDocument",
                                               "CQKXmlView", CLASSINFO(CQKXmlDoc), CLASSINFO(CQKXmlView));
    g_controlCatalogue.controls = {{"Button", {"width", "gravity"}, {"width=\"100\""}}, {"Label", {"text"}, {}}};
    g_controlCatalogue.attrValues = {{"gravity", {"left", "right"}}};
  }
  void TearDown() override {
    FrameTest::TearDown();
    SetEditorHost(nullptr);
    TheNavigationHistory().Clear();
    InitControlCatalogue();
    SetSourceWriter({});
  }

  wxString Write(const std::string& name, const std::string& bytes) {
    const auto p = home->path() / name;
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
    return qk::FromUtf8(p.string());
  }
  static std::string Read(const wxString& path) {
    std::ifstream in(qk::ToUtf8(path), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  CQKXmlDoc* DocOf(const wxString& path) {
    for (wxDocument* doc : manager->GetDocumentsVector())
      if (auto* xml = dynamic_cast<CQKXmlDoc*>(doc); xml && xml->GetFilename() == path) return xml;
    return nullptr;
  }
  CQKXmlView* Open(const wxString& path) {
    registry.OpenXmlFile(path);
    qk::test::PumpEvents(50);
    CQKXmlDoc* doc = DocOf(path);
    return doc ? doc->GetXmlView() : nullptr;
  }
  CQKXmlView* OpenText(const std::string& text, const std::string& name = "layout.xml") {
    return Open(Write(name, kBom + text));
  }
  bool Focus(CQKXmlView* v) {
    CScintillaWnd* e = v->editor();
    qk::test::FocusTopLevel(e);
    e->SetFocus();
    return qk::test::PumpUntil([e] { return wxWindow::FindFocus() == e; }, 2000);
  }
  static void Press(const std::vector<std::string>& keys) {
    for (const std::string& k : keys) qk::test::KeyDown(k);
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) qk::test::KeyUp(*it);
    qk::test::PumpEvents(50);
  }
  static std::string Text(CQKXmlView* v) { return std::string(v->editor()->GetTextRaw().data()); }
  // Pixels of exactly this colour in the picture.
  static int CountColour(const wxImage& image, ColourRef ref) {
    const unsigned char r = ref & 0xFF, g = (ref >> 8) & 0xFF, b = (ref >> 16) & 0xFF;
    int n = 0;
    const unsigned char* p = image.GetData();
    for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i, p += 3)
      if (p[0] == r && p[1] == g && p[2] == b) ++n;
    return n;
  }
};

TEST_F(XmlViewTest, ShowsTheLayoutInItsColoursWithLineNumbersFoldsAndNoCaretLine) {
  CQKXmlView* v = OpenText(kLayout);
  ASSERT_NE(v, nullptr);
  CScintillaWnd* e = v->editor();
  EXPECT_EQ(Text(v), kLayout);
  EXPECT_EQ(e->GetLexer(), 5);
  EXPECT_EQ(e->GetMarginWidth(0), 42);
  EXPECT_EQ(e->GetMarginWidth(2), 13);
  EXPECT_FALSE(e->GetCaretLineVisible());
  EXPECT_EQ(e->GetCodePage(), wxSTC_CP_UTF8);
  const std::pair<int, ColourRef> styles[] = {{1, 0x7F7F3A}, {3, 0x7F007F}, {6, 0xFF002A}, {9, 0x327906},
                                              {11, 0x7F7F3A}, {wxSTC_STYLE_LINENUMBER, 0x8B8600}};
  for (auto [style, colour] : styles) EXPECT_EQ(e->StyleGetForeground(style), ColourFromRef(colour)) << style;
  EXPECT_EQ(e->StyleGetBackground(wxSTC_STYLE_BRACELIGHT), ColourFromRef(0xFFD6AD));
  EXPECT_EQ(e->GetProperty("fold"), "1");

  // ">" typed right after a tag lights its "<" and ">".
  ASSERT_TRUE(Focus(v));
  e->GotoPos(e->GetLineEndPosition(2));
  qk::test::TypeText("\n<Label");
  qk::test::PumpEvents(100);
  e->AutoCompCancel();
  qk::test::TypeText(">");
  qk::test::PumpEvents(200);
  EXPECT_FALSE(e->AutoCompActive());
  const std::string shot = qk::test::SaveScreenshot(frame, "xml_view_colours");
  wxImage image(qk::FromUtf8(shot), wxBITMAP_TYPE_PNG);
  ASSERT_TRUE(image.IsOk());
  for (ColourRef colour : {0x7F7F3A, 0x7F007F, 0xFF002A, 0x327906, 0x8B8600, 0xFFD6AD})
    EXPECT_GT(CountColour(image, colour), 0) << std::hex << colour;
}

TEST_F(XmlViewTest, Margin1SetsNoBreakpointAndMargin2TogglesAFold) {
  CQKXmlView* v = OpenText(kLayout);
  ASSERT_NE(v, nullptr);
  CScintillaWnd* e = v->editor();
  qk::test::FocusTopLevel(e);
  e->Colourise(0, -1);
  const int y = e->PointFromPosition(e->PositionFromLine(1)).y + e->TextHeight(1) / 2;
  qk::test::ClickAt(e, wxPoint(42 + e->GetMarginWidth(1) / 2, y));
  qk::test::PumpEvents(100);
  EXPECT_EQ(e->MarkerGet(1), 0);
  ASSERT_TRUE(e->GetFoldLevel(1) & wxSTC_FOLDLEVELHEADERFLAG);
  qk::test::ClickAt(e, wxPoint(42 + e->GetMarginWidth(1) + 6, y));
  qk::test::PumpUntil([e] { return !e->GetFoldExpanded(1); }, 2000);
  EXPECT_FALSE(e->GetFoldExpanded(1));
  EXPECT_FALSE(e->GetLineVisible(3));
  qk::test::SaveScreenshot(frame, "xml_view_folded");
}

TEST_F(XmlViewTest, LessThanOffersTheTagsAndAChosenControlBecomesItsElement) {
  CQKXmlView* v = OpenText("<?xml?>\n<线性布局>\n    \n</线性布局>\n");
  ASSERT_NE(v, nullptr);
  CScintillaWnd* e = v->editor();
  ASSERT_TRUE(Focus(v));
  e->GotoPos(e->GetLineEndPosition(2));
  qk::test::TypeText("<");
  ASSERT_TRUE(qk::test::PumpUntil([e] { return e->AutoCompActive(); }, 2000));
  qk::test::SaveScreenshot(frame, "xml_view_tag_list");
  EXPECT_EQ(e->AutoCompGetCurrentText(), "Button");
  Press({"Down"});
  EXPECT_EQ(e->AutoCompGetCurrentText(), "Label");
  Press({"Up"});
  Press({"Return"});
  qk::test::PumpEvents(100);
  EXPECT_EQ(Text(v),
            "<?xml?>\n<线性布局>\n    <Button\n        width=\"100\"\n        >\n    </Button>\n</线性布局>\n");
  EXPECT_EQ(e->GetCurrentPos(), e->PositionFromLine(2) + 11) << "the caret right after the name";

  // Letters inside the start tag list that control's attributes; a chosen
  // attribute gets its quotes and the list of its values.
  qk::test::TypeText(" g");
  ASSERT_TRUE(qk::test::PumpUntil([e] { return e->AutoCompActive(); }, 2000));
  Press({"Return"});
  ASSERT_TRUE(qk::test::PumpUntil([e] { return e->AutoCompActive(); }, 2000)) << "the values open at once";
  EXPECT_EQ(e->GetLine(2), "    <Button gravity=\"\"\n");
  qk::test::SaveScreenshot(frame, "xml_view_value_list");
  Press({"Down"});
  Press({"Return"});
  qk::test::PumpEvents(100);
  EXPECT_EQ(e->GetLine(2), "    <Button gravity=\"right\"\n");
}

TEST_F(XmlViewTest, NoListInsideAWordOrAContentOfAControl) {
  CQKXmlView* v = OpenText("<?xml?>\n<Label>\n    \n</Label>\n");
  ASSERT_NE(v, nullptr);
  CScintillaWnd* e = v->editor();
  ASSERT_TRUE(Focus(v));
  e->GotoPos(e->GetLineEndPosition(2));
  qk::test::TypeText("x");
  qk::test::PumpEvents(150);
  EXPECT_FALSE(e->AutoCompActive()) << "a word in the content of an element lists nothing";
  e->GotoPos(e->PositionFromLine(2) + 4);
  qk::test::TypeText("<");
  qk::test::PumpEvents(150);
  EXPECT_FALSE(e->AutoCompActive()) << "a letter after the typed \"<\"";
}

TEST_F(XmlViewTest, EnterIndentsAfterAStartTagAndF2ReformatsTheWholeText) {
  CQKXmlView* v = OpenText("<?xml?>\n<线性布局 width=\"1\"\n    >\n</线性布局>\n");
  ASSERT_NE(v, nullptr);
  CScintillaWnd* e = v->editor();
  ASSERT_TRUE(Focus(v));
  e->GotoPos(e->GetLineEndPosition(1));
  Press({"Return"});
  EXPECT_EQ(e->GetLine(2), "    \n");
  EXPECT_EQ(e->GetCurrentPos(), e->PositionFromLine(2) + 4);
  e->GotoPos(e->GetLineEndPosition(3));
  Press({"Return"});
  EXPECT_EQ(e->GetLine(4), "    \n") << "other lines keep their indentation";

  e->SetText("<?xml?>\n<线性布局>\n<Button\n>\n</Button>\n      </线性布局>\n");
  e->GotoPos(e->PositionFromLine(2));
  Press({"F2"});
  EXPECT_EQ(Text(v), "<?xml?>\n<线性布局>\n    <Button\n        >\n    </Button>\n</线性布局>\n");
  EXPECT_EQ(e->GetCurrentPos(), e->GetLineEndPosition(2));
  EXPECT_TRUE(v->trackChanges());
}

TEST_F(XmlViewTest, CtrlKeysDoTheirCommands) {
  CQKXmlView* v = OpenText("<a>\n<b>\n");
  ASSERT_NE(v, nullptr);
  CScintillaWnd* e = v->editor();
  ASSERT_TRUE(Focus(v));
  const std::string start = "<a>\n<b>\n";
  e->SetSelection(0, 3);
  Press({"Control_L", "c"});
  e->DocumentEnd();
  Press({"Control_L", "v"});
  EXPECT_EQ(Text(v), start + "<a>");
  Press({"Control_L", "z"});
  EXPECT_EQ(Text(v), start);
  Press({"Control_L", "r"});
  EXPECT_EQ(Text(v), start + "<a>");
  Press({"Control_L", "a"});
  EXPECT_EQ(e->GetSelectionStart(), 0);
  EXPECT_EQ(e->GetSelectionEnd(), e->GetLength());
  e->SetSelection(0, 4);
  Press({"Control_L", "x"});
  EXPECT_EQ(Text(v), "<b>\n<a>");

  // Ctrl+G: the go-to-line dialog on this view.
  bool dialogShown = false;
  qk::test::TimerSteps closer([&] {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsModal()) {
        dialogShown = true;
        d->EndModal(wxID_CANCEL);
        return true;
      }
    return false;
  });
  Press({"Control_L", "g"});
  qk::test::PumpUntil([&] { return dialogShown; }, 3000);
  EXPECT_TRUE(dialogShown);

  Press({"Control_L", "f"});
  CDiaQViewFind* find = ExistingFindReplaceDialog();
  ASSERT_NE(find, nullptr);
  EXPECT_TRUE(find->IsShown());
  find->Hide();
  EXPECT_EQ(Text(v), "<b>\n<a>");
}

TEST_F(XmlViewTest, ContextMenuListsItsCommandsAndReformatsFromIt) {
  CQKXmlView* v = OpenText("<a>\n");
  ASSERT_NE(v, nullptr);
  CScintillaWnd* e = v->editor();
  e->SetText("<线性布局>\n<Label>\n</Label>\n</线性布局>\n");
  std::vector<wxString> shown;
  bool clicked = false;
  int waited = 0;
  qk::test::TimerSteps steps([&] {
    GtkWidget* menu = qk::test::ShownPopupMenu();
    if (!menu) return ++waited > 100;
    for (const auto& [text, item] : qk::test::PopupMenuItems(menu)) shown.push_back(text);
    for (const auto& [text, item] : qk::test::PopupMenuItems(menu))
      if (!clicked && text.StartsWith("全文排版")) {
        qk::test::ClickWidget(item);
        clicked = true;
      }
    return true;
  });
  qk::test::FocusTopLevel(frame);
  qk::test::ClickAt(e, wxPoint(80, 10), 3);
  qk::test::PumpUntil([&] { return clicked; }, 5000);
  qk::test::PumpEvents(100);
  ASSERT_EQ(shown.size(), 7u);
  const char* starts[] = {"全文排版", "撤消", "重做", "剪切", "复制", "粘贴", "删除"};
  for (size_t i = 0; i < shown.size(); ++i) EXPECT_TRUE(shown[i].StartsWith(starts[i])) << shown[i];
  EXPECT_EQ(Text(v), "<线性布局>\n    <Label>\n    </Label>\n</线性布局>\n");
}

TEST_F(XmlViewTest, OpeningReindentsTheBufferOnlyAndSavingWritesTheFileSafely) {
  const std::string bad = "<线性布局>\n<Label>\n</Label>\n</线性布局>\n";
  const wxString path = Write("bad.xml", kBom + bad);
  CQKXmlView* v = Open(path);
  ASSERT_NE(v, nullptr);
  CQKXmlDoc* doc = DocOf(path);
  EXPECT_EQ(Text(v), "<线性布局>\n    <Label>\n    </Label>\n</线性布局>\n");
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(Read(path), kBom + bad) << "the file keeps its bytes until the author saves";

  // A failed write keeps the old file and the modified mark.
  qk::test::MessageBoxRecorder boxes;
  SetSourceWriter([](const std::string&, std::string_view) { return false; });
  EXPECT_FALSE(doc->Save());
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].text, "保存失败,请重试!");
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(Read(path), kBom + bad);
  SetSourceWriter({});
  EXPECT_TRUE(doc->Save());
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(Read(path), kBom + Text(v));

  // Under a new name the file is created with the byte-order mark.
  const wxString other = qk::FromUtf8((home->path() / "copy.xml").string());
  EXPECT_TRUE(doc->OnSaveDocument(other));
  EXPECT_EQ(Read(other), kBom + Text(v));
}

TEST_F(XmlViewTest, ALongLineOpensUnchangedAndUnmodified) {
  const std::string text = "<线性布局>\n<Label " + std::string(1024, 'a') + ">\n</线性布局>\n";
  const wxString path = Write("long.xml", kBom + text);
  CQKXmlView* v = Open(path);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(Text(v), text);
  EXPECT_FALSE(DocOf(path)->IsModified());
  EXPECT_EQ(Read(path), kBom + text);
}

TEST_F(XmlViewTest, EditsAreWalkedAndClosingForgetsThem) {
  const wxString path = Write("walk.xml", kBom + "<a>\n<b>\n<c>\n<d>\n");
  CQKXmlView* v = Open(path);
  ASSERT_NE(v, nullptr);
  CScintillaWnd* e = v->editor();
  ASSERT_TRUE(Focus(v));
  e->GotoPos(e->GetLineEndPosition(0));
  qk::test::TypeText("x");
  e->GotoPos(e->GetLineEndPosition(3));
  qk::test::TypeText("y");
  qk::test::PumpEvents(50);
  ASSERT_FALSE(TheNavigationHistory().back().empty());
  v->OnNavigateBack();
  qk::test::PumpEvents(50);
  EXPECT_EQ(e->LineFromPosition(e->GetCurrentPos()), 0);
  CQKXmlDoc* doc = DocOf(path);
  doc->Modify(false);
  ASSERT_TRUE(manager->CloseDocument(doc, true));
  qk::test::PumpEvents(50);
  const NavigationHistory& history = TheNavigationHistory();
  for (const NavigationList* list : {&history.back(), &history.forward()})
    for (size_t i = 0; i < list->size(); ++i) EXPECT_NE(list->At(i).path, path);
}

}  // namespace
