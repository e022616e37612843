// Small text helpers of the catalogue's display models, on UTF-8 bytes.
// White space is the ASCII set a trim removes: blank, tab, line feed,
// carriage return, vertical tab and form feed.
#pragma once

#include <string>
#include <string_view>

namespace qk_text {

inline bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

inline std::string_view TrimLeftView(std::string_view s) {
  size_t b = 0;
  while (b < s.size() && IsSpace(s[b])) ++b;
  return s.substr(b);
}

inline std::string_view TrimmedView(std::string_view s) {
  s = TrimLeftView(s);
  size_t e = s.size();
  while (e > 0 && IsSpace(s[e - 1])) --e;
  return s.substr(0, e);
}

inline std::string Trimmed(std::string_view s) { return std::string(TrimmedView(s)); }

// ASCII A-Z folded to a-z; every other byte unchanged.
inline std::string AsciiLower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace qk_text
