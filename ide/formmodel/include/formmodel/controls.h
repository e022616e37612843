// The designed controls as window-free values: one record type per kind with
// its design-time defaults and setters, the node that places a record on the
// surface or on a tab page, and the design model of one window. A setter
// that would restyle a live control stores the value and reports whether the
// control needs repainting.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

#include "formmodel/context.h"
#include "formmodel/front_vector.h"
#include "formmodel/kinds.h"
#include "formmodel/logfont.h"
#include "formmodel/table.h"

// Records compare member by member through their Tie().
template <typename T, typename = decltype(std::declval<const T&>().Tie())>
bool operator==(const T& a, const T& b) {
  return a.Tie() == b.Tie();
}
template <typename T, typename = decltype(std::declval<const T&>().Tie())>
bool operator!=(const T& a, const T& b) {
  return !(a == b);
}

using ControlId = uint64_t;
using PageId = uint64_t;
// Ids unique for the life of the process, never 0.
ControlId NewControlId();
PageId NewPageId();

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  auto Tie() const { return std::tie(left, top, right, bottom); }
};

// Stores the flag; true when it changed.
inline bool SetFlag(bool& field, bool on) {
  if (field == on) return false;
  field = on;
  return true;
}
template <typename T>
bool SetValue(T& field, T value) {
  if (field == value) return false;
  field = value;
  return true;
}

// The handler texts of a record, one per event of its kind, indexed like an
// array of kMaxKindEvents texts. They are kept apart, made at the first
// write: most controls never get one, and so every node stays small (a read
// window of a thousand controls touches a third less memory). Copies copy
// the texts; an unwritten set equals one of empty texts.
class HandlerTexts {
 public:
  HandlerTexts() = default;
  HandlerTexts(const HandlerTexts& other) : texts_(other.texts_ ? std::make_unique<Texts>(*other.texts_) : nullptr) {}
  HandlerTexts(HandlerTexts&&) noexcept = default;
  HandlerTexts& operator=(const HandlerTexts& other) {
    if (this != &other) texts_ = other.texts_ ? std::make_unique<Texts>(*other.texts_) : nullptr;
    return *this;
  }
  HandlerTexts& operator=(HandlerTexts&&) noexcept = default;

  static constexpr size_t size() { return kMaxKindEvents; }
  std::u16string& operator[](size_t i) {
    if (!texts_) texts_ = std::make_unique<Texts>();
    return (*texts_)[i];
  }
  const std::u16string& operator[](size_t i) const { return texts_ ? (*texts_)[i] : Empty(); }
  bool operator==(const HandlerTexts& other) const {
    for (size_t i = 0; i < size(); ++i)
      if ((*this)[i] != other[i]) return false;
    return true;
  }
  bool operator!=(const HandlerTexts& other) const { return !(*this == other); }

 private:
  using Texts = std::array<std::u16string, kMaxKindEvents>;
  static const std::u16string& Empty() {
    static const std::u16string empty;
    return empty;
  }
  std::unique_ptr<Texts> texts_;
};

// What every kind has: its handler texts, one per event it raises, in the
// order of KindEvents(kind). Empty until the pane opens a handler.
// Every record below has its own empty default constructor: each member
// carries its default, and a record made anew (CreateControlObject, a node
// read from a window text) is then built without first clearing all its
// bytes, as value-initialising a class without one would.
template <CTRL_KIND K>
struct ControlBase {
  static constexpr CTRL_KIND kKind = K;
  HandlerTexts handlers;

  // False when the kind raises no such event.
  bool SetHandler(EVENT_ID event, std::u16string text) {
    const int i = KindEventIndex(K, event);
    if (i < 0) return false;
    handlers[i] = std::move(text);
    return true;
  }
  std::u16string GetHandler(EVENT_ID event) const {
    const int i = KindEventIndex(K, event);
    return i < 0 ? std::u16string() : handlers[i];
  }
  bool SetClickedHandler(std::u16string t) { return SetHandler(EVT_CLICKED, std::move(t)); }
  bool SetLButtonDownHandler(std::u16string t) { return SetHandler(EVT_LBUTTONDOWN, std::move(t)); }
  bool SetEnChangeHandler(std::u16string t) { return SetHandler(EVT_ENCHANGE, std::move(t)); }
  bool SetSetFocusHandler(std::u16string t) { return SetHandler(EVT_SETFOCUS, std::move(t)); }
  bool SetKillFocusHandler(std::u16string t) { return SetHandler(EVT_KILLFOCUS, std::move(t)); }
  bool SetBeforeEditHandler(std::u16string t) { return SetHandler(EVT_BEFOREEDIT, std::move(t)); }
  bool SetAfterEditHandler(std::u16string t) { return SetHandler(EVT_AFTEREDIT, std::move(t)); }
  bool SetHeadSortHandler(std::u16string t) { return SetHandler(EVT_HEADSORT, std::move(t)); }
  auto Tie() const { return std::tie(handlers); }
};

// The tip of 提示: stored only, no tooltip at design time.
struct TipMember {
  std::u16string tip;
  void AssignTip(std::u16string text) { tip = std::move(text); }
  const std::u16string& GetTip() const { return tip; }
  auto Tie() const { return std::tie(tip); }
};

// 有效: a disabled control looks disabled on the surface.
struct EnabledMember {
  bool enabled = true;
  bool SetEnabled(bool on) { return SetFlag(enabled, on); }
  auto Tie() const { return std::tie(enabled); }
};

// A control's own font; the default control font until one is given.
struct FontMember {
  LOGFONTW font = DefaultControlFont();
  bool SetLogFont(const LOGFONTW& f) { return SetValue(font, f); }
  LOGFONTW GetLogFont() const { return font; }
  auto Tie() const { return std::tie(font); }
};

// 垂直 of progress bars and sliders.
struct VerticalMember {
  bool vertical = false;
  bool SetVertical(bool on) { return SetFlag(vertical, on); }
  auto Tie() const { return std::tie(vertical); }
};

// The label: paints itself with its own face, height and flags.
struct CQKStatic : ControlBase<CTRL_STATIC> {
  CQKStatic() {}
  bool bold = false, italic = false, underline = false, strikeOut = false, antialias = false;
  bool opaque = false;
  bool centred = false, left = true, right = false;  // one-hot alignment flags
  std::u16string faceName = u"MS Sans Serif";
  COLORREF textColour = 0;
  COLORREF backColour = GetSysColour(SysColour::ButtonFace);
  int32_t fontHeight = 8;
  LOGFONTW font;  // the description last given to SetLogFont; zero until then
  int32_t alignment = 0;
  bool transparent = false;
  std::u16string tip;
  std::u16string text;

  bool SetText(std::u16string t) { return SetValue(text, std::move(t)); }
  bool SetFontSpec(std::u16string face, int32_t height, COLORREF colour, uint32_t flags);
  // 0x01 bold, 0x02 italic, 0x04 underline, 0x08 strike-out, 0x10 antialias
  // (set bits turn on, clear bits leave alone); 0x20 centred, else 0x80
  // right, else left.
  void SetFontFlags(uint32_t flags);
  // The font bits plus 0x20 centred, else 0x80 right, else 0x40 left.
  uint32_t GetFontFlags() const;
  bool SetLogFont(const LOGFONTW& f);
  LOGFONTW GetLogFont() const;
  // The font painting makes of the face, height and flags (weight 900 when bold).
  LOGFONTW PaintFont() const;
  std::u16string GetFaceName() const { return faceName; }
  std::u16string GetTip() const { return tip; }
  bool SetBackColor(COLORREF c);
  // 0 left, 1 centred, 2 right; any other value clears the three flags.
  void SetAlignment(int32_t n);
  bool SetTransparent(bool on);
  // The weight painting uses: 900 when bold, else 400.
  int PaintWeight() const { return bold ? 900 : 400; }
  auto Tie() const { return std::tuple_cat(ControlBase::Tie(), std::tie(bold, italic, underline, strikeOut, antialias, opaque, centred, left, right, faceName, textColour, backColour, fontHeight, font, alignment, transparent, tip, text)); }
};

struct CQKButton : ControlBase<CTRL_BUTTON>, TipMember, EnabledMember, FontMember {
  CQKButton() {}
  std::u16string text;
  std::u16string name;  // the designer's copy of the control's name
  bool multiLine = false;
  bool defaultButton = false;
  COLORREF textColour = 0;
  COLORREF backColour = GetSysColour(SysColour::ButtonFace);  // -1: transparent

  bool SetMultiLine(bool on) { return SetFlag(multiLine, on); }
  // A double click on the button: in a Chinese or English project the click
  // handler becomes the name and its click suffix. Answers the handler to open.
  std::u16string OnReflectDoubleClicked();
  auto Tie() const { return std::tuple_cat(ControlBase::Tie(), TipMember::Tie(), EnabledMember::Tie(), FontMember::Tie(), std::tie(text, name, multiLine, defaultButton, textColour, backColour)); }
};

struct CQKEdit : ControlBase<CTRL_EDIT>, TipMember, EnabledMember, FontMember {
  CQKEdit() {}
  std::u16string text;
  COLORREF textColour = 0;
  COLORREF backColour = 0x00FFFFFF;  // -1: transparent
  bool password = false, readOnly = false, number = false, multiLine = false;
  bool vScroll = false, hScroll = false;
  int32_t alignment = 0;  // 0 left, 1 centre, 2 right

  bool SetMultiLine(bool on) { return SetFlag(multiLine, on); }
  bool SetVScroll(bool on) { return SetFlag(vScroll, on); }
  bool SetHScroll(bool on) { return SetFlag(hScroll, on); }
  bool SetReadOnly(bool on) { return SetFlag(readOnly, on); }
  bool SetPassword(bool on) { return SetFlag(password, on); }
  bool SetNumber(bool on) { return SetFlag(number, on); }
  // Values above 2 are taken as 2; the stored value asks for no repaint.
  bool SetAlignment(uint32_t n);
  // The bars shown: each only while multi-line is on.
  bool ShowsVScroll() const { return multiLine && vScroll; }
  bool ShowsHScroll() const { return multiLine && hScroll; }
  auto Tie() const { return std::tuple_cat(ControlBase::Tie(), TipMember::Tie(), EnabledMember::Tie(), FontMember::Tie(), std::tie(text, textColour, backColour, password, readOnly, number, multiLine, vScroll, hScroll, alignment)); }
};

// What radio buttons and check boxes share.
template <CTRL_KIND K>
struct ChoiceBase : ControlBase<K>, TipMember, EnabledMember {
  std::u16string text;  // the title
  bool checked = false;
  bool leftText = false;
  bool SetCheck(bool on) { return SetFlag(checked, on); }
  bool SetLeftText(bool on) { return SetFlag(leftText, on); }
  auto Tie() const { return std::tuple_cat(ControlBase<K>::Tie(), TipMember::Tie(), EnabledMember::Tie(), std::tie(text, checked, leftText)); }
};
struct CQKRadio : ChoiceBase<CTRL_RADIO> {
  CQKRadio() {}
  bool group = false;
  bool SetGroup(bool on) { return SetFlag(group, on); }
  auto Tie() const { return std::tuple_cat(ChoiceBase::Tie(), std::tie(group)); }
};
struct CQKCheck : ChoiceBase<CTRL_CHECK> {
  CQKCheck() {}
  auto Tie() const { return ChoiceBase::Tie(); }
};

struct CQKComboBox : ControlBase<CTRL_COMBOBOX>, TipMember, EnabledMember {
  CQKComboBox() {}
  int32_t dropDown = 0;  // 0 下拉, 1 下拉列表; stored only
  int32_t initialSel = -1;
  std::vector<std::u16string> items;

  // Kept within -1 .. items - 1.
  bool SetInitialSel(int32_t n);
  // The stored selection brought within the items, stored and answered.
  int32_t ApplyInitialSel();
  // What ApplyInitialSel would store, without storing it.
  int32_t NormalInitialSel() const;
  bool SetDropDown(int32_t mode) { return SetValue(dropDown, mode == 1 ? 1 : 0); }
  auto Tie() const { return std::tuple_cat(ControlBase::Tie(), TipMember::Tie(), EnabledMember::Tie(), std::tie(dropDown, initialSel, items)); }
};

// The group box: paints its frame or title band itself.
struct CQKGroupBox : ControlBase<CTRL_GROUP>, TipMember {
  CQKGroupBox() {}
  std::u16string title;
  int32_t alignment = 0;
  COLORREF borderColour = GetSysColour(SysColour::ButtonShadow);
  COLORREF titleBackColour = GetSysColour(SysColour::ButtonFace);
  COLORREF backColour = GetSysColour(SysColour::ButtonFace);
  COLORREF textColour = GetSysColour(SysColour::WindowText);
  int32_t windowStyle = 0;  // 0 classic frame, else title band
  LOGFONTW font = DefaultControlFont();
  std::u16string faceName = u"MS Sans Serif";

  bool SetWindowStyle(int32_t n) { return SetValue(windowStyle, n); }
  bool SetBorderColor(COLORREF c) { return SetValue(borderColour, c); }
  bool SetTextColor(COLORREF c) { return SetValue(textColour, c); }
  bool SetTitleBackColor(COLORREF c) { return SetValue(titleBackColour, c); }
  bool SetBackColor(COLORREF c) { return SetValue(backColour, c); }
  bool SetBackColors(COLORREF title, COLORREF back);
  bool SetAllBackColor(COLORREF c) { return SetBackColors(c, c); }
  bool SetTitle(std::u16string t) { return SetValue(title, std::move(t)); }
  bool AssignTitle(std::u16string t) { return SetTitle(std::move(t)); }
  bool SetBold(bool on);
  bool SetFaceName(std::u16string_view face, uint8_t charset);
  bool SetUnderline(uint8_t on);
  bool SetItalic(uint8_t on);
  // The height of that point size at the designer's 96 dots per inch.
  bool SetPointSize(int points);
  bool SetLogFontFields(const LOGFONTW& f) { return SetValue(font, f); }
  // 1 centre, 2 right, anything else left.
  bool SetAlignment(int32_t n) { return SetValue(alignment, n == 1 || n == 2 ? n : 0); }
  auto Tie() const { return std::tuple_cat(ControlBase::Tie(), TipMember::Tie(), std::tie(title, alignment, borderColour, titleBackColour, backColour, textColour, windowStyle, font, faceName)); }
};

struct CQKListBox : ControlBase<CTRL_LIST>, TipMember, EnabledMember {
  CQKListBox() {}
  std::u16string text;  // the caption
  bool defaultScroll = false;
  std::vector<std::u16string> items;
  auto Tie() const { return std::tuple_cat(ControlBase::Tie(), TipMember::Tie(), EnabledMember::Tie(), std::tie(text, defaultScroll, items)); }
};

struct CQKProgress : ControlBase<CTRL_PROGRESS>, TipMember, VerticalMember, EnabledMember {
  CQKProgress() {}
  // The partly filled look of the design surface.
  static constexpr int kDesignPosition = 70;
  auto Tie() const { return std::tuple_cat(ControlBase::Tie(), TipMember::Tie(), VerticalMember::Tie(), EnabledMember::Tie()); }
};

struct CQKDate : ControlBase<CTRL_DATE>, TipMember, EnabledMember {
  CQKDate() {}
  auto Tie() const { return std::tuple_cat(ControlBase::Tie(), TipMember::Tie(), EnabledMember::Tie()); }
};

struct CQKPicture : ControlBase<CTRL_PICTURE>, TipMember {
  CQKPicture() {}
  std::u16string imageName;
  bool autoSize = false;
  // Takes the name only when the picture is found in 资源 and loads; with
  // auto size the rectangle, when given, takes the picture's size.
  bool SetImage(std::u16string_view name, Rect* rect = nullptr);
  bool AssignImage(std::u16string name, Rect* rect = nullptr) { return SetImage(name, rect); }
  auto Tie() const { return std::tuple_cat(ControlBase::Tie(), TipMember::Tie(), std::tie(imageName, autoSize)); }
};

struct CQKSlider : ControlBase<CTRL_SLIDER>, TipMember, VerticalMember, EnabledMember {
  CQKSlider() {}
  auto Tie() const { return std::tuple_cat(ControlBase::Tie(), TipMember::Tie(), VerticalMember::Tie(), EnabledMember::Tie()); }
};

enum BrowseMode : int32_t { BROWSE_MODE_FILE = 2, BROWSE_MODE_FOLDER = 3 };
struct CQKBrowse : ControlBase<CTRL_PATH>, TipMember, EnabledMember {
  CQKBrowse() {}
  int32_t browseMode = BROWSE_MODE_FILE;
  // Only 2 (file) and 3 (folder); any other value is refused.
  bool SetBrowseMode(int32_t mode);
  auto Tie() const { return std::tuple_cat(ControlBase::Tie(), TipMember::Tie(), EnabledMember::Tie(), std::tie(browseMode)); }
};

struct CQKTimer : ControlBase<CTRL_TIMER> {
  CQKTimer() {}
  uint32_t frequency = 0;  // milliseconds
  auto Tie() const { return std::tuple_cat(ControlBase::Tie(), std::tie(frequency)); }
};

struct CQKHotKeyCtrl : ControlBase<CTRL_HOTKEY>, TipMember, EnabledMember {
  CQKHotKeyCtrl() {}
  std::u16string keyText;
  uint16_t virtualKey = 0;
  uint16_t modifiers = 0;
  int32_t mode = 0;  // 0 system hot key, 1 software hook, 2 hardware scan code

  bool SetHotKey(uint16_t vk, uint16_t mods);
  void GetHotKey(uint16_t& vk, uint16_t& mods) const {
    vk = virtualKey;
    mods = modifiers;
  }
  // The 16-bit value of 热键键值: modifiers in the high byte, key in the low.
  uint16_t HotKeyValue() const { return uint16_t(((modifiers << 8) & 0xFFFF) | (virtualKey & 0xFF)); }
  void SetKeyText(std::u16string t) { keyText = std::move(t); }
  // 0 to 2; any other value is refused.
  bool SetMode(int32_t m);
  auto Tie() const { return std::tuple_cat(ControlBase::Tie(), TipMember::Tie(), EnabledMember::Tie(), std::tie(keyText, virtualKey, modifiers, mode)); }
};

struct CQKExplorer : ControlBase<CTRL_EXPLORER> {
  CQKExplorer() {}
  std::u16string url;
  auto Tie() const { return std::tuple_cat(ControlBase::Tie(), std::tie(url)); }
};

// The table: the cell model and the design-time additions.
struct CGridCtrl : ControlBase<CTRL_GRIDCTRL>, TipMember, FontMember {
  CGridCtrl() {}
  TableModel table;

  // One line direction switched, the other kept.
  bool ShowHorzGridLines(bool on);
  bool ShowVertGridLines(bool on);
  // Every cell takes its column's type from the header cell's data value
  // (types 1 to 4 skip fixed cells, above 4 changes nothing) and the header's
  // read-only mark.
  void ApplyColumnCellTypes();
  // Titles columns from the current count up to n - 1: as callers raise the
  // count first, it titles none.
  void SetDefaultColumnTitles(int n);
  void SetColumnAlignment(int column, int alignment);
  int GetColumnAlignment(int column) const;
  // The expand-to-fit switch 填充.
  bool SetFill(bool on) { return SetFlag(table.fill, on); }
  auto Tie() const { return std::tuple_cat(ControlBase::Tie(), TipMember::Tie(), FontMember::Tie(), std::tie(table)); }
};

struct ControlNode;
// A list of controls in display order, the front one first.
using ControlList = FrontVector<ControlNode>;

// One page of a tab control: a small design surface of its own.
struct Page {
  PageId id = NewPageId();
  std::u16string title;
  COLORREF backColour = GetSysColour(SysColour::ButtonFace);
  std::u16string backImage;
  ControlList nodes;
  // Takes the name when the picture is found and loads; else clears it.
  bool SetBackImage(std::u16string_view name);
  const std::u16string& GetBackImageName() const { return backImage; }
  auto Tie() const { return std::tie(id, title, backColour, backImage, nodes); }
};

struct CQKTab : ControlBase<CTRL_TAB>, EnabledMember {
  CQKTab() {}
  // Titles keep at most the 255 units a window text carries.
  static constexpr size_t kMaxTitle = 255;
  bool multiLine = true;
  std::vector<Page> pages;
  int32_t currentPage = -1;  // the selected item
  int32_t shownPage = -1;    // the page shown; -1 none

  Page& AddPage(std::u16string_view title);
  int GetPageCount() const { return int(pages.size()); }
  // Shows page n and hides the rest; past the last (or negative) hides all.
  // The selection does not change.
  void ShowPage(int n);
  // Selects item n and shows its page.
  bool SelectPage(int n);
  bool SetPageTitle(int n, std::u16string_view title);
  std::u16string GetPageTitle(int n) const;
  bool SetMultiLine(bool on) { return SetFlag(multiLine, on); }
  Page* GetCurrentPage();
  const Page* GetCurrentPage() const;
  // Where the pages of a tab control at that rectangle lie: below
  // `headerRows` rows of tab items and inside the insets of the fixed metrics.
  static Rect DisplayRect(const Rect& tab, int headerRows = 1);
  // The tab items of this tab control at `box`. One row; with multiLine as
  // many rows as the titles need within the width, the row of the selected
  // item moved next to the pages. Widths come from the context's metrics,
  // so the items and the page area are the same with and without a display.
  std::vector<Rect> HeaderItems(const Rect& box) const;
  int HeaderRows(int width) const;
  // The page area of this tab control at `rect`, below all its rows of tabs.
  Rect PageRect(const Rect& rect) const { return DisplayRect(rect, HeaderRows(rect.Width())); }
  auto Tie() const { return std::tuple_cat(ControlBase::Tie(), EnabledMember::Tie(), std::tie(multiLine, pages, currentPage, shownPage)); }
};

// The record of a node, one alternative per kind in CTRL_KIND order.
using ControlRecord = std::variant<CQKStatic, CQKButton, CQKEdit, CQKRadio, CQKCheck, CQKComboBox, CQKGroupBox,
                                   CQKListBox, CQKProgress, CQKDate, CQKPicture, CQKSlider, CQKBrowse, CQKTab,
                                   CQKTimer, CQKHotKeyCtrl, CQKExplorer, CGridCtrl>;
static_assert(std::variant_size_v<ControlRecord> == kCtrlKindCount);

// A new record of the kind with its defaults; a label for a kind outside 0 to 17.
ControlRecord CreateControlObject(int kind);

struct ControlNode {
  ControlId id = NewControlId();
  ControlRecord record;
  Rect rect;  // in the parent's client coordinates
  bool locked = false;
  std::u16string name;

  CTRL_KIND Kind() const { return CTRL_KIND(record.index()); }
  template <typename T>
  T* As() { return std::get_if<T>(&record); }
  template <typename T>
  const T* As() const { return std::get_if<T>(&record); }
  auto Tie() const { return std::tie(id, record, rect, locked, name); }
};

// A node of the kind with its defaults and a fresh id.
ControlNode MakeNode(CTRL_KIND kind, const Rect& rect = {}, std::u16string name = {});

// The window text of the kinds that have one (label, button, edit box, radio
// button, check box, list box caption, group box title); "" for the rest.
std::u16string GetCtrlText(const ControlNode& node);
bool SetCtrlText(ControlNode& node, std::u16string text);

// The designed window's own record.
struct WindowRecord {
  std::u16string name;
  std::u16string title;
  int clientWidth = 0, clientHeight = 0;
  COLORREF backColour = GetSysColour(SysColour::ButtonFace);
  std::u16string backImage;
  bool minimizeBox = true;
  bool maximizeBox = false;
  std::u16string iconPath;
  auto Tie() const { return std::tie(name, title, clientWidth, clientHeight, backColour, backImage, minimizeBox, maximizeBox, iconPath); }
};

// The designed window's frame around its client area: the window line
// stores the client size; the frame adds the fixed metrics, a frame border
// on every side and the caption above. `client` is where the client area's
// top-left corner lies inside the outer rectangle.
struct WindowFrameGeometry {
  Rect outer;    // from (0, 0)
  Rect caption;  // the caption band, inside the frame border
  int clientLeft = 0, clientTop = 0;
};
WindowFrameGeometry LayoutWindowFrame(const WindowRecord& window);

struct DesignModel {
  WindowRecord window;
  ControlList nodes;  // display order

  // The node with that id on the surface or on any tab page; null when none.
  ControlNode* Find(ControlId id);
  const ControlNode* Find(ControlId id) const;
  // The nodes of several ids in one walk of the design, in the ids' order
  // (null for an id that is nowhere).
  std::vector<ControlNode*> FindAll(const std::vector<ControlId>& ids);
  std::vector<const ControlNode*> FindAll(const std::vector<ControlId>& ids) const;
  auto Tie() const { return std::tie(window, nodes); }
};

// The rectangles of a group box's look, pure geometry over its client
// rectangle shrunk by 1 and the title's text extent (0 x 0 when empty).
struct GroupBoxGeometry {
  Rect frame;  // the outline: the whole rectangle, or from half the title height down
  Rect body;   // the title-band style's client fill, from the title height + 4 down; empty in the classic style
  Rect title;  // where the title is filled and drawn
};
GroupBoxGeometry LayoutGroupBox(const Rect& client, int windowStyle, int alignment, int textWidth, int textHeight);

// The setters the designer's font and table commands use.
// A group box's face name and font from the description.
void ApplyLogFontToCtrl(CQKGroupBox& box, const LOGFONTW& font);
void GridSetSelectionEnabled(CGridCtrl& grid, bool on);
void SetGridFixedBkColour(CGridCtrl& grid, COLORREF colour);
void SetGridFixedTextColour(CGridCtrl& grid, COLORREF colour);
