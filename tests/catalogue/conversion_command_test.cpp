// The commands "英转中" and "中转英" in a real frame over a project on disk:
// enabled exactly while a code view is active, the source saved and the
// project compiled first, a failing compile or a busy frame refused.
#include <wx/docview.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/wiring.h"
#include "base/globals.h"
#include "editor/codedoc.h"
#include "editor/scintilla_wnd.h"
#include "frame/outputwnd.h"
#include "frame_fixture.h"
#include "platform/wxtext.h"

namespace {

namespace fs = std::filesystem;

constexpr char kEnglish[] =
    "var total = 0\n"
    "function add(a, b)\n"
    "    return a + b\n"
    "end\n"
    "if total == 0\n"
    "    total = add(1, 2)\n"
    "end\n";

class ConversionCommandTest : public FrameTest {
 protected:
  void SetUp() override {
    InstallProjectWiring();
    InstallEditorWiring();
    InstallCatalogueWiring();
    FrameTest::SetUp();
    registry.m_codeTemplate = new wxDocTemplate(manager, "QK Files (*.q)", "*.q", "", "q", "QK.Document", "CQKView",
                                                CLASSINFO(CQKDoc), CLASSINFO(CQKView));
    source = UseDemoProject(project, kEnglish);
  }

  CScintillaWnd* OpenSource() {
    auto* view = dynamic_cast<CQKView*>(registry.GetCodeView(qk::FromUtf8(source.string())));
    qk::test::PumpEvents(50);
    return view ? view->editor() : nullptr;
  }
  std::string OnDisk() const {
    std::ifstream in(source, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string OutputRows() const {
    std::string rows;
    CQKListCtrl* list = frame->GetOutputWnd()->outputList();
    for (size_t i = 0; i < list->RowCount(); ++i) rows += qk::ToUtf8(list->RowText(i)) + "\n";
    return rows;
  }
  std::string Text(CScintillaWnd* e) const { return qk::ToUtf8(e->GetText()); }

  qk::test::TempDir project;
  fs::path source;
};

TEST_F(ConversionCommandTest, EnabledExactlyWhileACodeViewIsActive) {
  EXPECT_FALSE(Enabled(ID_BTN_ENTOCH));
  EXPECT_FALSE(Enabled(ID_BTN_CHTOEN));
  ASSERT_NE(OpenSource(), nullptr);
  EXPECT_TRUE(Enabled(ID_BTN_ENTOCH));
  EXPECT_TRUE(Enabled(ID_BTN_CHTOEN));
  registry.OpenStartPage();
  qk::test::PumpEvents(50);
  EXPECT_FALSE(Enabled(ID_BTN_ENTOCH));
  EXPECT_FALSE(Enabled(ID_BTN_CHTOEN));
  ASSERT_NE(OpenSource(), nullptr);
  EXPECT_TRUE(Enabled(ID_BTN_ENTOCH));
  registry.OpenDesignView("demo");
  qk::test::PumpEvents(50);
  ASSERT_NE(dynamic_cast<CDesignViewBase*>(manager->GetCurrentView()), nullptr);
  EXPECT_FALSE(Enabled(ID_BTN_ENTOCH));
  EXPECT_FALSE(Enabled(ID_BTN_CHTOEN));
}

TEST_F(ConversionCommandTest, TheModifiedSourceIsSavedCompiledAndConvertedBothWays) {
  CScintillaWnd* e = OpenSource();
  ASSERT_NE(e, nullptr);
  e->AppendText("total = total + 1\n");
  ASSERT_TRUE(e->IsModified());
  e->GotoLine(1);
  Command(ID_BTN_ENTOCH);
  EXPECT_TRUE(boxes.boxes().empty()) << (boxes.boxes().empty() ? "" : boxes.boxes()[0].text) << OutputRows();
  // Saved before the compile: the file holds the added line.
  EXPECT_NE(OnDisk().find("total = total + 1\n"), std::string::npos);
  const std::string chinese = Text(e);
  EXPECT_EQ(chinese.find("function"), std::string::npos) << chinese;
  EXPECT_NE(chinese.find("功能 add(a, b)\n    返回 a + b\n结束\n"), std::string::npos) << chinese;
  EXPECT_EQ(e->GetCurrentPos(), e->GetLineEndPosition(1));
  Command(ID_BTN_CHTOEN);
  EXPECT_EQ(Text(e), std::string(kEnglish) + "total = total + 1\n");
  // One undo step per conversion.
  e->Undo();
  EXPECT_EQ(Text(e), chinese);
}

TEST_F(ConversionCommandTest, AFailingCompileOrABusyFrameLeavesTheText) {
  CScintillaWnd* e = OpenSource();
  ASSERT_NE(e, nullptr);
  e->AppendText("if total\n");  // a block without its end
  const std::string broken = Text(e);
  Command(ID_BTN_ENTOCH);
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].text, "项目存在语法错误，请先将错误修复再转换!");
  EXPECT_EQ(Text(e), broken);
  EXPECT_FALSE(frame->m_bRunActive.load());

  e->SetText(kEnglish);
  frame->m_bRunActive = true;
  Command(ID_BTN_ENTOCH);
  ASSERT_EQ(boxes.boxes().size(), 2u);
  EXPECT_EQ(boxes.boxes()[1].text, "正在调试中,先等待调试结束");
  EXPECT_EQ(Text(e), kEnglish);
  EXPECT_TRUE(frame->m_bRunActive.load());
  frame->m_bRunActive = false;
}

}  // namespace
