// A colour as Windows programs store it, 0x00BBGGRR (red in the low byte),
// and its conversions to and from the toolkit's colour.
#pragma once

#include <wx/colour.h>

#include <cstdint>

using ColourRef = uint32_t;

inline constexpr uint8_t RedOf(ColourRef c) { return static_cast<uint8_t>(c & 0xFF); }
inline constexpr uint8_t GreenOf(ColourRef c) { return static_cast<uint8_t>((c >> 8) & 0xFF); }
inline constexpr uint8_t BlueOf(ColourRef c) { return static_cast<uint8_t>((c >> 16) & 0xFF); }
inline constexpr ColourRef MakeColourRef(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<ColourRef>(r) | (static_cast<ColourRef>(g) << 8) | (static_cast<ColourRef>(b) << 16);
}

inline wxColour ColourFromRef(ColourRef c) { return wxColour(RedOf(c), GreenOf(c), BlueOf(c)); }
inline ColourRef RefFromColour(const wxColour& c) { return MakeColourRef(c.Red(), c.Green(), c.Blue()); }
