// The key map between the toolkit's key codes and the virtual-key codes a
// hot key is stored with, the hot-key flags and the names a hot-key box shows.
#include <gtest/gtest.h>
#include <wx/defs.h>

#include "platform/keymap.h"

TEST(KeyMap, EveryVirtualKeyWithAKeyComesBackTheSame) {
  int mapped = 0;
  for (int vk = 1; vk < 256; ++vk) {
    const int wx = qk::WxKeyOfVirtualKey(uint16_t(vk));
    if (wx == WXK_NONE) {
      EXPECT_TRUE(qk::VirtualKeyName(uint16_t(vk)).empty()) << vk;
      continue;
    }
    ++mapped;
    EXPECT_EQ(qk::VirtualKeyOfWxKey(wx), vk) << vk;
    EXPECT_FALSE(qk::VirtualKeyName(uint16_t(vk)).empty()) << vk;
  }
  EXPECT_GT(mapped, 100);
}

TEST(KeyMap, KeysOfTheToolkit) {
  struct Case {
    int wx;
    uint16_t vk;
    const char16_t* name;
  };
  const Case cases[] = {
      {'A', 'A', u"A"},        {'z', 'Z', u"Z"},          {'7', '7', u"7"},
      {WXK_F1, 0x70, u"F1"},   {WXK_F12, 0x7B, u"F12"},   {WXK_INSERT, 45, u"Insert"},
      {WXK_DELETE, 46, u"Delete"}, {WXK_RETURN, 13, u"Enter"}, {WXK_NUMPAD_ENTER, 13, u"Enter"},
      {WXK_ESCAPE, 27, u"Esc"},    {WXK_TAB, 9, u"Tab"},       {WXK_BACK, 8, u"Backspace"},
      {WXK_SPACE, 32, u"Space"},   {WXK_PAUSE, 19, u"Pause"},  {WXK_CAPITAL, 20, u"Caps Lock"},
      {WXK_NUMPAD3, 0x63, u"Num 3"}, {WXK_NUMPAD_HOME, 0x24, u"Home"}, {';', 0xBA, u";"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(qk::VirtualKeyOfWxKey(c.wx), c.vk) << c.wx;
    EXPECT_EQ(qk::VirtualKeyName(c.vk), c.name) << c.wx;
  }
}

TEST(KeyMap, KeysWithoutACodeAreRefused) {
  for (int wx : {int(WXK_SHIFT), int(WXK_CONTROL), int(WXK_ALT), int(WXK_NONE), int(WXK_WINDOWS_LEFT), 0x4E00, -1,
                 1 << 20})
    EXPECT_EQ(qk::VirtualKeyOfWxKey(wx), 0) << wx;
  EXPECT_EQ(qk::WxKeyOfVirtualKey(0), WXK_NONE);
  EXPECT_EQ(qk::WxKeyOfVirtualKey(0xFF), WXK_NONE);
}

TEST(KeyMap, FlagsExtendedKeysAndTheText) {
  EXPECT_EQ(qk::HotKeyFlagsOfWxModifiers(wxMOD_SHIFT | wxMOD_ALT), qk::kHotKeyFlagShift | qk::kHotKeyFlagAlt);
  EXPECT_EQ(qk::HotKeyFlagsOfWxModifiers(wxMOD_CONTROL), qk::kHotKeyFlagControl);
  EXPECT_EQ(qk::HotKeyFlagsOfWxModifiers(wxMOD_NONE), 0);
  for (uint16_t vk : {0x2D, 0x2E, 0x24, 0x23, 0x21, 0x22, 0x25, 0x26, 0x27, 0x28, 0x6F, 0x90})
    EXPECT_TRUE(qk::IsExtendedVirtualKey(vk)) << vk;
  for (uint16_t vk : {0x41, 0x0D, 0x1B, 0x70, 0x60}) EXPECT_FALSE(qk::IsExtendedVirtualKey(vk)) << vk;
  EXPECT_EQ(qk::HotKeyText(45, qk::kHotKeyFlagControl | qk::kHotKeyFlagExt), u"Ctrl + Insert");
  EXPECT_EQ(qk::HotKeyText('K', 7), u"Ctrl + Shift + Alt + K");
  EXPECT_EQ(qk::HotKeyText(0, qk::kHotKeyFlagControl), u"无");
}
