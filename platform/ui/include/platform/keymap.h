// The toolkit's key codes and the Windows virtual-key codes that window texts
// and generated programs store for hot keys, both ways, with the hot-key
// modifier flags and the names a hot-key box shows ("Ctrl + Insert").
#pragma once

#include <cstdint>
#include <string>

namespace qk {

// The modifier flags of a stored hot key.
enum : uint16_t { kHotKeyFlagShift = 1, kHotKeyFlagControl = 2, kHotKeyFlagAlt = 4, kHotKeyFlagExt = 8 };

// The virtual-key code of a wx key code (WXK_*, or the upper-case letter or
// digit of a key event); 0 for a key that has none, the modifier keys
// themselves included.
uint16_t VirtualKeyOfWxKey(int wxKey);
// The wx key code of a virtual-key code; 0 (WXK_NONE) for a code without one.
int WxKeyOfVirtualKey(uint16_t vk);
// The hot-key flags of wx modifiers (wxMOD_SHIFT, wxMOD_CONTROL, wxMOD_ALT).
uint16_t HotKeyFlagsOfWxModifiers(int wxModifiers);
// Keys of the extended block: the insert and arrow blocks, Num Lock, keypad
// divide; a hot key of one of them carries kHotKeyFlagExt.
bool IsExtendedVirtualKey(uint16_t vk);
// The key's name: "A", "5", "F1", "Insert", "Num 0", ...; empty for a code
// without a key.
std::u16string VirtualKeyName(uint16_t vk);
// "Ctrl + Shift + Alt + " before the key's name, each part when its flag is
// set; "无" for no key.
std::u16string HotKeyText(uint16_t vk, uint16_t flags);

}  // namespace qk
