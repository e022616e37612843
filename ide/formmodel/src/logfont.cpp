// The font description and its text form.
#include "formmodel/logfont.h"

#include <algorithm>
#include <climits>
#include <cstring>

std::u16string LOGFONTW::FaceName() const {
  size_t n = 0;
  while (n < 32 && lfFaceName[n] != 0) ++n;
  return std::u16string(lfFaceName, n);
}

void LOGFONTW::SetFaceName(std::u16string_view face) {
  std::fill(std::begin(lfFaceName), std::end(lfFaceName), u'\0');
  // The name ends at its first zero, as a C string does.
  const size_t n = std::min<size_t>(std::min(face.find(u'\0'), face.size()), 31);
  std::copy_n(face.data(), n, lfFaceName);
}

bool LOGFONTW::operator==(const LOGFONTW& o) const { return std::memcmp(this, &o, sizeof o) == 0; }

LOGFONTW DefaultControlFont() {
  // Made once: every new record copies it.
  static const LOGFONTW kDefault = [] {
    LOGFONTW font;
    font.lfHeight = -11;
    font.lfWeight = 400;
    font.lfCharSet = 134;
    font.SetFaceName(u"MS Shell Dlg 2");
    return font;
  }();
  return kDefault;
}

namespace {

void AppendNumber(std::u16string& out, long long v) {
  const std::string digits = std::to_string(v);
  out.append(digits.begin(), digits.end());
}

// The field read like wcstol: leading white space, an optional sign, digits
// up to the first other unit; no digits gives 0, overflow the 32-bit limit.
int32_t ReadNumber(std::u16string_view field) {
  size_t i = 0;
  auto space = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
  while (i < field.size() && space(field[i])) ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == u'+' || field[i] == u'-')) negative = field[i++] == u'-';
  long long value = 0;
  bool any = false;
  for (; i < field.size() && field[i] >= u'0' && field[i] <= u'9'; ++i) {
    any = true;
    if (value <= (long long)INT32_MAX + 1) value = value * 10 + (field[i] - u'0');
  }
  if (!any) return 0;
  if (negative) value = -value;
  return int32_t(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

std::u16string LogFontToText(const LOGFONTW& f) {
  const long long numbers[13] = {f.lfHeight,       f.lfWidth,         f.lfEscapement,
                                 f.lfOrientation,  f.lfWeight,        f.lfItalic,
                                 f.lfUnderline,    f.lfStrikeOut,     f.lfCharSet,
                                 f.lfOutPrecision, f.lfClipPrecision, f.lfQuality,
                                 f.lfPitchAndFamily};
  std::u16string out;
  for (long long n : numbers) {
    AppendNumber(out, n);
    out += u' ';
  }
  out += f.FaceName();
  return out;
}

LOGFONTW TextToLogFont(std::u16string_view text) {
  LOGFONTW f;
  // The text ends at its first zero, as the C string it stands for.
  text = text.substr(0, text.find(u'\0'));
  int32_t* words[5] = {&f.lfHeight, &f.lfWidth, &f.lfEscapement, &f.lfOrientation, &f.lfWeight};
  uint8_t* bytes[8] = {&f.lfItalic,       &f.lfUnderline,     &f.lfStrikeOut, &f.lfCharSet,
                       &f.lfOutPrecision, &f.lfClipPrecision, &f.lfQuality,   &f.lfPitchAndFamily};
  size_t start = 0;
  for (int field = 0; field < 13; ++field) {
    if (start > text.size()) return f;
    size_t end = text.find(u' ', start);
    const std::u16string_view piece = text.substr(start, end == text.npos ? text.npos : end - start);
    const int32_t v = ReadNumber(piece);
    if (field < 5)
      *words[field] = v;
    else
      *bytes[field - 5] = uint8_t(uint32_t(v) & 0xFF);
    if (end == text.npos) return f;
    start = end + 1;
  }
  if (start <= text.size()) f.SetFaceName(text.substr(start));
  return f;
}
