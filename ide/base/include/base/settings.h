// The settings store: MainSettings.ini in the install folder (UTF-16LE), read
// and written by section and key, and the editor and start-up settings that are
// loaded into globals at start-up.
#pragma once

#include <wx/string.h>

#include <array>
#include <atomic>
#include <cstdint>

// The text of [section] key, at most 1023 characters; "" when missing.
wxString ReadMainSetting(wxString section, wxString key);
// Writes [section] key=value; false when the file cannot be written (or start-up
// never set the settings path).
bool WriteMainSetting(wxString section, wxString key, wxString value);

// A colour as Windows stores it: 0x00BBGGRR.
using ColourRef = uint32_t;

enum EditColourIndex { kColKeywords, kColNumber, kColString, kColApi, kColComment, kColText, kEditColourCount };
enum EditBkColourIndex {
  kBkCode, kBkFoldMargin, kBkFoldLines, kBkLineMargin, kBkLineNumber,
  kBkBreakpoint, kBkCaretLine, kBkSelection, kBkSelectionText, kEditBkColourCount
};

extern wxString g_editorFontFace;
extern int g_editorFontSize;
extern bool g_editorFontBold;
extern int g_editorTabWidth;
extern bool g_replaceFullWidth;
extern std::array<ColourRef, kEditColourCount> g_editColours;
extern std::array<ColourRef, kEditBkColourCount> g_editBkColours;
extern wxString g_javaPath;
extern bool g_formatRemoveBlankLines;
extern bool g_formatSmartLayout;
extern bool g_showStartPage;
extern bool g_closeStartPageAfterLoad;
// Read by the automatic backup thread, written by the backup manager on the UI
// thread and by the thread itself when a backup fails.
extern std::atomic<bool> g_autoBackupEnabled;
extern std::atomic<int> g_autoBackupMinutes;

// The editor settings the font page edits.
struct EDITOR_SETTINGS {
  wxString fontFace;
  int fontSize = 11;
  bool bold = false;
  int tabWidth = 4;
  bool replaceFullWidth = true;
};

// The empty record: "", 0, regular, tab width 8, no replacement.
void InitEditorSettings(EDITOR_SETTINGS& record);

void LoadEditorSettings();
void LoadStartupSettings();
// Applies the settings the author chose and writes them; a write that fails is
// told ("保存设置失败: <path>") and gives false. Tells SettingsChanged.
bool SaveEditorSettings(const EDITOR_SETTINGS& settings);
// Tells the author that a setting they changed could not be written.
void TellSettingsNotSaved();
// Puts every settings global back to its built-in value (start-up does this
// implicitly; tests that load twice need it).
void ResetSettingsToDefaults();

// The keys and default texts of the colour globals, in index order.
struct ColourKey {
  const char* key;
  const char* defaultText;
};
extern const std::array<ColourKey, kEditColourCount> kEditColourKeys;
extern const std::array<ColourKey, kEditBkColourCount> kEditBkColourKeys;

// Leading hexadecimal digits of the text; 0 when there are none.
ColourRef ParseColourText(const wxString& text);
// A number as the settings read one: leading blanks, a sign, then leading
// decimal digits (no digits gives 0).
int ParseDecimalText(const wxString& text);
// "%06X" of the value.
wxString FormatColourText(ColourRef value);
