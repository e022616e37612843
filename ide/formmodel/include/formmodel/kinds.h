// The vocabulary of the form designer: the eighteen control kinds, the
// fifty-four designer properties with their display categories, which kind
// carries which property, and the twenty events with their handler-name
// suffixes. Every table is constant; nothing here touches a window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum CTRL_KIND : int32_t {
  CTRL_STATIC = 0,
  CTRL_BUTTON,
  CTRL_EDIT,
  CTRL_RADIO,
  CTRL_CHECK,
  CTRL_COMBOBOX,
  CTRL_GROUP,
  CTRL_LIST,
  CTRL_PROGRESS,
  CTRL_DATE,
  CTRL_PICTURE,
  CTRL_SLIDER,
  CTRL_PATH,
  CTRL_TAB,
  CTRL_TIMER,
  CTRL_HOTKEY,
  CTRL_EXPLORER,
  CTRL_GRIDCTRL,
};
constexpr int kCtrlKindCount = 18;
inline bool IsCtrlKind(int kind) { return kind >= 0 && kind < kCtrlKindCount; }

enum PROP_ID : int32_t {
  PROP_X = 0, PROP_Y, PROP_WIDTH, PROP_HEIGHT, PROP_TIP, PROP_TEXT, PROP_TITLE,
  PROP_BACK_COLOR, PROP_TITLE_BACK_COLOR, PROP_BORDER_COLOR, PROP_TEXT_COLOR, PROP_FONT,
  PROP_DEFAULT_CTRL, PROP_DEFAULT_SCROLL, PROP_ENABLED, PROP_MULTILINE, PROP_GROUP, PROP_CHECKED,
  PROP_LEFT_TEXT, PROP_PASSWORD, PROP_READONLY, PROP_NUMBER, PROP_VSCROLL, PROP_HSCROLL,
  PROP_ALIGN, PROP_WINDOW_STYLE, PROP_OPTIONS, PROP_DROPDOWN, PROP_INIT_SEL, PROP_IMAGE_NAME,
  PROP_AUTO_SIZE, PROP_VERTICAL, PROP_BROWSE_MODE, PROP_EDIT_PAGES, PROP_FREQUENCY, PROP_HOTKEY,
  PROP_MODE, PROP_URL, PROP_CELL_BACK_COLOR, PROP_CELL_TEXT_COLOR, PROP_FIXED_BACK_COLOR,
  PROP_FIXED_TEXT_COLOR, PROP_VGRID, PROP_HGRID, PROP_SORT, PROP_FILL, PROP_ROWS, PROP_COLS,
  PROP_FIXED_ROWS, PROP_FIXED_COLS, PROP_FIXED_ROW_SELECT, PROP_FIXED_COL_SELECT, PROP_LIST_MODE,
  PROP_TRANSPARENT,
};
constexpr int kPropCount = 54;

enum PROP_CATEGORY : int32_t { PROPCAT_BASIC, PROPCAT_APPEARANCE, PROPCAT_POSITION, PROPCAT_OTHER };

enum EVENT_ID : int32_t {
  EVT_INIT = 0, EVT_DESTROY, EVT_CLOSE, EVT_PRETRANSLATEMESSAGE, EVT_WINDOWPROC, EVT_CLICK,
  EVT_CLICKED, EVT_LBUTTONDOWN, EVT_DOUBLECLICKED, EVT_SELECTCHANGE, EVT_RELEASEDCAPTURE,
  EVT_ENCHANGE, EVT_SETFOCUS, EVT_KILLFOCUS, EVT_ONTIME, EVT_ONHOTKEY, EVT_LOAD, EVT_BEFOREEDIT,
  EVT_AFTEREDIT, EVT_HEADSORT,
};
constexpr int kEventCount = 20;
// No kind raises more events than this.
constexpr int kMaxKindEvents = 4;

// The property names by id, the texts the form text, the pane and the undo
// commands key on.
extern const char16_t* const g_PropertyNames[kPropCount];
extern const char16_t* const g_EventSuffixEn[kEventCount];
extern const char16_t* const g_EventSuffixCn[kEventCount];

// The name of an id 0 to 53; "" for any other value.
std::u16string GetPropertyName(int id);
// "基本", "外观", "位置" or "其他" (also for ids outside 0 to 53).
std::u16string GetPropertyCategory(int id);
PROP_CATEGORY GetPropertyCategoryId(int id);
// True when the kind carries the property; false for a kind outside 0 to 17.
bool CtrlHasProperty(int kind, int id);
// Appends the kind's ids in table order; the array is not emptied first.
void GetCtrlPropertyIds(int kind, std::vector<int>& ids);

// New-control name prefixes ("static" / "标签") and the window-text keyword.
std::u16string_view KindPrefix(int kind, int language);
std::u16string_view KindKeyword(int kind);
// The events a kind raises, in the order the window text writes them; the
// designed window's own events for kind -1. Empty for kinds without events.
const std::vector<EVENT_ID>& KindEvents(int kind);
// Position of the event in the kind's list, or -1.
int KindEventIndex(int kind, EVENT_ID event);

// The owner's name followed by the event's suffix: English unless the
// project language (read from the form context at each call) is 0.
std::u16string MakeHandlerName(std::u16string_view owner, EVENT_ID event);
inline std::u16string MakeInitHandlerName(std::u16string_view n) { return MakeHandlerName(n, EVT_INIT); }
inline std::u16string MakeDestroyHandlerName(std::u16string_view n) { return MakeHandlerName(n, EVT_DESTROY); }
inline std::u16string MakeCloseHandlerName(std::u16string_view n) { return MakeHandlerName(n, EVT_CLOSE); }
inline std::u16string MakePreTranslateMessageHandlerName(std::u16string_view n) {
  return MakeHandlerName(n, EVT_PRETRANSLATEMESSAGE);
}
inline std::u16string MakeWindowProcHandlerName(std::u16string_view n) { return MakeHandlerName(n, EVT_WINDOWPROC); }
inline std::u16string MakeClickHandlerName(std::u16string_view n) { return MakeHandlerName(n, EVT_CLICK); }
inline std::u16string MakeClickedHandlerName(std::u16string_view n) { return MakeHandlerName(n, EVT_CLICKED); }
inline std::u16string MakeLButtonDownHandlerName(std::u16string_view n) { return MakeHandlerName(n, EVT_LBUTTONDOWN); }
inline std::u16string MakeDoubleClickedHandlerName(std::u16string_view n) {
  return MakeHandlerName(n, EVT_DOUBLECLICKED);
}
inline std::u16string MakeSelectChangeHandlerName(std::u16string_view n) { return MakeHandlerName(n, EVT_SELECTCHANGE); }
inline std::u16string MakeReleasedCaptureHandlerName(std::u16string_view n) {
  return MakeHandlerName(n, EVT_RELEASEDCAPTURE);
}
inline std::u16string MakeEnChangeHandlerName(std::u16string_view n) { return MakeHandlerName(n, EVT_ENCHANGE); }
inline std::u16string MakeSetFocusHandlerName(std::u16string_view n) { return MakeHandlerName(n, EVT_SETFOCUS); }
inline std::u16string MakeKillFocusHandlerName(std::u16string_view n) { return MakeHandlerName(n, EVT_KILLFOCUS); }
inline std::u16string MakeOnTimeHandlerName(std::u16string_view n) { return MakeHandlerName(n, EVT_ONTIME); }
inline std::u16string MakeOnHotKeyHandlerName(std::u16string_view n) { return MakeHandlerName(n, EVT_ONHOTKEY); }
inline std::u16string MakeLoadHandlerName(std::u16string_view n) { return MakeHandlerName(n, EVT_LOAD); }
inline std::u16string MakeBeforeEditHandlerName(std::u16string_view n) { return MakeHandlerName(n, EVT_BEFOREEDIT); }
inline std::u16string MakeAfterEditHandlerName(std::u16string_view n) { return MakeHandlerName(n, EVT_AFTEREDIT); }
inline std::u16string MakeHeadSortHandlerName(std::u16string_view n) { return MakeHandlerName(n, EVT_HEADSORT); }
