// Our own LOGFONTW: the font description the window texts and the pane carry,
// laid out as the Windows structure (five 32-bit fields, eight bytes and a
// face name of 32 UTF-16 units with its terminating zero). Only the painter
// turns one into a toolkit font.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct LOGFONTW {
  int32_t lfHeight = 0;
  int32_t lfWidth = 0;
  int32_t lfEscapement = 0;
  int32_t lfOrientation = 0;
  int32_t lfWeight = 0;
  uint8_t lfItalic = 0;
  uint8_t lfUnderline = 0;
  uint8_t lfStrikeOut = 0;
  uint8_t lfCharSet = 0;
  uint8_t lfOutPrecision = 0;
  uint8_t lfClipPrecision = 0;
  uint8_t lfQuality = 0;
  uint8_t lfPitchAndFamily = 0;
  char16_t lfFaceName[32] = {};

  std::u16string FaceName() const;
  // Stores at most 31 units, up to the first zero, and zeros after them.
  void SetFaceName(std::u16string_view face);
  bool operator==(const LOGFONTW& other) const;
  bool operator!=(const LOGFONTW& other) const { return !(*this == other); }
};
static_assert(sizeof(LOGFONTW) == 92, "LOGFONTW must keep the Windows layout");

// The designer's default control font: -11 0 0 0 400 0 0 0 134 0 0 0 0
// "MS Shell Dlg 2". Every placed control carries it unless it has its own.
LOGFONTW DefaultControlFont();

// The font as fourteen fields joined by single blanks: thirteen decimal
// numbers (the bytes unsigned) and the face name unchanged.
std::u16string LogFontToText(const LOGFONTW& font);
// Reads any text up to its first zero: fields cut at single blanks, numbers read like wcstol
// (clamped to 32 bits, bytes keep their low 8 bits), the face name all that
// follows the thirteenth blank, cut to 31 units; missing fields stay 0.
LOGFONTW TextToLogFont(std::u16string_view text);
