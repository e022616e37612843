// The logic of the editor dialogs without a window: the item lines of a
// combo box or a list box, and the key of a hot-key box with its key menu.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formmodel/controls.h"

class DesignSurface;

// The editors' end codes.
enum ItemEditorEndCode : int {
  kEndCancel = 2,
  kEndComboOk = 1019,
  kEndListOk = 1,
  kEndHotKeyOk = 1029,
};

class ItemLinesLogic {
 public:
  enum class Mode { Combo, List };
  // The editor's text of the items: each item followed by a line break.
  static std::u16string TextOfItems(const std::vector<std::u16string>& items);
  // The items of an editor's text. Lines end at "\r\n", "\n" or a lone "\r";
  // empty lines are dropped, the others kept as they are. The list editor
  // trims the whole text first: a text of blanks alone gives no items.
  static std::vector<std::u16string> ItemsOfText(std::u16string_view text, Mode mode);
  // The text's items into the control (a combo box or a list box); false
  // for any other kind. No undo step: the options change at once.
  static bool Apply(ControlNode& node, std::u16string_view text);
};

// The key menu of the hot-key editor (menu 472 "按键按键").
enum HotKeyMenuId : int {
  ID_HOTKEY_SHIFT = 32930,
  ID_HOTKEY_CTRL = 32931,
  ID_HOTKEY_ALT = 32932,
  ID_HOTKEY_ESC = 32933,
  ID_HOTKEY_TAB = 32934,
  ID_HOTKEY_CAPSLOCK = 32935,
  ID_HOTKEY_SPACE = 32936,
  ID_HOTKEY_PAUSE = 32937,
  ID_HOTKEY_INSERT = 32938,
  ID_HOTKEY_DELETE = 32939,
  ID_HOTKEY_BACKSPACE = 32940,
  ID_HOTKEY_ENTER = 32941,
};

// The menu's entries in order; id 0 stands for the separator.
struct HotKeyMenuEntry {
  int id;
  const char16_t* text;
};
const std::vector<HotKeyMenuEntry>& HotKeyMenuEntries();

class HotKeyLogic {
 public:
  uint16_t key = 0;        // virtual-key code
  uint16_t modifiers = 0;  // HOTKEYF_ flags

  void Set(uint16_t vk, uint16_t flags) {
    key = vk;
    modifiers = flags;
  }
  // A key pressed in the capture box with those wx modifiers. A key without
  // a virtual-key code (a modifier alone included) changes nothing: false.
  bool Press(int wxKey, int wxModifiers);
  // A command of the key menu: a key replaces key and modifiers, a modifier
  // entry toggles its flag. False for any other id.
  bool MenuCommand(int id);
  // Whether a modifier entry carries its check mark.
  bool Checked(int id) const;
  // What the capture box shows: "Ctrl + Insert", "无" for no key.
  std::u16string Text() const;
  // The hot-key box's key into the logic.
  void Load(const CQKHotKeyCtrl& box) { box.GetHotKey(key, modifiers); }
  // Records the key for the hot-key box on the design's undo stack, even
  // when it did not change; false when the box is not there.
  bool Record(DesignSurface& design, ControlId box) const;
};
