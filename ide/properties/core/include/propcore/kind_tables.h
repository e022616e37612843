// One table per control kind that has rows of its own beyond the frame: its
// rows in the order they are shown (the groups follow from it), each with its
// group, name, description and what it shows and changes, and the order in
// which the kind's change handler compares a changed row's name.
#pragma once

#include <cstddef>
#include <cstdint>

#include "formmodel/context.h"
#include "formmodel/kinds.h"

// What a row shows and what a change of it does.
enum class RowField : uint8_t {
  Name,          // the control's name; a rename command
  Text,          // the window text, a list box's caption or a group box's title
  Logic,         // a switch the logic command names by the row's name
  Checked,       // 选中: the checked state (the logic command's empty name)
  Font,          // the control's font; a group box also records its text colour
  Colour,        // a colour member named by the row's name
  FontColour,    // the group box's text colour, reached from the shared rows only
  Align,         // 对齐: 左对齐, 中间对齐, 右对齐
  WindowStyle,   // 窗口风格: 边框风格, 窗口风格
  PictureName,   // 图片名称: a picture of the project's 资源 folder
  AutoSize,      // 自适应大小: a switch, then the picture loaded again
  DropDown,      // 下拉模式: 下拉, 下拉列表
  InitialSel,    // 初始选项: the spin of the combo box's initial option
  ItemLines,     // 选项: "<编辑下拉选项>", its button opens the item editor
  BrowseMode,    // 浏览模式: 文件, 文件夹
  Geometry,      // X坐标, Y坐标, 宽度, 高度
  DisplayOrder,  // 显示顺序
  Tip,           // 提示
  Event,         // an event row
  Frequency,     // 频率: the timer's period in milliseconds, never negative
  HotKeyValue,   // 热键键值: "<指定热键键值>", its button opens the hot-key editor
  HotKeyMode,    // 模式: 普通模式, 软件模式, 硬件模式
  Url,           // URL: the browser's start address, stored trimmed
  GridEditor,    // 编辑表格: "<编辑表格选项>", its button opens the column editor
  Count,         // 行数, 列数, 固定行数, 固定列数: spin 0 to 9999, typing allowed
  TabPages,      // 编辑选项: "<编辑分页属性>", its button opens the page editor
};

// What "默认" in a colour row gives the control.
enum class AutoColour : uint8_t {
  Automatic,  // the row's automatic colour
  Keep,       // -1 itself, stored
  White,      // 0xFFFFFF
};

struct KindRowEntry {
  const char16_t* group;
  const char16_t* name;
  const char16_t* description;
  RowField field;
  EVENT_ID event = EVT_INIT;                     // Event rows
  uint32_t fontFlags = 0;                        // Font rows: the font dialog's flags
  bool fontColour = false;                       // Font rows: the dialog offers a colour
  SysColour automatic = SysColour::ButtonFace;   // Colour rows: the colour of "默认"
  AutoColour autoGives = AutoColour::Automatic;  // Colour rows
  bool readOnly = false;                         // a row that cannot be typed into
  bool typedOptions = false;                     // an option row that also takes typed text
  bool alone = false;                            // a change reaches the shown control only
  bool greyed = false;                           // shown disabled, no branch (a table's 可编辑)
};

struct KindTable {
  int kind;
  const KindRowEntry* rows;
  size_t rowCount;
  // The lower-cased names the handler compares, first match wins.
  const char16_t* const* compare;
  size_t compareCount;
  // Rows only the shared rows of a multiple selection show, which the
  // handler still takes (the group box's 文本颜色).
  const KindRowEntry* sharedOnly = nullptr;
  size_t sharedOnlyCount = 0;
};

// The table of a kind; null for the label (its rows are its own code) and
// for the kinds that show only the frame's rows.
const KindTable* FindKindTable(int kind);
// The row of the table whose lower-cased name is `key`, the shared-only
// rows included; null when none.
const KindRowEntry* FindKindRow(const KindTable& table, const char16_t* key);

// The data word (key) of the combo box's 初始选项 row and of the edit box's
// scroll-bar rows, by which the pane finds them again.
inline constexpr char16_t kInitialSelKey[] = u"初始选项";
inline constexpr char16_t kEditVScrollKey[] = u"编辑框垂直滚动条";
inline constexpr char16_t kEditHScrollKey[] = u"编辑框水平滚动条";
// The fixed text of the 选项 rows.
inline constexpr char16_t kItemLinesText[] = u"<编辑下拉选项>";
// The fixed text of the hot-key box's 热键键值 row, whatever key is set.
inline constexpr char16_t kHotKeyValueText[] = u"<指定热键键值>";
// The fixed text of the table's 编辑表格 row.
inline constexpr char16_t kGridEditorText[] = u"<编辑表格选项>";
// The fixed text of the tab control's 编辑选项 row.
inline constexpr char16_t kTabPagesText[] = u"<编辑分页属性>";
// The keys of the table's selection rows, by which their enabled states
// follow 选中 and 列表模式.
inline constexpr char16_t kGridFixedRowSelKey[] = u"固定行选中";
inline constexpr char16_t kGridFixedColSelKey[] = u"固定列选中";
inline constexpr char16_t kGridListModeKey[] = u"列表模式选中";
