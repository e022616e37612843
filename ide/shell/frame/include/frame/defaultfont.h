// The environment's default font: 12-pixel 新宋体, made at start-up and used by
// the output pane's lists and the dialogs.
#pragma once

#include <wx/font.h>

extern wxFont g_defaultFont;

// The font at the largest whole point size whose characters are at most
// `height` pixels tall on the screen: the size wxFont::SetPixelSize settles
// on. That one halves and doubles its way there from the font's size, and
// each size it tries costs the toolkit a font lookup of its own (for a face
// that is missing, a search through every installed font); this one steps
// from the size the font's present height points to, and so tries two or
// three sizes where that took six or more.
wxFont PixelHeightFont(wxFont font, int height);

