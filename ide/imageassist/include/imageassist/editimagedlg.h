// The assistant's picture editor page: one picture shown enlarged in a
// scrollable area, six tools (move, rectangle, magic wand, pen, bucket,
// colour picker) chosen on the tool bar or with Alt and a letter, inversion,
// automatic crop, load, save and the hand-over to the dictionary page. The
// tools themselves are the window-free PictureEditCore.
#pragma once

#include <wx/cursor.h>
#include <wx/panel.h>

#include <memory>

#include "imagecore/editcore.h"
#include "platform/uitimers.h"

class wxButton;
class wxChoice;
class wxScrollBar;
class wxScrollEvent;
class wxStaticText;
class wxTextCtrl;

class CEditImageDlg : public wxPanel, public qk::IUiTimerOwner {
 public:
  CEditImageDlg(wxWindow* parent, const wxPoint& pos, const wxSize& size);
  ~CEditImageDlg() override;

  enum Id {
    kGroup = 1185, kArea = 1181, kHScroll = 1180, kVScroll = 1179, kPenSize = 1124, kSwatch = 1183,
    kColour = 1182, kTolerance = 1190, kInvert = 1114, kLoad = 1111, kToDictionary = 1113, kSave = 1112,
    kHint = 1080, kZoomLabel = 1184,
  };
  static constexpr int kAntsTimer = 1000;
  static constexpr int kAltTimer = 1002;
  static constexpr int kAntsPattern = 487;
  // The tools' own cursors (pictures compiled in) and their hot spots; the
  // wand without Shift shows the capture dialogs' cursor 360.
  struct ToolCursor {
    int id, hotX, hotY;
  };
  static constexpr ToolCursor kBucketCursor{380, 4, 29};
  static constexpr ToolCursor kPickerCursor{379, 2, 29};
  static constexpr ToolCursor kWandAddingCursor{486, 16, 16};

  // An empty path asks for the file. Any picture the loader reads is taken
  // as 24-bit RGB.
  void LoadPicture(const wxString& path);
  void SelectRectangleTool();
  void SelectWandTool();
  // The move, pen, bucket and colour picker tools (0, 3, 4, 5).
  void SelectTool(int tool);
  void ZoomIn();
  void ZoomOut();
  void ZoomReset();
  void CheckCornersAndCrop();
  void BucketFill();
  void ToggleInverted();
  void SavePicture();
  void HandToDictionary();

  void OnUiTimer(int id) override;

  const qk::image::PictureEditCore& core() const { return m_core; }
  uint32_t fillColour() const { return m_fill; }
  int penSize() const { return m_penSize; }
  int antsPhase() const { return m_antsCounter; }
  bool antsRunning() const;
  wxWindow* Control(int id) const { return FindWindow(id); }
  // The area as it was last painted (the view's visible part).
  const qk::image::RgbPicture& shownArea() const { return m_shown; }

 private:
  void Build();
  void UpdateZoomControls();
  void AfterToolChange();
  void MarkTool();
  void StartAnts();
  void StopAnts();
  void RefreshArea();
  void OnPaintArea(wxPaintEvent& event);
  void OnPaintSwatch(wxPaintEvent& event);
  void OnMouse(wxMouseEvent& event);
  void OnScroll(wxScrollEvent& event);
  void OnColourText();
  void OnToleranceText();
  void PaintPenAt(const wxPoint& p);
  void PollAltKeys();
  int Tolerance() const;
  const wxCursor& CursorOf(int tool, bool shift) const;

  qk::image::PictureEditCore m_core;
  wxPanel* m_area = nullptr;
  wxPanel* m_swatch = nullptr;
  wxScrollBar* m_hbar = nullptr;
  wxScrollBar* m_vbar = nullptr;
  wxChoice* m_pen = nullptr;
  wxTextCtrl* m_colour = nullptr;
  wxTextCtrl* m_tolerance = nullptr;
  wxStaticText* m_zoomLabel = nullptr;
  std::unique_ptr<qk::IUiTimer> m_antsTimer;
  std::unique_ptr<qk::IUiTimer> m_altTimer;
  qk::image::RgbPicture m_phases[8];
  int m_antsCounter = 1;
  int m_currentPhase = 0;
  bool m_buttonDown = false;
  wxPoint m_lastPoint;
  wxPoint m_pointer{-1, -1};
  int m_penSize = 1;
  uint32_t m_fill = 0;
  qk::image::RgbPicture m_shown;
  // By tool (move, rectangle, wand, pen, bucket, picker), and the wand's while Shift adds.
  wxCursor m_cursors[6];
  wxCursor m_wandAdding;
};
