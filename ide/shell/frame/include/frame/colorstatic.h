// The coloured label (shellwidgets/colorstatic.h) for the frame's users, and
// the page record of the tab items editor.
#pragma once

#include "base/settings.h"
#include "shellwidgets/colorstatic.h"

// The button-face colour the designer writes into window texts: a fixed value,
// never the desktop theme's, so designs read the same everywhere.
constexpr ColourRef kDesignButtonFace = 0x00F0F0F0;

class CQKTabPage;

// One page of a tab control as the tab items editor lists it.
struct TABPAGE_ITEM {
  CQKTabPage* page = nullptr;  // the designer's page window; null for a page still to be made
  ColourRef backColour = kDesignButtonFace;
  wxString backImage;  // the page's background image name, empty for none
  wxString title;      // the tab's text
};

void InitTabPageRecord(TABPAGE_ITEM& item);
