// The editor's and start-up settings read from a MainSettings.ini made of
// arbitrary bytes, and colour texts made of the same bytes. Reading may not
// crash; a colour written back in the store's own form must read as written,
// from the file as from the text. The file lies in the input's private folder.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <wx/string.h>

#include "../common/private_folder.h"
#include "base/globals.h"
#include "base/settings.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// A colour's text reads back to the colour, also with a "0x" in front, blanks
// before it and anything that is no digit behind it.
void CheckColourText(ColourRef value) {
  const wxString text = FormatColourText(value);
  Check(ParseColourText(text) == value);
  Check(ParseColourText("0x" + text) == value);
  Check(ParseColourText(" \t0X" + text + " ;") == value);
  Check(ParseColourText(text + "g1") == value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  // The bytes as a colour text, read as UTF-8 and byte by byte.
  for (const wxString& text :
       {wxString::FromUTF8(bytes.data(), bytes.size()), wxString(bytes.data(), wxConvISO8859_1, bytes.size())}) {
    const ColourRef value = ParseColourText(text);
    Check(ParseColourText(text + "g") == value);
    CheckColourText(value);
  }

  fuzz::PrivateFolder folder("qk-mainsettings-fuzz");
  if (folder.path().empty()) return 0;
  const std::string path = folder.Put("MainSettings.ini", bytes);
  Check(!path.empty());
  g_settingsPath = wxString::FromUTF8(path);
  ResetSettingsToDefaults();
  LoadEditorSettings();
  LoadStartupSettings();

  // A colour written back reads as written; the other colours are unchanged.
  const auto colours = g_editColours;
  const auto backs = g_editBkColours;
  const ColourRef value = (colours[kColKeywords] ^ backs[kBkCode]) + static_cast<ColourRef>(size);
  if (WriteMainSetting("EditColor", kEditColourKeys[kColString].key, FormatColourText(value))) {
    ResetSettingsToDefaults();
    LoadEditorSettings();
    Check(g_editColours[kColString] == value);
    for (size_t i = 0; i < colours.size(); ++i)
      if (i != kColString) Check(g_editColours[i] == colours[i]);
    Check(g_editBkColours == backs);
  }

  g_settingsPath.clear();
  ResetSettingsToDefaults();
  return 0;
}
