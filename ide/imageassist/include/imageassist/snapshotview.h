// The snapshot tabs and their picture views: each tab shows one picture 1:1
// with two scroll bars and grab-and-drag scrolling, and publishes its scroll
// position and picture area for the pages that turn screen points into
// picture coordinates.
#pragma once

#include <wx/aui/auibook.h>
#include <wx/panel.h>

#include <optional>

#include "imagecore/picture.h"

class wxScrollBar;
class wxScrollEvent;

// The scroll position of the view painted last, and the picture area every
// view has (UI thread).
struct SnapshotScrollPos {
  int x = 0, y = 0;
};
extern SnapshotScrollPos g_SnapshotScrollPos;
extern wxRect g_SnapshotViewRect;

// The default name of a saved picture: "QK", year, month, day and hour
// without leading zeros, minute and second as two digits.
wxString SnapshotSaveName(const wxDateTime& when);

class CMyShowImageDlg : public wxPanel {
 public:
  explicit CMyShowImageDlg(wxWindow* parent);
  // Replaces the picture with the file's (UTF-8 path); false (and a message)
  // for an empty path or a file that is no picture, the view left empty.
  bool LoadPicture(const wxString& path);
  // Lets the user save the picture as a BMP file.
  void SavePictureAs();

  const std::optional<qk::image::RgbPicture>& picture() const { return m_picture; }
  wxScrollBar* hbar() const { return m_hbar; }
  wxScrollBar* vbar() const { return m_vbar; }
  int hpos() const { return m_hpos; }
  int vpos() const { return m_vpos; }
  wxRect viewArea() const { return m_viewArea; }
  // Draws the view area as the screen shows it.
  void PaintView(wxDC& dc);
  // One scroll message of a bar (the handler of both bars).
  void OnScroll(wxScrollEvent& event);

  static constexpr int kHBarId = 1109;
  static constexpr int kVBarId = 1110;
  static constexpr int kMenuFirst = 32801;  // 32801-32810: colour points 1-9, 0
  static constexpr int kMenuDictionary = 33018;
  static constexpr int kMenuEdit = 32919;
  static constexpr int kMenuCancel = 32811;
  // The toolkit refuses menu item ids from 0x7FFF up, where these command
  // numbers stand: the menu's items carry them less this offset.
  static constexpr int kMenuItemOffset = 0x4000;

 private:
  void LayoutView();
  void ResetBars();
  int MaxPos(bool horizontal) const;
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnContextMenu(wxContextMenuEvent& event);
  void OnMenu(wxCommandEvent& event);
  bool WriteEditFile(wxString& path);

  wxPoint m_menuPoint, m_anchor;
  std::optional<qk::image::RgbPicture> m_picture;
  wxBitmap m_bitmap;
  wxRect m_viewArea;
  wxScrollBar* m_hbar = nullptr;
  wxScrollBar* m_vbar = nullptr;
  int m_hpos = 0, m_vpos = 0;
};

// The tabs: a close button on the active tab, the tab list, no dragging; the
// first tab can never be closed.
class CMyMFCTabCtrl : public wxAuiNotebook {
 public:
  CMyMFCTabCtrl(wxWindow* parent, const wxPoint& pos, const wxSize& size);
  CMyShowImageDlg* View(size_t index) const;
  CMyShowImageDlg* ActiveView() const;

 private:
  void OnPageClose(wxAuiNotebookEvent& event);
  void OnPageClosed(wxAuiNotebookEvent& event);
};
