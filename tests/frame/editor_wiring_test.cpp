// The code editor wired to the real main frame: F9 reaches the breakpoint
// table in the frame's debugger block, the caret reaches the status bar, and
// the registry's jumps drive the code view.
#include <gtest/gtest.h>

#include <fstream>

#include "build/debug_mapping.h"
#include "editor/breakpoints.h"
#include "editor/codedoc.h"
#include "editor/host.h"
#include "editor/scintilla_wnd.h"
#include "frame_fixture.h"
#include "platform/wxtext.h"
#include "frame/frame_ids.h"
#include "base/settings.h"
#include "frame/statusbar.h"
#include "app/wiring.h"

namespace {

class EditorWiringTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    ResetSettingsToDefaults();
    InstallEditorWiring();
    // The real code document and view in place of the recording ones.
    registry.m_codeTemplate = new wxDocTemplate(manager, "QK Files (*.q)", "*.q", "", "q", "QK.Document", "CQKView",
                                                CLASSINFO(CQKDoc), CLASSINFO(CQKView));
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

}  // namespace
