// The assistant's tool bar column: the page buttons, the snapshot commands
// with their settings, and the ten tool buttons of the picture editor.
#pragma once

#include <wx/panel.h>

#include <atomic>
#include <map>

class CColorStatic;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxStaticBox;
class wxStaticText;

// The settings of a snapshot command, copied when it starts (UI thread; the
// two mode numbers live with the device link).
extern int g_SnapshotCount;
extern bool g_SnapshotNewTab;
extern std::atomic<bool> g_PhoneSnapshotOk;

class CMyButtonCollection : public wxPanel {
 public:
  CMyButtonCollection(wxWindow* parent, const wxRect& rect);

  enum Id {
    kSnapshot = 1011, kScreenshot = 1012, kSave = 1013, kLoad = 1114,
    kPageSnapshot = 1111, kPageDictionary = 1113, kPageEditor = 1112,
    kCount = 1124, kModeA = 1125, kModeB = 1127, kNewTab = 1031,
    kSettingsBox = 1172, kCoordBox = 1173, kCoordText = 1193, kSectionLabel = 1186,
    kMove = 1116, kRect = 1117, kWand = 1118, kPen = 1119, kBucket = 1120, kPicker = 1121,
    kZoomIn = 1122, kZoomOut = 1115, kZoomReset = 1123, kCrop = 1126,
  };
  static constexpr int kTickBitmap = 382;

  void HidePageControls();
  void LayoutSnapshotPage();
  void LayoutEditorPage();
  void ShowSnapshotButtons();
  void ShowEditorTools();
  void ClearToolMarks();
  // The editor tells whether it holds a picture.
  void UpdateEditorTools(bool hasPicture);
  // What a click on an editor tool, zoom or crop button does (the Alt
  // shortcuts run the tools' commands too).
  void RunToolCommand(int id);
  // Marks a page or tool button with the tick.
  void Mark(int id);
  bool IsMarked(int id) const;
  wxWindow* Control(int id) const;
  int zoomLevel() const { return m_zoom; }
  int editorTool() const { return m_tool; }
  int columnWidth() const { return m_column.width; }

  void OnPhoneSnapshot();
  // "截取": the PC screenshot dialog over the active snapshot view.
  void OnScreenshot();

 private:
  void OnCommand(wxCommandEvent& event);
  void OnToolButton(int id);
  void OnPaint(wxPaintEvent& event);
  void Unmark(int id);

  std::map<int, wxWindow*> m_controls;
  std::map<int, bool> m_marked;
  wxRect m_column;
  int m_buttonHeight = 0;
  int m_zoom = 1;
  int m_tool = 0, m_previousTool = 0;
};
