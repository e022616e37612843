#include "exports/base64_coder.h"

#include <array>
#include <cstring>

namespace qn {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr uint32_t kBad = 0x80000000U;

// Two output characters for every 12-bit value.
struct EncodeTable {
  std::array<uint16_t, 4096> pairs;
  EncodeTable() {
    for (unsigned v = 0; v < 4096; ++v) {
      const char two[2] = {kAlphabet[v >> 6], kAlphabet[v & 63]};
      std::memcpy(&pairs[v], two, 2);
    }
  }
};

// The value of each character pre-shifted for each of the four places of a
// group, with kBad set for characters outside the alphabet.
struct DecodeTable {
  std::array<uint32_t, 256> place[4];
  std::array<uint8_t, 256> value;
  DecodeTable() {
    value.fill(0xFF);
    for (unsigned i = 0; i < 64; ++i) value[static_cast<unsigned char>(kAlphabet[i])] = static_cast<uint8_t>(i);
    for (int p = 0; p < 4; ++p)
      for (unsigned c = 0; c < 256; ++c)
        place[p][c] = value[c] == 0xFF ? kBad : static_cast<uint32_t>(value[c]) << (18 - 6 * p);
  }
};

const EncodeTable& Enc() {
  static const EncodeTable table;
  return table;
}

const DecodeTable& Dec() {
  static const DecodeTable table;
  return table;
}

}  // namespace

void Base64EncodeAppend(const void* data, size_t size, std::string& out) {
  const auto* in = static_cast<const uint8_t*>(data);
  const size_t start = out.size();
  out.resize(start + (size + 2) / 3 * 4);
  char* o = &out[start];
  const uint16_t* pairs = Enc().pairs.data();
  size_t i = 0;
  for (; i + 3 <= size; i += 3, o += 4) {
    const uint32_t v = (uint32_t(in[i]) << 16) | (uint32_t(in[i + 1]) << 8) | in[i + 2];
    const uint16_t hi = pairs[v >> 12];
    const uint16_t lo = pairs[v & 0xFFF];
    std::memcpy(o, &hi, 2);
    std::memcpy(o + 2, &lo, 2);
  }
  const size_t rest = size - i;
  if (rest) {
    const uint32_t v = (uint32_t(in[i]) << 16) | (rest == 2 ? uint32_t(in[i + 1]) << 8 : 0);
    o[0] = kAlphabet[v >> 18];
    o[1] = kAlphabet[(v >> 12) & 63];
    o[2] = rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    o[3] = '=';
  }
}

std::string Base64Encode(std::string_view bytes) {
  std::string out;
  Base64EncodeAppend(bytes.data(), bytes.size(), out);
  return out;
}

void Base64Decoder::Put(const char* text, size_t size, std::string& out) {
  const DecodeTable& t = Dec();
  const auto* in = reinterpret_cast<const uint8_t*>(text);
  const size_t start = out.size();
  out.resize(start + size / 4 * 3 + 3);
  auto* o = reinterpret_cast<uint8_t*>(&out[start]);
  size_t i = 0;
  while (i < size) {
    // Whole clean groups go four characters at a time.
    if (count_ == 0) {
      while (i + 4 <= size) {
        const uint32_t v = t.place[0][in[i]] | t.place[1][in[i + 1]] | t.place[2][in[i + 2]] |
                           t.place[3][in[i + 3]];
        if (v & kBad) break;
        o[0] = static_cast<uint8_t>(v >> 16);
        o[1] = static_cast<uint8_t>(v >> 8);
        o[2] = static_cast<uint8_t>(v);
        o += 3;
        i += 4;
      }
      if (i >= size) break;
    }
    // Anything else one character at a time.
    const uint8_t d = t.value[in[i++]];
    if (d == 0xFF) continue;
    bits_ = (bits_ << 6) | d;
    count_ += 6;
    if (count_ >= 8) {
      count_ -= 8;
      *o++ = static_cast<uint8_t>(bits_ >> count_);
      bits_ &= (1U << count_) - 1;
    }
  }
  out.resize(static_cast<size_t>(reinterpret_cast<char*>(o) - out.data()));
}

std::string Base64Decode(std::string_view text) {
  std::string out;
  Base64Decoder decoder;
  decoder.Put(text.data(), text.size(), out);
  return out;
}

}  // namespace qn
