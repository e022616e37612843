#include "exports/base64_coder.h"

#include <algorithm>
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

void Base64EncodeTo(const void* data, size_t size, char* o) {
  const auto* in = static_cast<const uint8_t*>(data);
  const uint16_t* pairs = Enc().pairs.data();
  size_t i = 0;
  // Six bytes at a time: one load, four 12-bit lookups, one 8-character store.
  for (; i + 8 <= size; i += 6, o += 8) {
    uint64_t w;
    std::memcpy(&w, in + i, 8);
    w = __builtin_bswap64(w);
    const uint64_t chars = uint64_t(pairs[(w >> 52) & 0xFFF]) | uint64_t(pairs[(w >> 40) & 0xFFF]) << 16 |
                           uint64_t(pairs[(w >> 28) & 0xFFF]) << 32 |
                           uint64_t(pairs[(w >> 16) & 0xFFF]) << 48;
    std::memcpy(o, &chars, 8);
  }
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

void Base64EncodeTo(const void* data, size_t size, char16_t* out) {
  // Coded in pieces into a small buffer, then widened.
  constexpr size_t kPiece = 3 * 4096;
  char chars[Base64EncodedLength(kPiece)];
  const auto* in = static_cast<const uint8_t*>(data);
  for (size_t at = 0; at < size; at += kPiece) {
    const size_t n = std::min(kPiece, size - at);
    const size_t m = Base64EncodedLength(n);
    Base64EncodeTo(in + at, n, chars);
    for (size_t k = 0; k < m; ++k) *out++ = static_cast<unsigned char>(chars[k]);
  }
}

void Base64EncodeAppend(const void* data, size_t size, std::string& out) {
  const size_t start = out.size();
  out.resize(start + Base64EncodedLength(size));
  Base64EncodeTo(data, size, &out[start]);
}

std::string Base64Encode(std::string_view bytes) {
  std::string out;
  Base64EncodeAppend(bytes.data(), bytes.size(), out);
  return out;
}

void Base64Decoder::Put(const char* text, size_t size, std::string& out) {
  const size_t start = out.size();
  out.resize(start + Room(size));
  const size_t n = PutTo(text, size, reinterpret_cast<uint8_t*>(&out[start]));
  out.resize(start + n);
}

size_t Base64Decoder::PutTo(const char* text, size_t size, uint8_t* const begin) {
  const DecodeTable& t = Dec();
  const auto* in = reinterpret_cast<const uint8_t*>(text);
  uint8_t* o = begin;
  size_t i = 0;
  while (i < size) {
    // Whole clean groups go four characters at a time.
    if (count_ == 0) {
      // Two groups at a time: 6 bytes written with one 8-byte store (the
      // output has room for the 2 bytes beyond).
      while (i + 8 <= size) {
        const uint32_t a = t.place[0][in[i]] | t.place[1][in[i + 1]] | t.place[2][in[i + 2]] |
                           t.place[3][in[i + 3]];
        const uint32_t b = t.place[0][in[i + 4]] | t.place[1][in[i + 5]] |
                           t.place[2][in[i + 6]] | t.place[3][in[i + 7]];
        if ((a | b) & kBad) break;
        const uint64_t v = __builtin_bswap64((uint64_t(a) << 40) | (uint64_t(b) << 16));
        std::memcpy(o, &v, 8);
        o += 6;
        i += 8;
      }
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
  return static_cast<size_t>(o - begin);
}

std::string Base64Decode(std::string_view text) {
  std::string out;
  Base64Decoder decoder;
  decoder.Put(text.data(), text.size(), out);
  return out;
}

}  // namespace qn
