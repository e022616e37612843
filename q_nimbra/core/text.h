// The six text conversions of the library and its one code page.
//
// "ANSI" is the library-wide code page (an iconv name, "CP936" = GBK unless a
// caller changes it). UTF-16 is char16_t, so every size counted in wide units
// is a count of UTF-16 units as on the original platform. Every conversion
// stops at the first zero of its input; characters the target code page lacks
// become '?', malformed input becomes U+FFFD.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qn {

// The code page of every ANSI text the exports take and give.
void SetCodePage(const std::string& iconvName);
std::string CodePage();

std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToAnsi(std::u16string_view text);
std::u16string AnsiToUtf16(std::string_view text);
std::string AnsiToUtf8(std::string_view text);
std::string Utf8ToAnsi(std::string_view text);

// Length of a zero-terminated UTF-16 text, in units.
size_t WideLength(const char16_t* text);

// True when no byte has its high bit set (the text reads the same in UTF-8 and
// in any ANSI code page).
bool IsAscii(std::string_view bytes);
bool IsAscii(std::u16string_view units);

// One pass over a zero-terminated text: its length in bytes, up to `limit`
// (the index of its zero, or `limit` when none comes first), and whether
// those bytes are all ASCII.
size_t ScanText(const char* text, size_t limit, bool* ascii);

// The text up to its first zero.
std::string_view UpToZero(std::string_view text);
std::u16string_view UpToZero(std::u16string_view text);

}  // namespace qn
