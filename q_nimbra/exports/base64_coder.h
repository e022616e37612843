// Base64 of RFC 4648 (standard alphabet, "=" padding, one line), coded by
// table. Decoding skips every character outside the alphabet ("=", blanks and
// line breaks included) and drops a trailing group of fewer than eight bits,
// as the dependency's decoder does; malformed input is never an error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qn {

// Appends the Base64 text of the bytes. Fed piece by piece, every piece but
// the last must be a multiple of 3 bytes long.
void Base64EncodeAppend(const void* data, size_t size, std::string& out);
std::string Base64Encode(std::string_view bytes);

// The length of the Base64 text of `size` bytes.
constexpr size_t Base64EncodedLength(size_t size) { return (size + 2) / 3 * 4; }
// Writes that text at out (exactly Base64EncodedLength(size) units).
void Base64EncodeTo(const void* data, size_t size, char* out);
void Base64EncodeTo(const void* data, size_t size, char16_t* out);

// A decoder that can be fed in pieces of any length.
class Base64Decoder {
 public:
  // Appends the bytes that the characters complete.
  void Put(const char* text, size_t size, std::string& out);
  // Writes them at out, which has room for Room(size) bytes; answers how
  // many it wrote.
  size_t PutTo(const char* text, size_t size, uint8_t* out);
  static constexpr size_t Room(size_t size) { return size / 4 * 3 + 8; }

 private:
  uint32_t bits_ = 0;  // pending bits, low end
  int count_ = 0;      // number of pending bits
};

std::string Base64Decode(std::string_view text);

}  // namespace qn
