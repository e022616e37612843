#include "formfile/ui_file.h"

#include <gtest/gtest.h>
#include <wx/msgdlg.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/msgbox.h"
#include "platform/wxtext.h"
#include "projectfile/project_file.h"
#include "base/globals.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

std::string Utf16Le(std::u16string_view s) {
  std::string out;
  for (char16_t c : s) {
    out.push_back(static_cast<char>(c & 0xFF));
    out.push_back(static_cast<char>(c >> 8));
  }
  return out;
}

std::string UiFile(std::u16string_view text) { return "\xFF\xFE" + Utf16Le(text); }

// A temporary project with a project file, made current for the test.
class UiFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = SetMessageBoxHandler([this](const wxString& text, const wxString&, long style) {
      boxes_.push_back(text);
      return DefaultMessageBoxAnswer(style);
    });
    CurrentProject = CurrentProjectInfo();
    CurrentProject.name = "demo";
    CurrentProject.projectFile = qk::FromUtf8((dir_ / "demo.qkproj").string());
    ASSERT_TRUE(WriteEmptyProjectFile());
    ui_ = qk::FromUtf8((dir_ / "main.qwin").string());
    table_ = std::make_unique<WINDOW_TABLE>();
  }
  void TearDown() override {
    SetMessageBoxHandler(previous_);
    CurrentProject = CurrentProjectInfo();
  }
  std::u16string Name(uint32_t i) const { return table_->entries[i].name; }

  qk::test::TempDir dir_;
  wxString ui_;
  std::unique_ptr<WINDOW_TABLE> table_;
  std::vector<wxString> boxes_;
  MessageBoxHandler previous_;
};

}  // namespace

TEST_F(UiFileTest, SavesTextsAndLockedLists) {
  AddWindowEntry(u"窗口 A \"A\" 0,0,10,10 | |\n窗口结束", *table_, u"A");
  AddWindowEntry(u"窗口 B \"B\" 0,0,10,10 | |\n窗口结束", *table_, u"B");
  table_->entries[1].lockedList = u"x|y|";
  EXPECT_EQ(BuildLockedCtrlValue(*table_), u"窗口: B x|y| 窗口结束");
  ASSERT_TRUE(SaveUiFile(*table_, ui_));
  EXPECT_EQ(qk::test::ReadBytes(dir_ / "main.qwin"),
            UiFile(u"窗口 A \"A\" 0,0,10,10 | |\n窗口结束\n窗口 B \"B\" 0,0,10,10 | |\n窗口结束\n"));
  EXPECT_EQ(ReadProjectValue("DesignInfo", "LockedCtrl"), wxString::FromUTF8("窗口: B x|y| 窗口结束"));

  auto loaded = std::make_unique<WINDOW_TABLE>();
  LoadUiFile(*loaded, ui_);
  ASSERT_EQ(loaded->count, 2u);
  EXPECT_EQ(loaded->entries[0].formText, table_->entries[0].formText);
  EXPECT_TRUE(loaded->entries[0].lockedList.empty());
  EXPECT_EQ(loaded->entries[1].lockedList, u"x|y|");
  EXPECT_TRUE(boxes_.empty());

  // Unlocking everything clears the stored value.
  table_->entries[1].lockedList.clear();
  ASSERT_TRUE(SaveUiFile(*table_, ui_));
  EXPECT_EQ(ReadProjectValue("DesignInfo", "LockedCtrl"), "");
}

TEST_F(UiFileTest, AProjectWithoutWindowsSavesNothing) {
  const std::string old = UiFile(u"窗口 A \"A\" 0,0,1,1 | |\n窗口结束\n");
  dir_.Write("main.qwin", old);
  SetProjectValue("DesignInfo", "LockedCtrl", wxString::FromUTF8("窗口: A q| 窗口结束"));
  EXPECT_TRUE(SaveUiFile(*table_, ui_));
  EXPECT_EQ(qk::test::ReadBytes(dir_ / "main.qwin"), old);
  EXPECT_EQ(ReadProjectValue("DesignInfo", "LockedCtrl"), wxString::FromUTF8("窗口: A q| 窗口结束"));
}

TEST_F(UiFileTest, SplitsWindowsByTheirFirstAndLastLines) {
  const std::u16string text =
      u"stray\r\n"                      // before the first window line: part of the first window
      u"窗口 窗口0 \"t\" 0,0,1,1 | |\r\n"  // the main window under the project's name
      u"标签 x \"y\" 1,1,2,2 对齐:0|背景透明:0| |\r\n"
      u"窗口结束xx\r\n"                  // still closes the window, kept whole
      u"窗口 w2 \"t\" 0,0,1,1 | |\n"
      u"窗口结束\n"
      u"窗口 demo \"dup\" 0,0,1,1 | |\n"  // a duplicate of the main window: dropped
      u"窗口结束\n"
      u"窗口 last \"t\" 0,0,1,1 | |\n";  // no closing line: dropped
  SplitUiText(text, *table_, u"demo");
  ASSERT_EQ(table_->count, 2u);
  EXPECT_EQ(Name(0), u"demo");
  EXPECT_EQ(table_->entries[0].formText,
            u"stray\n窗口 窗口0 \"t\" 0,0,1,1 | |\n标签 x \"y\" 1,1,2,2 对齐:0|背景透明:0| |\n窗口结束xx");
  EXPECT_EQ(Name(1), u"w2");
  EXPECT_EQ(table_->entries[1].formText, u"窗口 w2 \"t\" 0,0,1,1 | |\n窗口结束");
}

TEST_F(UiFileTest, RefusedNamesAreDroppedSilently) {
  const std::u16string longName(64, u'n');
  SplitUiText(u"窗口 " + longName + u" \"t\" 0,0,1,1 | |\n窗口结束\n窗口 9bad \"t\" | |\n窗口结束\n窗口 ok \"t\" | |\n窗口结束",
              *table_, u"demo");
  ASSERT_EQ(table_->count, 1u);
  EXPECT_EQ(Name(0), u"ok");
}

TEST_F(UiFileTest, LockedListsAttachByExactName) {
  AddWindowEntry(u"t", *table_, u"A");
  AddWindowEntry(u"t", *table_, u"B");
  AttachLockedLists(*table_, u"窗口: a z| 窗口结束窗口: B x|y| 窗口结束窗口: 窗口结束窗口: A k|");
  EXPECT_TRUE(table_->entries[0].lockedList.empty());  // "a" is not "A"; the last block is unclosed
  EXPECT_EQ(table_->entries[1].lockedList, u"x|y|");
}

TEST_F(UiFileTest, FilesThatGiveNoWindow) {
  struct Case {
    const char* name;
    std::string bytes;
    bool message;
  } cases[] = {
      {"mark only", "\xFF\xFE", false},
      {"empty", "", true},
      {"no mark", "<?xml version='1.0'?>", true},
      {"one byte", "\xFF", true},
  };
  for (const Case& c : cases) {
    boxes_.clear();
    auto t = std::make_unique<WINDOW_TABLE>();
    dir_.Write("main.qwin", c.bytes);
    LoadUiFile(*t, ui_);
    EXPECT_EQ(t->count, 0u) << c.name;
    EXPECT_EQ(boxes_.size(), c.message ? 1u : 0u) << c.name;
  }
  boxes_.clear();
  fs::remove(dir_ / "main.qwin");
  LoadUiFile(*table_, ui_);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], wxString::FromUTF8("加载界面配置文件失败: ") + ui_);
  dir_.Write("main.qwin", "");
  boxes_.clear();
  LoadUiFile(*table_, ui_);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], wxString::FromUTF8("加载界面配置文件失败,空的界面配置文件: ") + ui_);
}

TEST_F(UiFileTest, AReadOnlyFileStillLoads) {
  dir_.Write("main.qwin", UiFile(u"窗口 demo \"t\" 0,0,1,1 | |\n窗口结束\n"));
  fs::permissions(dir_ / "main.qwin", fs::perms::owner_read | fs::perms::group_read);
  LoadUiFile(*table_, ui_);
  EXPECT_EQ(table_->count, 1u);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(UiFileTest, TheTextEndsAtItsFirstNul) {
  std::u16string text = u"窗口 a \"t\" | |\n窗口结束\n";
  text.push_back(u'\0');
  text += u"窗口 b \"t\" | |\n窗口结束\n";
  dir_.Write("main.qwin", UiFile(text));
  LoadUiFile(*table_, ui_);
  ASSERT_EQ(table_->count, 1u);
  EXPECT_EQ(Name(0), u"a");
}

TEST_F(UiFileTest, AFailedWriteKeepsTheOldFileAndTheLockedValue) {
  AddWindowEntry(u"窗口 A \"A\" 0,0,1,1 | |\n窗口结束", *table_, u"A");
  table_->entries[0].lockedList = u"q|";
  const wxString missing = qk::FromUtf8((dir_ / "no-such-folder" / "main.qwin").string());
  EXPECT_FALSE(SaveUiFile(*table_, missing));
  EXPECT_EQ(ReadProjectValue("DesignInfo", "LockedCtrl"), "");
}
