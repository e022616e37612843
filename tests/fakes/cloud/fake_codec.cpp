#include "fake_codec.h"

#include <cryptopp/aes.h>
#include <cryptopp/hex.h>
#include <cryptopp/sha.h>

#include <algorithm>
#include <cstring>

namespace fakecloud {

Writer& Writer::U32(uint32_t v) {
  for (int i = 0; i < 4; ++i) b_.push_back(uint8_t(v >> (8 * i)));
  return *this;
}

Writer& Writer::U64(uint64_t v) {
  U32(uint32_t(v));
  return U32(uint32_t(v >> 32));
}

Writer& Writer::Field(const std::string& text, size_t n) {
  for (size_t i = 0; i < n; ++i) b_.push_back(i < text.size() ? uint8_t(text[i]) : 0);
  return *this;
}

Writer& Writer::Raw(const std::string& text) {
  b_.insert(b_.end(), text.begin(), text.end());
  return *this;
}

Writer& Writer::Raw(const Bytes& bytes) {
  b_.insert(b_.end(), bytes.begin(), bytes.end());
  return *this;
}

uint32_t ReadU32(const Bytes& body, size_t off) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i)
    if (off + i < body.size()) v |= uint32_t(body[off + i]) << (8 * i);
  return v;
}

uint64_t ReadU64(const Bytes& body, size_t off) { return ReadU32(body, off) | uint64_t(ReadU32(body, off + 4)) << 32; }

std::string ReadField(const Bytes& body, size_t off, size_t n) {
  std::string s;
  for (size_t i = 0; i < n && off + i < body.size() && body[off + i]; ++i) s.push_back(char(body[off + i]));
  return s;
}

std::string ReadRest(const Bytes& body, size_t off) {
  if (off >= body.size()) return {};
  return std::string(body.begin() + long(off), body.end());
}

Bytes AesEcb(const std::string& key, const Bytes& data, bool encrypt) {
  uint8_t k[16] = {};
  std::memcpy(k, key.data(), std::min<size_t>(16, key.size()));
  Bytes padded = data;
  padded.resize((data.size() + 15) / 16 * 16, 0);
  Bytes out(padded.size());
  if (encrypt) {
    CryptoPP::AES::Encryption cipher(k, 16);
    for (size_t i = 0; i < padded.size(); i += 16) cipher.ProcessBlock(&padded[i], &out[i]);
  } else {
    CryptoPP::AES::Decryption cipher(k, 16);
    for (size_t i = 0; i < padded.size(); i += 16) cipher.ProcessBlock(&padded[i], &out[i]);
  }
  return out;
}

Bytes Seal(const std::string& key, const Bytes& body) {
  Bytes cipher = AesEcb(key, body, true);
  Writer w;
  w.U32(uint32_t(body.size())).U32(uint32_t(cipher.size())).Raw(cipher);
  return w.bytes();
}

bool Unseal(const std::string& key, const uint8_t* env, size_t len, Bytes& body) {
  if (len < 8) return false;
  Bytes head(env, env + 8);
  uint32_t p = ReadU32(head, 0), c = ReadU32(head, 4);
  if (c % 16 || c > len - 8 || p > c) return false;
  body = AesEcb(key, Bytes(env + 8, env + 8 + c), false);
  body.resize(p);
  return true;
}

Bytes Payload(uint8_t command, const std::string& key, const Bytes& body) {
  Bytes env = Seal(key, body);
  Bytes p = {0xB6, 0xC4, 0x01, command};
  Writer w;
  w.U32(uint32_t(env.size())).U32(0).U32(0).Raw(env);
  p.insert(p.end(), w.bytes().begin(), w.bytes().end());
  return p;
}

Bytes ErrorPayload(uint32_t code) {
  Bytes p = {0xB6, 0xC4, 0x01, 0xFF};
  Writer w;
  w.U32(4).U32(0).U32(0).U32(code);
  p.insert(p.end(), w.bytes().begin(), w.bytes().end());
  return p;
}

Bytes Frame(const Bytes& payload) {
  Bytes f = {0xA5, 0xA6};
  Writer w;
  w.U32(uint32_t(payload.size())).Raw(payload);
  f.insert(f.end(), w.bytes().begin(), w.bytes().end());
  f.push_back(0xB1);
  f.push_back(0xB2);
  return f;
}

Head ReadHead(const Bytes& payload) {
  Head h;
  if (payload.size() >= 4) {
    h.magic = uint16_t(payload[0] | payload[1] << 8);
    h.version = payload[2];
    h.command = payload[3];
  }
  h.envelopeSize = ReadU32(payload, 4);
  h.wordA = ReadU32(payload, 8);
  h.wordB = ReadU32(payload, 12);
  return h;
}

std::string Sha512Hex(const uint8_t* data, size_t n) {
  CryptoPP::SHA512 hash;
  uint8_t digest[CryptoPP::SHA512::DIGESTSIZE];
  hash.CalculateDigest(digest, data, n);
  std::string hex;
  CryptoPP::HexEncoder enc(nullptr, true);
  enc.Put(digest, sizeof digest);
  enc.MessageEnd();
  hex.resize(size_t(enc.MaxRetrievable()));
  enc.Get(reinterpret_cast<uint8_t*>(&hex[0]), hex.size());
  return hex;
}

}  // namespace fakecloud
