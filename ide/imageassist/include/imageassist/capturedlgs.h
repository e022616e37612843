// The assistant's small dialogs for the dictionary page: the Android search
// range, the region capture on the frozen screen and the full-screen colour
// catcher.
#pragma once

#include <wx/dialog.h>

#include <cstdint>
#include <string>

#include "imagecore/magnify.h"
#include "imagecore/tracker.h"
#include "imagewidgets/frozenscreen.h"

class wxStaticText;
class wxTextCtrl;

// The search range typed as "left,top,right,bottom" (dialog 504). On OK the
// caller reads the range as typed and the text shown for it.
class CMySetRectDlg : public wxDialog {
 public:
  explicit CMySetRectDlg(wxWindow* parent);
  // wxID_OK or wxID_CANCEL.
  int DoModal() { return ShowModal(); }

  wxString m_range;
  wxString m_rangeText;

  static constexpr int kPromptId = 1200;
  static constexpr int kEditId = 1201;
  wxTextCtrl* edit() const { return m_edit; }
  wxStaticText* prompt() const { return m_prompt; }

 private:
  void OnOK(wxCommandEvent& event);

  wxStaticText* m_prompt = nullptr;
  wxTextCtrl* m_edit = nullptr;
};

// The region capture (dialog 499): the user marks a rectangle on the frozen
// screen with a tracker; a double-click or Enter ends with kOk and saves the
// rectangle less its one-pixel line as a BMP file at the output path (when
// one is set), the right button's release or Esc end with kCancel. The
// caller reads tracker().rect afterwards, in screen coordinates.
class CMyCatchScreenDlg : public CFrozenScreenFrame {
 public:
  explicit CMyCatchScreenDlg(wxWindow* parent);

  void SetOutputPath(const std::string& path) { m_outputPath = path; }
  const std::string& outputPath() const { return m_outputPath; }
  qk::image::CMyTracker& tracker() { return m_tracker; }
  // Writes the selection to the output path (nothing without one, or when
  // the shrunk rectangle is empty).
  void SaveSelection();

 protected:
  void PaintOver(wxDC& dc) override;
  void OnKey(wxKeyEvent& event) override;

 private:
  void OnLeftDown(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnRightDown(wxMouseEvent& event);
  void OnRightUp(wxMouseEvent& event);
  void OnDoubleClick(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void EndTracking(bool cancel, const wxPoint& at);
  void RefreshAround(const qk::image::TrackRect& r, int by);
  void ShowCursorFor(const wxPoint& at);

  std::string m_outputPath;
  qk::image::CMyTracker m_tracker;
  qk::image::TrackRect m_beforePress{};
  bool m_rubberBand = false;
};

// The colour picked last by the catcher (COLORREF); written only by it.
extern uint32_t g_PickedColor;

// The full-screen colour catcher (dialog 374): a magnifier follows the
// pointer over the frozen screen; a left click or Enter picks the pixel under
// the pointer into g_PickedColor and ends with kOk, the right button or Esc
// end with kCancel.
class CCatchColorDlg : public CFrozenScreenFrame {
 public:
  explicit CCatchColorDlg(wxWindow* parent);

  static constexpr int kMagnifierWidth = qk::image::kCatcherWidth;
  static constexpr int kMagnifierHeight = qk::image::kCatcherHeight;
  // Draws the magnifier for the pointer at screen point (x, y): the area
  // it stood on before and the new one are repainted.
  void DrawMagnifier(int x, int y);
  // Where the magnifier stands (empty before the first drawing).
  const wxRect& magnifierRect() const { return m_magnifierRect; }
  const wxBitmap& magnifier() const { return m_magnifier; }
  // The text under the enlarged square for the colour (COLORREF).
  static wxString ColourLines(uint32_t colorref);

 protected:
  void OnCovering() override;
  void PaintOver(wxDC& dc) override;
  void OnKey(wxKeyEvent& event) override;

 private:
  void Pick();
  void OnMotion(wxMouseEvent& event);

  wxBitmap m_magnifier;
  wxRect m_magnifierRect;
  wxFont m_font;
};
