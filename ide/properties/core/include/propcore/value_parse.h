// The one set of readers of typed row texts. None of them throws; a text
// that is not a value of its kind gives no value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formmodel/controls.h"

// A decimal integer: optional blanks, an optional sign and digits, optional
// blanks, nothing else; none when out of the int32 range.
std::optional<int32_t> ParseRowInteger(std::u16string_view text);
// "True" or "False" exactly.
std::optional<bool> ParseTruthText(std::u16string_view text);
std::u16string TruthText(bool on);
// The position of the text among the options; none when it is not one.
std::optional<int> OptionIndex(const std::vector<std::u16string>& options, std::u16string_view text);
// Six hexadecimal digits in red, green, blue order (a leading "#" allowed).
std::optional<COLORREF> ParseColourText(std::u16string_view text);
std::u16string ColourText(COLORREF colour);
// A font as 13 numbers and the face name joined by blanks; none when a
// number is missing or not a number.
std::optional<LOGFONTW> ParseFontText(std::u16string_view text);

// Trimmed at both ends and lower-cased (ASCII letters; the Chinese names have no case).
std::u16string TrimLower(std::u16string_view text);
std::u16string Trim(std::u16string_view text);

// What a window text cannot hold in each kind of text row; empty when the
// text is fine, else the short message the row is set back with.
enum class TextField { Free, Tip, PictureName, Url, Title, FaceName };
std::u16string RefuseRowText(TextField field, std::u16string_view text);
