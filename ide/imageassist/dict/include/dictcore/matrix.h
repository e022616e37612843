// Binarising a picture by a colour description (text pixels white, the rest
// black) and cutting its white pixels into glyphs whose dot matrices encode
// their top 11 rows column by column. Toolkit-free.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictcore/dictionary.h"
#include "imagecore/picture.h"

namespace qk::dict {

// Rows of a glyph that its dot matrix encodes.
constexpr int kMatrixRows = 11;

// One item of a colour description: a pixel matches when each of its red,
// green and blue lies within the tolerance of the colour's.
struct ColourPair {
  uint8_t red = 0, green = 0, blue = 0;
  uint8_t toleranceRed = 0, toleranceGreen = 0, toleranceBlue = 0;
};

// The value of a hexadecimal digit of either case; -1 for any other character.
int HexDigitValue(char16_t c);
// The text without blanks (space, tab, CR, LF, VT, FF) at either end.
std::u16string_view TrimBlanks(std::u16string_view s);
// A base-16 number as the C library reads one: trimmed, an optional 0x, then
// digits up to the first other character; too large a number stays at the
// largest, nothing readable gives 0.
uint32_t ReadHex(std::u16string_view s);

// Items RRGGBB-RRGGBB joined by "|"; an empty text counts as
// "000000-000000". Parsing ends at the first item without "-". Numbers are
// trimmed and read as hexadecimal (a leading 0x allowed, reading stops at the
// first other character, nothing readable gives 0).
std::vector<ColourPair> ParseColourDescription(std::u16string_view description);

// A pixel is white only when it is exactly RGB 255,255,255.
inline bool IsWhite(const uint8_t* rgb) { return rgb[0] == 255 && rgb[1] == 255 && rgb[2] == 255; }

// The binarised picture of the top-left part of `source` that fits
// viewWidth x viewHeight: white where some pair matches, black elsewhere.
image::RgbPicture Binarize(const image::RgbPicture& source, const std::vector<ColourPair>& pairs, int viewWidth,
                           int viewHeight);

// The picture cut to the box of its white pixels; nothing when it has none.
std::optional<image::RgbPicture> CropToWhiteBox(const image::RgbPicture& picture);

// The key of a glyph picture (cropped to its white pixels): the matrix of its
// top 11 rows, the white pixels of all its rows, its height.
DictEntry DotMatrixOf(const image::RgbPicture& glyph);

// A glyph found by segmentation: its box in the picture's coordinates (the
// box of its white pixels) and its key.
struct Glyph {
  int left = 0, top = 0, width = 0, height = 0;
  DictEntry entry;  // name empty
};
// The glyphs of a binarised picture one after the other, in the order of
// their leftmost white pixel (by column, then from the top). Each grows from
// its seed pixel rightwards, up and down until the edge lines just added hold
// no white pixel; pieces apart from it (the dot of an "i") come later.
std::vector<Glyph> SegmentGlyphs(const image::RgbPicture& binarised);

// The page's extraction: nothing without a binarised picture; otherwise the
// extracted list is emptied and filled with the whole text as one glyph
// (several = false) or with its glyphs one after the other (several = true).
void ExtractMatrices(DictionaryPage& page, const image::RgbPicture* binarised, bool several);

}  // namespace qk::dict
