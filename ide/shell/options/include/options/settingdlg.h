// The options dialog "选项窗口": five pages on one notebook, for the editor's
// font, size, weight, tab width and punctuation replacement, the six text
// colours, the nine background colours, the Java program of the Android
// build, and the two re-format switches. The pages hold the values; OK stores
// what changed and gives it to the open editors at once (options_ok.h), Cancel
// keeps nothing of the font, colour and Java pages. The re-format switches are
// stored at their click.
#pragma once

#include <wx/dialog.h>
#include <wx/panel.h>

#include <array>
#include <vector>

#include "base/settings.h"
#include "options/options_ok.h"

class CColorStatic;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxNotebook;
class wxRadioButton;
class wxSpinButton;
class wxStaticText;
class wxTextCtrl;

// Page 0, "编辑器综合设置".
class CEditorSettingPage : public wxPanel {
 public:
  enum {
    IDC_FONT = 1091, IDC_SIZE = 1092, IDC_BOLD = 1093, IDC_REGULAR = 1094, IDC_TAB = 1095,
    IDC_TAB_SPIN = 1096, IDC_REPLACE_YES = 1097, IDC_REPLACE_NO = 1098, IDC_DEFAULTS = 1099,
  };
  explicit CEditorSettingPage(wxWindow* parent);

  // The controls as OK reads them; a list entry that stands in for a face
  // that is not installed reads as that face.
  EditorPageValues Values() const;
  // What the page showed when it opened.
  const EDITOR_SETTINGS& remembered() const { return m_remembered; }
  // "恢复本页默认设置": the controls only.
  void OnRestoreDefaults();
  // The tab width one step up or down, wrapping within 1 to 8 (the spin
  // button and the arrow keys in the box).
  void StepTabWidth(int step);

  wxChoice* fontList() const { return m_fontList; }
  wxChoice* sizeList() const { return m_sizeList; }
  wxRadioButton* boldButton() const { return m_bold; }
  wxRadioButton* regularButton() const { return m_regular; }
  wxTextCtrl* tabEdit() const { return m_tabEdit; }
  wxSpinButton* tabSpin() const { return m_tabSpin; }
  wxRadioButton* replaceYes() const { return m_replaceYes; }
  wxRadioButton* replaceNo() const { return m_replaceNo; }
  wxButton* defaultsButton() const { return m_defaults; }

 private:
  // Selects the face (or the family standing in for it); false when neither is listed.
  bool SelectFace(const wxString& face);

  wxChoice* m_fontList = nullptr;
  wxChoice* m_sizeList = nullptr;
  wxRadioButton* m_bold = nullptr;
  wxRadioButton* m_regular = nullptr;
  wxTextCtrl* m_tabEdit = nullptr;
  wxSpinButton* m_tabSpin = nullptr;
  wxRadioButton* m_replaceYes = nullptr;
  wxRadioButton* m_replaceNo = nullptr;
  wxButton* m_defaults = nullptr;
  EDITOR_SETTINGS m_remembered;
  // The list entry shown for a face that is not installed, and that face.
  wxString m_standIn;
  wxString m_standInFor;
};

// One colour of a colour page: its label, control ids, preview sample, and
// whether the preview shows it as text colour (else as background). Its key
// and default text are the settings store's (kEditColourKeys, kEditBkColourKeys).
struct COLOUR_ROW {
  const char* label;
  int editId;
  int swatchId;
  int previewId;
  const char* sample;
  bool previewIsText;
};

// The rows shared by the two colour pages: colour text, swatch, preview.
class CColourSettingPage : public wxPanel {
 public:
  enum { IDC_DEFAULTS = 1111 };
  // The colours the page holds.
  const std::vector<ColourRef>& colours() const { return m_colours; }
  template <size_t N>
  std::array<ColourRef, N> coloursAs() const {
    std::array<ColourRef, N> out{};
    for (size_t i = 0; i < N && i < m_colours.size(); ++i) out[i] = m_colours[i];
    return out;
  }
  // The swatch's click: the colour chooser, opened on black every time.
  void OnPickColour(size_t row);
  // "恢复本页默认设置": the default texts into the boxes, read back as colours.
  void OnRestoreDefaults();

  size_t rowCount() const { return m_rows.size(); }
  wxTextCtrl* edit(size_t row) const { return m_edits[row]; }
  wxPanel* swatch(size_t row) const { return m_swatches[row]; }
  CColorStatic* preview(size_t row) const { return m_previews[row]; }
  bool previewIsText(size_t row) const { return m_rows[row].previewIsText; }
  wxButton* defaultsButton() const { return m_defaults; }

 protected:
  CColourSettingPage(wxWindow* parent, std::vector<COLOUR_ROW> rows, const ColourKey* keys,
                     const ColourRef* globals);
  // Writes every colour of the page under its key and sets the globals; false
  // when the file could not be written (the globals change all the same).
  bool SaveColoursTo(const char* section, ColourRef* globals);
  // Lays the rows out from `topDu` down, then `below` (if any) beside the
  // defaults button under them.
  void LayoutRows(int topDu, wxWindow* below);

 private:
  void ShowColour(size_t row, ColourRef colour);

  std::vector<COLOUR_ROW> m_rows;
  const ColourKey* m_keys;
  std::vector<ColourRef> m_colours;
  std::vector<wxTextCtrl*> m_edits;
  std::vector<wxPanel*> m_swatches;
  std::vector<CColorStatic*> m_previews;
  std::vector<wxStaticText*> m_labels;
  std::vector<wxStaticText*> m_previewLabels;
  wxButton* m_defaults = nullptr;
};

// Page 1, "源码颜色设置": the six text colours of [EditColor].
class CEditColorSettingPage : public CColourSettingPage {
 public:
  enum { IDC_HINT = 1106 };
  explicit CEditColorSettingPage(wxWindow* parent);
  bool SaveColours();
  std::array<ColourRef, kEditColourCount> pageColours() const { return coloursAs<kEditColourCount>(); }
  CColorStatic* hint() const { return m_hint; }

 private:
  CColorStatic* m_hint = nullptr;
};

// Page 2, "编辑器背景色设置": the nine colours of [EditBkColor].
class CEditorBackColorSettingPage : public CColourSettingPage {
 public:
  explicit CEditorBackColorSettingPage(wxWindow* parent);
  bool SaveColours();
  std::array<ColourRef, kEditBkColourCount> pageColours() const { return coloursAs<kEditBkColourCount>(); }
};

// Page 3, "生成APK环境设置": the Java program of the Android build.
class CQKAndroidSettingPage : public wxPanel {
 public:
  enum { IDC_JAVA = 1194, IDC_BROWSE = 1111, IDC_DETECT = 1112 };
  explicit CQKAndroidSettingPage(wxWindow* parent);
  // [APKSDK] java = the path, then g_javaPath; false when it could not be written.
  bool SaveJavaPath();
  void OnBrowseJava();
  void OnDetectJava();
  const wxString& javaPath() const { return m_path; }
  wxTextCtrl* pathEdit() const { return m_edit; }
  wxButton* browseButton() const { return m_browse; }
  wxButton* detectButton() const { return m_detect; }

 private:
  wxTextCtrl* m_edit = nullptr;
  wxButton* m_browse = nullptr;
  wxButton* m_detect = nullptr;
  wxString m_path;
};

// Page 4, "其他设置": the two re-format switches, stored at their click.
class CEditOtherSettingPage : public wxPanel {
 public:
  enum { IDC_DELETE_LINE = 1220, IDC_AUTO_SET = 1221 };
  explicit CEditOtherSettingPage(wxWindow* parent);
  void OnRemoveBlankLinesToggled();
  void OnSmartFormatToggled();
  wxCheckBox* removeBlankLines() const { return m_deleteLine; }
  wxCheckBox* smartLayout() const { return m_autoSet; }

 private:
  wxCheckBox* m_deleteLine = nullptr;
  wxCheckBox* m_autoSet = nullptr;
};

class CQKSettingDlg : public wxDialog {
 public:
  enum { IDC_TAB = 1090 };
  // Without a parent, as the frame's command makes it.
  explicit CQKSettingDlg(wxWindow* parent = nullptr);

  // The pages' values for the decision of OK.
  OptionsPageValues PageValues() const;
  // OK: stores and re-applies what changed, then ends the dialog.
  void OnOkClicked();

  wxNotebook* notebook() const { return m_tab; }
  CEditorSettingPage* editorPage() const { return m_editorPage; }
  CEditColorSettingPage* colourPage() const { return m_colourPage; }
  CEditorBackColorSettingPage* backColourPage() const { return m_backPage; }
  CQKAndroidSettingPage* javaPage() const { return m_javaPage; }
  CEditOtherSettingPage* otherPage() const { return m_otherPage; }

 private:
  wxNotebook* m_tab = nullptr;
  CEditorSettingPage* m_editorPage = nullptr;
  CEditColorSettingPage* m_colourPage = nullptr;
  CEditorBackColorSettingPage* m_backPage = nullptr;
  CQKAndroidSettingPage* m_javaPage = nullptr;
  CEditOtherSettingPage* m_otherPage = nullptr;
};

// Gives the font to every open code and XML view, and the text or background
// colours to every open code view, as the decision says.
void ApplyOptionsToOpenViews(const OptionsOkDecision& decision);

// The frame's "选项" command: the dialog, modal, without a parent.
void RunOptionsDialog();
