// The assistant's dictionary page: load or capture a picture of text, pick up
// to ten text colours with tolerances, look at the binarised picture, cut
// glyphs from it, name them into the character dictionary, keep the
// dictionary file in the Android or the PC form and try it with the
// recognition functions on the PC or on the phone. A child of the assistant
// window, built with it and shown in place of its other pages.
#pragma once

#include <wx/panel.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dictcore/dictionary.h"
#include "dictcore/pagelogic.h"
#include "imagecore/picture.h"
#include "imagewidgets/widgets.h"

class wxButton;
class wxCheckBox;
class wxListBox;
class wxRadioButton;
class wxScrollBar;
class wxTextCtrl;
class wxStaticText;
class wxTimerEvent;

// The page's two timers: 1 follows the window under the pointer while the
// picker icon is held, 2 polls the F6 key. The toolkit's timers unless a test
// installs timers it advances itself.
class IDictPageTimers {
 public:
  virtual ~IDictPageTimers() = default;
  virtual void Start(int id, int periodMs) = 0;
  virtual void Stop(int id) = 0;
};

class CDictEditDlg : public wxPanel, public IMyPicOwner {
 public:
  CDictEditDlg(wxWindow* parent, const wxPoint& pos, const wxSize& size);
  ~CDictEditDlg() override;

  static constexpr int kWidthDlu = 562;
  static constexpr int kHeightDlu = 357;
  static constexpr int kTrackTimer = 1;
  static constexpr int kF6Timer = 2;
  static constexpr int kMenuDelete = 32914;
  static constexpr int kMenuCancel = 32915;
  static constexpr int kMenuItemOffset = 0x4000;  // the toolkit's ids stay below 0x8000

  // Makes the file the source picture and binarises it.
  void LoadPicture(const wxString& path);
  // Reads the dictionary file into the list and writes it back normalised.
  void LoadDictionary();

  // The commands, as the page's buttons run them.
  void OpenPicture();
  void EditPicture();
  void SavePicture();
  void CapturePicture();
  void SetSearchRange();
  void BindWindow();
  void ShowHandleInHex();
  void OpenDictionary();
  void SaveDictionaryAs();
  void ConvertToAndroid();
  void ConvertToPc();
  void OcrTest();
  void FindTextTest();
  void ExtractMatrices(bool several);
  void ShowExtractedList();
  void ShowMatrixPreview();
  void AddToDictionary();
  void DeleteSelectedEntries();
  void PickRowColor(int row);  // 1 to 10
  void TrackWindowUnderCursor();
  void BuildColorDescription();

  // A tick of timer 1 or 2.
  void OnPageTimer(int id);
  // Installs timers (null: the toolkit's); the running ones move over.
  void SetTimers(IDictPageTimers* timers);
  bool timerRunning(int id) const { return m_timerPeriod[id] > 0; }

  // What the page holds, for its owner and its tests.
  const qk::dict::DictionaryPage& state() const { return m_page; }
  const std::optional<qk::image::RgbPicture>& source() const { return m_source; }
  const std::optional<qk::image::RgbPicture>& binarised() const { return m_binarised; }
  const qk::image::RgbPicture& preview() const { return m_preview; }
  int previewWidth() const { return m_previewWidth; }
  const std::u16string& searchRange() const { return m_searchRange; }
  bool windowBound() const { return m_bound; }
  unsigned long windowHandle() const { return m_windowHandle; }
  qk::dict::ShownList shownList() const { return m_shown; }
  // The colour a row's swatch shows (0xRRGGBB).
  uint32_t swatchColour(int row) const;
  wxWindow* Control(int id) const { return FindWindow(id); }

  // IMyPicOwner: the picker icon.
  bool IsWindowBound() const override { return m_bound; }
  void OnPickStarted() override;
  void OnPickEnded() override;

 private:
  void Build();
  void Start();
  void LoadColorRows();
  void SaveColorRows();
  std::vector<qk::dict::ColourRow> Rows() const;
  void UpdateSwatch(int row);
  void Binarize();
  void PaintPictures(wxPaintEvent& event);
  void PaintMatrixView(wxPaintEvent& event);
  void RefreshPictures();
  qk::dict::PlatformRadio Radios() const;
  void FillListFromDictionary();
  void SaveDictionary();
  std::vector<size_t> SelectedItems() const;
  void SelectOnly(int item);
  // Hides the assistant and waits until it is off the screen, runs the
  // region capture into `file` and shows the assistant again; true with the
  // chosen rectangle (screen coordinates) on OK.
  bool CaptureRegion(const std::string& file, qk::dict::ScreenRect& rect);
  void ShowHandle();
  bool RecognitionInputsReady(bool find, qk::dict::RecognitionInputs& in, std::string& similarityText);
  void RunRecognitionTest(bool find);
  void OnTimerEvent(wxTimerEvent& event);
  void OnCharHook(wxKeyEvent& event);
  void OnKeyUp(wxKeyEvent& event);
  void OnContextMenu(wxContextMenuEvent& event);
  void OnScroll(wxScrollEvent& event);
  void OnCommand(wxCommandEvent& event);

  qk::dict::DictionaryPage m_page;
  std::optional<qk::image::RgbPicture> m_source;
  std::optional<qk::image::RgbPicture> m_binarised;
  qk::image::RgbPicture m_preview;
  // What the views show, made when their pictures change.
  wxBitmap m_sourceShown, m_binarisedShown, m_previewShown;
  int m_previewWidth = 0;
  bool m_hex = false;
  unsigned long m_windowHandle = 0;
  std::u16string m_searchRange = u"0,0,2000,2000";
  bool m_initialising = false;
  bool m_bound = false;
  bool m_radiosSet = false;  // the radios show the flag once the page started
  std::u16string m_lastDescription;
  qk::dict::ShownList m_shown = qk::dict::ShownList::Dictionary;

  wxWindow* m_sourceView = nullptr;
  wxWindow* m_binarisedView = nullptr;
  wxWindow* m_matrixView = nullptr;
  wxScrollBar* m_scroll = nullptr;
  wxListBox* m_list = nullptr;
  wxTextCtrl* m_name = nullptr;
  wxTextCtrl* m_description = nullptr;
  wxTextCtrl* m_region = nullptr;
  wxTextCtrl* m_path = nullptr;
  wxTextCtrl* m_result = nullptr;
  wxTextCtrl* m_similarity = nullptr;
  wxTextCtrl* m_findText = nullptr;
  wxTextCtrl* m_rangeShown = nullptr;
  wxTextCtrl* m_handle = nullptr;
  wxTextCtrl* m_class = nullptr;
  wxTextCtrl* m_title = nullptr;
  wxCheckBox* m_hexBox = nullptr;
  wxButton* m_bind = nullptr;
  wxRadioButton* m_android = nullptr;
  wxRadioButton* m_pc = nullptr;
  CMyPic* m_picker = nullptr;
  CColorPictureCtrl* m_swatch[qk::dict::kColourRows] = {};
  wxTextCtrl* m_colour[qk::dict::kColourRows] = {};
  wxTextCtrl* m_tolerance[qk::dict::kColourRows] = {};
  wxCheckBox* m_enabled[qk::dict::kColourRows] = {};

  std::unique_ptr<IDictPageTimers> m_ownTimers;
  IDictPageTimers* m_timers = nullptr;
  int m_timerPeriod[3] = {0, 0, 0};
};
