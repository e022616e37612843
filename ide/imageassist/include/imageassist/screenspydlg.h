// The PC screenshot dialog (372) behind the tool bar's "截取": the frozen
// screen, dimmed outside a selection drawn inside the picture area of the
// active snapshot view, with its frame, eight handles, size label and the
// buttons "保存" and "取消", and a grid magnifier in the screen's top-left
// corner. While the selection changes its picture position and size go to
// the colour picker's range field; the selection is saved as a BMP file, or
// handed on as a new tab, to the dictionary page or to the picture editor.
#pragma once

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>

#include <string>

#include "imagecore/spygeometry.h"
#include "imagecore/tracker.h"
#include "imagewidgets/frozenscreen.h"
#include "imagewidgets/widgets.h"

class wxMenu;

class CScreenSpyDlg : public CFrozenScreenFrame {
 public:
  // Copies the screen and loads pictures 371, 369 and 370.
  explicit CScreenSpyDlg(wxWindow* parent);
  ~CScreenSpyDlg() override;

  // Set by the caller before DoModal: the screen position of the active
  // view's top-left corner and its scroll positions. The clip rectangle is
  // that corner with the size of g_SnapshotViewRect.
  void SetView(const wxPoint& origin, int scrollX, int scrollY);

  // Menu 317's commands.
  enum Command : int {
    kSave = 32798, kCancelCommand = 32799, kFinish = 32902, kToDictionary = 32911, kToEditor = 32919,
  };
  static constexpr int kMenuId = 317;
  static constexpr int kMaskPicture = 371, kHandlePicture = 369, kButtonPicture = 370;
  // Hover states.
  enum : int { kHoverNone = 0, kHoverSave = 1, kHoverCancel = 0x10 };

  // Composes the screen (clamping the selection, the range text) and shows
  // it with the magnifier for the pointer.
  void DrawScreen();
  // The composition into the screen-size bitmap alone.
  void ComposeScreen();
  // The magnifier for the pointer at screen point (x, y), shown at once.
  void DrawMagnifier(int x, int y);
  // Saves the selection as a BMP file at `path` (a chooser asks for it when
  // empty) and ends the dialog; false when no file was written.
  bool SaveSelectionImage(const std::string& path);
  // Menu 317's commands by id; each ends the dialog.
  void RunCommand(int id);

  const qk::image::TrackRect& selection() const { return m_selection; }
  const qk::image::TrackRect& clipRect() const { return m_clip; }
  const qk::image::SpyView& view() const { return m_view; }
  bool selectionMade() const { return m_selectionMade; }
  bool drawingFirst() const { return m_drawing; }
  int dragPart() const { return m_dragPart; }
  int hoverState() const { return m_hover; }
  // Whether the pointer is confined now.
  bool confined() const { return m_confined; }
  // Where the buttons and handles can be hit (empty when not drawn).
  const qk::image::TrackRect& saveButton() const { return m_saveButton; }
  const qk::image::TrackRect& cancelButton() const { return m_cancelButton; }
  const qk::image::TrackRect& handleRect(int handle) const { return m_handles[handle - 1]; }
  // Whether frame, handles, label and buttons were drawn by the last composition.
  bool selectionShown() const { return m_shown; }
  const wxBitmap& composed() const { return m_composed; }
  const wxBitmap& magnifier() const { return m_magnifier; }
  // The stock cursor shown over the dialog (wxCURSOR_NONE for cursor 360).
  int cursorShown() const { return m_cursorShown; }
  // The commands of the menu shown last, in their order (0 a separator).
  static std::vector<int> MenuCommands();

 protected:
  void OnCovering() override;
  const wxBitmap& ShownScreen() const override;
  void PaintOver(wxDC& dc) override;
  void OnKey(wxKeyEvent& event) override;

 private:
  void OnLeftDown(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnDoubleClick(wxMouseEvent& event);
  void OnRightDown(wxMouseEvent& event);
  void OnMenu(wxCommandEvent& event);
  void Confine();
  void Unconfine();
  void EndDialog();
  // The handle (8 down to 1) or the selection (9) at p; 0 for none.
  int PartAt(const wxPoint& p) const;
  void ShowCursor(int part);
  // Whether frame, handles and buttons are drawn for the stored selection.
  bool ShowsSelection() const;

  CPngImage2 m_mask, m_handle, m_buttons;
  wxBitmap m_dimmed;    // the frozen copy with the mask stretched over all of it
  wxBitmap m_composed;  // the screen as composed last
  wxMemoryDC m_dimmedDC, m_frozenDC;  // the dimmed and the frozen screen
  wxBitmap m_magnifier;
  wxFont m_font;
  int m_dragPart = 0;
  bool m_buttonDown = false;
  wxPoint m_lastPoint;
  qk::image::TrackRect m_selection{};
  qk::image::TrackRect m_handles[8]{};
  int m_hover = kHoverNone;
  qk::image::TrackRect m_saveButton{}, m_cancelButton{};
  bool m_drawing = false;
  bool m_selectionMade = false;
  bool m_shown = false;
  bool m_confined = false;
  bool m_ending = false;
  qk::image::SpyView m_view;
  qk::image::TrackRect m_clip{};
  int m_cursorShown = -1;
};
