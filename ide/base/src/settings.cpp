#include "base/settings.h"

#include "platform/profile.h"
#include "platform/wxtext.h"
#include "base/events.h"
#include "base/globals.h"
#include "base/notifier.h"
#include "platform/msgbox.h"

wxString g_editorFontFace = "新宋体";
int g_editorFontSize = 11;
bool g_editorFontBold = false;
int g_editorTabWidth = 4;
bool g_replaceFullWidth = true;
std::array<ColourRef, kEditColourCount> g_editColours{};
std::array<ColourRef, kEditBkColourCount> g_editBkColours{};
wxString g_javaPath;
bool g_formatRemoveBlankLines = false;
bool g_formatSmartLayout = false;
bool g_showStartPage = true;
bool g_closeStartPageAfterLoad = true;
std::atomic<bool> g_autoBackupEnabled{true};
std::atomic<int> g_autoBackupMinutes{60};

const std::array<ColourKey, kEditColourCount> kEditColourKeys{{
    {"keywords", "FF0000"}, {"number", "8B8600"}, {"string", "1515A3"},
    {"qkapi", "8000FF"},    {"comment", "008000"}, {"text", "000000"},
}};
const std::array<ColourKey, kEditBkColourCount> kEditBkColourKeys{{
    {"code", "FFFFFF"}, {"expbk", "F5F5F5"}, {"expline", "A5A5A5"},
    {"linebk", "F0F0F0"}, {"line", "8B8600"}, {"bp", "b0ffff"},
    {"curline", "b0ffff"}, {"seltextbk", "c8c8c8"}, {"seltext", "6f3d11"},
}};

namespace {

// Decimal text to int as the C run time's text-to-int does: leading blanks, a
// sign, then digits; anything else ends the number (no digits gives 0).
int ParseDecimal(const wxString& text) {
  size_t i = 0;
  while (i < text.length() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.length() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.length() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i].GetValue() - '0');
    if (value > 0x7FFFFFFFLL) { value = 0x7FFFFFFFLL; }
  }
  return static_cast<int>(negative ? -value : value);
}

bool IsOne(const wxString& text) { return text == "1"; }
// The start-up flags are turned off by the word "False" in any case.
bool IsFalseWord(const wxString& text) { return text.CmpNoCase("False") == 0; }

ColourRef ReadColour(const char* section, const ColourKey& k) {
  wxString text = ReadMainSetting(section, k.key);
  if (text.empty()) text = k.defaultText;
  return ParseColourText(text);
}

}  // namespace

ColourRef ParseColourText(const wxString& text) {
  size_t i = 0;
  while (i < text.length() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i + 1 < text.length() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) i += 2;
  uint64_t value = 0;
  for (; i < text.length(); ++i) {
    wxUniChar c = text[i];
    int digit;
    if (c >= '0' && c <= '9') digit = c.GetValue() - '0';
    else if (c >= 'a' && c <= 'f') digit = c.GetValue() - 'a' + 10;
    else if (c >= 'A' && c <= 'F') digit = c.GetValue() - 'A' + 10;
    else break;
    value = value * 16 + digit;
    if (value > 0xFFFFFFFFull) value = 0xFFFFFFFFull;
  }
  return static_cast<ColourRef>(value);
}

wxString FormatColourText(ColourRef value) { return wxString::Format("%06X", value); }

wxString ReadMainSetting(wxString section, wxString key) {
  if (g_settingsPath.empty()) return wxString();
  return qk::FromU16(qk::profile::GetString(qk::ToU16(section), qk::ToU16(key), u"",
                                            qk::ToUtf8(g_settingsPath), 1024));
}

bool WriteMainSetting(wxString section, wxString key, wxString value) {
  if (g_settingsPath.empty()) return false;
  return qk::profile::WriteString(qk::ToU16(section), qk::ToU16(key), qk::ToU16(value),
                                  qk::ToUtf8(g_settingsPath));
}

void ResetSettingsToDefaults() {
  g_editorFontFace = "新宋体";
  g_editorFontSize = 11;
  g_editorFontBold = false;
  g_editorTabWidth = 4;
  g_replaceFullWidth = true;
  for (size_t i = 0; i < kEditColourKeys.size(); ++i) g_editColours[i] = ParseColourText(kEditColourKeys[i].defaultText);
  for (size_t i = 0; i < kEditBkColourKeys.size(); ++i)
    g_editBkColours[i] = ParseColourText(kEditBkColourKeys[i].defaultText);
  g_javaPath.clear();
  g_formatRemoveBlankLines = false;
  g_formatSmartLayout = false;
  g_showStartPage = true;
  g_closeStartPageAfterLoad = true;
  g_autoBackupEnabled = true;
  g_autoBackupMinutes = 60;
}

namespace {
// The colour globals hold their defaults before any file is read.
const bool g_coloursInitialised = [] {
  ResetSettingsToDefaults();
  return true;
}();
}  // namespace

void LoadEditorSettings() {
  (void)g_coloursInitialised;
  wxString v = ReadMainSetting("Editor", "FontFace");
  if (!v.empty()) g_editorFontFace = v;
  v = ReadMainSetting("Editor", "FontSize");
  if (!v.empty()) g_editorFontSize = ParseDecimal(v);
  v = ReadMainSetting("Editor", "FontBold");
  if (!v.empty()) g_editorFontBold = IsOne(v);
  v = ReadMainSetting("Editor", "TabWidth");
  if (!v.empty()) g_editorTabWidth = ParseDecimal(v);
  v = ReadMainSetting("Editor", "ReplaceSign");
  if (!v.empty()) g_replaceFullWidth = IsOne(v);
  for (size_t i = 0; i < kEditColourKeys.size(); ++i) g_editColours[i] = ReadColour("EditColor", kEditColourKeys[i]);
  for (size_t i = 0; i < kEditBkColourKeys.size(); ++i)
    g_editBkColours[i] = ReadColour("EditBkColor", kEditBkColourKeys[i]);
  g_javaPath = ReadMainSetting("APKSDK", "java");
  g_formatRemoveBlankLines = IsOne(ReadMainSetting("OtherSetting", "deleteLine"));
  g_formatSmartLayout = IsOne(ReadMainSetting("OtherSetting", "autoSet"));
}

void LoadStartupSettings() {
  if (IsFalseWord(ReadMainSetting("StartPage", "Show"))) g_showStartPage = false;
  if (IsFalseWord(ReadMainSetting("StartPage", "Close"))) g_closeStartPageAfterLoad = false;
  if (IsFalseWord(ReadMainSetting("BakManager", "Run"))) g_autoBackupEnabled = false;
  wxString v = ReadMainSetting("BakManager", "Time");
  if (!v.empty()) g_autoBackupMinutes = ParseDecimal(v);
}

bool SaveEditorSettings(const EDITOR_SETTINGS& s) {
  g_editorFontFace = s.fontFace;
  g_editorFontSize = s.fontSize;
  g_editorFontBold = s.bold;
  g_editorTabWidth = s.tabWidth;
  g_replaceFullWidth = s.replaceFullWidth;
  bool ok = WriteMainSetting("Editor", "FontFace", s.fontFace);
  ok = WriteMainSetting("Editor", "FontSize", wxString::Format("%d", s.fontSize)) && ok;
  ok = WriteMainSetting("Editor", "FontBold", wxString::Format("%d", s.bold ? 1 : 0)) && ok;
  ok = WriteMainSetting("Editor", "TabWidth", wxString::Format("%d", s.tabWidth)) && ok;
  ok = WriteMainSetting("Editor", "ReplaceSign", wxString::Format("%d", s.replaceFullWidth ? 1 : 0)) && ok;
  if (!ok) {
    TellSettingsNotSaved();
    return false;
  }
  qk::Publish(qk::events::SettingsChanged{"Editor"});
  return true;
}

void TellSettingsNotSaved() { QkMessageBox(wxString::FromUTF8("保存设置失败: ") + g_settingsPath); }

int ParseDecimalText(const wxString& text) { return ParseDecimal(text); }

void InitEditorSettings(EDITOR_SETTINGS& record) {
  record.fontFace.clear();
  record.fontSize = 0;
  record.bold = false;
  record.tabWidth = 8;
  record.replaceFullWidth = false;
}
