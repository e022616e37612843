// The window text of a designed window: one line for the window, one per
// control, a block of lines for each tab control's pages, and "窗口结束".
// The reader rebuilds a design model from a text, the property applier turns
// one line's property section into record changes, and the writer builds the
// text from a model. Nothing here touches a window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formmodel/controls.h"

// The main window's switches 独立Cookie and 使用本地IE: read from the main
// window's line, written only on it.
extern int32_t g_ownCookie;
extern int32_t g_useLocalIE;

// Limits of the reader: a title, a list item and a font's face name.
constexpr size_t kMaxTitleUnits = 262142;
constexpr size_t kMaxItemUnits = 1022;
// Page titles are written with at most this many units.
constexpr size_t kMaxPageTitleUnits = 255;

// The window line's kind for the applier.
constexpr int kWindowTextWindowKind = 18;

// Page titles: backslash, apostrophe and double quote as U+00FF, U+00FE and
// U+00FD, and back.
std::u16string EncodeTabPageTitle(std::u16string_view title);
std::u16string DecodeTabPageTitle(std::u16string_view text);

// Decimal with an optional sign after leading white space, up to the first
// other unit; 0 without digits. Numbers clamp to 32 bits signed; colours
// read as unsigned 32 bits, so -1 written as 4294967295 comes back whole.
int32_t ReadWindowTextNumber(std::u16string_view value);
uint32_t ReadWindowTextColour(std::u16string_view value);

// Takers over a line rest; each removes what it returns from the front.
// A quoted title with \" and \\ undone; empty, rest unchanged, when the rest
// does not begin with a double quote. An unclosed quote runs to the end.
std::u16string TakeQuoted(std::u16string& rest);
// A page title up to the next double quote, decoded.
std::u16string TakeQuotedPlain(std::u16string& rest);
// A quoted item list: items end at a bar; empty items are dropped.
void TakeItemList(std::u16string& rest, std::vector<std::u16string>& items);
// "l,t,r,b " : false when a comma or the closing space is missing; the
// numbers read so far are kept and the rest are 0.
bool TakeRect(std::u16string& rest, Rect& rect);
// One entry "key:value|" of a property section; false at its end.
bool TakeKeyValue(std::u16string& rest, std::u16string& key, std::u16string& value);
// One column item up to and with its ";"; true when it is not empty.
bool TakeListItem(std::u16string& value, std::u16string& item);
// One pair "key:value," of a column item.
bool TakeSubKeyValue(std::u16string& item, std::u16string& key, std::u16string& value);

// Applies the property section at the front of the rest to a control's
// record (kind 0 to 17) or, for kind 18, to the window.
void ApplyWindowTextProperties(ControlNode& node, std::u16string& rest);
void ApplyWindowTextProperties(WindowRecord& window, std::u16string& rest);

// Rebuilds the model from a window text: the window's title, client size and
// properties, and every control in text order on the surface or its page.
// The model's window name is left alone (it comes from the window table).
void ReadWindowText(std::u16string_view text, DesignModel& model);

// Answers whether the project defines a user function of exactly that name.
class IFunctionQuery {
 public:
  virtual ~IFunctionQuery() = default;
  virtual bool FunctionExists(std::u16string_view name) const = 0;
};

struct WindowTextProject {
  std::u16string projectName;                // the main window's name
  const IFunctionQuery* functions = nullptr;  // null: no event entry is written
};

// The window's own line (the first of its text), without a line feed.
std::u16string BuildWindowLine(const WindowRecord& window, const WindowTextProject& project);
// The window text of the model, without a line feed at its end.
std::u16string BuildWindowText(const DesignModel& model, const WindowTextProject& project);
// The names of the locked controls, each followed by "|": the surface in
// display order, a tab control's pages after the tab control.
std::u16string BuildLockedList(const DesignModel& model);
