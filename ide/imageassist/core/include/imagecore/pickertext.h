// The texts of the colour picker and the search range dialog without a
// window: colour texts, typed numbers and points, the Android search range
// and the multi-point colour string with tolerances. UTF-8; any thread.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qk::image {

// Six upper-case hexadecimal digits in red, green, blue order of a COLORREF
// (red in the low byte).
std::string ColourText(uint32_t colorref);

// The C library's reading of a decimal integer: leading blanks skipped, an
// optional sign, digits up to the first other character; 0 without digits.
// A value beyond the 32-bit range stops at its limit.
int LeadingInt(std::string_view text);

// A text of digits only, as the typed coordinates hold: its value, 0 when it
// does not fit a 32-bit integer (or is empty).
int DigitsValue(std::string_view digits);

// "x,y": x before the first comma, y after it; without a comma x is 0 and y
// the whole text (each read with LeadingInt).
struct PickPoint {
  int x = 0, y = 0;
  bool operator==(const PickPoint& o) const { return x == o.x && y == o.y; }
};
PickPoint ParsePoint(std::string_view text);

// The Android search range: four parts split at the first three commas.
// Nothing when there are fewer than three commas or the fourth part holds
// another one; each part is read with LeadingInt.
struct SearchRange {
  int left = 0, top = 0, right = 0, bottom = 0;
};
std::optional<SearchRange> ParseSearchRange(std::string_view text);
// "%d,%d,%d,%d 宽高[%d,%d]" with the width and height right - left and
// bottom - top (worked out in 64 bits, so the limits cannot overflow).
std::string SearchRangeText(const SearchRange& range);

// One colour-point row of the picker as its edits hold it.
struct ColourPointRow {
  bool ticked = false;
  std::string point;      // "x,y" or empty
  std::string colour;     // RRGGBB
  std::string tolerance;  // RRGGBB, blanks or empty for 000000
};

// The multi-point colour string of ten rows (row 1 the reference point):
// "C1-T1" in quotation marks, then, when later ticked rows with coordinates
// follow, a comma and "dx|dy|C-T,..." in quotation marks. Empty when row 1
// is not ticked; nothing (keep the old text) when row 1 has no coordinates.
std::optional<std::string> MultiPointString(const std::array<ColourPointRow, 10>& rows);

}  // namespace qk::image
