// LXPryx's fourteen configurable global hot keys: their profile entries and
// defaults, the two forms of modifier flags, and the key texts the settings
// dialog's key boxes show. No window.
#pragma once

#include <wx/string.h>

namespace lx {

// Modifier flags of the registration (as stored in HOTKEYMODE) and of the
// settings dialog's key boxes.
enum : unsigned { kRegAlt = 1, kRegCtrl = 2, kRegShift = 4 };
enum : unsigned { kBoxShift = 1, kBoxCtrl = 2, kBoxAlt = 4 };
// Bit by bit between the two; any other bit passes unchanged.
unsigned BoxToRegistration(unsigned boxFlags);
unsigned RegistrationToBox(unsigned regFlags);

struct HotKeyEntry {
  const char* entry;       // the entry name in HOTKEY, HOTKEYMODE and HOTKEYSTR
  int id;                  // the hot-key id
  unsigned key;            // default virtual-key code
  unsigned modifiers;      // default registration flags
  const char* text;        // the text read with the default
  const char* resetText;   // the text "重置" writes
};

// key1..key10 (indexes 0..9), then the offset colour, the multi-point
// capture, the screenshot pick and the window page's key.
enum : int { kHotPointFirst = 0, kHotOffset = 10, kHotMulti = 11, kHotScreen = 12, kHotMouseWnd = 13, kHotCount = 14 };
const HotKeyEntry& HotKeyAt(int index);

struct StoredHotKey {
  unsigned key = 0;        // virtual-key code, 0..255
  unsigned modifiers = 0;  // registration flags
  wxString text;
};
// The entry's key from the profile; a missing value, or a key code outside
// 0..255, reads as the table's default. Texts longer than 64 characters are
// clipped.
StoredHotKey ReadHotKey(int index);
void WriteHotKey(int index, const StoredHotKey& key);
// Writes every entry's default key, modifiers and reset text.
void ResetHotKeys();

// The name of a virtual-key code as the key boxes show it ("A", "5", "F9",
// "Space"); empty for a code without one.
wxString VirtualKeyName(unsigned key);
// What a key box shows for the key and its box flags: "Ctrl + Shift + 5",
// "Alt + Q", "F9"; "无" for no key.
wxString HotKeyBoxText(unsigned key, unsigned boxFlags);

}  // namespace lx
