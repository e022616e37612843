#include "build/vardump.h"

#include <climits>
#include <cstdint>

#include "platform/text.h"

const std::u16string kVarArrayType = u"数组";

namespace {

// Reads fields of units T from a buffer that ends at a zero unit or its end.
template <class T>
class FieldReader {
 public:
  FieldReader(const T* data, size_t size, T end1, T end2, T bracket1, T bracket2)
      : p_(data), n_(size), e1_(end1), e2_(end2), b1_(bracket1), b2_(bracket2) {}

  bool AtEnd() const { return pos_ >= n_ || p_[pos_] == 0; }
  bool AtBracket() const { return pos_ + 1 < n_ && p_[pos_] == b1_ && p_[pos_ + 1] == b2_; }
  void SkipBracket() { pos_ += 2; }

  // Collects units up to the end mark, which it consumes. False when the dump
  // ends first (the field is incomplete).
  bool Field(std::basic_string<T>& out) {
    size_t start = pos_;
    for (size_t i = pos_; i < n_ && p_[i] != 0; ++i) {
      if (p_[i] == e1_ && i + 1 < n_ && p_[i + 1] == e2_) {
        out.assign(p_ + start, p_ + i);
        pos_ = i + 2;
        return true;
      }
    }
    pos_ = n_;
    return false;
  }

 private:
  const T* p_;
  size_t n_;
  size_t pos_ = 0;
  T e1_, e2_, b1_, b2_;
};

template <class T, class Convert>
void ReadVariables(FieldReader<T>& in, VarDump& dump, Convert convert) {
  std::basic_string<T> field;
  for (;;) {
    if (!in.Field(field)) return;
    dump.rows.push_back(VarDumpRow{convert(field), {}, {}, false});
    if (!in.Field(field)) return;
    dump.rows.back().type = convert(field);
    if (dump.rows.back().type != kVarArrayType) {
      if (!in.Field(field)) return;
      dump.rows.back().value = convert(field);
      continue;
    }
    VAR_ARRAY array;
    if (in.AtBracket()) {
      in.SkipBracket();
      for (;;) {
        if (in.AtBracket()) {
          in.SkipBracket();
          break;
        }
        if (in.AtEnd() || !in.Field(field)) return;  // the whole load stops; the array is not kept
        array.elements.push_back(convert(field));
      }
    }
    VarDumpRow& row = dump.rows.back();
    array.name = row.name;
    row.isArray = true;
    row.value = array.elements.empty() ? std::u16string() : array.elements.front();
    dump.hasArray = true;
    dump.arrays.push_back(std::move(array));
  }
}

}  // namespace

VarDump ParseLocalDump(std::u16string_view text) {
  VarDump dump;
  FieldReader<char16_t> in(text.data(), text.size(), u'\u00A5', u'\u00A6', u'\u00A9', u'\u00AA');
  ReadVariables(in, dump, [](const std::u16string& s) { return s; });
  return dump;
}

VarDump ParseDeviceDump(std::string_view bytes) {
  VarDump dump;
  FieldReader<char> in(bytes.data(), bytes.size(), '\xA5', '\xA6', '\xA9', '\xAA');
  auto convert = [](const std::string& s) { return Utf8ToWide(s); };
  std::string path, line;
  if (!in.Field(path) || !in.Field(line)) return dump;
  dump.headerComplete = true;
  dump.path = convert(path);
  dump.line = ReadDecimalInt(convert(line));
  ReadVariables(in, dump, convert);
  return dump;
}

bool IsIntegerVarType(std::u16string_view type) { return type == u"int" || type == u"整型"; }

int ReadDecimalInt(std::u16string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r' ||
                             text[i] == u'\v' || text[i] == u'\f'))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  int64_t value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = value * 10 + (text[i] - u'0');
    if (value > int64_t(INT_MAX) + 1) value = int64_t(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  if (value < INT_MIN) value = INT_MIN;
  return static_cast<int>(value);
}

std::u16string DecimalToHexDisplay(std::u16string_view value) {
  uint32_t v = static_cast<uint32_t>(ReadDecimalInt(value));
  static const char16_t kDigits[] = u"0123456789abcdef";
  std::u16string digits;
  do {
    digits.insert(digits.begin(), kDigits[v & 15]);
    v >>= 4;
  } while (v);
  return u"#" + digits;
}

std::u16string HexDisplayToDecimal(std::u16string_view value) {
  std::u16string_view rest = value.empty() ? value : value.substr(1);
  size_t i = 0;
  while (i < rest.size() && (rest[i] == u' ' || rest[i] == u'\t')) ++i;
  uint64_t v = 0;
  for (; i < rest.size(); ++i) {
    char16_t c = rest[i];
    int d;
    if (c >= u'0' && c <= u'9') d = c - u'0';
    else if (c >= u'a' && c <= u'f') d = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F') d = c - u'A' + 10;
    else break;
    v = v * 16 + static_cast<unsigned>(d);
    if (v > 0xFFFFFFFFull) v = 0xFFFFFFFFull;
  }
  int32_t s = static_cast<int32_t>(static_cast<uint32_t>(v));
  std::string text = std::to_string(s);
  return std::u16string(text.begin(), text.end());
}
