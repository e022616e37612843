// What the options dialog's OK does, decided without a window: which of the
// editor settings, the text colours, the background colours and the Java path
// are stored, and so which open views take them again. The dialog reads its
// pages into OptionsPageValues, asks DecideOptionsOk and carries the answer
// out (options/settingdlg.h).
#pragma once

#include <wx/string.h>

#include <array>

#include "base/settings.h"

// The editor page's controls as OK reads them.
struct EditorPageValues {
  // The font list's selected text; hasFace is false when nothing is selected.
  bool hasFace = false;
  wxString face;
  // The size list's selected text.
  bool hasSize = false;
  wxString sizeText;
  bool bold = false;
  // The tab width box's text as typed.
  wxString tabText;
  bool replaceFullWidth = true;
};

struct OptionsPageValues {
  EditorPageValues editor;
  // The editor settings the page showed when it opened.
  EDITOR_SETTINGS remembered;
  std::array<ColourRef, kEditColourCount> foreColours{};
  std::array<ColourRef, kEditBkColourCount> backColours{};
  wxString javaPath;
};

// The colour globals OK compares the pages with.
struct OptionsGlobals {
  std::array<ColourRef, kEditColourCount> foreColours{};
  std::array<ColourRef, kEditBkColourCount> backColours{};
};
OptionsGlobals CurrentOptionsGlobals();

struct OptionsOkDecision {
  // Store `editor` (SaveEditorSettings) and give its font to every open code
  // and XML view.
  bool storeEditor = false;
  EDITOR_SETTINGS editor;
  // Store all six text colours and re-colour the open code views.
  bool storeForeColours = false;
  // Store all nine background colours and re-colour the open code views.
  bool storeBackColours = false;
  // Stored every time, changed or not, empty or not.
  wxString javaPath;
};

OptionsOkDecision DecideOptionsOk(const OptionsPageValues& pages, const OptionsGlobals& globals);

// The tab width a typed text gives: its leading number, above 8 becomes 8,
// below 0 becomes 4 (so a text without digits gives 0).
int TabWidthFromText(const wxString& text);
