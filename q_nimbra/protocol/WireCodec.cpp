#include "WireCodec.h"

#include <algorithm>
#include <cstring>

#include <cryptopp/aes.h>
#include <cryptopp/modes.h>

AesKey AesKey::FromText(std::string_view text) {
  AesKey k;
  std::memcpy(k.bytes, text.data(), std::min<size_t>(text.size(), 16));
  return k;
}

void AesEncryptBlocks(const AesKey& key, const uint8_t* in, uint8_t* out, size_t n) {
  if (!n) return;
  CryptoPP::ECB_Mode<CryptoPP::AES>::Encryption enc(key.bytes, sizeof key.bytes);
  enc.ProcessData(out, in, n);
}

void AesDecryptBlocks(const AesKey& key, const uint8_t* in, uint8_t* out, size_t n) {
  if (!n) return;
  CryptoPP::ECB_Mode<CryptoPP::AES>::Decryption dec(key.bytes, sizeof key.bytes);
  dec.ProcessData(out, in, n);
}

void EnvelopeEncrypt(const AesKey& key, const uint8_t* plain, size_t n, ByteBuffer& out) {
  size_t c = (n + 15) / 16 * 16;
  std::vector<uint8_t> block(c, 0);
  if (n) std::memcpy(block.data(), plain, n);
  AesEncryptBlocks(key, block.data(), block.data(), c);
  out.AppendU32(uint32_t(n));
  out.AppendU32(uint32_t(c));
  out.Append(block.data(), c);
}

bool EnvelopeDecrypt(const AesKey& key, const uint8_t* envelope, size_t len, std::vector<uint8_t>& plain) {
  plain.clear();
  if (len < wire::kEnvelopeHeaderSize) return false;
  uint32_t p = LoadU32(envelope);
  uint32_t c = LoadU32(envelope + 4);
  if (c % 16 != 0 || c > len - wire::kEnvelopeHeaderSize || p > c) return false;
  plain.resize(c);
  AesDecryptBlocks(key, envelope + wire::kEnvelopeHeaderSize, plain.data(), c);
  plain.resize(p);
  return true;
}

void AppendHead(ByteBuffer& buf, uint8_t command) {
  buf.AppendU16(wire::kMagic);
  uint8_t vc[2] = {wire::kVersion, command};
  buf.Append(vc, 2);
  buf.AppendU32(0);  // envelope size, written when sealed
  buf.AppendU32(0);  // session word A
  buf.AppendU32(0);  // session word B
}

void SealRequest(size_t headLen, ByteBuffer& buf, const AesKey& key) {
  ByteBuffer sealed;
  sealed.Append(buf.Data(), std::min(headLen, buf.Size()));
  size_t bodyLen = buf.Size() > headLen ? buf.Size() - headLen : 0;
  EnvelopeEncrypt(key, buf.Data() + headLen, bodyLen, sealed);
  sealed.PatchU32(4, uint32_t(sealed.Size() - headLen));
  buf = std::move(sealed);
}

uint32_t OpenReply(const AesKey& key, size_t headLen, const uint8_t* payload, size_t len,
                   std::vector<uint8_t>& plain) {
  if (len < headLen) return kResultSendRecvFailed;
  return EnvelopeDecrypt(key, payload + headLen, len - headLen, plain) ? kResultOk : kResultSendRecvFailed;
}

PayloadHead ReadHead(const uint8_t* payload, size_t len) {
  uint8_t h[wire::kHeadSize] = {};
  std::memcpy(h, payload, std::min(len, sizeof h));
  PayloadHead head;
  head.magic = uint16_t(h[0] | h[1] << 8);
  head.version = h[2];
  head.command = h[3];
  head.envelopeSize = LoadU32(h + 4);
  return head;
}

uint32_t CheckReplyHead(const PayloadHead& head, uint8_t expected, bool allowError) {
  if (head.magic != wire::kMagic) return kResultBadMagic;
  if (head.version != wire::kVersion) return kResultBadVersion;
  if (head.command != expected && !(allowError && head.command == wire::kErrorReply)) return kResultBadCommand;
  return kResultOk;
}

uint32_t BodyReader::U32(size_t off) const {
  uint8_t b[4] = {};
  if (off < len_) std::memcpy(b, data_ + off, std::min<size_t>(4, len_ - off));
  return LoadU32(b);
}

uint64_t BodyReader::U64(size_t off) const { return uint64_t(U32(off)) | uint64_t(U32(off + 4)) << 32; }

std::string BodyReader::Text(size_t off, size_t maxLen) const {
  if (off >= len_) return {};
  size_t avail = std::min(maxLen, len_ - off);
  const uint8_t* p = data_ + off;
  const void* zero = std::memchr(p, 0, avail);
  size_t n = zero ? size_t(static_cast<const uint8_t*>(zero) - p) : avail;
  return std::string(reinterpret_cast<const char*>(p), n);
}

std::string BodyReader::Rest(size_t off) const {
  if (off >= len_) return {};
  return std::string(reinterpret_cast<const char*>(data_ + off), len_ - off);
}

void BuildFrame(const uint8_t* payload, size_t n, ByteBuffer& frame) {
  frame.Append(wire::kFrameStart, 2);
  frame.AppendU32(uint32_t(n));
  frame.Append(payload, n);
  frame.Append(wire::kFrameEnd, 2);
}
