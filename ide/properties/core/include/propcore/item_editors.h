// The logic of the editor dialogs without a window: the item lines of a
// combo box or a list box, the key of a hot-key box with its key menu, and
// the columns of a table and the pages of a tab control.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "designcore/property_commands.h"
#include "formmodel/controls.h"
#include "propcore/pane_model.h"

class DesignSurface;

// The editors' end codes.
enum ItemEditorEndCode : int {
  kEndCancel = 2,
  kEndComboOk = 1019,
  kEndListOk = 1,
  kEndHotKeyOk = 1029,
  kEndGridOk = 1,
  kEndTabOk = 1027,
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

// One column of a table as the column editor edits it.
struct GridColumnRecord {
  int width = -1;  // -1: the table has no width for it
  std::u16string name;
  bool readOnly = false;
  int alignment = 0;        // 0 left, 1 centre, 2 right
  int type = GRIDCELL_TEXT;  // GridCellType
  bool operator==(const GridColumnRecord& o) const {
    return width == o.width && name == o.name && readOnly == o.readOnly && alignment == o.alignment &&
           type == o.type;
  }
  bool operator!=(const GridColumnRecord& o) const { return !(*this == o); }
};

// The column editor's working copy: the list of columns, each with its
// record and the table column it was read from, so that OK writes every
// column's own cells under its title whatever was moved or deleted.
class GridColumnsLogic {
 public:
  struct Item {
    std::u16string text;     // what the list shows
    bool hasRecord = false;  // a new item left with an empty text has none
    GridColumnRecord record;
    int source = -1;  // the table's column it was read from; -1 when new
  };
  static constexpr int kNewColumnWidth = 84;
  // The texts of the 类型 row, by type.
  static const std::vector<std::u16string>& TypeOptions();

  void Load(const CGridCtrl& grid);
  const std::vector<Item>& Items() const { return items_; }
  int Selected() const { return selected_; }
  void Select(int index);
  // A new item at the end: its text, when not empty, makes a new column
  // {84, text, not read-only, left, text cells}, which becomes the selected one.
  void NewItem(std::u16string_view text);
  // A non-empty text renames the item (and its column); false otherwise.
  bool Rename(int index, std::u16string_view text);
  bool Delete(int index);
  // Swaps the item with its neighbour above (up) or below.
  bool Move(int index, bool up);
  // The rows of the selected column; none without one.
  std::vector<PropertyRow> Rows() const;
  // A row of the selected column changed (列名, 列宽, 只读, 对齐, 类型);
  // false when nothing changed.
  bool ChangeRow(const PropertyRow& row);
  // OK: the table gets one column per item in list order, each with the cells
  // of the column it came from; a column whose record changed is rewritten by
  // its type. `now` is the text the date cells show. False when the table
  // cannot hold that many columns (it is left as it was).
  bool Apply(CGridCtrl& grid, std::u16string_view now) const;

 private:
  std::vector<Item> items_;
  std::vector<GridColumnRecord> read_;  // by table column, as read
  int selected_ = -1;
};

// The page editor's working copy of a tab control's pages: titles, colours,
// new pages, deletions and moves, which OK records as one undoable command.
class TabPagesLogic {
 public:
  void Load(const CQKTab& tab);
  const std::vector<TabPageRecord>& Pages() const { return pages_; }
  int Selected() const { return selected_; }
  void Select(int index);
  // A new page at the end with the button face and no picture; false (none
  // added) for an empty title or one longer than a tab item keeps.
  bool NewPage(std::u16string_view title);
  // False, the title kept, for an empty title or one too long.
  bool Rename(int index, std::u16string_view title);
  bool Delete(int index);
  bool Move(int index, bool up);
  // The selected page's 背景颜色 row; none without a selected page.
  std::vector<PropertyRow> Rows() const;
  // 背景颜色 of the selected page; "默认" stores the button face.
  bool ChangeRow(const PropertyRow& row);
  // Whether the list differs from the one read (count, page, title or
  // colour; the picture is not compared).
  bool Changed() const;
  // OK: records one command with the lists as read and as edited when they
  // differ; false when nothing was recorded.
  bool Record(DesignSurface& design, ControlId tab) const;

 private:
  std::vector<TabPageRecord> pages_, read_;
  int selected_ = -1;
};
