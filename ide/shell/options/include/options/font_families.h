// The font families the editor page offers and how a face is found among
// them. The list is the toolkit's enumeration, sorted without regard to case
// with each family once; it is made once per run, because enumerating the
// desktop's fonts is the slow part of opening the options.
#pragma once

#include <wx/string.h>

#include <string>
#include <vector>

// Sorted ignoring case (ties in plain order), each family once ignoring case.
std::vector<wxString> SortFontFamilies(std::vector<wxString> families);

// The installed families, enumerated on the first call.
const std::vector<wxString>& InstalledFontFamilies();

// The first entry that begins with `face` ignoring case; -1 when none does
// (and for an empty face).
int FindFontPrefix(const std::vector<wxString>& families, const wxString& face);

// Where a face is shown in the list: its own entry by prefix; else, when the
// face is not installed, the entry of the Chinese family the desktop puts in
// its place (`substitute`, qk::CjkFontSubstitute unless a test gives one),
// found ignoring case. -1 when neither is there.
using FontSubstituteFn = std::string (*)(const std::string& face);
int FindFaceOrSubstitute(const std::vector<wxString>& families, const wxString& face,
                         FontSubstituteFn substitute = nullptr);
