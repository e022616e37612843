// What the option pages share: their size, caption rows and text literals.
#pragma once

#include <wx/string.h>

#include "du_layout.h"

class wxWindow;

// The page size of every page, in dialog units.
constexpr int kPageWidthDu = 292;
constexpr int kPageHeightDu = 163;

// A caption that divides a page: its text, then a row of hyphens to the
// page's right margin, as one row of the layout.
void AddCaptionRow(DuLayout& layout, wxWindow* page, const wxString& caption, int gapDu = 4);

// The page's client size from its layout, at least the page size.
void FinishPage(DuLayout& layout, wxWindow* page);

// UTF-8 literals of the sources as the toolkit's strings.
inline wxString U8(const char* text) { return wxString::FromUTF8(text); }
