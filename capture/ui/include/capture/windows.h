// LXPryx's windows: the main sheet with its pages, the magnifier frame, the
// picture view of the image page and the transparent-picture page.
#pragma once

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/dc.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/listbook.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/weakref.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "capture/pickercore.h"
#include "platform/uitimers.h"
#include "capture/viewcore.h"
#include "capture/wininfo.h"
#include "imagecore/picture.h"
#include "imagecore/tracker.h"
#include "imagewidgets/widgets.h"
#include "platform/screen.h"
#include "shellwidgets/colorstatic.h"

class wxWebView;
class wxWebViewEvent;

namespace lx {

class CLxArrowNudge;
class CMyInterfacePropSheet;
class CMyPicFullScreenShow;

enum : int {
  ID_SHOW_PICKER = 16906,
  ID_SETTINGS = 16908,
  ID_SAVE_SELECTION = 32771,
  ID_FULLSCREEN_SELECTION = 32773,
  ID_EDIT_SELECTION = 32774,
  ID_TRANSPARENT_SELECTION = 32775,
  ID_POINT_FIRST = 32777,  // 32777..32785 points 1..9, 32786 point 0
  ID_POINT_ZERO = 32786,
  ID_FULLSCREEN_PICTURE = 32787,
  ID_TRANSPARENT_PICTURE = 32790,
  ID_EDIT_PICTURE = 32791,
};

// The magnifier: a top-most frame that enlarges the 16 x 16 square round
// the pointer, keeps ten colour points and an offset colour taken by global
// hot keys, and builds a multi-point colour string. Its close box hides it.
class CMyPickerColor : public wxFrame, public qk::IUiTimerOwner {
 public:
  explicit CMyPickerColor(wxWindow* owner);
  ~CMyPickerColor() override;

  // (Re)registers the thirteen hot keys and shows their texts.
  void RegisterHotKeys();
  // A hot key's press, by its id (1125..1135, 1144, 1145).
  void OnHotKey(int id);
  void SetPointFromCursor(int index);
  // Point `index` (0..9) from the screen pixel (sx, sy), written with the
  // window point (wx, wy) of a picture view.
  void SetPointFromPicture(int index, const wxPoint& window, const wxPoint& screen);
  void TakeOffsetColour();
  void AddMultiPoint();
  void RemoveLastMultiPoint();
  void ClearMultiPoints();
  void ClearColorPoints();
  void Fold();
  void ToggleMultiArea();
  void SetStayOnTop(bool onTop);
  // Writes the position, notes, point texts and offset text (once).
  void SaveState();
  void OnUiTimer(int id) override;

  wxTextCtrl* pointText(int index) { return m_points[index]; }
  wxStaticText* note(int index) { return m_notes[index]; }
  CColorStatic* swatch(int index) { return m_swatches[index]; }
  wxStaticText* hotKeyLabel(int index) { return m_keyLabels[index]; }
  wxTextCtrl* offsetText() { return m_offsetText; }
  CColorStatic* offsetSwatch() { return m_offsetSwatch; }
  wxCheckBox* offsetBox() { return m_offsetBox; }
  wxCheckBox* topBox() { return m_topBox; }
  wxTextCtrl* originX() { return m_originX; }
  wxTextCtrl* originY() { return m_originY; }
  wxTextCtrl* multiText() { return m_multiText; }
  wxListCtrl* multiList() { return m_multiList; }
  wxStaticText* readout(int which) { return m_readouts[which]; }  // X, Y, R, G, B, colour
  wxWindow* control(int id) { return FindWindow(id); }
  bool folded() const { return m_folded; }
  bool multiShown() const { return m_multiShown; }
  wxSize fullSize() const { return m_fullSize; }
  wxSize collapsedSize() const { return m_collapsedSize; }
  const wxBitmap& enlarged() const { return m_enlarged; }
  qk::IUiTimer* timer1() { return m_timer.get(); }
  // Opens the note dialog for point `index` (what a double-click does).
  void EditNote(int index);
  // The screenshot pick: after 300 ms the screenshot window opens.
  void ScreenshotPick();
  bool busy() const { return m_busy; }

 private:
  void BuildControls();
  void LoadColorPoints();
  void RefreshOrigin();
  void ApplyTopMost();
  void ResizeTo(const wxSize& size);
  wxSize CollapsedSizeNow() const;
  int BottomOf(wxWindow* w) const;

  std::array<wxStaticText*, 10> m_notes{};
  std::array<wxTextCtrl*, 10> m_points{};
  std::array<CColorStatic*, 10> m_swatches{};
  std::array<wxStaticText*, 10> m_keyLabels{};
  std::array<wxStaticText*, 6> m_readouts{};
  wxTextCtrl* m_offsetText = nullptr;
  CColorStatic* m_offsetSwatch = nullptr;
  wxStaticText* m_offsetKey = nullptr;
  wxStaticText* m_multiKey = nullptr;
  wxCheckBox* m_offsetBox = nullptr;
  wxCheckBox* m_topBox = nullptr;
  wxTextCtrl* m_originX = nullptr;
  wxTextCtrl* m_originY = nullptr;
  wxTextCtrl* m_multiText = nullptr;
  wxListCtrl* m_multiList = nullptr;
  wxButton* m_pick = nullptr;
  wxButton* m_fold = nullptr;
  wxButton* m_multiButton = nullptr;
  wxWindow* m_area = nullptr;  // 1014
  wxBitmap m_enlarged;
  std::vector<int> m_stretchColumns;  // byte offset in a screen row of each column of the area
  wxImage m_arrow;
  long m_originXValue = 0, m_originYValue = 0;
  wxPoint m_lastPointer{-1, -1};
  uint32_t m_lastColour = 0xFFFFFFFF;
  wxSize m_fullSize, m_collapsedSize;
  bool m_folded = false, m_multiShown = true, m_busy = false, m_saved = false;
  MultiPointCapture m_multi;
  std::unique_ptr<qk::IUiTimer> m_timer;      // 1: the magnifier
  std::unique_ptr<qk::IUiTimer> m_pickDelay;  // 2: the screenshot pick's wait
};

// The screenshot window on the frozen screen, modal; returns when it closes.
void RunScreenshotWindow(wxWindow* owner);

enum : int {
  ID_SHOT_SAVE = 32799,
  ID_SHOT_TRANSPARENT = 32800,
  ID_SHOT_PAINT = 32801,
  ID_SHOT_DROP = 32802,
};

// The help box of the screenshot window: white lines over picture 157; it
// jumps to the other top corner of the screen when the pointer moves over it.
class CMyEdit : public wxWindow {
 public:
  CMyEdit(wxWindow* parent, int screenWidth);
  void SetHelpText(const wxString& text);
  const wxString& helpText() const { return m_text; }
  bool AcceptsFocus() const override { return false; }

 private:
  void OnPaint(wxPaintEvent& event);
  int m_screenWidth;
  wxString m_text;
  wxBitmap m_background;
};

// The screenshot window: the whole screen as it was when the window was
// built, under a rectangle that is drawn and adjusted with the tracker and
// handed on by a double-click or menu 158. Every picture it hands on is cut
// from that frozen copy. It covers the screen above every other window, out
// of the window manager's hands; it closes with OK or Cancel.
class CCatchScreenDlg : public wxDialog {
 public:
  CCatchScreenDlg(wxWindow* owner, CMyInterfacePropSheet* sheet);
  ~CCatchScreenDlg() override;

  // The frozen picture as RGB, converted from the painted one when first asked for.
  const qk::image::RgbPicture& frozen() const;
  const qk::image::CMyTracker& tracker() const { return m_tracker; }
  bool selecting() const { return m_selecting; }
  bool drawing() const { return m_drawing; }
  CMyEdit* helpBox() { return m_help; }
  wxMenu* menu() { return &m_menu; }
  int lastMenu() const { return m_lastMenu; }
  // The cursor shown over the window: 0..5 for 151..156.
  int cursorShown() const { return m_cursorShown; }
  // Where the read-out box stands for the cursor at `at` (screen pixels).
  wxRect ReadoutRect(const wxPoint& at) const;
  // The read-out box as last painted; empty when none was.
  wxRect paintedReadout() const { return m_paintedReadout; }
  // The rectangle's part of the frozen picture, also put on the clipboard;
  // nothing when it is empty.
  std::optional<qk::image::RgbPicture> CopyPicture(const qk::image::TrackRect& r);
  // Menu 158's commands by id.
  void RunCommand(int id);
  // The area the last change asked to repaint (the bench's and tests' view
  // of a drag step).
  wxRect lastDamage() const { return m_lastDamage; }

 private:
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnLeftDClick(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnRightDown(wxMouseEvent& event);
  void OnRightUp(wxMouseEvent& event);
  void OnCharHook(wxKeyEvent& event);
  void OnMenu(wxCommandEvent& event);
  void OnShown();
  void EndTracking();
  void CancelTracking();
  void DropSelection();
  void SetRect(const qk::image::TrackRect& r);
  // What the tracker and the read-out box are drawn from.
  struct Drawn {
    qk::image::TrackRect rect;
    bool readout;
    wxPoint cursor;
  };
  Drawn DrawnNow() const;
  // Repaints what was drawn from `before` and what is drawn now.
  void Damage(const Drawn& before);
  void Invalidate(const wxRect& r);
  wxRect CoveredRect(const qk::image::TrackRect& r, bool readout, const wxPoint& cursor) const;
  bool ReadoutShown() const { return m_buttonDown && m_selecting; }
  void UpdateHelp(const wxPoint& at);
  void UpdateCursor(const wxPoint& at);
  const wxCursor& Cursor(int which);
  void HandToImagePage();
  qk::image::TrackRect Normalised() const { return m_tracker.rect.Normalized(); }

  CMyInterfacePropSheet* m_sheet;
  int m_width = 0, m_height = 0;
  void MakeFrozenSurface();

  mutable qk::image::RgbPicture m_frozen;
  struct _cairo_surface* m_surface = nullptr;  // the frozen picture for painting
  qk::image::CMyTracker m_tracker;
  bool m_buttonDown = false, m_drawing = false, m_selecting = false;
  wxPoint m_start, m_cursor;
  CMyEdit* m_help = nullptr;
  std::array<wxCursor, 6> m_cursors;  // 151..156
  int m_cursorShown = -1;
  wxMenu m_menu;
  int m_lastMenu = 0;
  wxRect m_paintedReadout, m_lastDamage;
  wxSize m_readoutCell;  // the box's width and line height
};

// The text the note dialog edits.
extern wxString g_noteText;
// The magnifier while it exists.
extern CMyPickerColor* g_picker;

// Dialog 145 "修改备注": one edit box; OK copies it into g_noteText.
class CMyNoteText : public wxDialog {
 public:
  explicit CMyNoteText(wxWindow* parent);
  wxTextCtrl* edit() { return m_edit; }

 private:
  wxTextCtrl* m_edit;
};

// A box that takes a key with its modifiers as it is pressed and shows it
// ("Ctrl + Shift + 5"); flags in its own form (Shift 1, Ctrl 2, Alt 4).
class CLxHotKeyBox : public wxWindow {
 public:
  CLxHotKeyBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);
  void SetHotKey(unsigned key, unsigned boxFlags);
  unsigned key() const { return m_key; }
  unsigned flags() const { return m_flags; }
  wxString text() const;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  unsigned m_key = 0, m_flags = 0;
};

// Dialog 166 "设置热键".
class CMySettingDlgClass : public wxDialog {
 public:
  CMySettingDlgClass(wxWindow* parent, CMyInterfacePropSheet* sheet);
  wxChoice* pointList() { return m_list; }
  CLxHotKeyBox* box(int id) { return static_cast<CLxHotKeyBox*>(FindWindow(id)); }
  wxTextCtrl* xBox() { return m_x; }
  wxTextCtrl* yBox() { return m_y; }
  // What opening the drop-down does first: saves the shown point key.
  void SavePointKey();
  void SelectPoint(int index);
  void Reset();
  void Ok();

 private:
  void ShowKey(int boxId, int index);
  void SaveKey(int boxId, int index);
  void Reregister();

  CMyInterfacePropSheet* m_sheet;
  wxChoice* m_list = nullptr;
  wxTextCtrl* m_x = nullptr;
  wxTextCtrl* m_y = nullptr;
};

// What the picture view tells the image page: 0 start, 1 end, 2 size.
class IViewReadouts {
 public:
  virtual ~IViewReadouts() = default;
  virtual void OnReadout(int which, const wxString& text) = 0;
};

// The rubber band dragged over a picture window (the picture view and the
// full-screen view): the mouse captured while the button is down, the
// pointer confined to the picture when the drag starts on it, a dotted red
// outline from the start to the last point inside the picture.
class LxBand {
 public:
  // The button goes down at `p` (client coordinates); `confine` is the
  // screen rectangle the pointer is kept in, when the press is on the picture.
  void Begin(wxWindow* window, const wxPoint& p, const std::optional<wxRect>& confine);
  // A move while dragging: true when the band followed to `p`, inside the
  // picture's `size` (the window is then redrawn).
  bool Move(wxWindow* window, const wxPoint& p, const wxSize& size);
  // The button goes up: true when a drag ends away from its start (the band
  // is then shown for the menu that follows; Hide() takes it away).
  bool End(wxWindow* window, const wxPoint& p);
  // The mouse was taken away.
  void Lost() {
    m_dragging = false;
    Unconfine();
  }
  void Hide() { m_shown = false; }
  void Unconfine();
  void Paint(wxDC& dc) const;
  bool dragging() const { return m_dragging; }
  bool confined() const { return m_confined; }
  const wxPoint& start() const { return m_start; }
  const ViewRect& selection() const { return m_selection; }

 private:
  wxPoint m_start, m_last;
  ViewRect m_selection{-1, -2, -3, -4};
  bool m_dragging = false, m_shown = false, m_confined = false;
};

// The picture view: one 24-bit BMP at its real size, scroll bars in units
// of 2 pixels, a rubber band dragged over it, and its two menus.
class CMyShowPic : public wxPanel, public qk::IUiTimerOwner {
 public:
  CMyShowPic(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, IViewReadouts* readouts,
             CMyInterfacePropSheet* sheet);
  ~CMyShowPic() override;

  bool LoadPicture(const std::string& path);
  const qk::image::RgbPicture& picture() const { return m_picture; }
  ViewRect selection() const { return m_band.selection(); }
  int scrollMax(int orient) const { return orient == wxHORIZONTAL ? m_hMax : m_vMax; }
  qk::screen::PrintKeyGrab printKey() const { return m_printKey; }
  // The menus (147's first submenu, 149's), for tests that look at them.
  wxMenu* selectionMenu() { return &m_selectionMenu; }
  wxMenu* pointMenu() { return &m_pointMenu; }
  // The view's commands by id (menus 147 and 149).
  void RunCommand(int id);
  // The menu shown last: 0 none, 147 or 149.
  int lastMenu() const { return m_lastMenu; }
  CMyPicFullScreenShow* fullScreen() { return m_fullScreen; }
  // The full-screen view has closed from the entry `id` (32773 or 32787):
  // the check marks of both entries go.
  void FullScreenClosed(int id);

  void OnUiTimer(int id) override;

 private:
  wxPoint PictureOffset() const;
  std::optional<qk::image::RgbPicture> SelectionPicture() const;
  bool WriteHandOff(const qk::image::RgbPicture& picture, std::string& path) const;
  void UpdateScrollBars();
  void CapturePrintScreen();
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnRightUp(wxMouseEvent& event);
  void OnScroll(wxScrollWinEvent& event);
  void OnMenu(wxCommandEvent& event);
  void Readout(int which, int a, int b);

  IViewReadouts* m_readouts;
  CMyInterfacePropSheet* m_sheet;
  qk::image::RgbPicture m_picture;
  wxBitmap m_bitmap;
  int m_hMax = 0, m_vMax = 0, m_hPos = 0, m_vPos = 0;
  LxBand m_band;
  wxPoint m_startPicture;
  wxPoint m_rightClick;
  wxMenu m_selectionMenu, m_pointMenu;
  int m_lastMenu = 0;
  std::unique_ptr<qk::IUiTimer> m_timer;
  qk::screen::PrintKeyGrab m_printKey = qk::screen::PrintKeyGrab::NoServer;
  CMyPicFullScreenShow* m_fullScreen = nullptr;
};

// The picture view's picture over the whole screen at real size (not
// top-most: the magnifier stays above), with copies of menus 147 and 149
// of its own; Esc does not close it.
class CMyPicFullScreenShow : public wxFrame {
 public:
  CMyPicFullScreenShow(wxWindow* owner, CMyShowPic* view, CMyInterfacePropSheet* sheet);
  ~CMyPicFullScreenShow() override;
  // Covers the screen and shows the view's picture from (0, 0).
  void ShowFullScreen();
  void RunCommand(int id);
  wxMenu* selectionMenu() { return &m_selectionMenu; }
  wxMenu* pointMenu() { return &m_pointMenu; }
  ViewRect selection() const { return m_band.selection(); }
  bool confined() const { return m_band.confined(); }
  int lastMenu() const { return m_lastMenu; }

 private:
  std::optional<qk::image::RgbPicture> SelectionPicture() const;
  void Leave(int id);
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnRightUp(wxMouseEvent& event);
  void OnKey(wxKeyEvent& event);

  CMyShowPic* m_view;
  CMyInterfacePropSheet* m_sheet;
  wxSize m_screen;
  LxBand m_band;
  wxPoint m_rightClick;
  wxMenu m_selectionMenu, m_pointMenu;
  int m_lastMenu = 0;
};

class CMyWndHandleList;

// Page 1 "图 像 ": a BMP file, a window's own image or the Print key's
// capture in the picture view inside group box 1019, with the view's
// start, end and size read-outs above it.
class CMyProcessPicInfo : public wxPanel, public IViewReadouts {
 public:
  CMyProcessPicInfo(wxWindow* parent, CMyInterfacePropSheet* sheet);
  CMyShowPic* view() { return m_view; }
  void OnReadout(int which, const wxString& text) override;
  wxString readout(int which) const;
  wxWindow* control(int id) { return FindWindow(id); }
  wxTextCtrl* handleText() { return m_handle; }
  wxTextCtrl* pathText() { return m_path; }
  wxCheckBox* windowBox() { return m_windowBox; }
  CMyWndHandleList* windowList() { return m_list; }
  // The buttons' actions.
  void ChooseWindow();
  void ShowWindowImage();
  void LoadBitmap();
  void SaveCapture();

 private:
  CMyShowPic* m_view = nullptr;
  CMyWndHandleList* m_list = nullptr;
  wxCheckBox* m_windowBox = nullptr;  // 1006
  wxTextCtrl* m_handle = nullptr;     // 1008
  wxTextCtrl* m_path = nullptr;       // 1009
  std::array<wxTextCtrl*, 3> m_readouts{};  // 1015, 1016, 1017
  std::string m_lastPath;
};

// Dialog 159 "子窗口信息": one child window of the tree.
class CMyShowSubWndListItem : public wxDialog {
 public:
  explicit CMyShowSubWndListItem(wxWindow* parent);
  // Splits the tree item's text into the boxes and shows the dialog; an
  // empty text does nothing.
  void ShowItem(const wxString& itemText);
  wxTextCtrl* handleBox() { return m_handle; }
  wxTextCtrl* classBox() { return m_class; }
  wxTextCtrl* titleBox() { return m_title; }
  wxCheckBox* decimalBox() { return m_decimal; }
  // What a click on "十进制" does after the box turned.
  void DecimalToggled();

 private:
  wxTextCtrl* m_handle;
  wxTextCtrl* m_class;
  wxTextCtrl* m_title;
  wxCheckBox* m_decimal;
};

// Dialog 140 "选择窗口句柄": the titled top-level windows; the handle
// of the chosen one is kept as text.
class CMyWndHandleList : public wxDialog {
 public:
  explicit CMyWndHandleList(wxWindow* parent);
  // Fills the list and runs the dialog modally (or through the runner
  // installed for tests); the chosen text afterwards.
  const wxString& Run();
  void Fill();
  // "确定" and "取消".
  void Ok();
  void Cancel();
  wxListCtrl* list() { return m_list; }
  const wxString& chosen() const { return m_chosen; }

 private:
  void Close(int code);
  void Clear();

  wxListCtrl* m_list;
  wxString m_chosen;
};
// In place of the modal run: the runner gets the filled dialog, acts on it
// and returns. An empty one restores the modal run; the previous is returned.
using WindowListRunner = std::function<void(CMyWndHandleList& dialog)>;
WindowListRunner SetWindowListRunner(WindowListRunner runner);

// The clipboard as the window page writes to it: false when it cannot be
// opened. Tests put a writer of their own in its place.
using LxClipboardWriter = std::function<bool(const wxString& text)>;
LxClipboardWriter SetLxClipboardWriter(LxClipboardWriter writer);
bool PutLxClipboardText(const wxString& text);

// Page 2 "鼠标窗口句柄 ": the window under the pointer, read in capture
// mode (hot key or "捕获", timer 2 at 100 ms) or while the finder icon is
// dragged (timer 1 at 150 ms, with a flashed frame), with its child tree;
// copies its class and title and moves it.
class CMyCatchMouseWindowInfo : public wxPanel, public qk::IUiTimerOwner, public IMyPicOwner {
 public:
  explicit CMyCatchMouseWindowInfo(wxWindow* parent);
  ~CMyCatchMouseWindowInfo() override;

  // Reads the page's key from the profile, shows its hint and registers it.
  void RegisterHotKey();
  // The key's press (id 1174).
  void OnHotKey();
  // "捕获"/"停止".
  void ToggleCapture();
  void ReadWindowUnderCursor();
  void RebuildTree();
  void CopyClass();
  void CopyTitle();
  void MoveCapturedWindow();
  // What a double-click on a tree item does.
  void ShowTreeItem(const wxTreeItemId& item);

  void OnUiTimer(int id) override;
  bool IsWindowBound() const override { return false; }
  void OnPickStarted() override;
  void OnPickEnded() override;

  bool capturing() const { return m_capturing; }
  unsigned long captured() const { return m_captured; }
  wxTextCtrl* box(int id) { return static_cast<wxTextCtrl*>(FindWindow(id)); }
  wxButton* captureButton() { return m_captureButton; }
  wxTreeCtrl* tree() { return m_tree; }
  CColorStatic* keyHint() { return m_keyHint; }
  CColorStatic* moveHint() { return m_moveHint; }
  CMyShowSubWndListItem* itemDialog() { return m_itemDialog; }
  wxWindow* finder() { return m_finder; }
  qk::IUiTimer* timer(int id) { return id == 1 ? m_dragTimer.get() : m_captureTimer.get(); }

 private:
  void StartCapture();
  void StopCapture(bool byHotKey);
  void OnDigitsOnly(wxCommandEvent& event);

  bool m_capturing = false;
  bool m_highlight = false;
  unsigned long m_captured = 0;
  wxTreeCtrl* m_tree = nullptr;
  wxButton* m_captureButton = nullptr;
  CColorStatic* m_keyHint = nullptr;
  CColorStatic* m_moveHint = nullptr;
  wxWindow* m_finder = nullptr;
  CMyShowSubWndListItem* m_itemDialog = nullptr;
  std::unique_ptr<qk::IUiTimer> m_dragTimer;     // 1
  std::unique_ptr<qk::IUiTimer> m_captureTimer;  // 2
};
// The window page while it exists (the hot key's receiver).
extern CMyCatchMouseWindowInfo* g_windowPage;

// Page 3 "鼠标特征码 ": the feature code of the cursor's shape, read by the
// global hot keys Q, W and E (with the ticked modifiers) over any program,
// with the cursor's picture beside each code, and the script line copied.
class CMyCatchMouseShape : public wxPanel {
 public:
  explicit CMyCatchMouseShape(wxWindow* parent);
  ~CMyCatchMouseShape() override;

  // The hot keys' ids on the screen layer: the page's own ids (1145..1147)
  // moved out of the magnifier's range.
  static constexpr int kHotKeyBase = 0x10000;
  // A press of the page's hot key `id` (1145, 1146 or 1147).
  void OnHotKey(int id);
  // The code of the current cursor; its drawing becomes the last picture.
  int FeatureCode();
  // (Re)registers the three keys with the ticked modifiers.
  void RegisterHotKeys();
  void CopyCode();

  wxCheckBox* ctrlBox() { return m_ctrl; }
  wxCheckBox* altBox() { return m_alt; }
  CColorStatic* hint() { return m_hint; }
  wxTextCtrl* codeBox(int id) { return static_cast<wxTextCtrl*>(FindWindow(id)); }
  wxStaticBitmap* picture(int id) { return static_cast<wxStaticBitmap*>(FindWindow(id)); }
  const wxBitmap& lastPicture() const { return m_last; }
  // The modifiers registered last (screen-layer flags).
  unsigned modifiers() const { return m_modifiers; }

 private:
  wxCheckBox* m_ctrl = nullptr;  // 1031
  wxCheckBox* m_alt = nullptr;   // 1032
  CColorStatic* m_hint = nullptr;  // 1143
  wxBitmap m_last;
  unsigned m_modifiers = 0;
};
// The mouse-shape page while it exists (its hot keys' receiver).
extern CMyCatchMouseShape* g_shapePage;

// LXPryx's own browser window "LXPryx网页窗口": an address box over a web
// view. The web-element page reads the elements of the pages shown here,
// through a script of ours that runs in each loaded page.
class CLxWebFrame : public wxFrame {
 public:
  explicit CLxWebFrame(wxWindow* owner);
  ~CLxWebFrame() override;
  void Open(const wxString& url);
  // The frame that shows the X window `handle` (the frame's own window or
  // one of its descendants); null for any other window.
  static CLxWebFrame* OfWindow(unsigned long handle);
  // The frame's top X window; 0 before it is realised.
  unsigned long xWindow() const;
  // Runs an expression in the page and gives its value as text; false when
  // there is no page or the script fails (no error box is shown).
  bool Run(const std::string& expression, std::string& output);
  // Still loading, or the page script not run since the last load.
  bool loading() const;
  wxWebView* view() { return m_view; }
  wxTextCtrl* addressBox() { return m_address; }
  // How many pages the script was run in (tests wait on it).
  int scriptedLoads() const { return m_scripted; }

 private:
  void OnLoaded(wxWebViewEvent& event);
  void Inject();

  wxWebView* m_view = nullptr;
  wxTextCtrl* m_address = nullptr;
  bool m_sawBlank = false;
  bool m_scriptReady = false;
  bool m_running = false;
  int m_scripted = 0;
};

// Page 5 "网页分析   ": the element of a page in LXPryx's browser window
// under the finder icon while it is dragged (timer 1 at 200 ms), its fields,
// the feature string of the ticked ones and the number of elements it matches.
class CMyCatchHtmlElementClass : public wxPanel, public qk::IUiTimerOwner, public IMyPicOwner {
 public:
  explicit CMyCatchHtmlElementClass(wxWindow* parent);
  ~CMyCatchHtmlElementClass() override;

  // One tick: reads the element under the pointer.
  void ReadElementUnderCursor();
  // A click on the check box `id` (the box has turned already).
  void BoxClicked(int id);
  // Rebuilds the feature string from the ticked boxes and counts its matches.
  void Rebuild();
  // "打开网页": opens the address in the browser window (made on first use).
  void OpenPage();

  void OnUiTimer(int id) override;
  bool IsWindowBound() const override { return false; }
  void OnPickStarted() override;
  void OnPickEnded() override;

  wxTextCtrl* box(int id) { return static_cast<wxTextCtrl*>(FindWindow(id)); }
  wxCheckBox* check(int id) { return static_cast<wxCheckBox*>(FindWindow(id)); }
  CColorStatic* hint() { return m_hint; }
  CColorStatic* result() { return m_result; }
  wxWindow* finder() { return m_finder; }
  wxTextCtrl* addressBox() { return m_address; }
  CLxWebFrame* browser() { return m_browser.get(); }
  const wxString& featureString() const { return m_feature; }
  qk::IUiTimer* timer1() { return m_timer.get(); }
  // The result line's texts shown since the last call (tests read the
  // wait text that the count replaces).
  std::vector<wxString> TakeResultTexts();

 private:
  void Reset();
  void SetResult(const wxString& text);
  void Fill(int field, int boxId, const wxString& text);

  wxString m_feature;
  int m_frameCounter = -1;
  CColorStatic* m_hint = nullptr;    // 1158
  CColorStatic* m_result = nullptr;  // 1173
  wxWindow* m_finder = nullptr;      // 1157
  wxTextCtrl* m_address = nullptr;
  wxWeakRef<CLxWebFrame> m_browser;
  std::vector<wxString> m_results;
  std::unique_ptr<qk::IUiTimer> m_timer;
};
// The position of the element read last (process-wide).
extern wxPoint g_webElementPosition;

// Page 0 "颜 色": the colour at a point of the screen or of a chosen
// window, conversions between the colour values, and R, G, B to a colour.
class CMyColorDialogInfo : public wxPanel {
 public:
  explicit CMyColorDialogInfo(wxWindow* parent);
  // "定点获取".
  void PickColour();
  // "↓颜色值" and "↑查RGB".
  void Generate();
  void Split();
  // The generator's base: kBaseHex or kBaseDecimal.
  void SetBase(int base);
  void ChooseWindow();
  int base() const { return m_base; }
  wxTextCtrl* box(int id) { return static_cast<wxTextCtrl*>(FindWindow(id)); }
  wxWindow* control(int id) { return FindWindow(id); }
  CColorStatic* swatch() { return m_swatch; }
  CColorStatic* status() { return m_status; }
  const Hsl240& hsl() const { return m_hsl; }

 private:
  void OnHexTyped(wxCommandEvent& event);
  void OnDecimalTyped(wxCommandEvent& event);
  void OnDigitsOnly(wxCommandEvent& event);
  void OnUpper(wxCommandEvent& event);

  int m_base = 0;
  Hsl240 m_hsl;
  CColorStatic* m_swatch = nullptr;  // 1052
  CColorStatic* m_status = nullptr;  // 1126
  wxCheckBox* m_windowBox = nullptr;  // 1053
};

// Page 4 "快速制透明图  ": makes a transparent template from a picture.
class CMyDrawPictureClass : public wxPanel {
 public:
  explicit CMyDrawPictureClass(wxWindow* parent);
  ~CMyDrawPictureClass() override;

  // Loads a BMP as the page's picture; false (nothing changed) when it
  // cannot be read.
  bool LoadPicture(const std::string& path);
  bool loaded() const { return m_loaded; }
  const qk::image::RgbPicture& source() const { return m_source; }
  wxSize shownSize() const { return m_shown; }
  const std::string& madePath() const { return m_madePath; }
  uint32_t baseColour() const { return m_base; }
  uint32_t backgroundColour() const { return m_background; }
  bool picking() const { return m_picking; }
  // The screen rectangle of area 1105.
  wxRect SourceArea() const;
  // Makes the transparent picture now ("修改色偏").
  void MakeTransparent();

 private:
  void OnPaint(wxPaintEvent& event);
  void OnAnyLeftDown(wxMouseEvent& event);
  void OnButton(wxCommandEvent& event);
  void OnBackground(wxMouseEvent& event);
  void BindPressesOf(wxWindow* window);

  qk::image::RgbPicture m_source;
  bool m_loaded = false;
  wxSize m_shown;
  uint32_t m_base = 0, m_background = 0;
  bool m_picking = false;
  std::string m_madePath;
  wxWindow* m_area = nullptr;       // 1105
  wxStaticBitmap* m_made = nullptr;  // 1101
  CColorStatic* m_baseSwatch = nullptr;        // 1103
  CColorStatic* m_backgroundSwatch = nullptr;  // 1107
  wxTextCtrl* m_baseText = nullptr;            // 1102
  wxTextCtrl* m_offset = nullptr;              // 1104
  wxTextCtrl* m_backgroundText = nullptr;      // 1110
  CColorStatic* m_result = nullptr;            // 1156
};

// The program's one modal window: six pages in a list book, the magnifier
// toggle and the settings button.
class CMyInterfacePropSheet : public wxDialog, public qk::IUiTimerOwner {
 public:
  explicit CMyInterfacePropSheet(wxWindow* parent = nullptr);
  ~CMyInterfacePropSheet() override;

  wxListbook* book() { return m_book; }
  wxCheckBox* pickerBox() { return m_pickerBox; }
  CMyPickerColor* picker() { return m_picker; }
  CMyProcessPicInfo* imagePage() { return m_imagePage; }
  CMyColorDialogInfo* colourPage() { return m_colourPage; }
  CMyCatchMouseWindowInfo* windowPage() { return m_windowPage; }
  CMyCatchMouseShape* shapePage() { return m_shapePage; }
  CMyCatchHtmlElementClass* webPage() { return m_webPage; }
  CMyDrawPictureClass* drawPage() { return m_drawPage; }
  qk::IUiTimer* timer101() { return m_timer.get(); }
  // Makes the transparent-picture page active.
  void ShowDrawPage();
  // Registers the window page's capture key again (the settings dialog's OK
  // and reset).
  void RegisterWindowPageKey();
  // The settings dialog, modal (button 16908).
  void OpenSettings();

  void OnUiTimer(int id) override;

 private:
  void OnPickerBox(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);
  void SaveState();

  wxListbook* m_book = nullptr;
  wxCheckBox* m_pickerBox = nullptr;
  CMyPickerColor* m_picker = nullptr;
  CMyProcessPicInfo* m_imagePage = nullptr;
  CMyColorDialogInfo* m_colourPage = nullptr;
  CMyCatchMouseWindowInfo* m_windowPage = nullptr;
  CMyCatchMouseShape* m_shapePage = nullptr;
  CMyCatchHtmlElementClass* m_webPage = nullptr;
  CMyDrawPictureClass* m_drawPage = nullptr;
  std::unique_ptr<qk::IUiTimer> m_timer;
  std::unique_ptr<CLxArrowNudge> m_nudge;
  bool m_saved = false;
};

}  // namespace lx
