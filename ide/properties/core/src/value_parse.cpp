#include "propcore/value_parse.h"

#include <climits>

namespace {
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0x3000; }
}  // namespace

std::u16string Trim(std::u16string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && IsBlank(text[b])) ++b;
  while (e > b && IsBlank(text[e - 1])) --e;
  return std::u16string(text.substr(b, e - b));
}

std::u16string TrimLower(std::u16string_view text) {
  std::u16string s = Trim(text);
  for (char16_t& c : s)
    if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
  return s;
}

std::optional<int32_t> ParseRowInteger(std::u16string_view text) {
  const std::u16string s = Trim(text);
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) negative = s[i++] == u'-';
  if (i == s.size()) return std::nullopt;
  int64_t value = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < u'0' || s[i] > u'9') return std::nullopt;
    value = value * 10 + (s[i] - u'0');
    if (value > int64_t(INT32_MAX) + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
  return int32_t(value);
}

std::optional<bool> ParseTruthText(std::u16string_view text) {
  if (text == u"True") return true;
  if (text == u"False") return false;
  return std::nullopt;
}

std::u16string TruthText(bool on) { return on ? u"True" : u"False"; }

std::optional<int> OptionIndex(const std::vector<std::u16string>& options, std::u16string_view text) {
  for (size_t i = 0; i < options.size(); ++i)
    if (options[i] == text) return int(i);
  return std::nullopt;
}

std::optional<COLORREF> ParseColourText(std::u16string_view text) {
  std::u16string s = Trim(text);
  if (!s.empty() && s[0] == u'#') s.erase(0, 1);
  if (s.size() != 6) return std::nullopt;
  uint32_t rgb = 0;
  for (char16_t c : s) {
    int d;
    if (c >= u'0' && c <= u'9') d = c - u'0';
    else if (c >= u'a' && c <= u'f') d = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F') d = c - u'A' + 10;
    else return std::nullopt;
    rgb = rgb * 16 + uint32_t(d);
  }
  const uint32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  return COLORREF(r | (g << 8) | (b << 16));
}

std::u16string ColourText(COLORREF colour) {
  static const char16_t kHex[] = u"0123456789ABCDEF";
  const uint32_t r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
  std::u16string s;
  for (uint32_t v : {r, g, b}) {
    s += kHex[v >> 4];
    s += kHex[v & 15];
  }
  return s;
}

std::optional<LOGFONTW> ParseFontText(std::u16string_view text) {
  // Thirteen numbers first: each must be there and be a number.
  size_t pos = 0;
  int32_t numbers[13];
  for (int32_t& n : numbers) {
    while (pos < text.size() && text[pos] == u' ') ++pos;
    size_t end = pos;
    while (end < text.size() && text[end] != u' ') ++end;
    const std::optional<int32_t> v = ParseRowInteger(text.substr(pos, end - pos));
    if (!v) return std::nullopt;
    n = *v;
    pos = end;
  }
  return TextToLogFont(text);
}

std::u16string RefuseRowText(TextField field, std::u16string_view text) {
  auto has = [&](std::u16string_view chars) { return text.find_first_of(chars) != std::u16string_view::npos; };
  switch (field) {
    case TextField::Tip:
    case TextField::PictureName:
    case TextField::Url:
      if (has(u"|\"\r\n")) return u"此处不能包含 | 、双引号或换行";
      break;
    case TextField::Title:
      if (has(u"\r\n")) return u"此处不能包含换行";
      break;
    case TextField::FaceName:
      if (has(u",()")) return u"字体名称不能包含逗号或括号";
      break;
    case TextField::Free: break;
  }
  return {};
}
