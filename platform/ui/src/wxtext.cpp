#include "platform/wxtext.h"

namespace qk {

std::u16string ToU16(const wxString& s) {
  std::u16string out;
  out.reserve(s.length());
  for (wxUniChar ch : s) {
    uint32_t c = ch.GetValue();
    if (c >= 0x10000) {
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

wxString FromU16(std::u16string_view s) {
  wxString out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    uint32_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    out += wxUniChar(c);
  }
  return out;
}

}  // namespace qk
