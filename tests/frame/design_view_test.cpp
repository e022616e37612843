// The design view draws the window from its table entry and writes it back
// with Ctrl+S's command and when it closes.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/image.h>

#include "base/globals.h"
#include "designer/designdoc.h"
#include "formfile/ui_file.h"
#include "formtext/window_table.h"
#include "frame/frame_ids.h"
#include "frame_fixture.h"
#include "platform/wxtext.h"
#include "projectfile/project_file.h"

namespace {

const std::u16string kText =
    u"窗口 demo \"演示\" 0,0,482,306 | |\n"
    u"标签 标签0 \"名字\" 20,20,120,40 对齐:0|背景透明:0| |\n"
    u"按钮 按钮0 \"确定\" 315,255,380,283 默认按钮:1|| |\n"
    u"编辑框 编辑框0 \"\" 20,60,300,84 | |\n"
    u"选项卡 选项卡0 20,100,300,240 | |\n"
    u"选项卡页面 \"一\" | |\n"
    u"复选框 复选框0 \"选\" 10,10,100,30 是否选中:1|| |\n"
    u"选项卡页面结束\n"
    u"选项卡结束\n"
    u"表格 表格0 310,20,470,200 行数:4|列数:2|固定行数:1|固定列数:0|固定行选中:0|固定列选中:0|"
    u"列属性:列名:\"a\",只读:0,列宽:64,对齐:0,类型:0;列名:\"b\",只读:0,列宽:64,对齐:0,类型:0;|| |\n"
    u"窗口结束";

class DesignViewTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    CurrentProject = CurrentProjectInfo();
    CurrentProject.name = "demo";
    CurrentProject.sourceFolder = qk::FromUtf8(dir.path().string());
    CurrentProject.projectFile = qk::FromUtf8((dir.path() / "demo.qkproj").string());
    ASSERT_TRUE(WriteEmptyProjectFile());
    CurrentProject.uiFilePath = qk::FromUtf8((dir.path() / "main.qwin").string());
    table = std::make_unique<WINDOW_TABLE>();
    SetWindowTable(table.get());
    ASSERT_TRUE(AddWindowEntry(kText, *table, u"demo"));
  }
  void TearDown() override {
    SetWindowTable(nullptr);
    CurrentProject = CurrentProjectInfo();
    FrameTest::TearDown();
  }
  std::string FileBytes() const { return qk::test::ReadBytes(dir.path() / "main.qwin"); }

  qk::test::TempDir dir;
  std::unique_ptr<WINDOW_TABLE> table;
};

}  // namespace

TEST_F(DesignViewTest, DrawsTheStoredWindowAndWritesItBackUnchanged) {
  registry.OpenDesignView("demo");
  qk::test::PumpEvents(50);
  auto* view = dynamic_cast<CQKDesignView*>(registry.FindDesignDocByPath("demo"));
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->model().nodes.size(), 5u);
  EXPECT_EQ(view->model().window.clientWidth, 482);
  frame->SetSize(900, 600);
  qk::test::PumpEvents(100);
  const std::string shot = qk::test::SaveScreenshot(view->GetFrame(), "design_view_drawn");
  // The window's frame: the caption band above the client area, which the
  // window line's client size starts below it.
  wxImage picture;
  ASSERT_TRUE(picture.LoadFile(wxString::FromUTF8(shot), wxBITMAP_TYPE_PNG));
  const WindowFrameGeometry g = LayoutWindowFrame(view->model().window);
  const auto pixel = [&picture](int x, int y) {
    return wxColour(picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y));
  };
  EXPECT_EQ(pixel(g.caption.right - 3, g.caption.top + g.caption.Height() / 2), wxColour(0x3C, 0x6E, 0xB4));
  EXPECT_NE(pixel(g.clientLeft + 1, g.clientTop + 1), wxColour(0x3C, 0x6E, 0xB4));

  // Ctrl+S's command reaches the view's frame first.
  wxCommandEvent save(wxEVT_MENU, ID_FILE_SAVE);
  view->GetFrame()->GetEventHandler()->ProcessEvent(save);
  EXPECT_EQ(FileBytes(), EncodeUtf16Le(u"\uFEFF" + kText + u"\n"));

  // Save-all stores it again and writes the same bytes.
  std::filesystem::remove(dir.path() / "main.qwin");
  EXPECT_TRUE(WriteAllDesignWindowTexts());
  EXPECT_EQ(FileBytes(), EncodeUtf16Le(u"\uFEFF" + kText + u"\n"));

  // Closing writes it one last time.
  std::filesystem::remove(dir.path() / "main.qwin");
  registry.CloseDesignFile("demo");
  qk::test::PumpEvents(50);
  EXPECT_EQ(FileBytes(), EncodeUtf16Le(u"\uFEFF" + kText + u"\n"));
  EXPECT_EQ(table->entries[0].formText, kText);
}

// The text a design writes does not depend on the desktop's theme: saved
// under the high-contrast theme and under the default one, the bytes are the
// stored ones.
TEST_F(DesignViewTest, TheWrittenTextIsTheSameUnderEveryTheme) {
  registry.OpenDesignView("demo");
  qk::test::PumpEvents(50);
  auto* view = dynamic_cast<CQKDesignView*>(registry.FindDesignDocByPath("demo"));
  ASSERT_NE(view, nullptr);
  GtkSettings* settings = gtk_settings_get_default();
  ASSERT_NE(settings, nullptr);
  gchar* previous = nullptr;
  g_object_get(settings, "gtk-theme-name", &previous, nullptr);
  for (const char* theme : {"HighContrast", "Adwaita"}) {
    SCOPED_TRACE(theme);
    g_object_set(settings, "gtk-theme-name", theme, nullptr);
    view->GetFrame()->Refresh();
    qk::test::PumpEvents(100);
    std::filesystem::remove(dir.path() / "main.qwin");
    wxCommandEvent save(wxEVT_MENU, ID_FILE_SAVE);
    view->GetFrame()->GetEventHandler()->ProcessEvent(save);
    EXPECT_EQ(FileBytes(), EncodeUtf16Le(u"\uFEFF" + kText + u"\n"));
  }
  g_object_set(settings, "gtk-theme-name", previous, nullptr);
  g_free(previous);
  registry.CloseDesignFile("demo");
  qk::test::PumpEvents(50);
}
