// The colour picker (page 319) in the assistant's right area: the magnifier
// and the colour under the pointer while it is over a snapshot view's
// picture, ten colour points taken by Alt plus a digit or from the view's
// menu, each with a tolerance, the multi-point colour string of the ticked
// points, the colour at typed coordinates, and the search range text. Both
// texts go to the clipboard on a double-click of their labels.
#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>

#include <array>
#include <cstdint>
#include <memory>

#include "imagecore/picture.h"
#include "platform/uitimers.h"

class CColorPictureCtrl;
class CColorStatic;
class wxCheckBox;
class wxStaticText;
class wxTextCtrl;

class CMyPickColorDlg : public wxPanel, public qk::IUiTimerOwner {
 public:
  CMyPickColorDlg(wxWindow* parent, const wxPoint& pos, const wxSize& size);
  ~CMyPickColorDlg() override;

  enum Id : int {
    kMagnifier = 1012, kRed = 1013, kGreen = 1014, kBlue = 1015, kRgb = 1019, kBgr = 1020,
    kTypedX = 1021, kTypedY = 1022, kReadSwatch = 1023, kTypedText = 1024, kTypedSwatch = 1025,
    kRange = 1026, kMulti = 1027, kNote = 1080, kHint = 1081, kRangeLabel = 1194, kMultiLabel = 1195,
  };
  // The timers, 100 ms each: 1 the read-out, 2 the hot keys.
  static constexpr int kReadTimer = 1;
  static constexpr int kKeyTimer = 2;
  // The magnifier's size in pixels: 20 screen pixels of 9 each.
  static constexpr int kMagnifierSize = 180;

  // Row 1..10 from the view under the screen point (the view's menu).
  void SetPointFromPicture(int row, const wxPoint& screen);
  // Row 1..10 from the last read-out (Alt plus a digit).
  void SetPointFromCursor(int row);
  void BuildMultiPointString();
  void CopyRangeText();
  void CopyMultiPointText();
  void ShowColorValues(uint32_t colorref);
  // Magnifies the screen round (x, y); the current colour becomes the
  // pixel there.
  void DrawMagnifier(int x, int y);
  void ShowTypedPixel();
  // Range edit 1026 (the assistant's SetPickerRange).
  void SetRangeText(const wxString& text);
  // One read-out: the pointer over a view's picture updates everything.
  void ReadOut();
  // One poll of Alt plus a digit.
  void PollHotKeys();
  void OnUiTimer(int id) override;

  struct Row {
    wxCheckBox* check = nullptr;
    wxTextCtrl* point = nullptr;
    CColorPictureCtrl* swatch = nullptr;
    wxTextCtrl* colour = nullptr;
    wxTextCtrl* tolerance = nullptr;
    wxStaticText* key = nullptr;
  };
  const Row& row(int n) const { return m_rows[n - 1]; }
  wxPoint currentPoint() const { return m_point; }
  uint32_t currentColor() const { return m_color; }
  const wxBitmap& magnifier() const { return m_magnifierBitmap; }
  wxWindow* magnifierFrame() const { return m_frame; }
  wxTextCtrl* edit(int id) const;
  wxStaticText* label(int id) const;
  CColorPictureCtrl* swatch(int id) const;
  CColorStatic* colorStatic(int id) const;
  qk::IUiTimer* timer(int id) const { return id == kReadTimer ? m_readTimer.get() : m_keyTimer.get(); }

  static const char* const kHeader;

 private:
  void BuildControls();
  void OnTypedChange(wxCommandEvent& event);
  void OnPaintFrame(wxPaintEvent& event);
  void SetLabelIfNew(int id, const wxString& text);
  static void SetLabelIfNew(wxStaticText* label, const wxString& text);
  // The magnifier of m_square into m_magnifierBitmap.
  void PaintMagnifierBitmap();

  wxPoint m_point;
  uint32_t m_color = 0;
  // What every read-out updates, looked up once: R, G, B, RGB and BGR
  // labels, the coordinate edits, the colour's swatch.
  std::array<wxStaticText*, 5> m_valueLabels{};
  wxTextCtrl* m_typedX = nullptr;
  wxTextCtrl* m_typedY = nullptr;
  CColorPictureCtrl* m_readSwatch = nullptr;
  std::array<Row, 10> m_rows;
  wxWindow* m_frame = nullptr;
  wxBitmap m_magnifierBitmap;
  // The square the magnifier shows.
  qk::image::RgbPicture m_square;
  std::unique_ptr<qk::IUiTimer> m_readTimer;
  std::unique_ptr<qk::IUiTimer> m_keyTimer;
};
