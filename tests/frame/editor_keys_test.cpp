// The code editor's keys, navigation history, go to definition and find all
// references in the real main frame, with keys pressed through the X server
// as a user presses them.
#include <gtest/gtest.h>
#include <wx/clipbrd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/wiring.h"
#include "base/events.h"
#include "base/globals.h"
#include "base/notifier.h"
#include "base/properties_service.h"
#include "base/settings.h"
#include "catalogue/symbol_index.h"
#include "editor/codedoc.h"
#include "editor/find_dialog.h"
#include "editor/host.h"
#include "editor/navigation_history.h"
#include "editor/references.h"
#include "editor/scintilla_wnd.h"
#include "frame/frame_ids.h"
#include "frame/mainframe.h"
#include "frame/outputwnd.h"
#include "frame/statusbar.h"
#include "frame_fixture.h"
#include "gui_test.h"
#include "platform/wxtext.h"
#include "recording_host.h"
#include "x_input.h"

namespace {

// How often the Backspace key-up asked for the completion list, and what the
// list answers (false: the caret line is too long for it).
int g_completionAsks = 0;
bool g_completionAnswer = true;

}  // namespace

// The code view with its completion list counted.
class CountingCodeView : public CQKView {
 public:
  bool ShowCompletionList() override {
    ++g_completionAsks;
    return g_completionAnswer;
  }
  wxDECLARE_DYNAMIC_CLASS(CountingCodeView);
};
wxIMPLEMENT_DYNAMIC_CLASS(CountingCodeView, CQKView);

namespace {

// The symbol index's answers for go to definition, recorded; the status bar
// as the frame's host has it, for the screenshot.
class DefinitionHost : public qk::test::RecordingHost {
 public:
  void SetCaretPosText(int line, int column) override { g_mainFrame->SetCaretPosText(line, column); }
  void SetFileSizeText(long long bytes) override { g_mainFrame->SetFileSizeText(static_cast<long>(bytes)); }
};

// The properties pane's requests, in order.
class RecordingProperties : public IPropertiesService {
 public:
  void ResetObjectList() override { calls.push_back("reset"); }
  void AddObjectComboEntry(const wxString& text) override { calls.push_back("add " + text); }
  void ShowFileProperties(const wxString& name, const wxString& path) override {
    calls.push_back("file " + name + " " + path);
  }
  std::vector<wxString> calls;
};

class EditorKeysTest : public FrameTest {
 public:
  CMainFrame* Frame() const { return frame; }

 protected:
  void SetUp() override {
    FrameTest::SetUp();
    ResetSettingsToDefaults();
    InstallEditorWiring();
    registry.m_codeTemplate = new wxDocTemplate(manager, "QK Files (*.q)", "*.q", "", "q", "QK.Document",
                                                "CountingCodeView", CLASSINFO(CQKDoc), CLASSINFO(CountingCodeView));
    g_completionAsks = 0;
    g_completionAnswer = true;
  }
  void TearDown() override {
    GetEditorHost().ClearBreakpoints();
    FrameTest::TearDown();
    SetEditorHost(nullptr);
    TheNavigationHistory().Clear();
    g_replaceFullWidth = true;
  }


 public:
  wxString Write(const std::string& name, const std::string& bytes) {
    const auto p = home->path() / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
    return qk::FromUtf8(p.string());
  }
  CQKView* ViewOf(const wxString& path) {
    for (wxDocument* doc : manager->GetDocumentsVector())
      if (auto* code = dynamic_cast<CQKDoc*>(doc); code && code->GetFilename() == path) return code->GetCodeView();
    return nullptr;
  }
  CQKView* Open(const wxString& path) {
    registry.OpenCodeFile(path);
    qk::test::PumpEvents(50);
    return ViewOf(path);
  }
  // The view's editor with the keyboard focus, as after a click into it.
  bool Focus(CQKView* v) {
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
  static std::string Text(CQKView* v) { return std::string(v->editor()->GetTextRaw().data()); }
  COutputWnd* Output() { return frame->GetOutputWnd(); }
  // The rows of the find tab, waiting for those on their way.
  std::vector<wxString> FindRows() {
    std::vector<wxString> rows;
    CQKListCtrl* list = Output()->findList();
    for (size_t i = 0; i < list->RowCount(); ++i) rows.push_back(list->RowText(i));
    return rows;
  }
  // A project whose source folder is <home>/Proj/Proj.
  wxString OpenProjectFolders() {
    CurrentProject.open = true;
    CurrentProject.folder = qk::FromUtf8((home->path() / "Proj").string());
    CurrentProject.name = "Proj";
    CurrentProject.sourceFolder = qk::FromUtf8((home->path() / "Proj" / "Proj").string());
    return CurrentProject.sourceFolder;
  }
  int CaretLine(CQKView* v) { return v->editor()->LineFromPosition(v->editor()->GetCurrentPos()); }
};

// ---------------------------------------------------------------------------
// The key table

struct KeyCase {
  const char* name;
  std::string file;
  std::function<void(EditorKeysTest&, CQKView*, CScintillaWnd*)> setup;
  std::vector<std::string> keys;
  std::function<void(EditorKeysTest&, CQKView*, CScintillaWnd*)> check;
};

const std::string kTwoLines = "var a = 1\nvar b = 2\n";

void SeparateUndoSteps(CScintillaWnd* e, std::initializer_list<const char*> inserts) {
  e->EmptyUndoBuffer();
  for (const char* s : inserts) {
    e->BeginUndoAction();
    e->InsertText(0, s);
    e->EndUndoAction();
  }
}

TEST_F(EditorKeysTest, EveryKeyOfTheEditorDoesItsCommandAndNotTheComponentsOwn) {
  const wxString source = OpenProjectFolders();
  Write("Proj/Proj/refs.q", "total = 1\n");
  const KeyCase cases[] = {
      {"CtrlASelectsAll", kTwoLines, [](auto&, auto*, auto* e) { e->GotoPos(3); }, {"Control_L", "a"},
       [](auto&, auto*, auto* e) {
         EXPECT_EQ(e->GetSelectionStart(), 0);
         EXPECT_EQ(e->GetSelectionEnd(), e->GetLength());
       }},
      {"CtrlCCopies", kTwoLines, [](auto&, auto*, auto* e) { e->SetSelection(0, 3); }, {"Control_L", "c"},
       [](auto&, auto*, auto* e) {
         e->DocumentEnd();
         e->Paste();
         EXPECT_EQ(std::string(e->GetTextRaw().data()), kTwoLines + "var");
       }},
      {"CtrlXCuts", kTwoLines, [](auto&, auto*, auto* e) { e->SetSelection(0, 3); }, {"Control_L", "x"},
       [](auto&, auto* v, auto*) { EXPECT_EQ(EditorKeysTest::Text(v), kTwoLines.substr(3)); }},
      {"CtrlVPastesOnce", kTwoLines,
       [](auto&, auto*, auto* e) {
         e->SetSelection(0, 3);
         e->Copy();
         e->DocumentEnd();
       },
       {"Control_L", "v"}, [](auto&, auto* v, auto*) { EXPECT_EQ(EditorKeysTest::Text(v), kTwoLines + "var"); }},
      {"CtrlZUndoes", kTwoLines, [](auto&, auto*, auto* e) { SeparateUndoSteps(e, {"q"}); }, {"Control_L", "z"},
       [](auto&, auto* v, auto*) { EXPECT_EQ(EditorKeysTest::Text(v), kTwoLines); }},
      {"CtrlYRedoesOnceAndListsNoReferences", kTwoLines,
       [](auto&, auto*, auto* e) {
         SeparateUndoSteps(e, {"q", "r"});
         e->Undo();
         e->Undo();
       },
       {"Control_L", "y"},
       [](auto& t, auto* v, auto*) {
         EXPECT_EQ(EditorKeysTest::Text(v), "q" + kTwoLines);
         EXPECT_NE(t.Output()->ActiveTab(), 2);
         EXPECT_TRUE(t.FindRows().empty());
       }},
      {"CtrlRRedoesOnce", kTwoLines,
       [](auto&, auto*, auto* e) {
         SeparateUndoSteps(e, {"q", "r"});
         e->Undo();
         e->Undo();
       },
       {"Control_L", "r"}, [](auto&, auto* v, auto*) { EXPECT_EQ(EditorKeysTest::Text(v), "q" + kTwoLines); }},
      {"CtrlFShowsFindAndReplace", kTwoLines, nullptr, {"Control_L", "f"},
       [](auto&, auto* v, auto*) {
         CDiaQViewFind* dialog = ExistingFindReplaceDialog();
         ASSERT_NE(dialog, nullptr);
         EXPECT_TRUE(dialog->IsShown());
         dialog->Hide();
         EXPECT_EQ(EditorKeysTest::Text(v), kTwoLines);
       }},
      {"CtrlKComments", kTwoLines, [](auto&, auto*, auto* e) { e->GotoPos(2); }, {"Control_L", "k"},
       [](auto&, auto* v, auto*) { EXPECT_EQ(EditorKeysTest::Text(v), "//" + kTwoLines); }},
      {"CtrlLUncommentsAndCutsNoLine", "//var a = 1\n//var b\n", [](auto&, auto*, auto* e) { e->GotoPos(2); },
       {"Control_L", "l"}, [](auto&, auto* v, auto*) { EXPECT_EQ(EditorKeysTest::Text(v), "var a = 1\n//var b\n"); }},
      {"CtrlMTogglesEveryFold", "x = 1\nif (a)\n    b\nend\nif (c)\n    d\nend\n", nullptr, {"Control_L", "m"},
       [](auto&, auto*, auto* e) {
         EXPECT_FALSE(e->GetFoldExpanded(1));
         EXPECT_FALSE(e->GetFoldExpanded(4));
         EXPECT_FALSE(e->GetLineVisible(2));
         Press({"Control_L", "m"});
         EXPECT_TRUE(e->GetFoldExpanded(1));
         EXPECT_TRUE(e->GetLineVisible(5));
       }},
      {"CtrlLeftWithAnEmptyBackListDoesNothing", kTwoLines, [](auto&, auto*, auto* e) { e->GotoPos(5); },
       {"Control_L", "Left"}, [](auto&, auto*, auto* e) { EXPECT_EQ(e->GetCurrentPos(), 5); }},
      {"CtrlRightWithAnEmptyForwardListDoesNothing", kTwoLines, [](auto&, auto*, auto* e) { e->GotoPos(5); },
       {"Control_L", "Right"}, [](auto&, auto*, auto* e) { EXPECT_EQ(e->GetCurrentPos(), 5); }},
      {"CtrlWListsTheReferences", "total = 2\n", [](auto&, auto*, auto* e) { e->GotoPos(2); }, {"Control_L", "w"},
       [source](auto& t, auto*, auto*) {
         EXPECT_EQ(t.Output()->ActiveTab(), 2);
         EXPECT_EQ(t.FindRows(), std::vector<wxString>{"行号:( 1 ) -- total -- " + JoinPath(source, "refs.q")});
       }},
      {"BackspaceRefreshesTheCompletionList", kTwoLines, [](auto&, auto*, auto* e) { e->GotoPos(9); },
       {"BackSpace"},
       [](auto& t, auto* v, auto*) {
         EXPECT_EQ(g_completionAsks, 1);
         EXPECT_EQ(EditorKeysTest::Text(v), "var a = \nvar b = 2\n");
         EXPECT_EQ(t.Frame()->statusBar()->GetElementText(kStatusCaret), "行: 1   列: 9");
       }},
      {"BackspaceOnAnOverlongLineStopsAfterTheList", std::string(1030, 'x') + "\n",
       [](auto&, auto*, auto* e) {
         g_completionAnswer = false;
         e->GotoPos(1030);
       },
       {"BackSpace"},
       [](auto&, auto* v, auto*) {
         EXPECT_EQ(g_completionAsks, 1);
         EXPECT_EQ(EditorKeysTest::Text(v), std::string(1029, 'x') + "\n");
       }},
      {"F2ReformatsWithoutMovingHistoryEntries", kTwoLines,
       [](auto&, auto* v, auto* e) {
         v->SetTrackChanges(false);
         e->SetText("if (a)\nb\nend\nx = 1\n");
         v->SetTrackChanges(true);
         TheNavigationHistory().back().Append({3, 2, 5, v->GetEditorPath()});
       },
       {"F2"},
       [](auto&, auto* v, auto*) {
         EXPECT_EQ(EditorKeysTest::Text(v), "if (a)\n    b\nend\nx = 1\n");
         ASSERT_EQ(TheNavigationHistory().back().size(), 1u);
         EXPECT_EQ(TheNavigationHistory().back().lines[0], 3);
         EXPECT_EQ(TheNavigationHistory().back().columns[0], 2);
       }},
      {"FullWidthCommaBecomesAComma", kTwoLines,
       [](auto&, auto* v, auto* e) {
         e->DocumentEnd();
         e->AddText(wxString::FromUTF8("，"));
         v->HandleCharAdded(0xFF0C);
       },
       {}, [](auto&, auto* v, auto*) { EXPECT_EQ(EditorKeysTest::Text(v), kTwoLines + ","); }},
      {"IdeographicCommaWithTheSlashKeyHeldBecomesASlash", kTwoLines, [](auto&, auto*, auto* e) { e->DocumentEnd(); },
       {},
       [](auto&, auto* v, auto* e) {
         qk::test::KeyDown("slash");
         e->AddText(wxString::FromUTF8("、"));
         v->HandleCharAdded(0x3001);
         qk::test::KeyUp("slash");
         EXPECT_EQ(EditorKeysTest::Text(v), kTwoLines + "//");
       }},
      {"IdeographicCommaWithoutTheSlashKeyBecomesABackslash", kTwoLines,
       [](auto&, auto*, auto* e) { e->DocumentEnd(); }, {},
       [](auto&, auto* v, auto* e) {
         e->AddText(wxString::FromUTF8("、"));
         v->HandleCharAdded(0x3001);
         EXPECT_EQ(EditorKeysTest::Text(v), kTwoLines + "\\");
       }},
  };
  int n = 0;
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    const wxString path = Write("keys" + std::to_string(n++) + ".q", c.file);
    CQKView* v = Open(path);
    ASSERT_NE(v, nullptr);
    CScintillaWnd* e = v->editor();
    ASSERT_EQ(Text(v), c.file) << "the re-format on open changed the file";
    // The output pane's tab change takes the focus: before the editor gets it.
    Output()->ClearFind();
    Output()->ActivateTab(0);
    ASSERT_TRUE(Focus(v));
    g_completionAsks = 0;
    if (c.setup) c.setup(*this, v, e);
    Press(c.keys);
    c.check(*this, v, e);
    g_completionAnswer = true;
    TheNavigationHistory().Clear();
    registry.CloseCodeFile(path);
    qk::test::PumpEvents(30);
  }
}

// ---------------------------------------------------------------------------
// Walking the history

TEST_F(EditorKeysTest, CtrlLeftAndRightWalkTheEditPlacesAcrossFiles) {
  const wxString a = Write("A.q", "var a = 1\nvar b = 2\nvar c = 3\n");
  const wxString b = Write("B.q", "x = 1\ny = 2\nz = 3\n");
  CQKView* va = Open(a);
  CQKView* vb = Open(b);
  ASSERT_TRUE(va && vb);
  // Typing records the places: in A on line 1, in B on line 2.
  registry.OpenCodeFile(a);
  ASSERT_TRUE(Focus(va));
  va->editor()->GotoPos(va->editor()->GetLineEndPosition(1));
  qk::test::TypeText("7");
  registry.OpenCodeFile(b);
  ASSERT_TRUE(Focus(vb));
  vb->editor()->GotoPos(vb->editor()->GetLineEndPosition(2));
  qk::test::TypeText("8");
  NavigationHistory& h = TheNavigationHistory();
  ASSERT_EQ(h.back().size(), 2u);
  EXPECT_EQ(h.back().At(0).path, a);
  EXPECT_EQ(h.back().At(0).line, 1);
  EXPECT_EQ(h.back().At(0).column, 9);
  EXPECT_EQ(h.back().At(1).path, b);
  EXPECT_TRUE(Enabled(ID_EDIT_GOBACK));
  EXPECT_FALSE(Enabled(ID_EDIT_GOFORWARD));

  // Standing on B's place: it moves to the forward list, and A's is shown.
  Press({"Control_L", "Left"});
  EXPECT_EQ(manager->GetCurrentView(), va);
  EXPECT_EQ(va->editor()->GetCurrentPos(), va->editor()->GetLineEndPosition(1) - 10 + 9 + 1);
  EXPECT_TRUE(h.back().empty());
  ASSERT_EQ(h.forward().size(), 2u);
  EXPECT_EQ(h.forward().Newest().path, a);
  EXPECT_FALSE(Enabled(ID_EDIT_GOBACK));
  EXPECT_TRUE(Enabled(ID_EDIT_GOFORWARD));
  qk::test::SaveScreenshot(frame, "editor_walked_back");

  // Forward: off A's place, on to B's.
  ASSERT_TRUE(Focus(va));
  Press({"Control_L", "Right"});
  EXPECT_EQ(manager->GetCurrentView(), vb);
  EXPECT_EQ(CaretLine(vb), 2);
  EXPECT_EQ(h.back().size(), 2u);
  EXPECT_TRUE(h.forward().empty());
  // The ribbon's command does the same: off B's place, back to A's.
  Command(ID_EDIT_GOBACK);
  EXPECT_EQ(manager->GetCurrentView(), va);
  EXPECT_EQ(h.forward().size(), 2u);
}

TEST_F(EditorKeysTest, WalkingBackShiftsByTheLinesGrowthAndSkipsWhatIsGoneOrClosed) {
  const wxString a = Write("A.q", "if (a)\n    hello world\nend\n");
  const wxString notOpen = Write("C.q", "var c = 1\n");
  CQKView* v = Open(a);
  ASSERT_NE(v, nullptr);
  CScintillaWnd* e = v->editor();
  NavigationHistory& h = TheNavigationHistory();
  ASSERT_EQ(Text(v), "if (a)\n    hello world\nend\n");
  ASSERT_TRUE(Focus(v));
  // Recorded when "hello world" was 11 bytes long, now it is 15.
  h.back().Append({1, 6, 11, a});
  e->GotoPos(0);
  Press({"Control_L", "Left"});
  EXPECT_EQ(e->GetCurrentPos(), e->PositionFromLine(1) + 6 + 4 + 1);
  EXPECT_EQ(h.forward().size(), 1u);

  // A place whose file is gone is neither shown nor moved.
  h.Clear();
  h.back().Append({0, 1, 3, qk::FromUtf8((home->path() / "gone.q").string())});
  e->GotoPos(5);
  Press({"Control_L", "Left"});
  EXPECT_EQ(e->GetCurrentPos(), 5);
  EXPECT_EQ(h.back().size(), 1u);
  EXPECT_TRUE(h.forward().empty());

  // A file that is not open is not opened; the place moves on.
  h.Clear();
  h.back().Append({0, 1, 9, notOpen});
  const size_t documents = manager->GetDocumentsVector().size();
  Press({"Control_L", "Left"});
  EXPECT_EQ(manager->GetDocumentsVector().size(), documents);
  EXPECT_EQ(manager->GetCurrentView(), v);
  EXPECT_EQ(e->GetCurrentPos(), 5);
  EXPECT_EQ(h.forward().size(), 1u);
}

TEST_F(EditorKeysTest, AHiddenTargetLineIsUnfolded) {
  const wxString a = Write("F.q", "x = 1\nif (a)\n    b = 1\n    c = 2\nend\ny = 2\n");
  CQKView* v = Open(a);
  ASSERT_NE(v, nullptr);
  CScintillaWnd* e = v->editor();
  ASSERT_TRUE(Focus(v));
  NavigationHistory& h = TheNavigationHistory();
  struct Case {
    int line;
    const char* why;
  } cases[] = {{3, "the nearest expanded line above belongs to the collapsed fold"},
               {2, "right below the collapsed header"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    e->GotoPos(e->PositionFromLine(5));
    e->ToggleFold(1);
    ASSERT_FALSE(e->GetFoldExpanded(1));
    ASSERT_FALSE(e->GetLineVisible(c.line));
    h.Clear();
    h.back().Append({c.line, 4, 5, a});
    Press({"Control_L", "Left"});
    EXPECT_TRUE(e->GetLineVisible(c.line));
    EXPECT_TRUE(e->GetFoldExpanded(1));
    EXPECT_EQ(CaretLine(v), c.line);
  }
  // Folding all through the ribbon's command.
  Command(ID_EDIT_TOGGLEFOLDALL);
  EXPECT_FALSE(e->GetFoldExpanded(1));
  Command(ID_EDIT_TOGGLEFOLDALL);
  EXPECT_TRUE(e->GetFoldExpanded(1));
}

TEST_F(EditorKeysTest, ClosingAFileAndLoadingAProjectEmptyTheHistory) {
  const wxString a = Write("A.q", "var a = 1\n");
  const wxString b = Write("B.q", "var b = 1\n");
  ASSERT_TRUE(Open(a));
  NavigationHistory& h = TheNavigationHistory();
  h.back().Append({0, 1, 9, a});
  h.back().Append({0, 1, 9, b});
  h.forward().Append({0, 2, 9, a});
  registry.CloseCodeFile(a);
  qk::test::PumpEvents(30);
  ASSERT_EQ(h.back().size(), 1u);
  EXPECT_EQ(h.back().Newest().path, b);
  EXPECT_TRUE(h.forward().empty());
  qk::Publish(qk::events::ProjectOpened{});
  EXPECT_TRUE(h.back().empty());
  h.forward().Append({0, 2, 9, a});
  qk::Publish(qk::events::ProjectClosed{});
  EXPECT_TRUE(h.forward().empty());
}

// ---------------------------------------------------------------------------
// Definition and references

TEST_F(EditorKeysTest, F3GoesToTheDefinitionAndRemembersWhereItCameFrom) {
  DefinitionHost host;
  const wxString a = Write("A.q", "x = sum(total )\n" + std::string(1100, 'x') + "\n");
  const wxString b = Write("B.q", "var n = 0\nvar total = 0\n");
  host.definitions["total"] = {b, 2};
  CQKView* v = Open(a);
  ASSERT_NE(v, nullptr);
  CScintillaWnd* e = v->editor();
  ASSERT_TRUE(Focus(v));
  e->SetSelection(7, 14);  // "(total "
  Press({"F3"});
  ASSERT_EQ(host.definitionAsks, std::vector<wxString>{"total|" + a});
  CQKView* target = ViewOf(b);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(manager->GetCurrentView(), target);
  EXPECT_EQ(target->editor()->GetSelectedText(), "total");
  EXPECT_EQ(CaretLine(target), 1);
  NavigationHistory& h = TheNavigationHistory();
  ASSERT_EQ(h.back().size(), 1u);
  EXPECT_EQ(h.back().Newest().path, a);
  EXPECT_EQ(h.back().Newest().line, 0);
  EXPECT_EQ(h.back().Newest().column, 14);
  EXPECT_EQ(h.back().Newest().length, 15);
  qk::test::SaveScreenshot(frame, "editor_definition");

  // A name the index lacks, and a selection of 1024 bytes, do nothing.
  registry.OpenCodeFile(a);
  ASSERT_TRUE(Focus(v));
  e->SetSelection(4, 7);  // "sum"
  Press({"F3"});
  EXPECT_EQ(host.definitionAsks.back(), "sum|" + a);
  EXPECT_EQ(manager->GetCurrentView(), v);
  e->SetSelection(e->PositionFromLine(1), e->PositionFromLine(1) + 1024);
  const size_t asks = host.definitionAsks.size();
  Press({"F3"});
  EXPECT_EQ(host.definitionAsks.size(), asks);
  EXPECT_EQ(manager->GetCurrentView(), v);
  EXPECT_EQ(h.back().size(), 1u);
}

// Through the environment's own host: the symbol index answers.
TEST_F(EditorKeysTest, F3FindsTheDefinitionInTheSymbolIndex) {
  const wxString a = Write("A.q", "x = total\n");
  const wxString b = Write("B.q", "var n = 0\nvar total = 0\n");
  ClearSymbolIndex();
  ParseSymbolBuffer(qk::ToUtf8(b), "total:2|####");
  CQKView* v = Open(a);
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(Focus(v));
  v->editor()->SetSelection(4, 9);
  Press({"F3"});
  CQKView* target = ViewOf(b);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(manager->GetCurrentView(), target);
  EXPECT_EQ(target->editor()->GetSelectedText(), "total");
  EXPECT_EQ(CaretLine(target), 1);
  ClearSymbolIndex();
}

TEST_F(EditorKeysTest, F4CtrlWTheRibbonAndCtrlYListTheReferencesOfTheSourceFolder) {
  const wxString source = OpenProjectFolders();
  const wxString a = Write("Proj/Proj/a.q", "\xEF\xBB\xBFtotal = 1\n// total\ns = \"totals\"\n");
  const wxString bXml = Write("Proj/Proj/b.XML", "<total/>");
  Write("Proj/Proj/c.Q", "total");
  Write("Proj/Proj/sub/d.q", "total");
  Write("Proj/e.q", "total");  // the project folder holds no sources
  CQKView* v = Open(a);
  ASSERT_NE(v, nullptr);
  CScintillaWnd* e = v->editor();
  const std::vector<wxString> expected = {
      "行号:( 1 ) -- total -- " + a, "行号:( 2 ) -- total -- " + a, "行号:( 3 ) -- total -- " + a,
      "行号:( 1 ) -- total -- " + bXml};
  auto listed = [&](const char* how, const std::function<void()>& act) {
    SCOPED_TRACE(how);
    Output()->ClearFind();
    Output()->ActivateTab(0);
    frame->m_findResults.clear();
    ASSERT_TRUE(Focus(v));
    e->GotoPos(2);  // in "total"
    act();
    qk::test::PumpEvents(50);
    EXPECT_TRUE(frame->IsPaneVisible(kPaneOutput));
    EXPECT_EQ(Output()->ActiveTab(), 2);
    EXPECT_EQ(FindRows(), expected);
    ASSERT_EQ(frame->m_findResults.size(), 4u);
    EXPECT_EQ(frame->m_findResults[2].line, 2);
    EXPECT_EQ(frame->m_findResults[2].start, 24);  // after the mark
    EXPECT_EQ(frame->m_findResults[2].end, 29);
  };
  listed("F4", [] { Press({"F4"}); });
  qk::test::SaveScreenshot(frame, "editor_references");
  listed("Ctrl+W", [] { Press({"Control_L", "w"}); });
  listed("the ribbon's command", [this] { Command(ID_EDIT_FINDREFERENCES); });
  listed("Ctrl+Y in the output pane", [this] {
    Output()->findList()->SetFocus();
    qk::test::PumpUntil([this] { return wxWindow::FindFocus() == Output()->findList(); }, 2000);
    Press({"Control_L", "y"});
  });

  // No hit: the find tab is shown empty.
  Output()->ActivateTab(0);
  ASSERT_TRUE(Focus(v));
  e->DocumentEnd();
  e->AddText("nohit");
  e->SetSelection(e->GetLength() - 5, e->GetLength());
  Press({"F4"});
  EXPECT_EQ(Output()->ActiveTab(), 2);
  EXPECT_TRUE(FindRows().empty());
  EXPECT_TRUE(frame->m_findResults.empty());
  (void)source;
}

// ---------------------------------------------------------------------------
// Activation

TEST_F(EditorKeysTest, AnActivatedCodeViewShowsItsPlaceSizeAndFileProperties) {
  RecordingProperties properties;
  qk::ScopedService<IPropertiesService> registered(&properties);
  std::vector<std::pair<int, wxString>> told;
  qk::Subscription sub = qk::Subscribe<qk::events::ActiveViewChanged>(
      [&told](const qk::events::ActiveViewChanged& ev) { told.emplace_back(ev.viewKind, ev.path); });
  const wxString a = Write("Main.q", "var a = 1\nvar b = 2\n");
  const wxString upper = Write("UPPER.Q", "x\n");
  const wxString text = Write("notes.txt", "abc\n");
  frame->m_nActiveViewKind = 0;
  CQKView* v = Open(a);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(frame->m_nActiveViewKind, 1);
  ASSERT_GE(properties.calls.size(), 3u);
  const std::vector<wxString> last(properties.calls.end() - 3, properties.calls.end());
  EXPECT_EQ(last, (std::vector<wxString>{"reset", "add QK文档视类添加的", "file Main.q " + a}));
  EXPECT_EQ(frame->statusBar()->GetElementText(kStatusFileSize), "文件大小: 20");
  EXPECT_EQ(frame->statusBar()->GetElementText(kStatusCaret),
            wxString::Format("行: 1   列: %d", v->editor()->GetCurrentPos() + 1));
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.back(), std::make_pair(1, a));

  ASSERT_NE(Open(upper), nullptr);
  EXPECT_EQ(properties.calls.back(), "file UPPER.Q " + upper);
  properties.calls.clear();
  ASSERT_NE(Open(text), nullptr);
  EXPECT_EQ(properties.calls, (std::vector<wxString>{"reset", "add QK文档视类添加的"}));
  EXPECT_EQ(frame->statusBar()->GetElementText(kStatusFileSize), "文件大小: 4");
}

}  // namespace

// The project tree tells a source's rename and deletion: its places follow
// the rename and go with the file.
TEST_F(EditorKeysTest, PlacesFollowARenamedSourceAndGoWithADeletedOne) {
  NavigationHistory& h = TheNavigationHistory();
  h.TrackEdit("/p/a.q", 3, 1, 10, 0, true);
  h.TrackEdit("/p/b.q", 5, 2, 10, 0, true);
  qk::Publish(qk::events::SourceFileRenamed{"/p/a.q", "/p/c.q"});
  qk::test::PumpEvents(20);
  ASSERT_EQ(h.back().size(), 2u);
  EXPECT_EQ(h.back().paths[0], "/p/c.q");
  EXPECT_EQ(h.back().lines[0], 3);
  qk::Publish(qk::events::SourceFileDeleted{"/p/b.q"});
  qk::test::PumpEvents(20);
  ASSERT_EQ(h.back().size(), 1u);
  EXPECT_EQ(h.back().Newest().path, "/p/c.q");
}
