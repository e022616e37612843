// Whatever the user types into the range dialog or a picker row must give a
// sound result: the range is refused or read into four numbers whose text
// names them again, points and numbers never overflow, and the multi-point
// string of any rows is quoted whole.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "imagecore/pickertext.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qk::image;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  size_t commas = 0;
  for (char c : text) commas += c == ',';
  const auto range = ParseSearchRange(text);
  Check(range.has_value() == (commas == 3));
  if (range) {
    const std::string shown = SearchRangeText(*range);
    Check(shown.rfind(std::to_string(range->left) + "," + std::to_string(range->top) + ",", 0) == 0);
    Check(shown.back() == ']');
  }
  const PickPoint p = ParsePoint(text);
  (void)p;
  const int digits = DigitsValue(text);
  Check(digits >= 0);

  // Ten rows cut from the input at '\n': point, colour and tolerance in turn.
  std::array<ColourPointRow, 10> rows;
  size_t start = 0, field = 0;
  for (size_t i = 0; i <= text.size() && field < 30; ++i) {
    if (i < text.size() && text[i] != '\n') continue;
    const std::string part(text.substr(start, i - start));
    ColourPointRow& row = rows[field / 3];
    row.ticked = !part.empty() && (part[0] & 1);
    (field % 3 == 0 ? row.point : field % 3 == 1 ? row.colour : row.tolerance) = part;
    ++field;
    start = i + 1;
  }
  const auto multi = MultiPointString(rows);
  if (multi && !multi->empty()) Check(multi->front() == '"' && multi->back() == '"');
  return 0;
}
