// The fake cloud service's own reading and writing of the cloud wire
// protocol: frames (A5 A6, length, payload, B1 B2), the 16-byte head and the
// AES-128 envelope. Written separately from the library's codec, so the two
// check each other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fakecloud {

using Bytes = std::vector<uint8_t>;

// Little-endian body writer with fixed text fields.
class Writer {
 public:
  Writer& U32(uint32_t v);
  Writer& U64(uint64_t v);
  // The text then zeros up to n bytes; a longer text is cut to n.
  Writer& Field(const std::string& text, size_t n);
  Writer& Raw(const std::string& text);
  Writer& Raw(const Bytes& bytes);
  const Bytes& bytes() const { return b_; }

 private:
  Bytes b_;
};

// Reads a body; bytes beyond it read as zero.
uint32_t ReadU32(const Bytes& body, size_t off);
uint64_t ReadU64(const Bytes& body, size_t off);
// A text field up to its first zero within n bytes.
std::string ReadField(const Bytes& body, size_t off, size_t n);
std::string ReadRest(const Bytes& body, size_t off);

// AES-128 ECB of zero-padded data with a 16-byte key (a text's first 16
// bytes, zero-padded).
Bytes AesEcb(const std::string& key, const Bytes& data, bool encrypt);

// The envelope: P, C, the cipher bytes.
Bytes Seal(const std::string& key, const Bytes& body);
// False when the envelope does not hold together.
bool Unseal(const std::string& key, const uint8_t* env, size_t len, Bytes& body);

// A payload: the head (magic B6 C4, version 1, command, envelope size, two
// zero words) and the envelope of the body.
Bytes Payload(uint8_t command, const std::string& key, const Bytes& body);
// An error reply: the head with command 0xFF and the code in clear.
Bytes ErrorPayload(uint32_t code);
// A whole frame around a payload.
Bytes Frame(const Bytes& payload);

struct Head {
  uint16_t magic = 0;
  uint8_t version = 0;
  uint8_t command = 0;
  uint32_t envelopeSize = 0;
  uint32_t wordA = 0;
  uint32_t wordB = 0;
};
Head ReadHead(const Bytes& payload);

// The upper-case hexadecimal SHA-512 of bytes.
std::string Sha512Hex(const uint8_t* data, size_t n);

}  // namespace fakecloud
