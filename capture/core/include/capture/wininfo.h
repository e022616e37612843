// The window-information and colour pages' texts without a window: the
// child-window tree's item texts and their split, handle texts in both
// bases, the digits-only and colour boxes' cuts, RGB to hue, saturation
// and lightness on the 0..240 scale, and the colour generator.
#pragma once

#include <wx/string.h>

#include <cstdint>

namespace lx {

// "句柄:%x 类名:%s 标题:%s".
wxString TreeItemText(unsigned long handle, const wxString& className, const wxString& title);
// An item text split into its handle, class and title texts: the first
// three characters dropped, the handle up to the blank before "类名:", the
// class up to the blank before "标题:", the title all after the first
// "标题:". A missing mark leaves the parts after it empty.
struct TreeItemParts {
  wxString handle, className, title;
};
TreeItemParts SplitTreeItemText(const wxString& text);

// A handle text read in one base and written in the other ("%d" / "%x");
// a text that is no number reads as 0.
wxString HexHandleToDecimal(const wxString& hex);
wxString DecimalHandleToHex(const wxString& decimal);

// A box's text after a change and where the caret goes; `changed` when the
// text is not the one typed.
struct BoxCut {
  wxString text;
  long caret = 0;
  bool changed = false;
};
// Cut before the first character that is no ASCII digit.
BoxCut DigitsOnly(const wxString& text);
// The hexadecimal colour box: upper case, at most 6 characters, cut before
// the first character that is no hexadecimal digit.
BoxCut HexColourCut(const wxString& text);
// The decimal colour box: digits only; a number above 16777215 loses its
// last digit (caret at the end).
BoxCut DecimalColourCut(const wxString& text);
// The leading digits of a text in the base, as a number (0 for none).
uint32_t LeadingNumber(const wxString& text, int base);

struct Hsl240 {
  int h = 0, s = 0, l = 0;
};
// Hue, saturation and lightness on the 0..240 scale, in single precision.
Hsl240 RgbToHsl240(int red, int green, int blue);

// The generator's number bases.
enum : int { kBaseHex = 0, kBaseDecimal = 1 };
struct GeneratedColour {
  int wrong = -1;  // 0 red, 1 green, 2 blue: the first text that is wrong
  uint32_t rrggbb = 0;
};
// R, G and B texts to a colour: trimmed and upper-cased; in hexadecimal a
// text of more than 2 characters is wrong; a text that is no number reads
// 0; values are taken modulo 256.
GeneratedColour GenerateColour(const wxString& red, const wxString& green, const wxString& blue, int base);
// A channel's text in the base: "%02X" or "%d".
wxString ChannelText(uint32_t value, int base);

}  // namespace lx
