#include "exports/hex_coder.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace qn {
namespace {

struct Tables {
  std::array<uint16_t, 256> pairs;    // byte -> its two digits
  std::array<uint32_t, 256> pairs16;  // the same as two UTF-16 units
  std::array<uint8_t, 256> value;   // digit -> 0..15, 0xFF for any other character
  Tables() {
    const char* digits = "0123456789ABCDEF";
    for (unsigned b = 0; b < 256; ++b) {
      const char two[2] = {digits[b >> 4], digits[b & 15]};
      std::memcpy(&pairs[b], two, 2);
      const char16_t wide[2] = {static_cast<char16_t>(two[0]), static_cast<char16_t>(two[1])};
      std::memcpy(&pairs16[b], wide, 4);
    }
    value.fill(0xFF);
    for (unsigned i = 0; i < 16; ++i) {
      value[static_cast<unsigned char>(digits[i])] = static_cast<uint8_t>(i);
      value[static_cast<unsigned char>("0123456789abcdef"[i])] = static_cast<uint8_t>(i);
    }
  }
};

const Tables& T() {
  static const Tables tables;
  return tables;
}

}  // namespace

void HexEncodeTo(std::string_view bytes, char* o) {
  const uint16_t* pairs = T().pairs.data();
  for (unsigned char b : bytes) {
    std::memcpy(o, &pairs[b], 2);
    o += 2;
  }
}

void HexEncodeTo(std::string_view bytes, char16_t* o) {
  const uint32_t* pairs = T().pairs16.data();
  for (unsigned char b : bytes) {
    std::memcpy(o, &pairs[b], 4);
    o += 2;
  }
}

void HexEncodeAppend(std::string_view bytes, std::string& out) {
  const size_t start = out.size();
  out.resize(start + 2 * bytes.size());
  HexEncodeTo(bytes, &out[start]);
}

std::string HexEncode(std::string_view bytes) {
  std::string out;
  HexEncodeAppend(bytes, out);
  return out;
}

std::string HexDecode(std::string_view text) {
  const uint8_t* value = T().value.data();
  std::string out(text.size() / 2 + 1, '\0');
  auto* o = reinterpret_cast<uint8_t*>(&out[0]);
  const auto* in = reinterpret_cast<const uint8_t*>(text.data());
  const size_t n = text.size();
  size_t i = 0;
  int high = -1;  // a digit waiting for its partner
  while (i < n) {
    if (high < 0) {
      // Clean pairs two digits at a time.
      while (i + 2 <= n) {
        const uint8_t h = value[in[i]], l = value[in[i + 1]];
        if ((h | l) & 0xF0) break;
        *o++ = static_cast<uint8_t>(h << 4 | l);
        i += 2;
      }
      if (i >= n) break;
    }
    const uint8_t d = value[in[i++]];
    if (d == 0xFF) continue;
    if (high < 0) {
      high = d;
    } else {
      *o++ = static_cast<uint8_t>(high << 4 | d);
      high = -1;
    }
  }
  out.resize(static_cast<size_t>(o - reinterpret_cast<uint8_t*>(&out[0])));
  return out;
}

}  // namespace qn
