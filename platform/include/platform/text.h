// Text conversions between the encodings QK meets: UTF-16 ("wide", as the
// stored formats and the Windows-style interfaces use it), UTF-8 (sources,
// project files, network payloads) and "ANSI" (code page 936, GBK, at the
// borders of outside libraries and peers that come from Chinese Windows).
#pragma once

#include <string>
#include <string_view>

// UTF-16 -> UTF-8. Unpaired surrogates become U+FFFD.
std::string WideToUtf8(std::u16string_view text);
// UTF-8 -> UTF-16. Malformed sequences become U+FFFD, one per bad byte.
std::u16string Utf8ToWide(std::string_view text);
// The same written to `out`, which has room for text.size() units (never more
// are written); returns how many were.
size_t Utf8ToWideInto(std::string_view text, char16_t* out);
// UTF-16 -> ANSI in the given code page ("CP936" unless told). Characters the
// code page lacks become '?'.
std::string WideToAnsi(std::u16string_view text, const char* codepage = "CP936");
// ANSI -> UTF-16. Bytes that do not decode become U+FFFD.
std::u16string AnsiToWide(std::string_view text, const char* codepage = "CP936");

// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view text);
// The length of the longest prefix of `text` of at most `maxBytes` bytes that
// does not end inside a UTF-8 sequence (one cut short by the limit or by the
// end of the text is left out whole).
size_t Utf8CutLength(std::string_view text, size_t maxBytes);

// The lower-case form of one code point as the Unicode tables give it,
// whatever locale the process runs in; a letter outside ASCII never folds to
// an ASCII one (the Kelvin sign stays itself), so ASCII texts compare as ASCII.
char32_t FoldCaseSimple(char32_t c);
