// What the properties pane shows, without a window: the kind of the shown
// object, its name and id, the copy of the design's selection and the rows,
// each with its group, name, typed value, options, description, key, edit
// flags and the value it was built with (a row whose value differs from it
// is shown as modified).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formmodel/controls.h"

enum PropertyKind : int {
  PK_PROJECT = 256,
  PK_WINDOW = 257,
  PK_FILE = 258,
  PK_LABEL = 259,
  PK_GROUPBOX = 260,
  PK_BUTTON = 261,
  PK_EDIT = 262,
  PK_RADIO = 263,
  PK_CHECK = 264,
  PK_LISTBOX = 265,
  PK_COMBOBOX = 266,
  PK_PICTURE = 267,
  PK_PROGRESS = 268,
  PK_PATH = 269,
  PK_SLIDER = 270,
  PK_DATE = 271,
  PK_TAB = 272,
  PK_TIMER = 273,
  PK_HOTKEY = 274,
  PK_BROWSER = 275,
  PK_GRID = 276,
  // 277 is not used.
  PK_WINDOWNODE = 278,
  PK_NONE = 279,
};

// The value of a control kind 0 to 17 (the builders' own order, not 259 plus
// the kind); PK_NONE for any other kind.
int PropertyKindOfCtrl(int kind);
// The control kind of a value 259 to 276; -1 for any other value.
int CtrlKindOfProperty(int propertyKind);

// 1 while a change made in the rows of several selected controls is being
// applied; the control row builders do nothing while it is set.
extern int g_multiSelEdit;

// Sets g_multiSelEdit for its lifetime when asked, and clears it on every way out.
class MultiSelEditScope {
 public:
  explicit MultiSelEditScope(bool several) {
    if (several) g_multiSelEdit = 1;
  }
  ~MultiSelEditScope() { g_multiSelEdit = 0; }
  MultiSelEditScope(const MultiSelEditScope&) = delete;
  MultiSelEditScope& operator=(const MultiSelEditScope&) = delete;
};

enum class RowType {
  Text,          // any text
  ReadOnlyText,  // shown only
  Integer,       // a decimal number
  SpinInteger,   // spin buttons between spinMin and spinMax (spinOnly: no typing)
  Truth,         // "True" or "False"
  TruthText,     // "True", "False" or empty, as options
  Option,        // one of the options
  Colour,        // a colour, "默认" gives kAutomaticColour
  Font,          // a font description with its colour
  Event,         // a handler name or empty; its list is filled when editing starts
  Picture,       // a picture of the project's 资源 folder or empty
  Dialog,        // "..." opens the editor of the shown object
};

// The value "默认" gives a colour row.
constexpr COLORREF kAutomaticColour = 0xFFFFFFFFu;

// Font-dialog flags of a font row: effects (colour, underline, strike-out) and
// screen fonts.
constexpr uint32_t kFontDialogEffects = 0x100;
constexpr uint32_t kFontDialogScreenFonts = 0x1;

struct RowValue {
  std::u16string text;  // Text, ReadOnlyText, TruthText, Option, Event, Picture, Dialog
  int32_t number = 0;   // Integer, SpinInteger
  bool truth = false;   // Truth
  COLORREF colour = 0;  // Colour, and the colour of a Font row
  LOGFONTW font;        // Font
  bool Equals(RowType type, const RowValue& other) const;
};

struct PropertyRow {
  std::u16string group;
  std::u16string name;
  RowType type = RowType::Text;
  RowValue value;
  RowValue initial;
  std::vector<std::u16string> options;
  std::u16string description;
  std::u16string key;  // empty: the row cannot be found by key
  bool enabled = true;
  bool editable = true;
  int32_t spinMin = 0, spinMax = 0;
  COLORREF automaticColour = 0;
  uint32_t fontDialogFlags = 0;

  bool Modified() const { return !value.Equals(type, initial); }
  // The value becomes the initial value.
  void Accept() { initial = value; }
  // The initial value becomes the value again.
  void SetBack() { value = initial; }
};

struct PaneModel {
  int kind = PK_NONE;
  std::u16string shownName;
  ControlId shownId = 0;  // the shown control; 0 for every other object
  std::vector<ControlId> selection;
  std::vector<PropertyRow> rows;
  // Counts every rebuild of the rows, so a view knows when to show them afresh.
  uint64_t generation = 0;

  PropertyRow* Find(std::u16string_view name);
  PropertyRow* FindByKey(std::u16string_view key);
  // The group names in the order they first appear.
  std::vector<std::u16string> Groups() const;
  // Clears the rows and starts a new generation.
  void Clear();
};
