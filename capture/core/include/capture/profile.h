// LXPryx's settings profile: a file of the application "LXPryx" in the
// user's home (~/.LXPryx), by section and entry.
#pragma once

#include <wx/string.h>

namespace lx {

// The integer stored under section/entry; `def` when it is missing or is
// not a plain decimal integer of the int range.
int GetProfileInt(const wxString& section, const wxString& entry, int def);
// Stores the integer; false when the profile cannot be written.
bool WriteProfileInt(const wxString& section, const wxString& entry, int value);
wxString GetProfileString(const wxString& section, const wxString& entry, const wxString& def);
bool WriteProfileString(const wxString& section, const wxString& entry, const wxString& value);
// Removes the entry; false when the profile cannot be written.
bool DeleteProfileEntry(const wxString& section, const wxString& entry);

}  // namespace lx
