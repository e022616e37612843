// The find and replace dialog over the real main frame and code views: Ctrl+F
// and the buttons through the X server as a user presses them, the find tab's
// rows, a second find all while the first still lists, and shutdown during a
// run.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <chrono>
#include <fstream>

#include "base/settings.h"
#include "base/threads.h"
#include "editor/codedoc.h"
#include "editor/find_dialog.h"
#include "editor/find_in_files.h"
#include "editor/scintilla_wnd.h"
#include "frame/outputwnd.h"
#include "frame_fixture.h"
#include "gui_test.h"
#include "platform/wxtext.h"
#include "x_input.h"

namespace {

class FindDialogTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    ResetSettingsToDefaults();
    g_settingsPath = qk::FromUtf8((home->path() / "MainSettings.ini").string());
    registry.m_codeTemplate = new wxDocTemplate(manager, "QK Files (*.q)", "*.q", "", "q", "QK.Document", "CQKView",
                                                CLASSINFO(CQKDoc), CLASSINFO(CQKView));
    source = home->path() / "proj" / "proj";
    std::filesystem::create_directories(source);
    Write("main.q", "var a = 1\nvar b = 2\nvar a2 = a\n");
    CurrentProject.open = true;
    CurrentProject.sourceFolder = Path("");
  }
  void TearDown() override {
    StopFindInFiles();
    FrameTest::TearDown();
    g_settingsPath.clear();
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(source / name, std::ios::binary) << "\xEF\xBB\xBF" << text;
  }
  wxString Path(const std::string& name) {
    return qk::FromUtf8((name.empty() ? source : source / name).string());
  }
  CQKView* Open(const std::string& name) {
    registry.OpenCodeFile(Path(name));
    qk::test::PumpEvents(50);
    for (wxDocument* doc : manager->GetDocumentsVector())
      if (auto* code = dynamic_cast<CQKDoc*>(doc))
        if (code->GetFilename() == Path(name)) return code->GetCodeView();
    return nullptr;
  }
  // Ctrl+F typed into the editor.
  CDiaQViewFind* PressCtrlF(CQKView* v) {
    CScintillaWnd* e = v->editor();
    qk::test::FocusTopLevel(e);
    e->SetFocus();
    EXPECT_TRUE(qk::test::PumpUntil([e] { return wxWindow::FindFocus() == e; }, 2000));
    qk::test::TapKeys({"Control_L", "f"});
    qk::test::PumpUntil([] { return ExistingFindReplaceDialog() && ExistingFindReplaceDialog()->IsShown(); }, 3000);
    CDiaQViewFind* dialog = ExistingFindReplaceDialog();
    if (dialog) qk::test::PumpEvents(100);
    return dialog;
  }
  // A click on a control of the dialog. The window manager keeps a dialog
  // above the frame it belongs to; the test's X server has none, so the
  // dialog is raised first, as it would stand.
  void Click(wxWindow* control) {
    qk::test::FocusTopLevel(control);
    qk::test::ClickAt(control, wxPoint(control->GetClientSize().x / 2, control->GetClientSize().y / 2));
    qk::test::PumpEvents(100);
  }
  wxButton* Button(CDiaQViewFind* d, int id) { return dynamic_cast<wxButton*>(d->FindWindow(id)); }
  CQKListCtrl* FindList() { return frame->GetOutputWnd()->findList(); }

  std::filesystem::path source;
};

TEST_F(FindDialogTest, CtrlFShowsTheDialogWithItsControls) {
  CQKView* v = Open("main.q");
  ASSERT_NE(v, nullptr);
  CDiaQViewFind* d = PressCtrlF(v);
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(d->IsShown());
  EXPECT_EQ(d->GetTitle(), "查找/替换");
  EXPECT_EQ(d->GetParent(), frame);
  // Centred over the frame.
  const wxRect f = frame->GetScreenRect(), r = d->GetScreenRect();
  EXPECT_NEAR(r.GetLeft() + r.GetWidth() / 2, f.GetLeft() + f.GetWidth() / 2, 40);
  EXPECT_NEAR(r.GetTop() + r.GetHeight() / 2, f.GetTop() + f.GetHeight() / 2, 60);

  const std::pair<int, const char*> buttons[] = {{CDiaQViewFind::IDC_FIND_NEXT, "查找下一个"},
                                                 {CDiaQViewFind::IDC_FIND_ALL, "查找全部"},
                                                 {CDiaQViewFind::IDC_REPLACE, "替换"},
                                                 {CDiaQViewFind::IDC_REPLACE_ALL, "全部替换"},
                                                 {wxID_CANCEL, "退出"}};
  for (auto [id, label] : buttons) {
    ASSERT_NE(Button(d, id), nullptr) << label;
    EXPECT_EQ(Button(d, id)->GetLabel(), qk::FromUtf8(label));
  }
  EXPECT_TRUE(Button(d, CDiaQViewFind::IDC_FIND_NEXT)->IsThisEnabled());
  EXPECT_EQ(d->GetDefaultItem(), Button(d, CDiaQViewFind::IDC_FIND_NEXT));
  std::vector<wxString> labels;
  wxString group;
  for (wxWindow* child : d->GetChildren()) {
    if (auto* text = dynamic_cast<wxStaticText*>(child)) labels.push_back(text->GetLabel());
    if (auto* box = dynamic_cast<wxStaticBox*>(child)) group = box->GetLabel();
  }
  EXPECT_EQ(labels, (std::vector<wxString>{"查找内容:", "替换为:", "查找范围:"}));
  EXPECT_EQ(group, "查找选项");
  EXPECT_EQ(d->matchCaseBox()->GetLabel(), "大小写匹配");
  EXPECT_EQ(d->wholeWordBox()->GetLabel(), "全字匹配");
  ASSERT_EQ(d->scopeCombo()->GetCount(), 3u);
  EXPECT_EQ(d->scopeCombo()->GetString(0), "当前文档");
  EXPECT_EQ(d->scopeCombo()->GetString(1), "所有打开文档");
  EXPECT_EQ(d->scopeCombo()->GetString(2), "当前项目");
  EXPECT_EQ(d->scopeCombo()->GetSelection(), 0);
  // Every control inside the dialog; none covers another (the group box
  // frames its check boxes and the scope).
  for (const std::string& fault : qk::test::LayoutFaults(d))
    if (fault.find("查找选项") == std::string::npos) ADD_FAILURE() << fault;
  qk::test::SaveScreenshot(d, "find_dialog");

  // 退出 only hides it; the next Ctrl+F shows the same dialog again.
  Click(Button(d, wxID_CANCEL));
  EXPECT_FALSE(d->IsShown());
  EXPECT_EQ(PressCtrlF(v), d);
  EXPECT_TRUE(d->IsShown());
}

TEST_F(FindDialogTest, ButtonsFindReplaceAndListHits) {
  CQKView* v = Open("main.q");
  ASSERT_NE(v, nullptr);
  CScintillaWnd* e = v->editor();
  // The selection seeds the find box.
  e->SetSelection(0, 3);
  CDiaQViewFind* d = PressCtrlF(v);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->findCombo()->GetValue(), "var");
  // Three hits, selected in turn, then the first again.
  for (int start : {0, 10, 20, 0}) {
    Click(Button(d, CDiaQViewFind::IDC_FIND_NEXT));
    EXPECT_EQ(e->GetSelectionStart(), start);
    EXPECT_EQ(e->GetSelectedText(), "var");
  }
  // The history lists the text once.
  EXPECT_EQ(d->findCombo()->GetCount(), 1u);

  // Replace all by a click; the document is modified and unsaved.
  d->findCombo()->ChangeValue("a2");
  d->replaceCombo()->ChangeValue("c");
  Click(Button(d, CDiaQViewFind::IDC_REPLACE_ALL));
  EXPECT_EQ(std::string(e->GetTextRaw().data()), "var a = 1\nvar b = 2\nvar c = a\n");
  EXPECT_TRUE(v->GetDocument()->IsModified());

  // Find all in the project: the find tab lists rows that jump to their line.
  Write("util.q", "func x\n  var y = 1\n");
  d->findCombo()->ChangeValue("var");
  d->scopeCombo()->SetSelection(kScopeProject);
  Click(Button(d, CDiaQViewFind::IDC_FIND_ALL));
  ASSERT_TRUE(qk::test::PumpUntil([this] { return FindList()->RowCount() == 4; }, 5000));
  EXPECT_EQ(frame->GetOutputWnd()->ActiveTab(), 2);
  EXPECT_TRUE(frame->IsPaneVisible(kPaneOutput));
  EXPECT_EQ(FindList()->RowText(0), "行号:( 1 ) -- var a = 1\n -- " + Path("main.q"));
  EXPECT_EQ(FindList()->RowText(3), "行号:( 2 ) --   var y = 1\n -- " + Path("util.q"));
  ASSERT_TRUE(frame->GetOutputWnd()->OpenRowPlace(FindList(), 3));
  qk::test::PumpEvents(100);
  CQKView* util = Open("util.q");
  ASSERT_NE(util, nullptr);
  EXPECT_EQ(util->editor()->GetSelectedText(), "var y = 1");
  EXPECT_EQ(util->editor()->LineFromPosition(util->editor()->GetSelectionStart()), 1);
  qk::test::SaveScreenshot(frame, "find_all_rows");
  // The histories are in the settings file.
  EXPECT_EQ(ReadMainSetting("Found/Replace", "Found[0]"), "var");
  EXPECT_EQ(ReadMainSetting("Found/Replace", "Replace[0]"), "c");
}

TEST_F(FindDialogTest, ShowingReloadsTheBoxesAndTakesTheSelection) {
  WriteMainSetting("Found/Replace", "FoundNum", "2");
  WriteMainSetting("Found/Replace", "Found[0]", "alpha");
  WriteMainSetting("Found/Replace", "Found[1]", "beta");
  WriteMainSetting("Found/Replace", "ReplaceNum", "2");
  WriteMainSetting("Found/Replace", "Replace[0]", "");
  WriteMainSetting("Found/Replace", "Replace[1]", "gamma");
  CQKView* v = Open("main.q");
  ASSERT_NE(v, nullptr);
  CDiaQViewFind* d = PressCtrlF(v);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->findCombo()->GetCount(), 2u);
  EXPECT_EQ(d->replaceCombo()->GetCount(), 1u);  // the empty entry is not listed
  EXPECT_EQ(d->replaceCombo()->GetString(0), "gamma");
  EXPECT_EQ(d->findCombo()->GetValue(), "");  // nothing selected
  Click(Button(d, wxID_CANCEL));
  v->editor()->SetSelection(4, 5);
  ASSERT_EQ(PressCtrlF(v), d);
  EXPECT_EQ(d->findCombo()->GetValue(), "a");
  // A design view (or the start page) active: both boxes stay empty, and
  // the current document scope does nothing.
  d->replaceCombo()->ChangeValue("b");
  Click(Button(d, CDiaQViewFind::IDC_FIND_NEXT));
  EXPECT_EQ(v->editor()->GetSelectedText(), "a");
  registry.OpenDesignView("Main");
  qk::test::PumpEvents(100);
  d->Show(false);
  ShowFindReplaceDialog();
  qk::test::PumpEvents(100);
  EXPECT_EQ(d->findCombo()->GetValue(), "");
  EXPECT_EQ(d->replaceCombo()->GetValue(), "");
  d->findCombo()->ChangeValue("var");
  frame->m_findResults.assign(1, FIND_RESULT{"/kept.q", "", 0, 0, 1});
  Click(Button(d, CDiaQViewFind::IDC_FIND_NEXT));
  Click(Button(d, CDiaQViewFind::IDC_FIND_ALL));
  ASSERT_EQ(frame->m_findResults.size(), 1u);
  EXPECT_EQ(frame->m_findResults[0].path, "/kept.q");
  EXPECT_EQ(v->editor()->GetSelectedText(), "a");
}

TEST_F(FindDialogTest, ASecondFindAllWhileTheFirstListsNeverMixesRows) {
  // Enough hits that the first run is still writing when the second starts.
  std::string many;
  for (int i = 0; i < 60000; ++i) many += "first\n";
  for (int i = 0; i < 30000; ++i) many += "second\n";
  Write("many.q", many);
  CQKView* v = Open("main.q");
  ASSERT_NE(v, nullptr);
  CDiaQViewFind& d = FindReplaceDialog(frame);
  d.Show(true);
  d.scopeCombo()->SetSelection(kScopeProject);
  d.findCombo()->ChangeValue("first");
  d.OnFindAll();
  d.findCombo()->ChangeValue("second");
  d.OnFindAll();
  ASSERT_TRUE(qk::test::PumpUntil([this] { return !FindInFilesRunning() && FindList()->RowCount() >= 30000; }, 20000));
  qk::test::PumpEvents(200);
  ASSERT_EQ(FindList()->RowCount(), 30000u);
  size_t wrong = 0;
  for (size_t row = 0; row < 30000; ++row)
    if (FindList()->RowText(row) != wxString::Format("行号:( %d ) -- second\n -- ", int(row) + 60001) + Path("many.q"))
      ++wrong;
  EXPECT_EQ(wrong, 0u);
  EXPECT_EQ(frame->m_findResults.size(), 30000u);
}

TEST_F(FindDialogTest, QuittingDuringARunEndsItInTime) {
  std::string many;
  // Big enough that a loaded machine cannot finish the search before the
  // check below.
  for (int i = 0; i < 1500000; ++i) many += "x\n";
  Write("many.q", many);
  CQKView* v = Open("main.q");
  ASSERT_NE(v, nullptr);
  CDiaQViewFind& d = FindReplaceDialog(frame);
  d.scopeCombo()->SetSelection(kScopeProject);
  d.findCombo()->ChangeValue("x");
  d.OnFindAll();
  ASSERT_TRUE(FindInFilesRunning());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(StopLongLivedThreads(2000), 0);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), 2000);
  EXPECT_FALSE(g_findInFilesThread);
  EXPECT_LT(FindList()->RowCount(), 1500000u);
}

}  // namespace
