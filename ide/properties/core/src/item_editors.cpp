#include "propcore/item_editors.h"

#include <memory>

#include "designcore/property_commands.h"
#include "designcore/surface.h"
#include "platform/keymap.h"

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f'; }

std::u16string_view TrimBlanks(std::u16string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

}  // namespace

std::u16string ItemLinesLogic::TextOfItems(const std::vector<std::u16string>& items) {
  size_t size = 0;
  for (const auto& item : items) size += item.size() + 1;
  std::u16string text;
  text.reserve(size);
  for (const auto& item : items) {
    text += item;
    text += u'\n';
  }
  return text;
}

std::vector<std::u16string> ItemLinesLogic::ItemsOfText(std::u16string_view text, Mode mode) {
  std::vector<std::u16string> items;
  if (mode == Mode::List && TrimBlanks(text).empty()) return items;
  size_t start = 0;
  const size_t n = text.size();
  for (size_t i = 0; i <= n; ++i) {
    if (i < n && text[i] != u'\n' && text[i] != u'\r') continue;
    if (i > start) items.emplace_back(text.substr(start, i - start));
    if (i < n && text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  return items;
}

bool ItemLinesLogic::Apply(ControlNode& node, std::u16string_view text) {
  if (CQKComboBox* combo = node.As<CQKComboBox>()) {
    combo->items = ItemsOfText(text, Mode::Combo);
    return true;
  }
  if (CQKListBox* list = node.As<CQKListBox>()) {
    list->items = ItemsOfText(text, Mode::List);
    return true;
  }
  return false;
}

const std::vector<HotKeyMenuEntry>& HotKeyMenuEntries() {
  static const std::vector<HotKeyMenuEntry> entries = {
      {ID_HOTKEY_SHIFT, u"Shift"},   {ID_HOTKEY_CTRL, u"Ctrl"},
      {ID_HOTKEY_ALT, u"Alt"},       {0, u""},
      {ID_HOTKEY_ESC, u"Esc"},       {ID_HOTKEY_TAB, u"Tab"},
      {ID_HOTKEY_CAPSLOCK, u"Caps Lock"}, {ID_HOTKEY_SPACE, u"Space"},
      {ID_HOTKEY_PAUSE, u"Pause/Break"},  {ID_HOTKEY_INSERT, u"Insert"},
      {ID_HOTKEY_DELETE, u"Delete"},      {ID_HOTKEY_BACKSPACE, u"Backspace"},
      {ID_HOTKEY_ENTER, u"Enter"},
  };
  return entries;
}

bool HotKeyLogic::Press(int wxKey, int wxModifiers) {
  const uint16_t vk = qk::VirtualKeyOfWxKey(wxKey);
  if (vk == 0) return false;
  uint16_t flags = qk::HotKeyFlagsOfWxModifiers(wxModifiers);
  if (qk::IsExtendedVirtualKey(vk)) flags |= HOTKEYF_EXT;
  Set(vk, flags);
  return true;
}

bool HotKeyLogic::MenuCommand(int id) {
  switch (id) {
    case ID_HOTKEY_SHIFT: modifiers ^= HOTKEYF_SHIFT; return true;
    case ID_HOTKEY_CTRL: modifiers ^= HOTKEYF_CONTROL; return true;
    case ID_HOTKEY_ALT: modifiers ^= HOTKEYF_ALT; return true;
    case ID_HOTKEY_ESC: Set(27, 0); return true;
    case ID_HOTKEY_TAB: Set(9, 0); return true;
    case ID_HOTKEY_CAPSLOCK: Set(20, 0); return true;
    case ID_HOTKEY_SPACE: Set(32, 0); return true;
    case ID_HOTKEY_PAUSE: Set(19, 0); return true;
    case ID_HOTKEY_INSERT: Set(45, HOTKEYF_EXT); return true;
    case ID_HOTKEY_DELETE: Set(46, HOTKEYF_EXT); return true;
    case ID_HOTKEY_BACKSPACE: Set(8, 0); return true;
    case ID_HOTKEY_ENTER: Set(13, 0); return true;
    default: return false;
  }
}

bool HotKeyLogic::Checked(int id) const {
  switch (id) {
    case ID_HOTKEY_SHIFT: return modifiers & HOTKEYF_SHIFT;
    case ID_HOTKEY_CTRL: return modifiers & HOTKEYF_CONTROL;
    case ID_HOTKEY_ALT: return modifiers & HOTKEYF_ALT;
    default: return false;
  }
}

std::u16string HotKeyLogic::Text() const { return qk::HotKeyText(key, modifiers); }

bool HotKeyLogic::Record(DesignSurface& design, ControlId box) const {
  const ControlNode* node = design.Model().Find(box);
  if (!node || !node->As<CQKHotKeyCtrl>()) return false;
  return design.Stack().RecordCommand(std::make_unique<CtrlProptyInfoCommand>(design, box, key, modifiers));
}
