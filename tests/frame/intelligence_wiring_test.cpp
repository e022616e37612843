// Code intelligence wired to the real main frame: the frame as the editor's
// host answers from the completion lists, the symbol index and the frame's
// plug-in list; the project's loading, opening and closing keep the index and
// the list in step; a code view typed into through the X server shows what
// the frame knows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/wiring.h"
#include "base/events.h"
#include "base/globals.h"
#include "base/notifier.h"
#include "base/settings.h"
#include "catalogue/api_catalogue.h"
#include "catalogue/symbol_index.h"
#include "editor/codedoc.h"
#include "editor/host.h"
#include "editor/scintilla_wnd.h"
#include "frame_fixture.h"
#include "gui_test.h"
#include "platform/wxtext.h"
#include "x_input.h"

namespace {

class IntelligenceWiringTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    ResetSettingsToDefaults();
    InitApiCatalogue();
    ASSERT_TRUE(ParseApiCatalogue("<r><Platform name=\"windows\"><dll><namespace><function name=\"Print\">"
                                  "<pram>函数原型:|Print(text)\r\n</pram></function></namespace></dll></Platform></r>",
                                  g_apiCatalogue.platforms));
    ClearSymbolIndex();
    InstallEditorWiring();
    InstallIntelligenceWiring();
    frame->m_comPlugins = std::make_shared<ComPluginList>();
    SetPluginDescriptionFolder((home->path() / "plugins").string());
    Write("plugins/sample.xml",
          "<plugin progid=\"QK.Sample\"><method name=\"Add\" returns=\"VT_I4\"><param name=\"a\" type=\"VT_I4\"/>"
          "</method><property name=\"Count\"/></plugin>");
    registry.m_codeTemplate = new wxDocTemplate(manager, "QK Files (*.q)", "*.q", "", "q", "QK.Document", "CQKView",
                                                CLASSINFO(CQKDoc), CLASSINFO(CQKView));
  }
  void TearDown() override {
    FrameTest::TearDown();
    SetEditorHost(nullptr);
    registry.onAllDocumentsClosed = nullptr;
    SetPluginDescriptionFolder("");
    DestroyApiCatalogue();
    ClearSymbolIndex();
  }
  wxString Write(const std::string& rel, const std::string& text) {
    std::filesystem::create_directories((home->path() / rel).parent_path());
    std::ofstream(home->path() / rel, std::ios::binary | std::ios::trunc) << text;
    return qk::FromUtf8((home->path() / rel).string());
  }
  wxString Source(const std::string& rel, const std::string& text) { return Write(rel, "\xEF\xBB\xBF" + text); }
  static wxString List(const wxString& word, const wxString& path) {
    wxString list;
    GetEditorHost().BuildCompletionList(word, path, wxString(), list);
    return list;
  }
};

TEST_F(IntelligenceWiringTest, TheFrameAnswersFromTheModels) {
  EditorHost& host = GetEditorHost();
  wxString list;
  EXPECT_EQ(host.BuildCompletionList("Pr", "/p/a.Q", wxString(), list), 2);
  EXPECT_EQ(list, "Print?2");
  EXPECT_EQ(List("Pr", "/p/layout.xml"), "");

  const wxString a = Source("old/a.q", "var x = com(\"QK.Sample\")\nfunction oldFun(p)\nend\n");
  qk::Publish(qk::events::ProjectSourceLoaded{a});
  ASSERT_EQ(frame->m_comPlugins->size(), 1u);
  EXPECT_EQ(host.GetPluginMemberList("x.", a, list), 0);
  EXPECT_EQ(list, "Add<QK.Sample>?3 Count<QK.Sample>?5");
  EXPECT_EQ(host.GetPluginMemberList("x.对", a, list), 3);
  EXPECT_EQ(host.FindPlugin("ADD"), "int Add(int a)");

  // Opening the project feeds its top-level sources (the project tree fills).
  CurrentProject.folder = qk::FromUtf8(home->path().string());
  CurrentProject.sourceFolder = qk::FromUtf8((home->path() / "old").string());
  qk::Publish(qk::events::ProjectOpened{ProjectPlatform::Windows, "old.qkproj"});
  EXPECT_EQ(frame->m_comPlugins->size(), 1u);  // scanned while loading: kept
  wxString prototype;
  ASSERT_TRUE(host.FindSymbolPrototype("oldFun", prototype));
  EXPECT_EQ(prototype, "oldFun(p)");
  EXPECT_EQ(List("old", a), "oldFun?3");
  EditorFileSymbols symbols = host.GetFileSymbols(a);
  ASSERT_EQ(symbols.functions.size(), 1u);
  EXPECT_EQ(symbols.functions[0].line, 2);
  EXPECT_EQ(symbols.functions[0].prototype, "oldFun(p)");

  // A saved source is fed again and scanned again.
  Source("old/a.q", "var g = 1\nfunction newFun()\nend\n");
  host.RefreshFileFunctions(a);
  host.ScanComPlugins(a);
  EXPECT_FALSE(host.FindSymbolPrototype("oldFun", prototype));
  EXPECT_EQ(host.GetFileSymbols(a).globals.at(0).name, "g");
  EXPECT_TRUE(frame->m_comPlugins->empty());

  // Another project: the list and the index start afresh.
  host.ScanComPlugins(Source("old/a.q", "var x = com(\"QK.Sample\")\n"));
  ASSERT_EQ(frame->m_comPlugins->size(), 1u);
  const wxString b = Source("new/b.q", "function newProject()\nend\n");
  qk::Publish(qk::events::ProjectClosed{});
  EXPECT_TRUE(frame->m_comPlugins->empty());
  host.ScanComPlugins(a);
  CurrentProject.sourceFolder = qk::FromUtf8((home->path() / "new").string());
  qk::Publish(qk::events::ProjectOpened{ProjectPlatform::Android, "new.qkproj"});
  EXPECT_TRUE(frame->m_comPlugins->empty());  // nothing scanned while loading
  EXPECT_FALSE(host.FindSymbolPrototype("newFun", prototype));
  EXPECT_TRUE(host.FindSymbolPrototype("newProject", prototype));
  EXPECT_EQ(g_symbolIndex.size(), 1u);
  EXPECT_TRUE(host.GetFileSymbols(a).functions.empty());

  // Closing all documents empties the index.
  registry.CloseAllDocuments();
  EXPECT_TRUE(g_symbolIndex.empty());

  wxString snippet = "while()...end";
  int caret = 0;
  EXPECT_TRUE(host.ExpandKeywordSnippet(snippet, 2, &caret));
  EXPECT_EQ(snippet, "while()\n  end");
  EXPECT_EQ(caret, 6);
  EXPECT_FALSE(host.IsDebugging());
  EXPECT_EQ(host.GetVariableTip("a"), "");
}

TEST_F(IntelligenceWiringTest, ADeletedSourceUsesNoPlugin) {
  const wxString a = Source("p/a.q", "var x = com(\"QK.Sample\")\n");
  const wxString b = Source("p/b.q", "var y = com(\"QK.Sample\")\n");
  GetEditorHost().ScanComPlugins(a);
  GetEditorHost().ScanComPlugins(b);
  ASSERT_EQ(frame->m_comPlugins->size(), 1u);
  qk::Publish(qk::events::SourceFileDeleted{a});
  ASSERT_EQ(frame->m_comPlugins->size(), 1u);
  EXPECT_EQ(frame->m_comPlugins->front().files, std::vector<std::string>{qk::ToUtf8(b)});
  qk::Publish(qk::events::SourceFileDeleted{b});
  EXPECT_TRUE(frame->m_comPlugins->empty());
}

TEST_F(IntelligenceWiringTest, TypingADotListsTheFramesPlugins) {
  const wxString path = Source("src/Main.q", "var obj = com(\"QK.Sample\")\n");
  GetEditorHost().ScanComPlugins(path);
  registry.OpenCodeFile(path);
  qk::test::PumpEvents(50);
  CQKView* view = nullptr;
  for (wxDocument* doc : manager->GetDocumentsVector())
    if (auto* code = dynamic_cast<CQKDoc*>(doc)) view = code->GetCodeView();
  ASSERT_NE(view, nullptr);
  CScintillaWnd* e = view->editor();
  e->DocumentEnd();
  qk::test::FocusTopLevel(e);
  e->SetFocus();
  ASSERT_TRUE(qk::test::PumpUntil([e] { return wxWindow::FindFocus() == e; }, 2000));
  qk::test::TypeText("obj.A");
  qk::test::PumpEvents(100);
  ASSERT_TRUE(e->AutoCompActive());
  EXPECT_EQ(e->AutoCompGetCurrentText(), "Add<QK.Sample>");
  qk::test::SaveScreenshot(frame, "completion_frame_plugins");
  qk::test::TapKeys({"Return"});
  qk::test::PumpEvents(50);
  qk::test::TypeText("(");
  qk::test::PumpEvents(100);
  EXPECT_TRUE(e->CallTipActive());
  EXPECT_EQ(std::string(e->GetTextRaw().data()), "var obj = com(\"QK.Sample\")\nobj.Add(");
}

}  // namespace
