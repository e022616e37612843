#include "platform/keymap.h"

#include <wx/defs.h>

#include <iterator>

namespace qk {

namespace {

struct KeyEntry {
  uint16_t vk;
  int wx;
  const char16_t* name;
};

// Every key besides letters, digits, function keys and the keypad digits.
const KeyEntry kKeys[] = {
    {0x08, WXK_BACK, u"Backspace"},
    {0x09, WXK_TAB, u"Tab"},
    {0x0C, WXK_CLEAR, u"Clear"},
    {0x0D, WXK_RETURN, u"Enter"},
    {0x13, WXK_PAUSE, u"Pause"},
    {0x14, WXK_CAPITAL, u"Caps Lock"},
    {0x1B, WXK_ESCAPE, u"Esc"},
    {0x20, WXK_SPACE, u"Space"},
    {0x21, WXK_PAGEUP, u"Page Up"},
    {0x22, WXK_PAGEDOWN, u"Page Down"},
    {0x23, WXK_END, u"End"},
    {0x24, WXK_HOME, u"Home"},
    {0x25, WXK_LEFT, u"Left"},
    {0x26, WXK_UP, u"Up"},
    {0x27, WXK_RIGHT, u"Right"},
    {0x28, WXK_DOWN, u"Down"},
    {0x2C, WXK_PRINT, u"Print Screen"},
    {0x2D, WXK_INSERT, u"Insert"},
    {0x2E, WXK_DELETE, u"Delete"},
    {0x5D, WXK_MENU, u"Application"},
    {0x6A, WXK_NUMPAD_MULTIPLY, u"Num *"},
    {0x6B, WXK_NUMPAD_ADD, u"Num +"},
    {0x6D, WXK_NUMPAD_SUBTRACT, u"Num -"},
    {0x6E, WXK_NUMPAD_DECIMAL, u"Num Del"},
    {0x6F, WXK_NUMPAD_DIVIDE, u"Num /"},
    {0x90, WXK_NUMLOCK, u"Num Lock"},
    {0x91, WXK_SCROLL, u"Scroll Lock"},
    {0xBA, ';', u";"},
    {0xBB, '=', u"="},
    {0xBC, ',', u","},
    {0xBD, '-', u"-"},
    {0xBE, '.', u"."},
    {0xBF, '/', u"/"},
    {0xC0, '`', u"`"},
    {0xDB, '[', u"["},
    {0xDC, '\\', u"\\"},
    {0xDD, ']', u"]"},
    {0xDE, '\'', u"'"},
};

// The keypad's navigation keys (Num Lock off) give the same codes as the main block.
const std::pair<int, uint16_t> kKeypadAliases[] = {
    {WXK_NUMPAD_ENTER, 0x0D},  {WXK_NUMPAD_SPACE, 0x20},    {WXK_NUMPAD_TAB, 0x09},   {WXK_NUMPAD_HOME, 0x24},
    {WXK_NUMPAD_END, 0x23},    {WXK_NUMPAD_LEFT, 0x25},     {WXK_NUMPAD_UP, 0x26},    {WXK_NUMPAD_RIGHT, 0x27},
    {WXK_NUMPAD_DOWN, 0x28},   {WXK_NUMPAD_PAGEUP, 0x21},   {WXK_NUMPAD_PAGEDOWN, 0x22},
    {WXK_NUMPAD_INSERT, 0x2D}, {WXK_NUMPAD_DELETE, 0x2E},   {WXK_NUMPAD_EQUAL, 0xBB}, {WXK_SNAPSHOT, 0x2C},
};

constexpr int kFunctionKeys = 24;  // F1 .. F24

}  // namespace

uint16_t VirtualKeyOfWxKey(int wxKey) {
  if (wxKey >= '0' && wxKey <= '9') return uint16_t(wxKey);
  if (wxKey >= 'A' && wxKey <= 'Z') return uint16_t(wxKey);
  if (wxKey >= 'a' && wxKey <= 'z') return uint16_t(wxKey - 'a' + 'A');
  if (wxKey >= WXK_F1 && wxKey < WXK_F1 + kFunctionKeys) return uint16_t(0x70 + (wxKey - WXK_F1));
  if (wxKey >= WXK_NUMPAD0 && wxKey <= WXK_NUMPAD9) return uint16_t(0x60 + (wxKey - WXK_NUMPAD0));
  for (const KeyEntry& k : kKeys)
    if (k.wx == wxKey) return k.vk;
  for (const auto& [wx, vk] : kKeypadAliases)
    if (wx == wxKey) return vk;
  return 0;
}

int WxKeyOfVirtualKey(uint16_t vk) {
  if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return vk;
  if (vk >= 0x70 && vk < 0x70 + kFunctionKeys) return WXK_F1 + (vk - 0x70);
  if (vk >= 0x60 && vk <= 0x69) return WXK_NUMPAD0 + (vk - 0x60);
  for (const KeyEntry& k : kKeys)
    if (k.vk == vk) return k.wx;
  return WXK_NONE;
}

uint16_t HotKeyFlagsOfWxModifiers(int wxModifiers) {
  uint16_t flags = 0;
  if (wxModifiers & wxMOD_SHIFT) flags |= kHotKeyFlagShift;
  if (wxModifiers & wxMOD_CONTROL) flags |= kHotKeyFlagControl;
  if (wxModifiers & wxMOD_ALT) flags |= kHotKeyFlagAlt;
  return flags;
}

bool IsExtendedVirtualKey(uint16_t vk) {
  return (vk >= 0x21 && vk <= 0x28) || vk == 0x2D || vk == 0x2E || vk == 0x90 || vk == 0x6F || vk == 0x5D ||
         vk == 0x2C;
}

std::u16string VirtualKeyName(uint16_t vk) {
  if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return std::u16string(1, char16_t(vk));
  if (vk >= 0x70 && vk < 0x70 + kFunctionKeys) {
    const int n = vk - 0x70 + 1;
    std::u16string s = u"F";
    if (n >= 10) s += char16_t(u'0' + n / 10);
    s += char16_t(u'0' + n % 10);
    return s;
  }
  if (vk >= 0x60 && vk <= 0x69) return std::u16string(u"Num ") + char16_t(u'0' + (vk - 0x60));
  for (const KeyEntry& k : kKeys)
    if (k.vk == vk) return k.name;
  return {};
}

std::u16string HotKeyText(uint16_t vk, uint16_t flags) {
  const std::u16string key = VirtualKeyName(vk);
  if (key.empty()) return u"无";
  std::u16string text;
  if (flags & kHotKeyFlagControl) text += u"Ctrl + ";
  if (flags & kHotKeyFlagShift) text += u"Shift + ";
  if (flags & kHotKeyFlagAlt) text += u"Alt + ";
  return text + key;
}

}  // namespace qk
