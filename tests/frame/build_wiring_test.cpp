// The frame's build and debug commands end to end: a Windows project compiled
// and generated into a real program, started under the debugger from the F5
// command, stopped at a breakpoint of a file that was not open, stepped and
// stopped. Every wait is bounded.
#include <gtest/gtest.h>
#include <wx/app.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "build/debug_mapping.h"
#include "designer/designdoc.h"
#include "editor/breakpoints.h"
#include "editor/codedoc.h"
#include "editor/scintilla_wnd.h"
#include "frame_fixture.h"
#include "install_dir.h"
#include "platform/fileio.h"
#include "platform/msgbox.h"
#include "platform/wxtext.h"
#include "frame/frame_services.h"
#include "base/globals.h"
#include "frame/outputwnd.h"
#include "frame/varlist.h"
#include "app/wiring.h"
#include "base/events.h"
#include "base/notifier.h"
#include "build_ui/current_project.h"
#include "frame/outputrows.h"
#include "projectfile/project_file.h"
#include "test_files.h"
#include "x_input.h"

#include <wx/aui/auibook.h>

namespace {

namespace fs = std::filesystem;

// Pumps the UI until `done` holds, at most 20 seconds.
template <class P>
bool PumpUntil(P done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    qk::test::PumpEvents(10);
  }
  return true;
}

// The source with the breakpoint: line 7 is "a = a + 2".
constexpr char kScript[] =
    "var a = 5\n"
    "var b = \"文字\"\n"
    "array c[3]\n"
    "c[1] = 2\n"
    "print(\"a\\r\\nb\\n\")\n"
    "a = a + 1\n"
    "a = a + 2\n"
    "print(\"after \", a)\n"
    "sleep(60000)\n"
    "a = 100\n";

class BuildWiringTest : public FrameTest {
 protected:
  void SetUp() override {
    // The wiring is in place before the frame starts its debug event thread.
    InstallBuildWiring();
    oldBox = SetMessageBoxHandler([this](const wxString& text, const wxString&, long style) {
      boxes.push_back(text);
      return DefaultMessageBoxAnswer(style);
    });
    FrameTest::SetUp();
    registry.m_codeTemplate = new wxDocTemplate(manager, "QK Files (*.q)", "*.q", "", "q", "QK.Document", "CQKView",
                                                CLASSINFO(CQKDoc), CLASSINFO(CQKView));
    // The install folder with the stub and the run-time libraries.
    for (const char* lib : {"QLib.Dll", "QApi.Dll", "libq_nimbra_win32.so"}) {
      std::error_code ec;
      fs::copy_file(fs::path(qk::test::StageDir()) / lib, install.path() / lib, fs::copy_options::overwrite_existing,
                    ec);
    }
    g_ideFolder = qk::FromUtf8(install.str());
    g_exeStubPath = qk::FromUtf8((install.path() / "exebak.bak").string());
    // The project: demo.qkproj, its sources below demo/, 编译 and 生成.
    UseDemoProject(project, kScript);
    // The program unpacks its attachments below a folder of the test's.
    fs::create_directories(unpackRoot);
    const char* tmp = std::getenv("TMPDIR");
    oldTmp = tmp ? std::optional<std::string>(tmp) : std::nullopt;
    setenv("TMPDIR", unpackRoot.c_str(), 1);
  }
  void TearDown() override {
    EndBuildWiring();
    FrameTest::TearDown();
    SetMessageBoxHandler(oldBox);
    if (oldTmp) {
      setenv("TMPDIR", oldTmp->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }

  qk::build::DEBUG_MAPPING* Block() const {
    return reinterpret_cast<qk::build::DEBUG_MAPPING*>(frame->m_pDebugMapping);
  }
  BreakpointTable Table() const { return BreakpointTable(&Block()->breakpointCount, Block()->breakpoints); }
  std::vector<wxString> OutputRows() const {
    std::vector<wxString> rows;
    CQKListCtrl* list = frame->GetOutputWnd()->outputList();
    for (size_t i = 0; i < list->RowCount(); ++i) rows.push_back(list->RowText(i));
    return rows;
  }
  bool HasRow(const wxString& row) const {
    for (const wxString& r : OutputRows())
      if (r == row) return true;
    return false;
  }
  bool RowStartingWith(const wxString& start) const {
    for (const wxString& r : OutputRows())
      if (r.StartsWith(start)) return true;
    return false;
  }
  CQKView* EntryView() const {
    for (wxDocument* doc : manager->GetDocumentsVector())
      for (wxView* v : doc->GetViewsVector())
        if (auto* code = dynamic_cast<CQKView*>(v)) return code;
    return nullptr;
  }
  long VariableRows() const { return frame->GetOutputWnd()->varList()->GetItemCount(); }
  bool Idle() const { return !Enabled(ID_QK_DEBUGSTOP) && !Enabled(ID_QK_DEBUGSTEP) && !frame->m_bRunActive.load(); }
  bool Enabled(int id) const { return const_cast<BuildWiringTest*>(this)->FrameTest::Enabled(id); }

  qk::test::InstallDir install;
  qk::test::TempDir project;
  const fs::path unpackRoot = project.path() / "unpacked";
  std::optional<std::string> oldTmp;
  MessageBoxHandler oldBox;
  std::vector<wxString> boxes;
};

TEST_F(BuildWiringTest, F5StopsAtABreakpointOfAClosedFileStepsAndStops) {
  const wxString entry = CurrentProject.entryFile;
  ASSERT_TRUE(Table().Add(BreakpointKeyPath(entry), 7));
  ASSERT_EQ(EntryView(), nullptr);
  EXPECT_TRUE(Enabled(ID_QK_DEBUGRUN));
  EXPECT_FALSE(Enabled(ID_QK_DEBUGSTOP));
  EXPECT_FALSE(Enabled(ID_QK_DEBUGSTEP));

  Command(ID_QK_DEBUGRUN);
  EXPECT_FALSE(Enabled(ID_QK_DEBUGRUN));  // the run flag is set until the run ends
  ASSERT_TRUE(PumpUntil([&] { return Enabled(ID_QK_DEBUGSTEP); })) << ::testing::PrintToString(OutputRows());

  // The file opened with the stop line marked and the caret on it.
  CQKView* view = EntryView();
  ASSERT_NE(view, nullptr);
  CScintillaWnd* editor = view->editor();
  EXPECT_TRUE(editor->MarkerGet(6) & kDebugLineMask);
  EXPECT_EQ(editor->MarkerNext(0, kDebugLineMask), 6);
  EXPECT_EQ(editor->GetCurrentLine(), 6);
  EXPECT_TRUE(HasRow(wxString("程序暂停在 7 行 ") + "\t" + "文件:" + entry)) << ::testing::PrintToString(OutputRows());
  // The print before the stop, line by line with the carriage return kept.
  EXPECT_TRUE(HasRow("a\r"));
  EXPECT_TRUE(HasRow("b"));
  EXPECT_GT(VariableRows(), 0);
  EXPECT_TRUE(Enabled(ID_QK_DEBUGSTOP));
  EXPECT_TRUE(Enabled(ID_QK_DEBUGPRO));
  // A second start while the run is active is refused.
  Command(ID_QK_DEBUGRUN);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back(), "正在调试中,先等待调试结束");
  qk::test::PumpEvents(100);
  qk::test::SaveScreenshot(frame, "build_wiring_paused");
  frame->GetOutputWnd()->ActivateTab(1);
  qk::test::PumpEvents(100);
  qk::test::SaveScreenshot(frame, "build_wiring_paused_variables");

  // F8: command 1, the marker and the variables go, the next line stops.
  Command(ID_QK_DEBUGSTEP);
  EXPECT_EQ(Block()->command, qk::build::DEBUG_CMD_STEP);
  ASSERT_TRUE(PumpUntil([&] { return Enabled(ID_QK_DEBUGSTEP); }));
  EXPECT_EQ(editor->MarkerNext(0, kDebugLineMask), 7);
  EXPECT_EQ(editor->MarkerNext(8, kDebugLineMask), -1);
  EXPECT_TRUE(HasRow(wxString("程序暂停在 8 行 ") + "\t" + "文件:" + entry));

  // F7: command 2, on past the print into the long sleep.
  Command(ID_QK_DEBUGPRO);
  EXPECT_EQ(Block()->command, qk::build::DEBUG_CMD_CONTINUE);
  EXPECT_EQ(VariableRows(), 0);
  ASSERT_TRUE(PumpUntil([&] { return HasRow("after 8"); }));
  EXPECT_EQ(editor->MarkerNext(0, kDebugLineMask), -1);
  EXPECT_TRUE(Enabled(ID_QK_DEBUGSTOP));
  EXPECT_FALSE(Enabled(ID_QK_DEBUGSTEP));

  // Shift+F5 ends it; every flag is idle and F5 is available again.
  Command(ID_QK_DEBUGSTOP);
  EXPECT_TRUE(Idle());
  EXPECT_TRUE(Enabled(ID_QK_DEBUGRUN));
  EXPECT_EQ(editor->MarkerNext(0, kDebugLineMask), -1);
  qk::test::PumpEvents(100);
}

TEST_F(BuildWiringTest, AQuickRestartKeepsTheNewRunsStop) {
  ASSERT_TRUE(Table().Add(BreakpointKeyPath(CurrentProject.entryFile), 7));
  Command(ID_QK_DEBUGRUN);
  ASSERT_TRUE(PumpUntil([&] { return Enabled(ID_QK_DEBUGSTEP); })) << ::testing::PrintToString(OutputRows());
  // Shift+F5, then F5 at once: the old run's end must not touch the new run.
  Command(ID_QK_DEBUGSTOP);
  Command(ID_QK_DEBUGRUN);
  ASSERT_TRUE(PumpUntil([&] { return Enabled(ID_QK_DEBUGSTEP); })) << ::testing::PrintToString(OutputRows());
  qk::test::PumpEvents(500);
  EXPECT_TRUE(Enabled(ID_QK_DEBUGSTEP));
  EXPECT_TRUE(frame->m_bRunActive.load());
  ASSERT_NE(EntryView(), nullptr);
  EXPECT_EQ(EntryView()->editor()->MarkerNext(0, kDebugLineMask), 6);
  Command(ID_QK_DEBUGSTOP);
  EXPECT_TRUE(Idle());
}

TEST_F(BuildWiringTest, AProgramThatEndsByItselfLeavesEverythingIdle) {
  project.Write("demo/demo/demo.q", "\xEF\xBB\xBFprint(\"one\")\nexit(0)\n");
  Command(ID_QK_DEBUGRUN);
  ASSERT_TRUE(PumpUntil([&] { return HasRow("one") && Idle(); })) << ::testing::PrintToString(OutputRows());
  EXPECT_TRUE(Enabled(ID_QK_DEBUGRUN));
}

TEST_F(BuildWiringTest, ASyntaxErrorEndsTheRunWithAnErrorRow) {
  project.Write("demo/demo/demo.q", "\xEF\xBB\xBFvar a = (\n");
  Command(ID_QK_DEBUGRUN);
  ASSERT_TRUE(PumpUntil([&] { return RowStartingWith(">错误:") && Idle(); }))
      << ::testing::PrintToString(OutputRows());
  EXPECT_FALSE(fs::exists(project.path() / "demo/编译/intermediate.qis"));
}

TEST_F(BuildWiringTest, CompileGenerateAndClean) {
  Command(ID_QK_COMPILE);
  ASSERT_TRUE(PumpUntil([&] { return HasRow(">代码编译成功") && !frame->m_bRunActive.load(); }))
      << ::testing::PrintToString(OutputRows());
  EXPECT_TRUE(Enabled(ID_QK_COMPILE));

  Command(ID_QK_BUILD);
  const fs::path program = project.path() / "demo/生成/demo.exe";
  ASSERT_TRUE(PumpUntil([&] { return RowStartingWith(">" + qk::FromUtf8(program.string())) &&
                                     !frame->m_bRunActive.load(); }))
      << ::testing::PrintToString(OutputRows());
  EXPECT_TRUE(fs::exists(program));

  Command(ID_QK_CLEAR);
  EXPECT_TRUE(HasRow(">清理完毕"));
  EXPECT_FALSE(fs::exists(program));
}

// 生成 with the main window's design open puts its icon into the program and
// the project keeps the icon's path; with the design closed, or with a file
// that is no icon, the program keeps the stub's icon.
TEST_F(BuildWiringTest, TheOpenMainDesignGivesTheProgramItsIcon) {
  const fs::path program = project.path() / "demo/生成/demo.exe";
  const auto generate = [&] {
    fs::remove(program);
    Command(ID_QK_BUILD);
    return PumpUntil([&] { return RowStartingWith(">" + qk::FromUtf8(program.string())) && !frame->m_bRunActive.load(); }) &&
           fs::exists(program);
  };
  const auto iconGroup = [](const fs::path& file) {
    const auto table = qk::buildtest::ResourcesOf(file.string());
    const qk::res::Resource* group = qk::buildtest::Find(table, 14, 0);
    return group ? std::optional<std::string>(group->bytes) : std::nullopt;
  };
  const std::optional<std::string> stubIcon = iconGroup(install.path() / "exebak.bak");
  const std::string ico = qk::buildtest::MakeIco({"first image", "second image"});
  const fs::path icon = project.Write("demo/demo/资源/程序.ico", ico);
  const fs::path other = project.Write("demo/demo/资源/另一个.ico", qk::buildtest::MakeIco({"other"}));
  const fs::path text = project.Write("demo/demo/资源/说明.txt", "no icon at all");
  const auto useIcon = [&](const fs::path& path) {
    project.Write("demo/demo.qkproj",
                  "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<QKProject><ProjInfo><EnterFile>demo.q</EnterFile>"
                  "<ExeIco>" + path.string() + "</ExeIco><Platform>pc</Platform></ProjInfo></QKProject>\n");
  };

  // The main design open: its icon group and images in the program.
  useIcon(icon);
  registry.OpenDesignView("demo");
  qk::test::PumpEvents(50);
  auto* design = dynamic_cast<CQKDesignView*>(registry.FindDesignDocByPath("demo"));
  ASSERT_NE(design, nullptr);
  ASSERT_EQ(design->GetIconPath(), qk::FromUtf8(icon.string()));
  ASSERT_TRUE(generate()) << ::testing::PrintToString(OutputRows());
  {
    const auto table = qk::buildtest::ResourcesOf(program.string());
    const qk::res::Resource* group = qk::buildtest::Find(table, 14, 0);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->bytes.substr(0, 6), ico.substr(0, 6));
    ASSERT_NE(qk::buildtest::Find(table, 3, 0), nullptr);
    ASSERT_NE(qk::buildtest::Find(table, 3, 1), nullptr);
    EXPECT_EQ(qk::buildtest::Find(table, 3, 0)->bytes, "first image");
    EXPECT_EQ(qk::buildtest::Find(table, 3, 1)->bytes, "second image");
  }
  EXPECT_EQ(ReadProjectValue("ProjInfo", "ExeIco"), qk::FromUtf8(icon.string()));

  // The window-icon property changed in the design: the project follows.
  design->design().SetWindowStringProp(qk::ToU16(qk::FromUtf8(other.string())));
  ASSERT_TRUE(generate());
  EXPECT_EQ(qk::buildtest::Find(qk::buildtest::ResourcesOf(program.string()), 3, 0)->bytes, "other");
  EXPECT_EQ(ReadProjectValue("ProjInfo", "ExeIco"), qk::FromUtf8(other.string()));

  // A file that is no icon leaves the stub's icon.
  design->design().SetWindowStringProp(qk::ToU16(qk::FromUtf8(text.string())));
  ASSERT_TRUE(generate());
  EXPECT_EQ(iconGroup(program), stubIcon);

  // The design closed: the stub's icon, whatever the project names.
  registry.CloseDesignFile("demo");
  qk::test::PumpEvents(50);
  ASSERT_EQ(registry.FindDesignDocByPath("demo"), nullptr);
  useIcon(icon);
  ASSERT_TRUE(generate());
  EXPECT_EQ(iconGroup(program), stubIcon);
}

TEST_F(BuildWiringTest, AProgramThatCannotStartIsReportedInTheOutputPane) {
  // The program takes the stub's mode: without execute permission it cannot start.
  fs::permissions(install.path() / "exebak.bak", fs::perms::owner_read | fs::perms::owner_write);
  Command(ID_QK_DEBUGRUN);
  ASSERT_TRUE(PumpUntil([&] { return RowStartingWith("错误:") && Idle(); })) << ::testing::PrintToString(OutputRows());
  // Generated, then refused by the system at the start.
  const fs::path program = project.path() / "demo/生成/demo.exe";
  EXPECT_TRUE(HasRow(">" + qk::FromUtf8(program.string()) + " 生成成功")) << ::testing::PrintToString(OutputRows());
  EXPECT_TRUE(Enabled(ID_QK_DEBUGRUN));
}

TEST_F(BuildWiringTest, ADeletedEntryFileIsReportedAndTheCommandStaysAvailable) {
  fs::remove(project.path() / "demo/demo/demo.q");
  Command(ID_QK_COMPILE);
  ASSERT_TRUE(PumpUntil([&] { return HasRow(">没有获得项目默认文件") && !frame->m_bRunActive.load(); }))
      << ::testing::PrintToString(OutputRows());
  EXPECT_TRUE(HasRow("========== 编译开始: 项目名称: demo =========="));
  EXPECT_TRUE(Enabled(ID_QK_COMPILE));
  EXPECT_TRUE(Enabled(ID_QK_DEBUGRUN));
}

TEST_F(BuildWiringTest, CloudProjectsAreNotCompiledBuiltOrRun) {
  g_projectPlatform = ProjectPlatform::Cloud;
  Command(ID_QK_COMPILE);
  ASSERT_TRUE(PumpUntil([&] { return !frame->m_bRunActive.load() && !boxes.empty(); }));
  EXPECT_EQ(boxes.back(), "编译功能待加");
  Command(ID_QK_BUILD);
  ASSERT_TRUE(PumpUntil([&] { return !frame->m_bRunActive.load() && boxes.size() == 2; }));
  EXPECT_EQ(boxes.back(), "生成功能待加");
  Command(ID_QK_DEBUGRUN);
  ASSERT_TRUE(PumpUntil([&] { return !frame->m_bRunActive.load() && boxes.size() == 3; }));
  EXPECT_EQ(boxes.back(), "调试功能待实现");
  EXPECT_TRUE(Enabled(ID_QK_DEBUGRUN));
}

TEST_F(BuildWiringTest, DebugModeOnlySaysSo) {
  EXPECT_TRUE(Enabled(ID_QK_DEBUGMODE));
  Command(ID_QK_DEBUGMODE);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back(), "选择调试模式");
  EXPECT_TRUE(Enabled(ID_QK_OPENBUILD));
}

// ---- The same through the keyboard and the mouse, as the author does it ----

// A script that prints, then divides by zero on line 4.
constexpr char kFailingScript[] =
    "var a = 5\n"
    "print(\"before\")\n"
    "var b = 0\n"
    "a = a / b\n"
    "print(\"never\")\n";

// Where a row of the output list lies on the screen, in the list's coordinates.
wxPoint RowPoint(CQKListCtrl* list, size_t row) {
  wxRect rect;
  list->GetItemRect(static_cast<long>(row), rect);
  return wxPoint(rect.x + 20, rect.y + rect.height / 2);
}

TEST_F(BuildWiringTest, ARunTimeErrorUnderF5IsAnErrorRowThatJumpsAndTheEndTellsTheExitCode) {
  project.Write("demo/demo/demo.q", std::string("\xEF\xBB\xBF") + kFailingScript);
  qk::test::FocusTopLevel(frame);
  qk::test::TapKeys({"F5"});
  ASSERT_TRUE(PumpUntil([&] { return RowStartingWith(">程序运行结束") && Idle(); }))
      << ::testing::PrintToString(OutputRows());
  EXPECT_TRUE(HasRow(">程序运行结束,退出代码:1")) << ::testing::PrintToString(OutputRows());

  // The run-time error is an error row in the form that names its place.
  CQKListCtrl* list = frame->GetOutputWnd()->outputList();
  size_t errorRow = list->RowCount();
  for (size_t i = 0; i < list->RowCount(); ++i)
    if (list->RowText(i).StartsWith(">错误:") && list->RowText(i).Contains("除数为零")) errorRow = i;
  ASSERT_LT(errorRow, list->RowCount()) << ::testing::PrintToString(OutputRows());
  EXPECT_TRUE(list->IsErrorRow(errorRow));
  const OutputRowPlace place = ParseOutputRow(list->RowText(errorRow), {});
  EXPECT_EQ(place.kind, OutputRowKind::Error);
  EXPECT_EQ(place.line, 4);

  // A double click on it opens the source at that line.
  list->EnsureVisible(static_cast<long>(errorRow));
  qk::test::PumpEvents(50);
  const wxPoint at = RowPoint(list, errorRow);
  qk::test::ClickAt(list, at);
  qk::test::ClickAt(list, at);
  ASSERT_TRUE(PumpUntil([&] { return EntryView() != nullptr; }));
  EXPECT_EQ(EntryView()->editor()->GetCurrentLine(), 3);
  qk::test::PumpEvents(100);
  qk::test::SaveScreenshot(frame, "run_time_error_row");
}

TEST_F(BuildWiringTest, TheVariablesTabOpensByClickAndShiftReleasedBeforeF5StartsNothing) {
  ASSERT_TRUE(Table().Add(BreakpointKeyPath(CurrentProject.entryFile), 7));
  qk::test::FocusTopLevel(frame);
  qk::test::TapKeys({"F5"});
  ASSERT_TRUE(PumpUntil([&] { return Enabled(ID_QK_DEBUGSTEP); })) << ::testing::PrintToString(OutputRows());
  EXPECT_GT(VariableRows(), 0);

  // A click on the second tab shows the variables.
  wxAuiNotebook* tabs = frame->GetOutputWnd()->tabs();
  ASSERT_EQ(tabs->GetSelection(), 0);
  wxAuiTabCtrl* strip = nullptr;
  for (wxWindow* child : tabs->GetChildren())
    if (auto* s = dynamic_cast<wxAuiTabCtrl*>(child)) strip = s;
  ASSERT_NE(strip, nullptr);
  ASSERT_GE(strip->GetPageCount(), 2u);
  const wxRect tab = strip->GetPage(1).rect;
  qk::test::ClickAt(strip, wxPoint(tab.x + tab.width / 2, tab.y + tab.height / 2));
  ASSERT_TRUE(PumpUntil([&] { return tabs->GetSelection() == 1; }));
  EXPECT_TRUE(frame->GetOutputWnd()->varList()->IsShownOnScreen());
  qk::test::PumpEvents(100);
  qk::test::SaveScreenshot(frame, "variables_tab_by_click");

  // Shift+F5 with Shift let go before F5: the run ends and no new one starts.
  auto compiles = [&] {
    int n = 0;
    for (const wxString& r : OutputRows()) n += r.StartsWith("========== 编译开始") ? 1 : 0;
    return n;
  };
  const int before = compiles();
  qk::test::FocusTopLevel(frame);
  qk::test::KeyDown("Shift_L");
  qk::test::KeyDown("F5");
  qk::test::KeyUp("Shift_L");
  qk::test::KeyUp("F5");
  ASSERT_TRUE(PumpUntil([&] { return Idle(); }));
  qk::test::PumpEvents(500);
  EXPECT_TRUE(Idle());
  EXPECT_EQ(compiles(), before) << ::testing::PrintToString(OutputRows());
}


TEST_F(BuildWiringTest, AFirstRunOfEachWindowsTemplateShowsThatItRan) {
  struct Case {
    const char* source;   // the template's start file, below data/Template/Windows
    const char* printed;  // what its entry prints
  } cases[] = {
      {"按钮窗口/buttons/buttons.q", "按钮窗口程序已运行"},
      {"热键计数/热键计数/热键计数.q", "热键计数程序已运行"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    std::string text;
    ASSERT_TRUE(qk::ReadWholeFile((fs::path(QK_SOURCE_DIR) / "data/Template/Windows" / c.source).string(), text));
    project.Write("demo/demo/demo.q", text);
    frame->GetOutputWnd()->ClearOutput();
    qk::test::FocusTopLevel(frame);
    qk::test::TapKeys({"F5"});
    ASSERT_TRUE(PumpUntil([&] { return RowStartingWith(">程序运行结束") && Idle(); }))
        << ::testing::PrintToString(OutputRows());
    EXPECT_TRUE(HasRow(qk::FromUtf8(c.printed))) << ::testing::PrintToString(OutputRows());
    EXPECT_TRUE(HasRow(">程序运行结束,退出代码:0")) << ::testing::PrintToString(OutputRows());
  }
}

TEST_F(BuildWiringTest, AFileTheScriptWritesByARelativePathLandsInTheBuildFolder) {
  project.Write("demo/demo/demo.q", std::string("\xEF\xBB\xBF") + "writefile(\"report.txt\", \"报告\")\n");
  qk::test::FocusTopLevel(frame);
  qk::test::TapKeys({"F5"});
  ASSERT_TRUE(PumpUntil([&] { return RowStartingWith(">程序运行结束") && Idle(); }))
      << ::testing::PrintToString(OutputRows());
  EXPECT_EQ(qk::test::ReadBytes(project.path() / "demo/生成/report.txt"), "报告");
}


TEST_F(BuildWiringTest, EachOpenedProjectBringsItsOwnVersionFields) {
  // A Windows project that stores two fields.
  project.Write("demo/demo.qkproj",
                "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<QKProject><ProjInfo><EnterFile>demo.q</EnterFile>"
                "<Platform>pc</Platform></ProjInfo><VersionInfo><CompanyName>示例公司</CompanyName>"
                "<FileVersion>2.3.4.5</FileVersion></VersionInfo></QKProject>\n");
  qk::Publish(qk::events::ProjectOpened{ProjectPlatform::Windows, CurrentProject.projectFile});
  EXPECT_EQ(g_versionInfo.companyName, u"示例公司");
  EXPECT_EQ(g_versionInfo.fileVersion, u"2.3.4.5");
  EXPECT_EQ(g_versionInfo.productName, qk::build::VersionFields().productName);
  // A cloud project opened next shows none of them.
  project.Write("cloud/cloud.qkproj",
                "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<QKProject><ProjInfo><EnterFile>cloud.q</EnterFile>"
                "<Platform>cloud</Platform></ProjInfo></QKProject>\n");
  CurrentProject.projectFile = qk::FromUtf8((project.path() / "cloud/cloud.qkproj").string());
  g_projectPlatform = ProjectPlatform::Cloud;
  qk::Publish(qk::events::ProjectOpened{ProjectPlatform::Cloud, CurrentProject.projectFile});
  EXPECT_EQ(g_versionInfo, qk::build::VersionFields());
}

}  // namespace
