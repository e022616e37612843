#include "capture/wininfo.h"

#include <algorithm>

namespace lx {
namespace {

wxString U(const char* s) { return wxString::FromUTF8(s); }

bool IsDigit(wxUniChar c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(wxUniChar c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// The text before `mark` less the one character (a blank) in front of it.
wxString BeforeMark(const wxString& text, int mark) { return mark > 0 ? text.Left(static_cast<size_t>(mark - 1)) : wxString(); }

}  // namespace

wxString TreeItemText(unsigned long handle, const wxString& className, const wxString& title) {
  return wxString::Format(U("句柄:%lx 类名:"), handle) + className + U(" 标题:") + title;
}

TreeItemParts SplitTreeItemText(const wxString& text) {
  TreeItemParts parts;
  wxString rest = text.Mid(3);
  const int classMark = rest.Find(U("类名:"));
  if (classMark == wxNOT_FOUND) {
    parts.handle = rest;
    return parts;
  }
  parts.handle = BeforeMark(rest, classMark);
  rest = rest.Mid(static_cast<size_t>(classMark) + 3);
  const int titleMark = rest.Find(U("标题:"));
  if (titleMark == wxNOT_FOUND) {
    parts.className = rest;
    return parts;
  }
  parts.className = BeforeMark(rest, titleMark);
  parts.title = rest.Mid(static_cast<size_t>(titleMark) + 3);
  return parts;
}

uint32_t LeadingNumber(const wxString& text, int base) {
  uint64_t value = 0;
  for (wxUniChar c : text) {
    int digit;
    if (IsDigit(c)) digit = static_cast<int>(c.GetValue() - '0');
    else if (base == 16 && c >= 'A' && c <= 'F') digit = static_cast<int>(c.GetValue() - 'A' + 10);
    else if (base == 16 && c >= 'a' && c <= 'f') digit = static_cast<int>(c.GetValue() - 'a' + 10);
    else break;
    if (digit >= base) break;
    value = std::min<uint64_t>(value * static_cast<unsigned>(base) + static_cast<unsigned>(digit), 0xFFFFFFFFull);
  }
  return static_cast<uint32_t>(value);
}

wxString HexHandleToDecimal(const wxString& hex) {
  return wxString::Format("%d", static_cast<int>(LeadingNumber(hex.Strip(wxString::both), 16)));
}

wxString DecimalHandleToHex(const wxString& decimal) {
  return wxString::Format("%x", LeadingNumber(decimal.Strip(wxString::both), 10));
}

BoxCut DigitsOnly(const wxString& text) {
  BoxCut cut;
  size_t n = 0;
  while (n < text.length() && IsDigit(text[n])) ++n;
  cut.text = text.Left(n);
  cut.caret = static_cast<long>(n);
  cut.changed = n != text.length();
  return cut;
}

BoxCut HexColourCut(const wxString& text) {
  BoxCut cut;
  wxString upper = text.Upper();
  if (upper.length() > 6) upper.Truncate(6);
  size_t n = 0;
  while (n < upper.length() && IsHexDigit(upper[n])) ++n;
  cut.text = upper.Left(n);
  cut.caret = static_cast<long>(n);
  cut.changed = cut.text != text;
  return cut;
}

BoxCut DecimalColourCut(const wxString& text) {
  BoxCut cut = DigitsOnly(text);
  // Seven digits hold every colour; only a number past FFFFFF loses one.
  while (cut.text.length() > 8) cut.text.RemoveLast();
  if (!cut.text.empty() && LeadingNumber(cut.text, 10) > 0xFFFFFF) {
    cut.text.RemoveLast();
    cut.caret = static_cast<long>(cut.text.length());
  }
  cut.caret = std::min<long>(cut.caret, static_cast<long>(cut.text.length()));
  cut.changed = cut.text != text;
  return cut;
}

Hsl240 RgbToHsl240(int red, int green, int blue) {
  const float r = static_cast<float>(red) / 255.0f, g = static_cast<float>(green) / 255.0f,
              b = static_cast<float>(blue) / 255.0f;
  const float max = std::max({r, g, b}), min = std::min({r, g, b});
  const float d = max - min;
  float hue = 0.0f;
  if (max != min) {
    if (max == r) {
      hue = 60.0f * (g - b) / d;
      if (g < b) hue += 360.0f;
    } else if (max == g) {
      hue = 60.0f * (b - r) / d + 120.0f;
    } else {
      hue = 60.0f * (r - g) / d + 240.0f;
    }
  }
  const float l = (max + min) * 0.5f;
  float s = 0.0f;
  if (l != 0.0f && max != min) s = l <= 0.5f ? d / (max + min) : d / (2.0f - (max + min));
  hue = std::clamp(hue, 0.0f, 360.0f);
  s = std::clamp(s, 0.0f, 1.0f);
  const float lc = std::clamp(l, 0.0f, 1.0f);
  Hsl240 out;
  out.h = static_cast<int>(hue * 240.0f / 360.0f);
  const float s100 = s * 100.0f, l100 = lc * 100.0f;
  out.s = static_cast<int>(s100 * 240.0f / 100.0f);
  out.l = static_cast<int>(l100 * 240.0f / 100.0f);
  return out;
}

GeneratedColour GenerateColour(const wxString& red, const wxString& green, const wxString& blue, int base) {
  GeneratedColour out;
  const wxString* texts[3] = {&red, &green, &blue};
  uint32_t values[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    const wxString text = texts[i]->Strip(wxString::both).Upper();
    if (base == kBaseHex && text.length() > 2) {
      out.wrong = i;
      return out;
    }
    values[i] = LeadingNumber(text, base == kBaseHex ? 16 : 10) % 256;
  }
  out.rrggbb = (values[0] << 16) | (values[1] << 8) | values[2];
  return out;
}

wxString ChannelText(uint32_t value, int base) {
  return base == kBaseHex ? wxString::Format("%02X", value) : wxString::Format("%d", static_cast<int>(value));
}

}  // namespace lx
