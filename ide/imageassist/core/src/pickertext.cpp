#include "imagecore/pickertext.h"

#include <climits>
#include <cstdio>

namespace qk::image {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string Trimmed(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && IsBlank(text[b])) ++b;
  while (e > b && IsBlank(text[e - 1])) --e;
  return std::string(text.substr(b, e - b));
}

std::string Format(const char* format, long long a, long long b, long long c, long long d, long long e,
                   long long f) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, format, a, b, c, d, e, f);
  return buffer;
}

}  // namespace

std::string ColourText(uint32_t c) {
  char buffer[8];
  const unsigned rgb = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
  std::snprintf(buffer, sizeof buffer, "%06X", rgb);
  return buffer;
}

int LeadingInt(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) return static_cast<int>(-value);
  return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

int DigitsValue(std::string_view digits) {
  long long value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
    if (value > INT_MAX) return 0;
  }
  return static_cast<int>(value);
}

PickPoint ParsePoint(std::string_view text) {
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) return {0, LeadingInt(text)};
  return {LeadingInt(text.substr(0, comma)), LeadingInt(text.substr(comma + 1))};
}

std::optional<SearchRange> ParseSearchRange(std::string_view text) {
  std::string_view parts[4];
  size_t start = 0;
  for (int i = 0; i < 3; ++i) {
    const size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) return std::nullopt;
    parts[i] = text.substr(start, comma - start);
    start = comma + 1;
  }
  parts[3] = text.substr(start);
  if (parts[3].find(',') != std::string_view::npos) return std::nullopt;
  return SearchRange{LeadingInt(parts[0]), LeadingInt(parts[1]), LeadingInt(parts[2]), LeadingInt(parts[3])};
}

std::string SearchRangeText(const SearchRange& r) {
  return Format("%lld,%lld,%lld,%lld \xE5\xAE\xBD\xE9\xAB\x98[%lld,%lld]", r.left, r.top, r.right, r.bottom,
                static_cast<long long>(r.right) - r.left, static_cast<long long>(r.bottom) - r.top);
}

std::optional<std::string> MultiPointString(const std::array<ColourPointRow, 10>& rows) {
  const auto part = [](const ColourPointRow& row) {
    std::string tolerance = Trimmed(row.tolerance);
    if (tolerance.empty()) tolerance = "000000";
    return row.colour + "-" + tolerance;
  };
  if (!rows[0].ticked) return std::string();
  if (rows[0].point.empty()) return std::nullopt;
  const PickPoint first = ParsePoint(rows[0].point);
  std::string list;
  for (size_t i = 1; i < rows.size(); ++i) {
    const ColourPointRow& row = rows[i];
    if (!row.ticked || row.point.empty()) continue;
    const PickPoint p = ParsePoint(row.point);
    char offsets[48];
    std::snprintf(offsets, sizeof offsets, "%lld|%lld|", static_cast<long long>(p.x) - first.x,
                  static_cast<long long>(p.y) - first.y);
    if (!list.empty()) list += ",";
    list += offsets + part(row);
  }
  std::string text = "\"" + part(rows[0]) + "\"";
  if (!list.empty()) text += ",\"" + list + "\"";
  return text;
}

}  // namespace qk::image
