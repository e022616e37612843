#include "capture/hotkeys.h"

#include "capture/profile.h"

namespace lx {
namespace {

const HotKeyEntry kEntries[kHotCount] = {
    {"key1", 1125, '1', kRegCtrl, "Ctrl+1", "Ctrl + 1"},
    {"key2", 1126, '2', kRegCtrl, "Ctrl+2", "Ctrl + 2"},
    {"key3", 1127, '3', kRegCtrl, "Ctrl+3", "Ctrl + 3"},
    {"key4", 1128, '4', kRegCtrl, "Ctrl+4", "Ctrl + 4"},
    {"key5", 1129, '5', kRegCtrl, "Ctrl+5", "Ctrl + 5"},
    {"key6", 1130, '6', kRegCtrl, "Ctrl+6", "Ctrl + 6"},
    {"key7", 1131, '7', kRegCtrl, "Ctrl+7", "Ctrl + 7"},
    {"key8", 1132, '8', kRegCtrl, "Ctrl+8", "Ctrl + 8"},
    {"key9", 1133, '9', kRegCtrl, "Ctrl+9", "Ctrl + 9"},
    {"key10", 1134, '0', kRegCtrl, "Ctrl+0", "Ctrl + 0"},
    {"pickoffset", 1135, 'I', kRegCtrl, "Ctrl+I", "Ctrl + I"},
    {"catchmutl", 1145, 'R', kRegCtrl, "Ctrl+R", "Ctrl + R"},
    {"catchscree", 1144, 'D', kRegCtrl, "Ctrl+D", "Ctrl + D"},
    {"mousewnd", 1174, 120, 0, "F9", "F9"},
};

constexpr size_t kMaxText = 64;

unsigned Swap(unsigned flags, unsigned from1, unsigned to1, unsigned from4, unsigned to4) {
  unsigned out = flags & ~(from1 | from4);
  if (flags & from1) out |= to1;
  if (flags & from4) out |= to4;
  return out;
}

}  // namespace

// Ctrl is 2 in both; Shift and Alt change places (1 and 4).
unsigned BoxToRegistration(unsigned f) { return Swap(f, kBoxShift, kRegShift, kBoxAlt, kRegAlt); }
unsigned RegistrationToBox(unsigned f) { return Swap(f, kRegAlt, kBoxAlt, kRegShift, kBoxShift); }

const HotKeyEntry& HotKeyAt(int index) { return kEntries[index < 0 || index >= kHotCount ? 0 : index]; }

StoredHotKey ReadHotKey(int index) {
  const HotKeyEntry& e = HotKeyAt(index);
  StoredHotKey out;
  const int key = GetProfileInt("HOTKEY", e.entry, static_cast<int>(e.key));
  out.key = key < 0 || key > 255 ? e.key : static_cast<unsigned>(key);
  out.modifiers = static_cast<unsigned>(GetProfileInt("HOTKEYMODE", e.entry, static_cast<int>(e.modifiers)));
  out.text = GetProfileString("HOTKEYSTR", e.entry, wxString::FromUTF8(e.text)).Left(kMaxText);
  return out;
}

void WriteHotKey(int index, const StoredHotKey& key) {
  const HotKeyEntry& e = HotKeyAt(index);
  WriteProfileInt("HOTKEY", e.entry, static_cast<int>(key.key));
  WriteProfileInt("HOTKEYMODE", e.entry, static_cast<int>(key.modifiers));
  WriteProfileString("HOTKEYSTR", e.entry, key.text);
}

void ResetHotKeys() {
  for (int i = 0; i < kHotCount; ++i) {
    const HotKeyEntry& e = kEntries[i];
    WriteHotKey(i, {e.key, e.modifiers, wxString::FromUTF8(e.resetText)});
  }
}

wxString VirtualKeyName(unsigned key) {
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return wxString(static_cast<wchar_t>(key));
  if (key >= 0x70 && key <= 0x87) return wxString::Format("F%u", key - 0x70 + 1);
  if (key >= 0x60 && key <= 0x69) return wxString::Format("Num %u", key - 0x60);
  static const std::pair<unsigned, const char*> kNames[] = {
      {0x08, "Backspace"}, {0x09, "Tab"},      {0x0D, "Enter"},   {0x13, "Pause"},    {0x1B, "Esc"},
      {0x20, "Space"},     {0x21, "Page Up"},  {0x22, "Page Down"}, {0x23, "End"},    {0x24, "Home"},
      {0x25, "Left"},      {0x26, "Up"},       {0x27, "Right"},   {0x28, "Down"},     {0x2C, "Print Screen"},
      {0x2D, "Insert"},    {0x2E, "Delete"},   {0x6A, "Num *"},   {0x6B, "Num +"},    {0x6D, "Num -"},
      {0x6E, "Num Del"},   {0x6F, "Num /"},    {0x90, "Num Lock"}, {0x91, "Scroll Lock"}, {0xBA, ";"},
      {0xBB, "="},         {0xBC, ","},        {0xBD, "-"},       {0xBE, "."},        {0xBF, "/"},
      {0xC0, "`"},         {0xDB, "["},        {0xDC, "\\"},      {0xDD, "]"},        {0xDE, "'"},
  };
  for (const auto& [code, name] : kNames)
    if (code == key) return name;
  return wxString();
}

wxString HotKeyBoxText(unsigned key, unsigned boxFlags) {
  const wxString name = VirtualKeyName(key);
  if (name.empty()) return wxString::FromUTF8("无");
  wxString text;
  if (boxFlags & kBoxCtrl) text += "Ctrl + ";
  if (boxFlags & kBoxShift) text += "Shift + ";
  if (boxFlags & kBoxAlt) text += "Alt + ";
  return text + name;
}

}  // namespace lx
