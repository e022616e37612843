// The code editor wired to the real main frame: F9 reaches the breakpoint
// table in the frame's debugger block, the caret reaches the status bar, the
// registry's jumps drive the code view, and keys typed through the X server
// (the status bar repainting as it does for a user) give the text they should.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <filesystem>
#include <fstream>
#include <variant>

#include "build/debug_mapping.h"
#include "editor/breakpoints.h"
#include "editor/codedoc.h"
#include "editor/host.h"
#include "editor/scintilla_wnd.h"
#include "frame_fixture.h"
#include "project/project_create.h"
#include "platform/wxtext.h"
#include "gui_test.h"
#include "x_input.h"
#include "frame/frame_ids.h"
#include "base/settings.h"
#include "frame/statusbar.h"
#include "app/wiring.h"

namespace {

class EditorWiringTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    UseCodeEditor();
    path = qk::FromUtf8((home->path() / "Main.q").string());
    std::ofstream(home->path() / "Main.q") << "var a = 1\nvar b = 2\nvar c = 3\n";
  }
  void TearDown() override {
    GetEditorHost().ClearBreakpoints();
    FrameTest::TearDown();
    SetEditorHost(nullptr);
  }

  CQKView* Open() {
    registry.OpenCodeFile(path);
    qk::test::PumpEvents(50);
    for (wxDocument* doc : manager->GetDocumentsVector())
      if (auto* code = dynamic_cast<CQKDoc*>(doc)) return code->GetCodeView();
    return nullptr;
  }
  qk::build::DEBUG_MAPPING& Block() { return *reinterpret_cast<qk::build::DEBUG_MAPPING*>(frame->m_pDebugMapping); }
  static wxString RecordPath(const MyBreakPointInfo& record) {
    wxString s;
    for (char16_t c : record.debugFileNameCopy()) s += wxUniChar(static_cast<unsigned>(c));
    return s;
  }

  wxString path;
};

TEST_F(EditorWiringTest, EveryItemOfTheContextMenuReachesItsCommandByClick) {
  CQKView* v = Open();
  ASSERT_NE(v, nullptr);
  CScintillaWnd* e = v->editor();
  wxWindow* panel = e->GetParent();
  // Each command as it reaches the view's window, on its way to the view.
  std::vector<int> reached;
  const int commands[] = {CQKView::ID_FIND_ALL_REFERENCES, CQKView::ID_GO_TO_DEFINITION, CQKView::ID_REFORMAT,
                          CQKView::ID_EDIT_UNDO,           CQKView::ID_EDIT_REDO,        CQKView::ID_EDIT_CUT,
                          CQKView::ID_EDIT_COPY,           CQKView::ID_EDIT_PASTE,       CQKView::ID_DELETE};
  for (int id : commands)
    panel->Bind(wxEVT_MENU, [&reached](wxCommandEvent& ev) {
      reached.push_back(ev.GetId());
      ev.Skip();
    }, id);
  // Right-click in the text, then click the item whose text starts so.
  auto choose = [&](const wxString& start) {
    bool clicked = false;
    int waited = 0;
    qk::test::TimerSteps steps([&] {
      GtkWidget* menu = qk::test::ShownPopupMenu();
      if (!menu) return ++waited > 100;
      for (const auto& [text, item] : qk::test::PopupMenuItems(menu))
        if (!clicked && text.StartsWith(start)) {
          qk::test::ClickWidget(item);
          clicked = true;
        }
      if (!clicked) gtk_menu_shell_cancel(GTK_MENU_SHELL(menu));
      return true;
    });
    qk::test::FocusTopLevel(frame);
    qk::test::ClickAt(e, wxPoint(60, 10), 3);
    qk::test::PumpUntil([&] { return clicked; }, 5000);
    qk::test::PumpEvents(50);
    return clicked;
  };
  struct Step {
    const char* item;
    int command;
  } steps[] = {
      {"查找所有引用", CQKView::ID_FIND_ALL_REFERENCES}, {"转定义", CQKView::ID_GO_TO_DEFINITION},
      {"全文排版", CQKView::ID_REFORMAT},               {"复制", CQKView::ID_EDIT_COPY},
      {"剪切", CQKView::ID_EDIT_CUT},                   {"粘贴", CQKView::ID_EDIT_PASTE},
      {"删除", CQKView::ID_DELETE},                     {"撤消", CQKView::ID_EDIT_UNDO},
      {"重做", CQKView::ID_EDIT_REDO},
  };
  wxString beforeDelete;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.item);
    // "var" of the first line selected (the right-click keeps a selection).
    e->SetSelection(0, 3);
    const wxString before = e->GetText();
    if (step.command == CQKView::ID_DELETE) beforeDelete = before;
    reached.clear();
    ASSERT_TRUE(choose(wxString::FromUTF8(step.item)));
    EXPECT_EQ(reached, std::vector<int>{step.command});
    const wxString after = e->GetText();
    if (step.command == CQKView::ID_EDIT_CUT || step.command == CQKView::ID_DELETE) {
      EXPECT_EQ(after, before.Mid(3));
    }
    if (step.command == CQKView::ID_EDIT_PASTE) {
      EXPECT_EQ(after, "var" + before.Mid(3));  // the cut "var"
    }
    if (step.command == CQKView::ID_EDIT_UNDO) {
      EXPECT_EQ(after, beforeDelete);
    }
  }
}

TEST_F(EditorWiringTest, TheNavigationBoxesAreAsTallAsTheyAsk) {
  CQKView* v = Open();
  ASSERT_NE(v, nullptr);
  wxWindow* panel = v->editor()->GetParent();
  for (wxWindow* child : panel->GetChildren()) {
    if (child == v->editor()) continue;
    EXPECT_GE(child->GetSize().y, child->GetBestSize().y) << "a navigation box is cut";
    EXPECT_LE(child->GetRect().GetBottom(), v->editor()->GetRect().GetTop()) << "a box lies over the text";
  }
}

TEST_F(EditorWiringTest, F9FillsAndEmptiesTheFramesTable) {
  ASSERT_NE(frame->m_pDebugMapping, nullptr);
  CQKView* v = Open();
  ASSERT_NE(v, nullptr);
  v->editor()->GotoLine(1);
  Command(ID_QK_NEW_DEL_BP);  // what F9 sends
  EXPECT_TRUE(v->editor()->MarkerGet(1) & kBreakpointMask);
  ASSERT_EQ(Block().breakpointCount, 1);
  EXPECT_EQ(RecordPath(Block().breakpoints[0]), path.Lower());
  EXPECT_NE(RecordPath(Block().breakpoints[0]), path);
  EXPECT_EQ(Block().breakpoints[0].getDebugLineNum(), 2);

  Command(ID_QK_NEW_DEL_BP);
  EXPECT_FALSE(v->editor()->MarkerGet(1) & kBreakpointMask);
  EXPECT_EQ(Block().breakpointCount, 0);
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(EditorWiringTest, AReopenedFileGetsItsMarkersFromTheFramesTable) {
  CQKView* v = Open();
  ASSERT_NE(v, nullptr);
  v->editor()->GotoLine(2);
  Command(ID_QK_NEW_DEL_BP);
  registry.CloseCodeFile(path);
  qk::test::PumpEvents(50);
  EXPECT_EQ(Block().breakpointCount, 1);
  v = Open();
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(v->editor()->MarkerGet(2) & kBreakpointMask);
  EXPECT_EQ(Block().breakpointCount, 1);
}

TEST_F(EditorWiringTest, The257thBreakpointIsRefusedAndTheAuthorTold) {
  CQKView* v = Open();
  ASSERT_NE(v, nullptr);
  for (int i = 1; i <= kMaxBreakpoints; ++i) ASSERT_TRUE(GetEditorHost().AddBreakpoint("/other.q", i));
  v->editor()->GotoLine(2);
  Command(ID_QK_NEW_DEL_BP);
  EXPECT_EQ(Block().breakpointCount, kMaxBreakpoints);
  EXPECT_EQ(Block().breakpoints[kMaxBreakpoints - 1].getDebugLineNum(), kMaxBreakpoints);
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_TRUE(boxes.boxes()[0].text.Contains("256"));
}

TEST_F(EditorWiringTest, CaretReachesTheStatusBar) {
  CQKView* v = Open();
  ASSERT_NE(v, nullptr);
  v->editor()->GotoPos(v->editor()->PositionFromLine(1) + 3);
  v->UpdateCaretPosition();
  EXPECT_EQ(frame->statusBar()->GetElementText(kStatusCaret), "行: 2   列: 4");
}

TEST_F(EditorWiringTest, RegistryJumpsAndRenamesDriveTheView) {
  CQKView* v = Open();
  ASSERT_NE(v, nullptr);
  ViewGoToLine(v, 3);
  EXPECT_EQ(v->GoToCaretLine(), 3);
  ViewSelectFindResult(v, 2, "b");
  EXPECT_EQ(v->editor()->GetSelectedText(), "b");
  const wxString renamed = qk::FromUtf8((home->path() / "Renamed.q").string());
  registry.RenameCodeFile(path, renamed);
  EXPECT_EQ(GetViewPath(v), renamed);
  EXPECT_EQ(v->editor()->GetHeldPath(), renamed);
}

// A new project's start file, and every template's source, open as they were
// written: the re-format on open finds nothing to change, and Enter types the
// "\r\n" of a new file.
TEST_F(EditorWiringTest, NewProjectStartFilesAndTemplatesOpenUnmodified) {
  std::vector<std::pair<std::string, std::string>> sources;
  for (ProjectPlatform platform : {ProjectPlatform::Windows, ProjectPlatform::Android})
    for (int language : {0, 1})
      sources.emplace_back("start file " + std::to_string(static_cast<int>(platform)) + "/" + std::to_string(language),
                           StartFileBytes(platform, language));
  for (const auto& entry : std::filesystem::recursive_directory_iterator(QK_TEMPLATE_DIR)) {
    if (entry.path().extension() != ".q") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    sources.emplace_back(entry.path().string(), std::string((std::istreambuf_iterator<char>(in)), {}));
  }
  ASSERT_GT(sources.size(), 4u) << "no template found under " << QK_TEMPLATE_DIR;
  for (const auto& [name, bytes] : sources) {
    std::ofstream(home->path() / "Main.q", std::ios::binary | std::ios::trunc) << bytes;
    CQKView* v = Open();
    ASSERT_NE(v, nullptr) << name;
    EXPECT_FALSE(v->GetDocument()->IsModified()) << name << " was changed by the re-format on open";
    if (name.rfind("start file", 0) == 0) {
      EXPECT_EQ(v->editor()->GetEOLMode(), wxSTC_EOL_CRLF) << name;
    }
    registry.CloseCodeFile(path);
    qk::test::PumpEvents(30);
  }
}

// ---------------------------------------------------------------------------
// Typing through the X server

// One step of typing: ASCII keys through the X server ("\n" is Enter), or
// text put in through the view's own insertion (the Chinese part, which has
// no key names).
struct Keys {
  std::string text;
};
struct Insert {
  std::string utf8;
};
using TypingStep = std::variant<Keys, Insert>;

struct TypingCase {
  const char* name;
  std::string file;     // without the byte-order mark
  int caretLine;        // the caret goes to the end of this line (from 0)
  std::vector<TypingStep> steps;
  std::string typed;    // the whole text after typing, and in the saved file
};

void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

class EditorTypingTest : public EditorWiringTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(EditorTypingTest, KeysThroughTheXServerGiveTheTextAndTheFile) {
  const TypingCase& c = GetParam();
  std::ofstream(home->path() / "Main.q", std::ios::binary | std::ios::trunc) << "\xEF\xBB\xBF" << c.file;
  CQKView* v = Open();
  ASSERT_NE(v, nullptr);
  CScintillaWnd* e = v->editor();
  ASSERT_EQ(std::string(e->GetTextRaw().data()), c.file) << "the re-format on open changed the file";
  e->GotoPos(e->GetLineEndPosition(c.caretLine));
  qk::test::FocusTopLevel(e);
  e->SetFocus();
  ASSERT_TRUE(qk::test::PumpUntil([e] { return wxWindow::FindFocus() == e; }, 2000)) << "the editor has no focus";
  for (const TypingStep& step : c.steps) {
    if (auto* keys = std::get_if<Keys>(&step)) {
      qk::test::TypeText(keys->text);
    } else {
      e->AddTextRaw(std::get<Insert>(step).utf8.c_str());
      qk::test::PumpEvents(30);
    }
  }
  qk::test::PumpEvents(50);
  EXPECT_EQ(std::string(e->GetTextRaw().data()), c.typed);
  // The caret text the frame shows is the caret's place after the last key.
  const int pos = e->GetCurrentPos();
  EXPECT_EQ(frame->statusBar()->GetElementText(kStatusCaret),
            wxString::Format("行: %d   列: %d", e->LineFromPosition(pos) + 1, e->GetColumn(pos) + 1));

  CQKDoc* doc = dynamic_cast<CQKDoc*>(v->GetDocument());
  ASSERT_TRUE(doc->IsModified());
  ASSERT_TRUE(doc->Save());
  std::ifstream in(home->path() / "Main.q", std::ios::binary);
  const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(saved, "\xEF\xBB\xBF" + c.typed);
  EXPECT_TRUE(boxes.boxes().empty());
}

std::string Crlf(std::string s) {
  for (size_t at = s.find('\n'); at != std::string::npos; at = s.find('\n', at + 2)) s.insert(at, "\r");
  return s;
}

const TypingCase kTypingCases[] = {
    {"EnglishPlainLines", "function f()\n    \nend\n", 1,
     {Keys{"x=0\ny=1\nz=2"}},
     "function f()\n    x=0\n    y=1\n    z=2\nend\n"},
    {"EnglishOpenerAndCloserCrlf", Crlf("function f()\n    while (a)\n    end\nend\n"), 1,
     {Keys{"\nif (b)\nc=1\nend\nd=2"}},
     Crlf("function f()\n    while (a)\n        if (b)\n            c=1\n        end\n        d=2\n    end\nend\n")},
    {"ChineseTextAroundTheKeysCrlf", Crlf("功能 测试()\n    输出(\"你好\")\n结束\n"), 1,
     {Keys{"\nx=0\n"}, Insert{"变量 名字 = \"中文\""}, Keys{"\ny=1"}},
     Crlf("功能 测试()\n    输出(\"你好\")\n    x=0\n    变量 名字 = \"中文\"\n    y=1\n结束\n")},
    {"ChineseOpenerAndCloser", "功能 测试()\n    如果(a)\n        b=1\n    结束\n结束\n", 3,
     {Keys{"\nc=2\n"}, Insert{"循环(c)"}, Keys{"\nd=1\n"}, Insert{"结束"}, Keys{"\ne=3"}},
     "功能 测试()\n    如果(a)\n        b=1\n    结束\n    c=2\n    循环(c)\n        d=1\n    结束\n    e=3\n结束\n"},
    {"AfterAnEndAtTheOuterLevel", "if (a)\n    b\nend\n\n", 2,
     {Keys{"\nx=1\ny=2"}},
     "if (a)\n    b\nend\nx=1\ny=2\n\n"},
};

INSTANTIATE_TEST_SUITE_P(Typing, EditorTypingTest, ::testing::ValuesIn(kTypingCases),
                         [](const ::testing::TestParamInfo<TypingCase>& info) { return std::string(info.param.name); });

}  // namespace
