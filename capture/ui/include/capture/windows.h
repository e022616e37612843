// LXPryx's windows: the main sheet with its pages, the magnifier frame, the
// picture view of the image page and the transparent-picture page.
#pragma once

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/listbook.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "capture/pickercore.h"
#include "capture/timers.h"
#include "capture/viewcore.h"
#include "imagecore/picture.h"
#include "imagecore/tracker.h"
#include "imagewidgets/widgets.h"
#include "platform/screen.h"
#include "shellwidgets/colorstatic.h"

namespace lx {

class CLxArrowNudge;
class CMyInterfacePropSheet;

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
class CMyPickerColor : public wxFrame, public ILxTimerOwner {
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
  void OnLxTimer(int id) override;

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
  ILxTimer* timer1() { return m_timer.get(); }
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
  wxImage m_arrow;
  long m_originXValue = 0, m_originYValue = 0;
  wxPoint m_lastPointer{-1, -1};
  uint32_t m_lastColour = 0xFFFFFFFF;
  wxSize m_fullSize, m_collapsedSize;
  bool m_folded = false, m_multiShown = true, m_busy = false, m_saved = false;
  MultiPointCapture m_multi;
  std::unique_ptr<ILxTimer> m_timer;      // 1: the magnifier
  std::unique_ptr<ILxTimer> m_pickDelay;  // 2: the screenshot pick's wait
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

  const qk::image::RgbPicture& frozen() const { return m_frozen; }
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

  qk::image::RgbPicture m_frozen;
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

// The picture view: one 24-bit BMP at its real size, scroll bars in units
// of 2 pixels, a rubber band dragged over it, and its two menus.
class CMyShowPic : public wxPanel, public ILxTimerOwner {
 public:
  CMyShowPic(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, IViewReadouts* readouts,
             CMyInterfacePropSheet* sheet);
  ~CMyShowPic() override;

  bool LoadPicture(const std::string& path);
  const qk::image::RgbPicture& picture() const { return m_picture; }
  ViewRect selection() const { return m_selection; }
  int scrollMax(int orient) const { return orient == wxHORIZONTAL ? m_hMax : m_vMax; }
  qk::screen::PrintKeyGrab printKey() const { return m_printKey; }
  // The menus (147's first submenu, 149's), for tests that look at them.
  wxMenu* selectionMenu() { return &m_selectionMenu; }
  wxMenu* pointMenu() { return &m_pointMenu; }
  // The view's commands by id (menus 147 and 149).
  void RunCommand(int id);
  // The menu shown last: 0 none, 147 or 149.
  int lastMenu() const { return m_lastMenu; }

  void OnLxTimer(int id) override;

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
  void Unconfine();

  IViewReadouts* m_readouts;
  CMyInterfacePropSheet* m_sheet;
  qk::image::RgbPicture m_picture;
  wxBitmap m_bitmap;
  int m_hMax = 0, m_vMax = 0, m_hPos = 0, m_vPos = 0;
  ViewRect m_selection{-1, -2, -3, -4};
  wxPoint m_start, m_last, m_startPicture;
  bool m_dragging = false;
  bool m_band = false;
  bool m_confined = false;
  wxPoint m_rightClick;
  wxMenu m_selectionMenu, m_pointMenu;
  int m_lastMenu = 0;
  std::unique_ptr<ILxTimer> m_timer;
  qk::screen::PrintKeyGrab m_printKey = qk::screen::PrintKeyGrab::NoServer;
};

// Page 1 "图 像 ": the picture view inside group box 1019; its read-outs
// are kept for the page's fields (the window-information controls come
// later).
class CMyProcessPicInfo : public wxPanel, public IViewReadouts {
 public:
  CMyProcessPicInfo(wxWindow* parent, CMyInterfacePropSheet* sheet);
  CMyShowPic* view() { return m_view; }
  void OnReadout(int which, const wxString& text) override { m_readouts[which % 3] = text; }
  const wxString& readout(int which) const { return m_readouts[which % 3]; }

 private:
  CMyShowPic* m_view = nullptr;
  std::array<wxString, 3> m_readouts;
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
class CMyInterfacePropSheet : public wxDialog, public ILxTimerOwner {
 public:
  explicit CMyInterfacePropSheet(wxWindow* parent = nullptr);
  ~CMyInterfacePropSheet() override;

  wxListbook* book() { return m_book; }
  wxCheckBox* pickerBox() { return m_pickerBox; }
  CMyPickerColor* picker() { return m_picker; }
  CMyProcessPicInfo* imagePage() { return m_imagePage; }
  CMyDrawPictureClass* drawPage() { return m_drawPage; }
  ILxTimer* timer101() { return m_timer.get(); }
  // Makes the transparent-picture page active.
  void ShowDrawPage();
  // Registers the window page's capture key again (the settings dialog's OK
  // and reset); the window page keeps that key, until then it is only stored.
  void RegisterWindowPageKey() {}
  // The settings dialog, modal (button 16908).
  void OpenSettings();

  void OnLxTimer(int id) override;

 private:
  void OnPickerBox(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);
  void SaveState();

  wxListbook* m_book = nullptr;
  wxCheckBox* m_pickerBox = nullptr;
  CMyPickerColor* m_picker = nullptr;
  CMyProcessPicInfo* m_imagePage = nullptr;
  CMyDrawPictureClass* m_drawPage = nullptr;
  std::unique_ptr<ILxTimer> m_timer;
  std::unique_ptr<CLxArrowNudge> m_nudge;
  bool m_saved = false;
};

}  // namespace lx
