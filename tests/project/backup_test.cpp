// Backups without a display: the names and records the manager lists, the
// notes, the interval, the integrity test, the rolling automatic copy, and
// restoring and deleting over folder fixtures.
#include <gtest/gtest.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "backup_test_util.h"
#include "base/globals.h"
#include "base/settings.h"
#include "platform/quit.h"
#include "platform/wxtext.h"
#include "project/backup_auto.h"
#include "project/backup_commands.h"
#include "project/backup_ops.h"
#include "project/backup_records.h"

namespace fs = std::filesystem;
using qk::test::BackupTest;
using qk::test::ReadBytes;
using qk::test::W;

namespace {

wxString U8(const char* s) { return qk::FromUtf8(s); }

// ---- names and records ----

TEST(BackupRecords, DisplayTimeOfStamps) {
  struct Case {
    const char* stamp;
    const char* shown;
  } cases[] = {
      {"20240102030405", "2024-01-02 03:04:05"},
      {"2024010203040599", "2024-01-02 03:04:05"},  // past the 14th: dropped
      {"202401", "2024-01- ::"},                     // short: the missing parts empty
      {"", "-- ::"},
      {"abcdefghijklmn", "abcd-ef-gh ij:kl:mn"},
  };
  for (const Case& c : cases) EXPECT_EQ(BackupDisplayTime(U8(c.stamp)), U8(c.shown)) << c.stamp;
}

TEST(BackupRecords, ListingAndSelectionOfTheAndroidExample) {
  wxString project, stamp;
  ASSERT_TRUE(SplitBackupFolderName("demo_bak_20240102030405", BackupKind::Manual, project, stamp));
  EXPECT_EQ(project, "demo");
  EXPECT_EQ(stamp, "20240102030405");
  const wxString record =
      BackupListingRecord(BackupKind::Manual, project, BackupDisplayTime(stamp), "android", "first");
  EXPECT_EQ(record, "*demo*2024-01-02 03:04:05*android*first");
  const std::vector<wxString> columns = BackupRowColumns(record);
  ASSERT_EQ(columns.size(), 4u);
  EXPECT_EQ(BackupSelectionRecord(BackupKind::Manual, columns[0], columns[1], columns[2]),
            "demo_bak_20240102030405*android");
  EXPECT_EQ(BackupSelectionRecord(BackupKind::Automatic, "demo", "2024-01-02 03:04:05", "windows"),
            "demo_autobak_20240102030405*windows");
  EXPECT_EQ(BackupListingRecord(BackupKind::Automatic, "demo", "t", "windows", "ignored"), "*demo*t*windows");
}

TEST(BackupRecords, RowColumnsStopAtTheFirstEmptyField) {
  struct Case {
    const char* record;
    std::vector<std::string> columns;
  } cases[] = {
      {"*demo*t*android*note*more", {"demo", "t", "android", "note", "more"}},  // a note with "*" shows its start
      {"*demo*t*android*", {"demo", "t", "android"}},                        // empty note
      {"**t*android*n", {}},                                                 // empty project name
      {"", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> got;
    for (const wxString& s : BackupRowColumns(U8(c.record))) got.push_back(qk::ToUtf8(s));
    EXPECT_EQ(got, c.columns) << c.record;
  }
}

TEST(BackupRecords, FolderNamesWithoutTheInfixAreNotBackups) {
  wxString project, stamp;
  EXPECT_FALSE(SplitBackupFolderName("demo_20240102030405", BackupKind::Manual, project, stamp));
  EXPECT_FALSE(SplitBackupFolderName("demo_bak_20240102030405", BackupKind::Automatic, project, stamp));
  ASSERT_TRUE(SplitBackupFolderName("a_bak_b_bak_1", BackupKind::Manual, project, stamp));  // the first infix
  EXPECT_EQ(project, "a");
  EXPECT_EQ(stamp, "b_bak_1");
}

TEST(BackupRecords, OnlyTheProjectsOwnRollingFolderCounts) {
  struct Case {
    const char* name;
    bool demos;
  } cases[] = {
      {"demo_autobak_20240102030405", true},   {"mydemo_autobak_20240102030405", false},
      {"demo_autobak_2024010203040", false},   {"demo_autobak_202401020304056", false},
      {"demo_autobak_2024010203040x", false},  {"demo_bak_20240102030405", false},
      {"Demo_autobak_20240102030405", false},  {".demo.autobak-new", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsRollingFolderOf(U8(c.name), "demo"), c.demos) << c.name;
}

TEST(BackupRecords, SortComparesTextWithoutCase) {
  EXPECT_LT(CompareBackupRows("10", "2", false), 0);  // as text
  EXPECT_GT(CompareBackupRows("10", "2", true), 0);
  EXPECT_EQ(CompareBackupRows("Demo", "demo", false), 0);
  EXPECT_LT(CompareBackupRows("abc", "ABD", false), 0);
}

// ---- notes and listing ----

TEST_F(BackupTest, NotesAreStoredInCodePage936WithoutMarkOrNul) {
  const wxString folder = W(Manual("windows"));
  ASSERT_TRUE(WriteBackupNote(folder, "demo_bak_1", U8("中文 note")));
  EXPECT_EQ(ReadBytes(Manual("windows") / "demo_bak_1.txt"), "\xD6\xD0\xCE\xC4 note");
  EXPECT_EQ(ReadBackupNote(folder, "demo_bak_1"), U8("中文 note"));
  ASSERT_TRUE(WriteBackupNote(folder, "demo_bak_2", wxString()));
  EXPECT_TRUE(fs::exists(Manual("windows") / "demo_bak_2.txt"));
  EXPECT_EQ(fs::file_size(Manual("windows") / "demo_bak_2.txt"), 0u);
  EXPECT_FALSE(WriteBackupNote(W(install_.path() / "missing"), "x", "note"));
}

TEST_F(BackupTest, NotesOfAnyBytesReadWithoutHarm) {
  const wxString folder = W(Manual("windows"));
  install_.Write("bak/windows/a.txt", std::string("ok\0after", 8));
  EXPECT_EQ(ReadBackupNote(folder, "a"), "ok");  // a narrow text ends at NUL
  install_.Write("bak/windows/b.txt", "\xFF\xFE\x81");
  EXPECT_FALSE(ReadBackupNote(folder, "b").empty());
  install_.Write("bak/windows/c.txt", std::string(3 << 20, 'x'));
  EXPECT_EQ(ReadBackupNote(folder, "c").length(), size_t(3) << 20);
  EXPECT_EQ(ReadBackupNote(folder, "missing"), "");
}

TEST_F(BackupTest, ListingGoesWindowsAndroidCloudAndSkipsWhatIsNoBackup) {
  fs::create_directories(Manual("云应用") / "c_bak_20240101000003");
  fs::create_directories(Manual("android") / "demo_bak_20240102030405");
  install_.Write("bak/android/demo_bak_20240102030405.txt", "first*second");
  fs::create_directories(Manual("windows") / "w_bak_20240101000001");
  fs::create_directories(Manual("windows") / "nobackup_20240101000001");
  install_.Write("bak/windows/file_bak_20240101000001", "a file");
  fs::create_directories(Manual("windows") / "short_bak_1");
  fs::create_directories(Manual("windows") / "w_autobak_20240101000001");
  std::vector<wxString> records = CollectBackupRecords(BackupKind::Manual);
  ASSERT_EQ(records.size(), 4u);
  // Within a platform the file system's order; across them windows, android, 云应用.
  std::vector<wxString> windows = {records[0], records[1]};
  std::sort(windows.begin(), windows.end());
  EXPECT_EQ(windows, (std::vector<wxString>{"*short*1-- ::*windows*", "*w*2024-01-01 00:00:01*windows*"}));
  EXPECT_EQ(records[2], "*demo*2024-01-02 03:04:05*android*first*second");
  EXPECT_EQ(records[3], U8("*c*2024-01-01 00:00:03*云应用*"));

  fs::create_directories(Auto("android") / "demo_autobak_20240102030405");
  records = CollectBackupRecords(BackupKind::Automatic);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0], "*demo*2024-01-02 03:04:05*android");
}

TEST_F(BackupTest, NamesThatAreNoUtf8ListWithoutHarm) {
  fs::create_directories(Manual("windows") / std::string("\xC0\xFF_bak_20240101000001"));
  fs::create_directories(Manual("windows") / "ok_bak_20240101000001");
  const std::vector<wxString> records = CollectBackupRecords(BackupKind::Manual);
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.back().StartsWith("*ok*") || records.front().StartsWith("*ok*"), true);
}

// ---- the interval ----

TEST(BackupSchedule, IntervalRunsFromTheFirstPollWithTheOptionOnAndAProject) {
  using namespace std::chrono;
  const steady_clock::time_point t0{};
  struct Step {
    int second;
    bool enabled;
    const char* project;
    int minutes;
    bool due;
  } steps[] = {
      {0, true, "p", 30, false},    {1799, true, "p", 30, false}, {1800, true, "p", 30, true},
      {1801, true, "p", 30, false},  // the measurement starts again after a backup
      {3600, true, "p", 30, false}, {3601, true, "p", 30, true},
      {3602, false, "p", 30, false},  // switched off
      {3603, true, "p", 30, false}, {5402, true, "p", 30, false}, {5403, true, "p", 30, true},
      {5404, true, "", 30, false},  // project closed
      {5405, true, "p", 30, false}, {5406, true, "q", 30, false},  // another project: its own interval
      {7205, true, "q", 30, false}, {7206, true, "q", 30, true},
      {7207, true, "q", 0, false},  {7266, true, "q", 0, false},  {7267, true, "q", 0, true},  // 0 counts as 1
      {7268, true, "q", -5, false}, {7328, true, "q", -5, true},
  };
  CAutoBackupSchedule schedule;
  for (const Step& s : steps)
    EXPECT_EQ(schedule.Poll(t0 + seconds(s.second), s.enabled, s.project, s.minutes), s.due) << "second " << s.second;
}

// ---- integrity ----

TEST_F(BackupTest, IntegrityTestOfEachFileKind) {
  struct Case {
    const char* file;
    std::string bytes;
    int platform;
    bool intact;
  } cases[] = {
      {"a.q", "\xEF\xBB\xBFx", 0, true},
      {"a.q", "x", 0, false},
      {"a.q", "", 0, false},
      {"a.Q", "x", 0, true},  // the ends compare with case
      {"main.qwin", std::string("\xFF\xFE\x97\x7A\xE3\x53", 6), 0, true},
      {"main.qwin", std::string("\xFF\xFE\x97\x7A", 4), 0, false},
      {"main.qwin", "<?xml ?>", 0, false},
      {"main.qwin", "<?xml ?>", 1, true},  // an Android form as creation writes it
      {"main.qwin", "\xEF\xBB\xBF<?xml", 1, true},
      {"main.qwin", "\xEF\xBB\xBF", 1, true},
      {"main.qwin", std::string("\xFF\xFE\x97\x7A\xE3\x53", 6), 1, false},
      {"main.qwin", "anything", 4, true},
      {"p.qkproj", "<?xml vers", 0, true},
      {"p.qkproj", "\xEF\xBB\xBF<?xml v", 0, true},
      {"p.qkproj", "<?xm", 0, false},  // nine bytes are read
      {"p.qkproj", " <?xml ver", 0, false},
      {"other.txt", "", 0, true},
  };
  for (const Case& c : cases) {
    qk::test::TempDir dir;
    dir.Write(std::string("sub/") + c.file, c.bytes);
    dir.Write("ok.q", "\xEF\xBB\xBF");
    EXPECT_EQ(IsProjectIntact(W(dir.path()), static_cast<ProjectPlatform>(c.platform)), c.intact)
        << c.file << " platform " << c.platform;
  }
}

TEST_F(BackupTest, IntegrityTestOfANewAndroidProjectAndLinkedFolders) {
  const fs::path root = MakeProject("droid", 1);
  EXPECT_TRUE(IsProjectIntact(W(root), ProjectPlatform::Android));
  qk::test::TempDir outside;
  outside.Write("bad.q", "no mark");
  fs::create_directory_symlink(outside.path(), root / "linked");
  EXPECT_TRUE(IsProjectIntact(W(root), ProjectPlatform::Android));
}

// ---- the rolling automatic copy ----

ProjectSnapshot SnapshotOf(const fs::path& root, const std::string& name, int platform = 0) {
  ProjectSnapshot s;
  s.folder = W(root);
  s.name = qk::FromUtf8(name);
  s.platform = static_cast<ProjectPlatform>(platform);
  s.open = true;
  return s;
}

TEST_F(BackupTest, RollingFolderIsRenewedWholeAndAlone) {
  const fs::path root = MakeProject("demo");
  work_.Write("demo/gone.txt", "stale");
  AutoBackupOutcome first = RunAutoBackupStep(SnapshotOf(root, "demo"), "20240101000001", {});
  ASSERT_EQ(first.result, AutoBackupResult::Done);
  EXPECT_EQ(ReadBytes(Auto("windows") / "demo_autobak_20240101000001/gone.txt"), "stale");

  fs::remove(root / "gone.txt");
  work_.Write("demo/new.txt", "new");
  ASSERT_EQ(RunAutoBackupStep(SnapshotOf(root, "demo"), "20240101000502", {}).result, AutoBackupResult::Done);
  EXPECT_EQ(Names(Auto("windows")), std::vector<std::string>{"demo_autobak_20240101000502"});
  const fs::path now = Auto("windows") / "demo_autobak_20240101000502";
  EXPECT_FALSE(fs::exists(now / "gone.txt"));  // no file the project no longer has
  EXPECT_EQ(ReadBytes(now / "new.txt"), "new");
  EXPECT_EQ(ReadBytes(now / "demo/demo.q"), "\xEF\xBB\xBF" "print(1)\n");

  // The same second again: the new copy takes the name.
  work_.Write("demo/new.txt", "newer");
  ASSERT_EQ(RunAutoBackupStep(SnapshotOf(root, "demo"), "20240101000502", {}).result, AutoBackupResult::Done);
  EXPECT_EQ(Names(Auto("windows")), std::vector<std::string>{"demo_autobak_20240101000502"});
  EXPECT_EQ(ReadBytes(now / "new.txt"), "newer");
}

TEST_F(BackupTest, ProjectsWithLikeNamesKeepTheirOwnRollingFolders) {
  const fs::path mydemo = MakeProject("mydemo");
  const fs::path demo = MakeProject("demo");
  fs::create_directories(Auto("windows") / "demo_autobak_2024");  // a short stamp is no rolling folder
  ASSERT_EQ(RunAutoBackupStep(SnapshotOf(mydemo, "mydemo"), "20240101000001", {}).result, AutoBackupResult::Done);
  ASSERT_EQ(RunAutoBackupStep(SnapshotOf(demo, "demo"), "20240101000002", {}).result, AutoBackupResult::Done);
  ASSERT_EQ(RunAutoBackupStep(SnapshotOf(demo, "demo"), "20240101000003", {}).result, AutoBackupResult::Done);
  EXPECT_EQ(Names(Auto("windows")), (std::vector<std::string>{"demo_autobak_2024", "demo_autobak_20240101000003",
                                                              "mydemo_autobak_20240101000001"}));
}

TEST_F(BackupTest, FailedOrStoppedCopyLeavesThePreviousBackupWhole) {
  const fs::path root = MakeProject("demo");
  ASSERT_EQ(RunAutoBackupStep(SnapshotOf(root, "demo"), "20240101000001", {}).result, AutoBackupResult::Done);
  const fs::path previous = Auto("windows") / "demo_autobak_20240101000001";

  // A file that cannot be copied (a link to nothing).
  fs::create_symlink(work_.path() / "nowhere", root / "broken");
  AutoBackupOutcome failed = RunAutoBackupStep(SnapshotOf(root, "demo"), "20240101000002", {});
  EXPECT_EQ(failed.result, AutoBackupResult::CopyFailed);
  EXPECT_EQ(AutoBackupFailureText(failed), U8("自动备份异常！请检查目录") + W(Auto("windows") / "demo_autobak_20240101000002"));
  EXPECT_EQ(Names(Auto("windows")), std::vector<std::string>{"demo_autobak_20240101000001"});
  EXPECT_TRUE(fs::exists(previous / "demo/demo.q"));
  fs::remove(root / "broken");

  int asked = 0;
  AutoBackupOutcome stopped = RunAutoBackupStep(SnapshotOf(root, "demo"), "20240101000003", [&] { return ++asked > 2; });
  EXPECT_EQ(stopped.result, AutoBackupResult::Stopped);
  EXPECT_TRUE(AutoBackupFailureText(stopped).empty());
  EXPECT_TRUE(fs::exists(previous / "demo/demo.q"));
  // The next step clears what the stopped one left.
  ASSERT_EQ(RunAutoBackupStep(SnapshotOf(root, "demo"), "20240101000004", {}).result, AutoBackupResult::Done);
  EXPECT_EQ(Names(Auto("windows")), std::vector<std::string>{"demo_autobak_20240101000004"});
}

TEST_F(BackupTest, AProjectFailingTheIntegrityTestIsNotBackedUp) {
  const fs::path root = MakeProject("demo");
  work_.Write("demo/demo/other.q", "no mark");
  EXPECT_EQ(RunAutoBackupStep(SnapshotOf(root, "demo"), "20240101000001", {}).result, AutoBackupResult::NotIntact);
  EXPECT_TRUE(Names(Auto("windows")).empty());
}

TEST_F(BackupTest, MissingPlatformFolderIsErrorThree) {
  const fs::path root = MakeProject("demo", 1);
  fs::remove_all(Auto("android"));
  AutoBackupOutcome out = RunAutoBackupStep(SnapshotOf(root, "demo", 1), "20240101000001", {});
  EXPECT_EQ(out.result, AutoBackupResult::CreateFailed);
  EXPECT_EQ(out.errorCode, 3);
  EXPECT_EQ(AutoBackupFailureText(out), U8("自动备份异常！请检查目录:") + W(Auto("android") / "demo_autobak_20240101000001"));
}

TEST_F(BackupTest, BackupRootInsideTheProjectIsRefused) {
  const fs::path root = MakeProject("demo");
  g_backupFolders[5] = W(root / "autobak");
  fs::create_directories(root / "autobak");
  EXPECT_EQ(RunAutoBackupStep(SnapshotOf(root, "demo"), "20240101000001", {}).result, AutoBackupResult::CopyFailed);
}

TEST_F(BackupTest, AProjectOpenedFromTheAutomaticBackupsIsLeftAlone) {
  const fs::path root = MakeProject("demo");
  ASSERT_EQ(RunAutoBackupStep(SnapshotOf(root, "demo"), "20240101000001", {}).result, AutoBackupResult::Done);
  const fs::path opened = Auto("windows") / "demo_autobak_20240101000001";
  const AutoBackupOutcome out = RunAutoBackupStep(SnapshotOf(opened, "demo"), "20240101000002", {});
  EXPECT_EQ(out.result, AutoBackupResult::InBackups);
  EXPECT_TRUE(AutoBackupFailureText(out).empty());
  EXPECT_EQ(Names(Auto("windows")), std::vector<std::string>{"demo_autobak_20240101000001"});
  EXPECT_TRUE(fs::exists(opened / "demo/demo.q"));
}

TEST_F(BackupTest, PassBacksUpWhenDueAndAFailureSwitchesTheOptionOff) {
  using namespace std::chrono;
  const fs::path root = MakeProject("demo");
  g_autoBackupMinutes = 30;
  const steady_clock::time_point t0{};
  RunAutoBackupPoll(t0);
  RunAutoBackupPoll(t0 + minutes(29));
  EXPECT_TRUE(Names(Auto("windows")).empty());
  RunAutoBackupPoll(t0 + minutes(30));
  ASSERT_EQ(Names(Auto("windows")).size(), 1u);
  EXPECT_TRUE(boxes_.empty());

  fs::create_symlink(work_.path() / "nowhere", root / "broken");
  RunAutoBackupPoll(t0 + minutes(31));
  RunAutoBackupPoll(t0 + minutes(61));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(boxes_[0].StartsWith(U8("自动备份异常！请检查目录")));
  EXPECT_FALSE(g_autoBackupEnabled.load());
  EXPECT_EQ(Names(Auto("windows")).size(), 1u);  // the earlier backup stays
  RunAutoBackupPoll(t0 + minutes(200));
  EXPECT_EQ(boxes_.size(), 1u);  // off until switched on again
}

// ---- restore ----

class RestoreTest : public BackupTest {
 protected:
  void SetUp() override {
    BackupTest::SetUp();
    install_.Write("bak/windows/demo_bak_20240101000001/demo.qkproj", "backup");
    install_.Write("bak/windows/demo_bak_20240101000001/demo/demo.q", "backup source");
    install_.Write("bak/windows/demo_bak_20240101000001.txt", "note");
  }
  const wxString selection = "demo_bak_20240101000001*windows";
};

TEST_F(RestoreTest, RestoreIntoAFreeFolder) {
  RestoreBackup(BackupKind::Manual, selection, W(work_.path()));
  EXPECT_EQ(boxes_, std::vector<wxString>{U8("还原项目 demo 成功！")});
  EXPECT_EQ(ReadBytes(work_.path() / "demo/demo/demo.q"), "backup source");
  EXPECT_FALSE(fs::exists(work_.path() / "demo_bak_20240101000001.txt"));  // the note stays behind
}

TEST_F(RestoreTest, SameNamedProjectIsOverwrittenOnlyAfterOk) {
  work_.Write("demo/demo.qkproj", "mine");
  work_.Write("demo/extra.txt", "kept");
  Answer({wxCANCEL});
  RestoreBackup(BackupKind::Manual, selection, W(work_.path()));
  EXPECT_EQ(boxes_, std::vector<wxString>{U8("存在同名工程 demo ,是否覆盖？")});
  EXPECT_EQ(ReadBytes(work_.path() / "demo/demo.qkproj"), "mine");
  boxes_.clear();
  Answer({wxOK});
  RestoreBackup(BackupKind::Manual, selection, W(work_.path()));
  EXPECT_EQ(boxes_, (std::vector<wxString>{U8("存在同名工程 demo ,是否覆盖？"), U8("还原项目 demo 成功！")}));
  EXPECT_EQ(ReadBytes(work_.path() / "demo/demo.qkproj"), "backup");
  EXPECT_EQ(ReadBytes(work_.path() / "demo/extra.txt"), "kept");
}

TEST_F(RestoreTest, NothingHappensWithoutATargetOrAnInfix) {
  RestoreBackup(BackupKind::Manual, selection, wxString());
  RestoreBackup(BackupKind::Automatic, selection, W(work_.path()));
  EXPECT_TRUE(boxes_.empty());
  EXPECT_TRUE(Names(work_.path()).empty());
}

TEST_F(RestoreTest, FailuresAreToldAndLeaveTheTargetAlone) {
  struct Case {
    const char* selection;
    bool brokenCopy;
  } cases[] = {
      {"demo_bak_20240101000009*windows", false},  // gone since the listing
      {"demo_bak_20240101000001*android", false},  // not on that platform
      {"demo_bak_20240101000001*../bak", false},   // no platform folder
      {"demo_bak_20240101000001*windows", true},   // the copy fails
  };
  for (const Case& c : cases) {
    boxes_.clear();
    qk::test::TempDir target;
    if (c.brokenCopy) fs::create_symlink(work_.path() / "nowhere", Manual("windows") / "demo_bak_20240101000001/x");
    RestoreBackup(BackupKind::Manual, U8(c.selection), W(target.path()));
    EXPECT_EQ(boxes_, std::vector<wxString>{U8("还原项目 demo 失败！")}) << c.selection;
    if (!c.brokenCopy) {
      EXPECT_TRUE(Names(target.path()).empty()) << c.selection;
    }
  }
}

TEST_F(RestoreTest, ProjectNamesThatLeaveTheTargetAreRefused) {
  fs::create_directories(Manual("windows") / ".._bak_20240101000001");
  install_.Write("bak/windows/.._bak_20240101000001/x", "x");
  qk::test::TempDir target;
  fs::create_directories(target.path() / "inner");
  RestoreBackup(BackupKind::Manual, ".._bak_20240101000001*windows", W(target.path() / "inner"));
  EXPECT_EQ(boxes_, std::vector<wxString>{U8("还原项目 .. 失败！")});
  EXPECT_FALSE(fs::exists(target.path() / "x"));
}

// ---- delete ----

TEST_F(RestoreTest, DeleteRemovesTheFolderThenItsNote) {
  Answer({wxCANCEL});
  DeleteBackup(BackupKind::Manual, selection);
  EXPECT_EQ(boxes_, std::vector<wxString>{U8("确定要删除备份项目 demo 吗！")});
  EXPECT_TRUE(fs::exists(Manual("windows") / "demo_bak_20240101000001.txt"));
  boxes_.clear();
  DeleteBackup(BackupKind::Manual, selection);
  EXPECT_EQ(boxes_, (std::vector<wxString>{U8("确定要删除备份项目 demo 吗！"), U8("删除备份项目 demo 成功！")}));
  EXPECT_TRUE(Names(Manual("windows")).empty());
}

TEST_F(RestoreTest, IllegalPathsDeleteNothingNotIncluded) {
  qk::test::TempDir outside;
  outside.Write("precious/file", "keep");
  // A backup reached through a link.
  fs::create_directory_symlink(outside.path() / "precious", Manual("windows") / "link_bak_20240101000001");
  install_.Write("bak/windows/link_bak_20240101000001.txt", "its note");
  DeleteBackup(BackupKind::Manual, "link_bak_20240101000001*windows");
  // A backup gone since the listing.
  DeleteBackup(BackupKind::Manual, "demo_bak_20240101000009*windows");
  // An automatic page's record naming a folder of the manual root.
  DeleteBackup(BackupKind::Automatic, "demo_autobak_x*windows");
  const wxString windows = W(Manual("windows"));
  ASSERT_EQ(boxes_.size(), 6u);
  EXPECT_EQ(boxes_[1], U8("删除备份项目 link 失败，路径非法:") + windows + "/link_bak_20240101000001" + U8("！"));
  EXPECT_EQ(boxes_[3], U8("删除备份项目 demo 失败，路径非法:") + windows + "/" + U8("！"));
  EXPECT_EQ(ReadBytes(outside.path() / "precious/file"), "keep");
  EXPECT_EQ(ReadBytes(Manual("windows") / "link_bak_20240101000001.txt"), "its note");
  EXPECT_TRUE(fs::exists(Manual("windows") / "demo_bak_20240101000001"));
}

TEST_F(RestoreTest, APlatformFolderLinkedOutOfTheRootIsIllegal) {
  qk::test::TempDir outside;
  outside.Write("x_bak_20240101000001/file", "keep");
  fs::remove_all(Manual("android"));
  fs::create_directory_symlink(outside.path(), Manual("android"));
  DeleteBackup(BackupKind::Manual, "x_bak_20240101000001*android");
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_TRUE(boxes_[1].StartsWith(U8("删除备份项目 x 失败，路径非法:")));
  EXPECT_EQ(ReadBytes(outside.path() / "x_bak_20240101000001/file"), "keep");
}

}  // namespace
