// The document registry: code documents found by path without regard to case,
// design documents by window name, the start page once, closing and renaming.
#include <wx/app.h>
#include <wx/filename.h>

#include "designer/designdoc.h"
#include "frame_fixture.h"
#include "platform/wxtext.h"
#include "base/globals.h"

using qk::test::PumpEvents;

namespace {
size_t DocsOf(wxDocManager* m, wxDocTemplate* t) {
  size_t n = 0;
  for (wxDocument* d : m->GetDocumentsVector()) n += d->GetDocumentTemplate() == t;
  return n;
}
}  // namespace

TEST_F(FrameTest, CodeFilesAreFoundIgnoringCase) {
  qk::test::TempDir dir;
  wxString lower = qk::FromUtf8(dir.Write("p/a.q", "x").string());
  wxString other = qk::FromUtf8(dir.Write("p/b.q", "y").string());
  registry.OpenCodeFile(lower);
  registry.OpenCodeFile(other);
  ASSERT_EQ(DocsOf(manager, registry.m_codeTemplate), 2u);
  EXPECT_EQ(manager->GetCurrentDocument()->GetFilename(), other);

  // The same path in other letter case activates the open view (SamePath).
  wxString upper = lower;
  upper.MakeUpper();
  wxView* view = registry.GetCodeView(upper);
  PumpEvents(20);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(DocsOf(manager, registry.m_codeTemplate), 2u);
  EXPECT_EQ(GetDocPathName(view), lower);
  EXPECT_EQ(manager->GetCurrentView(), view);

  // The frame's title stays its own.
  EXPECT_EQ(frame->GetTitle(), "QK7.0");
  EXPECT_EQ(registry.GetCodeView(qk::FromUtf8((dir.path() / "missing.q").string())), nullptr);
  EXPECT_EQ(DocsOf(manager, registry.m_codeTemplate), 2u);
  // Sources never enter the recent-file list through the registry.
  EXPECT_EQ(manager->GetHistoryFilesCount(), 0u);

  EXPECT_NE(registry.FindAnyEditorView(), nullptr);
  EXPECT_TRUE(registry.IsCodeView(registry.FindAnyEditorView()));
  EXPECT_TRUE(Enabled(ID_GOTO_LINE));

  wxString renamed = qk::FromUtf8((dir.path() / "p/c.q").string());
  registry.RenameCodeFile(upper, renamed);
  EXPECT_EQ(GetDocPathName(view), renamed);
  EXPECT_EQ(view->GetDocument()->GetFilename(), renamed);

  registry.CloseCodeFile(renamed);
  PumpEvents(20);
  EXPECT_EQ(DocsOf(manager, registry.m_codeTemplate), 1u);
  registry.CloseCodeFile(renamed);  // nothing left of that path: nothing happens
  EXPECT_EQ(DocsOf(manager, registry.m_codeTemplate), 1u);
}

TEST_F(FrameTest, DesignDocumentsByWindowName) {
  registry.OpenDesignView("Main");
  registry.OpenDesignView("Main");
  registry.OpenDesignView("main");
  PumpEvents(20);
  EXPECT_EQ(DocsOf(manager, registry.m_designTemplate), 1u) << "found by name, ignoring case";
  CDesignViewBase* view = registry.FindDesignDocByPath("MAIN");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->m_strWindowName, "Main");
  auto* design = dynamic_cast<CQKDesignView*>(view);
  ASSERT_NE(design, nullptr);
  EXPECT_EQ(design->shownText(), "窗口: Main");
  EXPECT_EQ(manager->GetHistoryFilesCount(), 0u) << "designs never enter the recent-file list";
  EXPECT_EQ(frame->m_strCurDesign, "Main");
  EXPECT_EQ(frame->m_nActiveViewKind, 0);

  registry.CloseDesignFile("main");  // exact name only
  PumpEvents(20);
  EXPECT_EQ(DocsOf(manager, registry.m_designTemplate), 1u);

  registry.RenameXmlFile("Main", "窗口1");
  EXPECT_EQ(registry.FindDesignDocByPath("Main"), nullptr);
  ASSERT_EQ(registry.FindDesignDocByPath("窗口1"), view);
  EXPECT_EQ(view->m_strDesignName, "窗口1");
  EXPECT_EQ(view->GetDocument()->GetTitle(), "窗口1");
  registry.CloseDesignFile("窗口1");
  PumpEvents(20);
  EXPECT_EQ(DocsOf(manager, registry.m_designTemplate), 0u);
  qk::test::SaveScreenshot(frame, "design_view_by_name");
}

TEST_F(FrameTest, StartPageOnceAndCloseAll) {
  registry.OpenStartPage();
  registry.OpenStartPage();
  PumpEvents(20);
  ASSERT_EQ(DocsOf(manager, registry.m_startTemplate), 1u);
  for (wxDocument* d : manager->GetDocumentsVector()) {
    if (d->GetDocumentTemplate() == registry.m_startTemplate) {
      EXPECT_EQ(d->GetTitle(), "开始");
    }
  }

  qk::test::TempDir dir;
  registry.OpenCodeFile(qk::FromUtf8(dir.Write("a.q", "x").string()));
  registry.OpenDesignView("demo");
  PumpEvents(20);
  int closed = 0;
  registry.onAllDocumentsClosed = [&] { ++closed; };
  // A modified document is closed without a question.
  manager->GetDocumentsVector().front()->Modify(true);
  registry.CloseAllDocuments();
  PumpEvents(20);
  EXPECT_TRUE(manager->GetDocumentsVector().empty());
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(boxes.boxes().empty());
  EXPECT_EQ(registry.FindAnyEditorView(), nullptr);
  EXPECT_FALSE(Enabled(ID_GOTO_LINE));
  registry.onAllDocumentsClosed = nullptr;
}

TEST_F(FrameTest, StartPageCommand) {
  Command(ID_QK_OPENSTARTVIEW);
  Command(ID_QK_OPENSTARTVIEW);
  EXPECT_EQ(DocsOf(manager, registry.m_startTemplate), 1u);
}

TEST_F(FrameTest, ComingBackFocusesTheActiveEditorOnce) {
  qk::test::TempDir dir;
  registry.OpenCodeFile(qk::FromUtf8(dir.Write("a.q", "x").string()));
  PumpEvents(20);
  ASSERT_EQ(CodeViews().size(), 1u);
  // Only the frame's own queued calls run in between, no window-system events:
  // other test programs on the same display move the focus at any time.
  auto activate = [&](bool active) {
    wxActivateEvent e(wxEVT_ACTIVATE, active);
    e.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(e);
    wxTheApp->ProcessPendingEvents();
  };
  TestCodeView* view = CodeViews()[0];
  manager->ActivateView(view);
  activate(false);  // also runs what real focus changes queued before
  int before = view->focused;
  activate(true);
  EXPECT_EQ(view->focused, before + 1);
  activate(true);
  EXPECT_EQ(view->focused, before + 1) << "once per return";
  activate(false);
  activate(true);
  EXPECT_EQ(view->focused, before + 2);
}
