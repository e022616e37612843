// Backups with real windows in the main frame: 项目备份 from the ribbon with
// the note dialog driven by keys and clicks, and the backup manager with its
// tabs, context menu, column sort, note editing and settings.
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/datetime.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/wiring.h"
#include "backup_test_util.h"
#include "base/frame_service.h"
#include "base/project_service.h"
#include "base/services.h"
#include "base/settings.h"
#include "base/threads.h"
#include "frame/frame_ids.h"
#include "frame/outputwnd.h"
#include "frame/supertip.h"
#include "frame_fixture.h"
#include "platform/choosers.h"
#include "platform/fileio.h"
#include "platform/wxtext.h"
#include "project/backup_dialogs.h"
#include "frame/supertip.h"
#include "x_input.h"

namespace fs = std::filesystem;
using qk::test::EntryNames;
using qk::test::ReadBytes;
using qk::test::TempDir;
using qk::test::W;

namespace {

wxString U8(const char* s) { return qk::FromUtf8(s); }

// The shown dialog of a class, or null.
template <class T>
T* Shown() {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<T*>(w); d && d->IsShown()) return d;
  return nullptr;
}

// Runs `step` from a timer while a modal loop holds the event loop, until it
// returns true (or about 20 seconds passed). A step that pumps events is not
// entered again meanwhile.
std::unique_ptr<qk::test::TimerSteps> During(std::function<bool()> step) {
  auto busy = std::make_shared<bool>(false);
  auto tries = std::make_shared<int>(0);
  return std::make_unique<qk::test::TimerSteps>([step, busy, tries] {
    if (*busy) return false;
    if (++*tries > 400) return true;
    *busy = true;
    const bool done = step();
    *busy = false;
    return done;
  });
}

void Click(wxWindow* window, const wxRect& rect, int button = 1) {
  qk::test::ClickAt(window, wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2), button);
}
void ClickMiddle(wxWindow* window, int button = 1) { Click(window, wxRect(window->GetClientSize()), button); }

std::vector<wxString> Column(wxListCtrl* list, int column) {
  std::vector<wxString> texts;
  for (long row = 0; row < list->GetItemCount(); ++row) texts.push_back(list->GetItemText(row, column));
  return texts;
}

// Clicks one row of the list (the list's rectangles are in its own client
// coordinates, header included).
void ClickRow(wxListCtrl* list, long row, int button = 1) {
  wxRect rect;
  ASSERT_TRUE(list->GetItemRect(row, rect));
  Click(list, wxRect(rect.x + 20, rect.y, 10, rect.height), button);
}

// A point of the list's client area in its rows window's coordinates.
wxPoint InRows(wxListCtrl* list, const wxPoint& point) {
  return RowsWindow(list)->ScreenToClient(list->ClientToScreen(point));
}

// Clicks the header of a column.
void ClickHeader(wxListCtrl* list, int column) {
  wxWindow* header = nullptr;
  for (wxWindow* child : list->GetChildren())
    if (child != RowsWindow(list)) header = child;
  ASSERT_NE(header, nullptr);
  qk::test::PumpEvents(600);  // two clicks in a row would be a double click
  int x = 0;
  for (int c = 0; c < column; ++c) x += list->GetColumnWidth(c);
  qk::test::ClickAt(header, wxPoint(x + list->GetColumnWidth(column) / 2, header->GetClientSize().y / 2));
}

// The popup menu's items, then a click on the one with the text (when it is
// greyed or missing the menu is closed). The items' enabled states go to `enabled`.
std::unique_ptr<qk::test::TimerSteps> ChooseFromPopup(const wxString& text, std::vector<bool>* enabled,
                                                      bool* clicked) {
  return During([=] {
    GtkWidget* menu = qk::test::ShownPopupMenu();
    if (!menu) return false;
    qk::test::SaveScreenshot(menu, "backup_manager_context_menu");
    for (const auto& [label, item] : qk::test::PopupMenuItems(menu)) {
      if (enabled) enabled->push_back(gtk_widget_get_sensitive(item));
      if (!*clicked && label == text && gtk_widget_get_sensitive(item)) {
        qk::test::ClickWidget(item);
        *clicked = true;
      }
    }
    if (!*clicked) gtk_menu_shell_cancel(GTK_MENU_SHELL(menu));
    return true;
  });
}

// Records the status bar's progress and hands every request on to the frame.
class ProgressRecorder final : public IFrameService {
 public:
  explicit ProgressRecorder(IFrameService* next) : next_(next) {}
  void CloseDocuments(bool all) override { next_->CloseDocuments(all); }
  bool OpenCodeFile(const wxString& path) override { return next_->OpenCodeFile(path); }
  void OpenDesignView(const wxString& name) override { next_->OpenDesignView(name); }
  bool WriteDesignWindowTexts() override { return next_->WriteDesignWindowTexts(); }
  void SetStatusText(const wxString& text) override { next_->SetStatusText(text); }
  void ShowProgressBar(bool show) override {
    shown.push_back(show);
    next_->ShowProgressBar(show);
  }
  void SetProgressPos(int percent) override {
    positions.push_back(percent);
    next_->SetProgressPos(percent);
  }
  void UpdateMainTitle(const wxString& deviceText) override { next_->UpdateMainTitle(deviceText); }
  bool IsRunActive() override { return next_->IsRunActive(); }
  std::vector<bool> shown;
  std::vector<int> positions;

 private:
  IFrameService* next_;
};

class BackupGuiTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    InstallProjectWiring();
    recorder_ = std::make_unique<ProgressRecorder>(qk::FindService<IFrameService>());
    qk::RegisterService<IFrameService>(recorder_.get());
    qk::test::MakeBackupRoots(install_.path());
    g_settingsPath = W(install_.path() / "MainSettings.ini");
    qk::WriteFileAtomic(qk::ToUtf8(g_settingsPath), "\xFF\xFE");
    ResetSettingsToDefaults();
    frame->SetSize(1600, 900);
    qk::test::PumpEvents(100);
  }
  void TearDown() override {
    RegisterWorkerPass(WorkerThread::AutoBackup, {});
    qk::RegisterService<IFrameService>(nullptr);
    qk::RegisterService<IProjectService>(nullptr);
    SetFolderChooser(nullptr);
    FrameTest::TearDown();
    g_settingsPath.clear();
    ResetSettingsToDefaults();
  }

  // Clicks a ribbon button of the active page, opening its panel first when
  // the panel is collapsed.
  std::vector<wxString> OutputRows() {
    CQKListCtrl* list = frame->GetOutputWnd()->outputList();
    list->FlushPending();
    std::vector<wxString> rows;
    for (size_t i = 0; i < list->RowCount(); ++i) rows.push_back(list->RowText(i));
    return rows;
  }
  bool HasRow(const wxString& text) {
    for (const wxString& row : OutputRows())
      if (row == text) return true;
    return false;
  }

  // 项目备份 with the note typed and Enter; the output rows once there is one.
  std::vector<wxString> BackUpWithNote(const std::string& note) {
    auto steps = During([&] {
      auto* dialog = Shown<CQKAddBakInfo>();
      if (!dialog) return false;
      qk::test::FocusTopLevel(dialog);
      qk::test::TypeText(note);
      qk::test::TapKeys({"Return"});
      return true;
    });
    Command(ID_QK_REAL_BAK);
    EXPECT_TRUE(qk::test::PumpUntil([&] { return !OutputRows().empty(); }, 20000));
    return OutputRows();
  }

  // The manual backups of a platform (folders and notes).
  std::vector<std::string> Backups(const std::string& platform) { return EntryNames(install_.path() / "bak" / platform); }

  TempDir install_;
  TempDir work_;
  std::unique_ptr<ProgressRecorder> recorder_;
};

// ---- 项目备份 ----

TEST_F(BackupGuiTest, TheCommandIsThereOnlyWithAnOpenProject) {
  EXPECT_FALSE(Enabled(ID_QK_REAL_BAK));
  qk::test::MakeCurrentProject(work_, "demo");
  EXPECT_TRUE(Enabled(ID_QK_REAL_BAK));
  EXPECT_TRUE(Enabled(ID_QK_BAKMANAGER));
}

TEST_F(BackupGuiTest, RibbonBackupCopiesTheProjectWithTheTypedNote) {
  const fs::path root = qk::test::MakeCurrentProject(work_, "demo");
  work_.Write("demo/demo/资源/pic.bmp", "BM");
  wxString title;
  auto steps = During([&] {
    auto* dialog = Shown<CQKAddBakInfo>();
    if (!dialog) return false;
    title = dialog->GetTitle();
    qk::test::FocusTopLevel(dialog);
    qk::test::TypeText("first note");
    qk::test::PumpEvents(50);
    qk::test::SaveScreenshot(dialog, "backup_note_dialog");
    qk::test::TapKeys({"Return"});
    return true;
  });
  ASSERT_TRUE(ClickRibbonButton(ID_QK_REAL_BAK));
  ASSERT_TRUE(qk::test::PumpUntil([&] { return HasRow(U8("项目 demo 备份成功！")); }, 20000));
  EXPECT_EQ(title, U8("设置备份项目 demo 备注"));

  const std::vector<std::string> made = Backups("windows");
  ASSERT_EQ(made.size(), 2u);
  const std::string folder = made[0];
  ASSERT_EQ(folder.size(), std::string("demo_bak_").size() + 14);
  EXPECT_EQ(folder.rfind("demo_bak_", 0), 0u);
  EXPECT_EQ(made[1], folder + ".txt");
  const fs::path copy = install_.path() / "bak/windows" / folder;
  EXPECT_EQ(ReadBytes(install_.path() / "bak/windows" / made[1]), "first note");
  EXPECT_EQ(EntryNames(copy), EntryNames(root));
  EXPECT_EQ(ReadBytes(copy / "demo/资源/pic.bmp"), "BM");
  EXPECT_EQ(recorder_->positions, (std::vector<int>{10, 30, 90}));
  EXPECT_EQ(recorder_->shown, (std::vector<bool>{true, false}));
  EXPECT_FALSE(frame->GetOutputWnd()->outputList()->IsErrorRow(OutputRows().size() - 1));
}

TEST_F(BackupGuiTest, EscapeAndTheCloseBoxStartNothing) {
  qk::test::MakeCurrentProject(work_, "demo");
  for (bool escape : {true, false}) {
    bool seen = false;
    auto steps = During([&] {
      auto* dialog = Shown<CQKAddBakInfo>();
      if (!dialog) return false;
      seen = true;
      qk::test::FocusTopLevel(dialog);
      qk::test::TypeText("unused");
      if (escape) {
        qk::test::TapKeys({"Escape"});
      } else {
        dialog->Close();  // what the window manager's close box asks
      }
      return true;
    });
    Command(ID_QK_REAL_BAK);
    qk::test::PumpUntil([&] { return seen && !Shown<CQKAddBakInfo>(); }, 10000);
    EXPECT_TRUE(seen);
  }
  EXPECT_TRUE(Backups("windows").empty());
  EXPECT_TRUE(OutputRows().empty());
  EXPECT_TRUE(recorder_->positions.empty());
}

TEST_F(BackupGuiTest, AnAndroidProjectWithAnEmptyNoteByTheButton) {
  qk::test::MakeCurrentProject(work_, "demo", 1);
  auto steps = During([&] {
    auto* dialog = Shown<CQKAddBakInfo>();
    if (!dialog) return false;
    qk::test::FocusTopLevel(dialog);
    ClickMiddle(dialog->saveButton());
    return true;
  });
  Command(ID_QK_REAL_BAK);
  ASSERT_TRUE(qk::test::PumpUntil([&] { return HasRow(U8("项目 demo 备份成功！")); }, 20000));
  EXPECT_TRUE(Backups("windows").empty());
  const std::vector<std::string> made = Backups("android");
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(fs::file_size(install_.path() / "bak/android" / made[1]), 0u);
}

TEST_F(BackupGuiTest, ASecondBackupOfTheSameSecondIsRefusedAndTheFirstNoteKept) {
  qk::test::MakeCurrentProject(work_, "demo");
  // The backups of this second and the next few exist already.
  std::vector<std::string> taken;
  for (int s = 0; s < 5; ++s) {
    const std::string name =
        "demo_bak_" + qk::ToUtf8((wxDateTime::Now() + wxTimeSpan::Seconds(s)).Format("%Y%m%d%H%M%S"));
    fs::create_directories(install_.path() / "bak/windows" / name);
    install_.Write("bak/windows/" + name + ".txt", "first");
    taken.push_back(name);
  }
  const std::vector<wxString> rows = BackUpWithNote("second");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_TRUE(rows[0].StartsWith(U8("备份失败！请检查目录") + W(install_.path() / "bak/windows/demo_bak_")));
  EXPECT_TRUE(frame->GetOutputWnd()->outputList()->IsErrorRow(0));
  for (const std::string& name : taken) EXPECT_EQ(ReadBytes(install_.path() / "bak/windows" / (name + ".txt")), "first");
  EXPECT_EQ(Backups("windows").size(), 10u);
}

TEST_F(BackupGuiTest, ACopyThatFailsIsAnErrorRowNeverASuccess) {
  const fs::path root = qk::test::MakeCurrentProject(work_, "demo");
  fs::create_symlink(work_.path() / "nowhere", root / "broken");  // a file that cannot be copied
  const std::vector<wxString> rows = BackUpWithNote("");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_TRUE(rows[0].StartsWith(U8("备份失败！请检查目录")));
  EXPECT_FALSE(HasRow(U8("项目 demo 备份成功！")));
}

TEST_F(BackupGuiTest, ANoteThatCannotBeWrittenIsToldAndTheDialogStays) {
  fs::create_directories(install_.path() / "bak/windows/x.txt");  // a folder where the note goes
  CQKAddBakInfo dialog(frame, W(install_.path() / "bak/windows"), "x", "old", "demo");
  int result = -1;
  bool stayed = false;
  auto steps = During([&] {
    if (!dialog.IsShown()) return false;
    qk::test::FocusTopLevel(&dialog);
    ClickMiddle(dialog.saveButton());
    qk::test::PumpUntil([&] { return !boxes.boxes().empty(); }, 3000);
    qk::test::PumpEvents(100);
    stayed = dialog.IsModal();
    qk::test::TapKeys({"Escape"});
    return true;
  });
  result = dialog.DoModal();
  EXPECT_EQ(result, wxID_CANCEL);
  EXPECT_TRUE(stayed);
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].text, U8("保存备注失败！请检查文件") + W(install_.path() / "bak/windows/x.txt"));
}

// ---- the manager ----

class BackupManagerGuiTest : public BackupGuiTest {
 protected:
  void SetUp() override {
    BackupGuiTest::SetUp();
    CBackupListPage::SortOf(BackupKind::Manual) = {};
    CBackupListPage::SortOf(BackupKind::Automatic) = {};
    install_.Write("bak/windows/win_bak_20231231235959/win.qkproj", "w");
    install_.Write("bak/windows/win_bak_20231231235959.txt", "");
    install_.Write("bak/android/demo_bak_20240102030405/demo.qkproj", "backup");
    install_.Write("bak/android/demo_bak_20240102030405.txt", "first*second");
    install_.Write("autobak/windows/demo_autobak_20240103000000/demo.qkproj", "auto");
  }

  // Opens the manager from the ribbon and runs `work` on it while it is up;
  // `work` ends it.
  void WithManager(const std::function<void(CMyBakManagerPage&)>& work) {
    bool ran = false;
    auto steps = During([&] {
      auto* manager = Shown<CMyBakManagerPage>();
      if (!manager) return false;
      qk::test::PumpEvents(100);
      work(*manager);
      ran = true;
      if (manager->IsModal()) manager->EndModal(wxID_CANCEL);
      return true;
    });
    ASSERT_TRUE(ClickRibbonButton(ID_QK_BAKMANAGER));
    ASSERT_TRUE(qk::test::PumpUntil([&] { return ran && !Shown<CMyBakManagerPage>(); }, 30000));
  }
};

TEST_F(BackupManagerGuiTest, BothKindsAreListedAndTheTabsSwitchByClick) {
  WithManager([&](CMyBakManagerPage& manager) {
    EXPECT_EQ(manager.GetTitle(), U8("QK项目备份管理"));
    wxListCtrl* manual = manager.manualPage()->list();
    ASSERT_EQ(manual->GetItemCount(), 2);
    EXPECT_EQ(Column(manual, 0), (std::vector<wxString>{"1", "2"}));
    EXPECT_EQ(Column(manual, 1), (std::vector<wxString>{"win", "demo"}));
    EXPECT_EQ(Column(manual, 2), (std::vector<wxString>{"2023-12-31 23:59:59", "2024-01-02 03:04:05"}));
    EXPECT_EQ(Column(manual, 3), (std::vector<wxString>{"windows", "android"}));
    EXPECT_EQ(Column(manual, 4), (std::vector<wxString>{"", "first"}));
    EXPECT_EQ(manual->GetColumnCount(), 5);
    EXPECT_EQ(manual->GetColumnWidth(4), 120);
    qk::test::SaveScreenshot(&manager, "backup_manager_manual_page");

    // The note tip's text: column 4 of the row under the mouse, nothing elsewhere.
    wxRect note, name;
    ASSERT_TRUE(manual->GetSubItemRect(1, 4, note));
    ASSERT_TRUE(manual->GetSubItemRect(1, 1, name));
    ASSERT_NE(RowsWindow(manual), manual);  // the tip hears the mouse where the rows are
    EXPECT_EQ(NoteTipText(manual, InRows(manual, note.GetPosition() + wxPoint(5, 3))), "first");
    EXPECT_EQ(NoteTipText(manual, InRows(manual, name.GetPosition() + wxPoint(5, 3))), "");
    // The mouse moved by the X server over the note, then over the name.
    wxUIActionSimulator mouse;
    mouse.MouseMove(manual->ClientToScreen(note.GetPosition() + wxPoint(8, note.height / 2)));
    EXPECT_TRUE(qk::test::PumpUntil([&] { return manager.manualPage()->tipNote() == "first"; }, 3000));
    // Resting there shows the note as the hover tip's heading, 1024 wide at most.
    CXSuperTooltip& tip = manager.manualPage()->noteTip();
    ASSERT_TRUE(qk::test::PumpUntil([&] { return tip.IsTipShown(); }, 3000));
    const SuperTipInfo* shown = tip.FindTool(RowsWindow(manual));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->heading, "first");
    EXPECT_EQ(shown->maxWidth, 1024);
    qk::test::SaveScreenshot(tip.GetTipWindow(), "backup_note_tip");
    mouse.MouseMove(manual->ClientToScreen(name.GetPosition() + wxPoint(8, name.height / 2)));
    EXPECT_TRUE(qk::test::PumpUntil([&] { return manager.manualPage()->tipNote().empty(); }, 3000));
    EXPECT_FALSE(tip.IsTipShown());
    qk::test::PumpEvents(700);
    EXPECT_FALSE(tip.IsTipShown()) << "no note under the name";

    wxNotebook* tabs = manager.notebook();
    ASSERT_EQ(tabs->GetPageCount(), 2u);
    EXPECT_EQ(tabs->GetPageText(0), U8("手动备份管理"));
    EXPECT_EQ(tabs->GetPageText(1), U8("自动备份管理"));
    wxPoint second(-1, -1);
    for (int x = 2; x < tabs->GetSize().x && second.x < 0; x += 4) {
      long flags = 0;
      if (tabs->HitTest(wxPoint(x, 12), &flags) == 1) second = wxPoint(x + 20, 12);
    }
    ASSERT_GE(second.x, 0);
    qk::test::FocusTopLevel(&manager);
    qk::test::ClickAt(tabs, second);
    EXPECT_TRUE(qk::test::PumpUntil([&] { return tabs->GetSelection() == 1; }, 3000));
    qk::test::PumpEvents(100);
    wxListCtrl* automatic = manager.autoPage()->list();
    EXPECT_EQ(automatic->GetColumnCount(), 4);
    EXPECT_EQ(automatic->GetColumnWidth(1), 150);
    ASSERT_EQ(automatic->GetItemCount(), 1);
    EXPECT_EQ(automatic->GetItemText(0, 2), "2024-01-03 00:00:00");
    EXPECT_EQ(NoteTipText(automatic, wxPoint(500, 5)), "");
    wxRect autoRow;
    ASSERT_TRUE(automatic->GetItemRect(0, autoRow));
    wxUIActionSimulator().MouseMove(automatic->ClientToScreen(wxPoint(500, autoRow.y + autoRow.height / 2)));
    qk::test::PumpEvents(200);
    EXPECT_EQ(manager.autoPage()->tipNote(), "");
    EXPECT_TRUE(manager.autoPage()->enableBox()->IsChecked());
    EXPECT_EQ(manager.autoPage()->minutesBox()->GetValue(), "60");
    qk::test::SaveScreenshot(&manager, "backup_manager_auto_page");
    // Escape ends the manager without storing the settings.
    qk::test::TapKeys({"Escape"});
    qk::test::PumpEvents(100);
    EXPECT_FALSE(manager.IsModal());
  });
  EXPECT_EQ(ReadMainSetting("BakManager", "Run"), "");
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(BackupManagerGuiTest, ContextMenuRestoresThenDeletes) {
  TempDir target;
  SetFolderChooser([&](wxWindow*, const wxString& title) {
    EXPECT_EQ(title, U8("请选择文件夹"));
    return W(target.path());
  });
  WithManager([&](CMyBakManagerPage& manager) {
    wxListCtrl* list = manager.manualPage()->list();
    qk::test::FocusTopLevel(&manager);
    // Nothing selected: both items grey.
    std::vector<bool> enabled;
    bool clicked = false;
    {
      auto menu = ChooseFromPopup(U8("还原"), &enabled, &clicked);
      wxRect last;
      ASSERT_TRUE(list->GetItemRect(1, last));
      qk::test::ClickAt(list, wxPoint(30, last.GetBottom() + 40), 3);
      qk::test::PumpUntil([&] { return !enabled.empty(); }, 5000);
      qk::test::PumpEvents(100);
    }
    EXPECT_EQ(enabled, (std::vector<bool>{false, false}));

    ClickRow(list, 1);
    qk::test::PumpEvents(100);
    enabled.clear();
    clicked = false;
    {
      auto menu = ChooseFromPopup(U8("还原"), &enabled, &clicked);
      ClickRow(list, 1, 3);
      qk::test::PumpUntil([&] { return !boxes.boxes().empty(); }, 5000);
    }
    EXPECT_EQ(enabled, (std::vector<bool>{true, true}));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, U8("还原项目 demo 成功！"));
    EXPECT_EQ(ReadBytes(target.path() / "demo/demo.qkproj"), "backup");
    EXPECT_EQ(list->GetItemCount(), 2);  // a restore leaves the list

    clicked = false;
    {
      auto menu = ChooseFromPopup(U8("删除"), nullptr, &clicked);
      ClickRow(list, 1, 3);
      qk::test::PumpUntil([&] { return boxes.boxes().size() >= 3; }, 5000);
    }
    ASSERT_EQ(boxes.boxes().size(), 3u);
    EXPECT_EQ(boxes.boxes()[1].text, U8("确定要删除备份项目 demo 吗！"));
    EXPECT_EQ(boxes.boxes()[2].text, U8("删除备份项目 demo 成功！"));
    EXPECT_EQ(list->GetItemCount(), 1);
    qk::test::SaveScreenshot(&manager, "backup_manager_after_delete");
  });
  EXPECT_EQ(Backups("android"), std::vector<std::string>{});
}

TEST_F(BackupManagerGuiTest, SeveralRowsAreAskedAndToldOnceEach) {
  TempDir target;
  fs::create_directories(target.path() / "win");
  SetFolderChooser([&](wxWindow*, const wxString&) { return W(target.path()); });
  WithManager([&](CMyBakManagerPage& manager) {
    wxListCtrl* list = manager.manualPage()->list();
    qk::test::FocusTopLevel(&manager);
    ClickRow(list, 0);
    qk::test::PumpEvents(100);
    qk::test::KeyDown("Control_L");
    ClickRow(list, 1);
    qk::test::PumpEvents(100);
    qk::test::KeyUp("Control_L");
    ASSERT_EQ(list->GetSelectedItemCount(), 2);
    bool clicked = false;
    {
      auto menu = ChooseFromPopup(U8("还原"), nullptr, &clicked);
      ClickRow(list, 1, 3);
      qk::test::PumpUntil([&] { return boxes.boxes().size() >= 3; }, 5000);
    }
    EXPECT_EQ(manager.manualPage()->selection(),
              (std::vector<wxString>{"win_bak_20231231235959*windows", "demo_bak_20240102030405*android"}));
    clicked = false;
    {
      auto menu = ChooseFromPopup(U8("删除"), nullptr, &clicked);
      ClickRow(list, 1, 3);
      qk::test::PumpUntil([&] { return boxes.boxes().size() >= 7; }, 5000);
    }
    EXPECT_EQ(list->GetItemCount(), 0);
  });
  std::vector<wxString> texts;
  for (const auto& box : boxes.boxes()) texts.push_back(box.text);
  EXPECT_EQ(texts, (std::vector<wxString>{U8("存在同名工程 win ,是否覆盖？"), U8("还原项目 win 成功！"),
                                          U8("还原项目 demo 成功！"), U8("确定要删除备份项目 win 吗！"),
                                          U8("删除备份项目 win 成功！"), U8("确定要删除备份项目 demo 吗！"),
                                          U8("删除备份项目 demo 成功！")}));
  EXPECT_EQ(ReadBytes(target.path() / "win/win.qkproj"), "w");
  EXPECT_EQ(ReadBytes(target.path() / "demo/demo.qkproj"), "backup");
}

TEST_F(BackupManagerGuiTest, ColumnClicksSortAsTextAndTheOrderIsRemembered) {
  for (int i = 3; i <= 11; ++i)
    fs::create_directories(install_.path() / "bak/windows" / ("p" + std::to_string(i) + "_bak_20240101000000"));
  auto firstColumn = [](CMyBakManagerPage& m) { return Column(m.manualPage()->list(), 0); };
  WithManager([&](CMyBakManagerPage& manager) {
    wxListCtrl* list = manager.manualPage()->list();
    ASSERT_EQ(list->GetItemCount(), 11);
    qk::test::FocusTopLevel(&manager);
    ClickHeader(list, 0);
    qk::test::PumpUntil([&] { return firstColumn(manager).front() == "9"; }, 3000);
    EXPECT_EQ(firstColumn(manager),
              (std::vector<wxString>{"9", "8", "7", "6", "5", "4", "3", "2", "11", "10", "1"}));
    ClickHeader(list, 0);
    qk::test::PumpUntil([&] { return firstColumn(manager).front() == "1"; }, 3000);
    EXPECT_EQ(firstColumn(manager),
              (std::vector<wxString>{"1", "10", "11", "2", "3", "4", "5", "6", "7", "8", "9"}));
    ClickHeader(list, 3);  // another column: ascending first
    qk::test::PumpEvents(200);
    EXPECT_EQ(list->GetItemText(0, 3), "android");
    qk::test::SaveScreenshot(&manager, "backup_manager_sorted");
  });
  // Within the run the page remembers column 3: its next click sorts descending.
  WithManager([&](CMyBakManagerPage& manager) {
    wxListCtrl* list = manager.manualPage()->list();
    qk::test::FocusTopLevel(&manager);
    ClickHeader(list, 3);
    qk::test::PumpEvents(200);
    EXPECT_EQ(list->GetItemText(0, 3), "windows");
    EXPECT_EQ(list->GetItemText(list->GetItemCount() - 1, 3), "android");
  });
}

TEST_F(BackupManagerGuiTest, DoubleClickEditsTheNoteUnderTheBackupsProjectName) {
  qk::test::MakeCurrentProject(work_, "other");
  wxString title, initial;
  WithManager([&](CMyBakManagerPage& manager) {
    wxListCtrl* list = manager.manualPage()->list();
    auto edit = During([&] {
      auto* dialog = Shown<CQKAddBakInfo>();
      if (!dialog) return false;
      title = dialog->GetTitle();
      initial = dialog->edit()->GetValue();
      qk::test::FocusTopLevel(dialog);
      dialog->edit()->SelectAll();
      qk::test::TypeText("changed");
      qk::test::TapKeys({"Return"});
      return true;
    });
    qk::test::FocusTopLevel(&manager);
    wxRect rect;
    ASSERT_TRUE(list->GetItemRect(1, rect));
    const wxPoint at(rect.x + 20, rect.y + rect.height / 2);
    qk::test::ClickAt(list, at);
    qk::test::ClickAt(list, at);
    qk::test::PumpUntil([&] { return list->GetItemText(1, 4) == "changed"; }, 10000);
    EXPECT_EQ(list->GetItemText(1, 4), "changed");
  });
  EXPECT_EQ(title, U8("设置备份项目 demo 备注"));
  EXPECT_EQ(initial, "first*second");  // the whole note, not the column's start
  EXPECT_EQ(ReadBytes(install_.path() / "bak/android/demo_bak_20240102030405.txt"), "changed");
}

TEST_F(BackupManagerGuiTest, ClosingStoresTheSettingsAndAZeroIntervalBecomesOne) {
  struct Case {
    bool tick;
    const char* typed;
    const char* run;
    const char* time;
    bool told;
  } cases[] = {
      {false, "0", "false", "1", true},
      {true, "", "true", "1", true},
      {true, "15", "true", "15", false},
  };
  for (const Case& c : cases) {
    const size_t before = boxes.boxes().size();
    WithManager([&](CMyBakManagerPage& manager) {
      manager.notebook()->SetSelection(1);
      qk::test::PumpEvents(100);
      CQKAutoBakManager* page = manager.autoPage();
      qk::test::FocusTopLevel(&manager);
      if (page->enableBox()->IsChecked() != c.tick) ClickMiddle(page->enableBox());
      qk::test::PumpUntil([&] { return page->enableBox()->IsChecked() == c.tick; }, 3000);
      ClickMiddle(page->minutesBox());
      qk::test::PumpEvents(50);
      page->minutesBox()->SelectAll();
      qk::test::TapKeys({"BackSpace"});
      qk::test::TypeText(c.typed);
      qk::test::TypeText("x-");  // a number box takes digits only
      qk::test::PumpEvents(50);
      EXPECT_EQ(page->minutesBox()->GetValue(), c.typed);
      manager.Close();  // what the close box asks
      qk::test::PumpEvents(50);
    });
    EXPECT_EQ(ReadMainSetting("BakManager", "Run"), c.run) << c.typed;
    EXPECT_EQ(ReadMainSetting("BakManager", "Time"), c.time) << c.typed;
    EXPECT_EQ(g_autoBackupEnabled.load(), c.tick);
    EXPECT_EQ(g_autoBackupMinutes.load(), std::stoi(c.time));
    EXPECT_EQ(boxes.boxes().size() - before, c.told ? 1u : 0u) << c.typed;
    if (c.told) {
      EXPECT_EQ(boxes.boxes().back().text, U8("间隔时间必须大于0"));
    }
  }
}

}  // namespace
