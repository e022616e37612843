// The magnifier's texts and the hot keys' profile entries, headless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "capture/hotkeys.h"
#include "capture/pickercore.h"
#include "capture/profile.h"

namespace {

using lx::ColourOfPointText;
using lx::MultiPointCapture;

TEST(PickerTexts, PointTextsAreUpperCaseSixDigits) {
  EXPECT_EQ(lx::PointText(30, 20, 0xFF0000), "(30,20) FF0000");
  EXPECT_EQ(lx::PointText(-3, 0, 0xabc), "(-3,0) 000ABC");
  EXPECT_EQ(lx::PicturePointText(5, 6, 0x0F2131), "[5,6] 0F2131");
  EXPECT_EQ(lx::ColourText(0x1FF0000), "FF0000");
  EXPECT_EQ(lx::RrggbbOf(0x0000FF), 0xFF0000u);
  EXPECT_EQ(lx::ColorrefOf(0x102030), 0x302010u);
}

TEST(PickerTexts, ColourReadAfterTheFirstParenthesis) {
  struct Case {
    const char* text;
    uint32_t colour;
  } cases[] = {
      {"(0,0) 000000", 0},          {"(30,20) FF0000", 0xFF0000}, {"(1,2)   102030  ", 0x102030},
      {"102030", 0x102030},          {"", 0},                      {"(1,2) xyz", 0},
      {"(1,2) 12G4", 0x12},          {"(1,2) ff00aa", 0xFF00AA},   {"(1,2) FFFFFFFF12", 0xFFFF12},
      {"(1)2) 33", 2},              {"[4,5] 0F2131", 0},          {") 0f2131", 0x0F2131},
  };
  for (const Case& c : cases) EXPECT_EQ(ColourOfPointText(wxString::FromUTF8(c.text)), c.colour) << c.text;
}

TEST(PickerTexts, OffsetIsTheDifferenceOfEachChannel) {
  EXPECT_EQ(lx::OffsetColour(0x0F2131, 0x102030), 0x010101u);
  EXPECT_EQ(lx::OffsetColour(0x102030, 0x0F2131), 0x010101u);
  EXPECT_EQ(lx::OffsetColour(0xFF0000, 0x00FF00), 0xFFFF00u);
  EXPECT_EQ(lx::OffsetColour(0x123456, 0x123456), 0u);
  EXPECT_EQ(lx::PointText(0, 0, lx::OffsetColour(0x0F2131, 0x102030)), "(0,0) 010101");
}

TEST(MultiPoint, BuildsTheFirstColourAndTheQuotedOffsets) {
  MultiPointCapture m;
  EXPECT_EQ(m.Add(100, 100, 0xFF0000), "0: 100,100 FF0000");
  EXPECT_EQ(m.Text(), "FF0000");
  EXPECT_EQ(m.Add(110, 95, 0x00FF00), "1: 110,95 00FF00");
  EXPECT_EQ(m.Add(90, 120, 0x0000FF), "2: 90,120 0000FF");
  EXPECT_EQ(m.Text(), "FF0000,\"10|-5|00FF00,-10|20|0000FF\"");
  m.RemoveLast();
  EXPECT_EQ(m.Text(), "FF0000,\"10|-5|00FF00\"");
  m.RemoveLast();
  EXPECT_EQ(m.Text(), "FF0000");
  EXPECT_TRUE(m.hasFirst());
  EXPECT_EQ(m.count(), 1);
  m.RemoveLast();
  EXPECT_EQ(m.Text(), "");
  EXPECT_FALSE(m.hasFirst());
  m.RemoveLast();  // empty stays empty
  EXPECT_EQ(m.count(), 0);
  EXPECT_EQ(m.Text(), "");
}

TEST(MultiPoint, AFirstPointAtTheScreensTopLeftIsAFirstPoint) {
  MultiPointCapture m;
  m.Add(0, 0, 0x112233);
  m.Add(5, 7, 0x445566);
  EXPECT_EQ(m.Text(), "112233,\"5|7|445566\"");
  m.Clear();
  EXPECT_EQ(m.Text(), "");
  EXPECT_EQ(m.Add(3, 3, 0), "0: 3,3 000000");
}

class HotKeyProfile : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = std::filesystem::temp_directory_path() / ("lxhot" + std::to_string(::getpid()));
    std::filesystem::create_directories(home_);
    old_ = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", home_.c_str(), 1);
  }
  void TearDown() override {
    setenv("HOME", old_.c_str(), 1);
    std::filesystem::remove_all(home_);
  }
  std::filesystem::path home_;
  std::string old_;
};

TEST(HotKeyFlags, TranslationHoldsForAllEightCombinations) {
  // box: Shift 1, Ctrl 2, Alt 4; registration: Alt 1, Ctrl 2, Shift 4.
  const unsigned table[8][2] = {{0, 0}, {1, 4}, {2, 2}, {3, 6}, {4, 1}, {5, 5}, {6, 3}, {7, 7}};
  for (const auto& row : table) {
    EXPECT_EQ(lx::BoxToRegistration(row[0]), row[1]) << row[0];
    EXPECT_EQ(lx::RegistrationToBox(row[1]), row[0]) << row[1];
    EXPECT_EQ(lx::BoxToRegistration(row[0] | 8), row[1] | 8);  // other bits pass
  }
}

TEST(HotKeyFlags, BoxTexts) {
  EXPECT_EQ(lx::HotKeyBoxText('1', lx::kBoxCtrl), "Ctrl + 1");
  EXPECT_EQ(lx::HotKeyBoxText('5', lx::kBoxCtrl | lx::kBoxShift), "Ctrl + Shift + 5");
  EXPECT_EQ(lx::HotKeyBoxText('Q', lx::kBoxAlt), "Alt + Q");
  EXPECT_EQ(lx::HotKeyBoxText(120, 0), "F9");
  EXPECT_EQ(lx::HotKeyBoxText(0, lx::kBoxCtrl), wxString::FromUTF8("无"));
}

TEST_F(HotKeyProfile, DefaultsThenStoredValuesThenBadValues) {
  const char* defaults[] = {"Ctrl+1", "Ctrl+2", "Ctrl+3", "Ctrl+4", "Ctrl+5", "Ctrl+6", "Ctrl+7",
                            "Ctrl+8", "Ctrl+9", "Ctrl+0", "Ctrl+I", "Ctrl+R", "Ctrl+D", "F9"};
  const unsigned keys[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 'I', 'R', 'D', 120};
  const int ids[] = {1125, 1126, 1127, 1128, 1129, 1130, 1131, 1132, 1133, 1134, 1135, 1145, 1144, 1174};
  for (int i = 0; i < lx::kHotCount; ++i) {
    const lx::StoredHotKey k = lx::ReadHotKey(i);
    EXPECT_EQ(k.text, defaults[i]);
    EXPECT_EQ(k.key, keys[i]);
    EXPECT_EQ(k.modifiers, i == lx::kHotMouseWnd ? 0u : 2u);
    EXPECT_EQ(lx::HotKeyAt(i).id, ids[i]);
  }
  lx::WriteHotKey(2, {'Q', lx::kRegAlt, "Alt + Q"});
  EXPECT_EQ(lx::ReadHotKey(2).key, static_cast<unsigned>('Q'));
  EXPECT_EQ(lx::ReadHotKey(2).modifiers, lx::kRegAlt);
  EXPECT_EQ(lx::ReadHotKey(2).text, "Alt + Q");
  lx::WriteProfileInt("HOTKEY", "key4", 300);
  lx::WriteProfileInt("HOTKEY", "key5", -2);
  lx::WriteProfileString("HOTKEYSTR", "key6", wxString('x', 5000));
  EXPECT_EQ(lx::ReadHotKey(3).key, static_cast<unsigned>('4'));
  EXPECT_EQ(lx::ReadHotKey(4).key, static_cast<unsigned>('5'));
  EXPECT_EQ(lx::ReadHotKey(5).text.length(), 64u);
  lx::ResetHotKeys();
  for (int i = 0; i < lx::kHotCount; ++i) EXPECT_EQ(lx::ReadHotKey(i).text, lx::HotKeyAt(i).resetText);
  EXPECT_EQ(lx::ReadHotKey(0).text, "Ctrl + 1");
  EXPECT_EQ(lx::ReadHotKey(2).key, static_cast<unsigned>('3'));
}

}  // namespace
