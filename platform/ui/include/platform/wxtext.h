// wxString <-> UTF-16 and UTF-8 without a detour through the locale.
#pragma once

#include <wx/string.h>

#include <string>
#include <string_view>

namespace qk {

std::u16string ToU16(const wxString& s);
wxString FromU16(std::u16string_view s);
inline std::string ToUtf8(const wxString& s) {
  wxScopedCharBuffer b = s.utf8_str();
  return std::string(b.data(), b.length());
}
inline wxString FromUtf8(std::string_view s) { return wxString::FromUTF8(s.data(), s.size()); }

}  // namespace qk
