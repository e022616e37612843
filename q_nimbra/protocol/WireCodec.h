// The cloud wire protocol: frames, the 16-byte clear head, the AES envelope
// and the transport result codes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ByteBuffer.h"

namespace wire {

constexpr uint8_t kFrameStart[2] = {0xA5, 0xA6};
constexpr uint8_t kFrameEnd[2] = {0xB1, 0xB2};
constexpr uint16_t kMagic = 0xC4B6;
constexpr uint8_t kVersion = 1;
constexpr size_t kFrameHeaderSize = 6;  // A5 A6 and the payload length
constexpr size_t kHeadSize = 16;
constexpr size_t kEnvelopeHeaderSize = 8;
// Every single-frame reply is read into a buffer of this size; a frame whose
// payload and end bytes would not fit is refused unread.
constexpr size_t kReplyBufferSize = 18432;
constexpr size_t kMaxReplyPayload = kReplyBufferSize - 2;
// Replies to cloud-function calls may be longer; they are capped here.
constexpr size_t kMaxCallReplyPayload = 16u << 20;

enum Command : uint8_t {
  kRegister = 0x18,
  kRegisterReply = 0x19,
  kLogin = 0x1A,
  kLoginReply = 0x1B,
  kHeartbeat = 0x1C,
  kDownload = 0x25,
  kDownloadReply = 0x26,
  kUpload = 0x29,
  kUploadReply = 0x2A,
  kCall = 0x5C,
  kCallReply = 0x5D,
  kPushLogin = 0x70,
  kPushLoginReply = 0x71,
  kLogout = 0x79,
  kLogoutReply = 0x80,
  kRouteQuery = 0x81,
  kRouteReply = 0x82,
  kErrorReply = 0xFF,
  // Server pushes on the session socket.
  kPushKick = 12,
  kPushIgnored = 29,
  kPushMessage = 116,
  kPushLoginMessage = 117,
  kPushLoginEx = 118,
};

}  // namespace wire

// Internal result codes of the transport (the servers send others of the
// same form); success is kResultOk.
enum : uint32_t {
  kResultOk = 0x2FFFFFFF,
  kResultSocketFailed = 0x20002739,
  kResultTimeoutFailed = 0x2000273D,
  kResultConnectFailed = 0x20002733,
  kResultSendRecvFailed = 0x20002738,
  kResultPeerClosed = 0x2000273B,
  kResultBadMagic = 0x20002735,
  kResultBadVersion = 0x20002736,
  kResultBadCommand = 0x20002737,
  kResultNoData = 0x20002744,
};

// A 16-byte AES key.
struct AesKey {
  uint8_t bytes[16] = {};
  static AesKey FromText(std::string_view text);  // first 16 bytes, zero-padded
};

// AES-128 (FIPS-197) in ECB mode over whole 16-byte blocks; n must be a
// multiple of 16. Used by the envelope and exposed for the known-answer test.
void AesEncryptBlocks(const AesKey& key, const uint8_t* in, uint8_t* out, size_t n);
void AesDecryptBlocks(const AesKey& key, const uint8_t* in, uint8_t* out, size_t n);

// The envelope: plain length P, cipher length C (P rounded up to 16), then
// the cipher bytes of the zero-padded body.
void EnvelopeEncrypt(const AesKey& key, const uint8_t* plain, size_t n, ByteBuffer& out);
// Opens an envelope of len bytes; false when C is no multiple of 16, C is
// larger than the bytes after the 8-byte header, or P is larger than C.
bool EnvelopeDecrypt(const AesKey& key, const uint8_t* envelope, size_t len, std::vector<uint8_t>& plain);

// Appends the 16-byte head with a zero envelope size and session words 0.
void AppendHead(ByteBuffer& buf, uint8_t command);
// Replaces everything after the head by its envelope and writes the envelope
// size into head bytes 4 to 7.
void SealRequest(size_t headLen, ByteBuffer& buf, const AesKey& key);
// Opens the envelope that follows the head of a received payload;
// kResultSendRecvFailed when it cannot be opened.
uint32_t OpenReply(const AesKey& key, size_t headLen, const uint8_t* payload, size_t len,
                   std::vector<uint8_t>& plain);

struct PayloadHead {
  uint16_t magic = 0;
  uint8_t version = 0;
  uint8_t command = 0;
  uint32_t envelopeSize = 0;
};
// Reads the head; missing bytes count as zero.
PayloadHead ReadHead(const uint8_t* payload, size_t len);
// Magic, version and command checks of a reply, with their result codes.
// allowError lets command 0xFF through.
uint32_t CheckReplyHead(const PayloadHead& head, uint8_t expected, bool allowError);

// Reads fields from a plain body; bytes beyond the body read as zero.
class BodyReader {
 public:
  BodyReader(const uint8_t* data, size_t len) : data_(data), len_(len) {}
  explicit BodyReader(const std::vector<uint8_t>& v) : data_(v.data()), len_(v.size()) {}
  uint32_t U32(size_t off) const;
  uint64_t U64(size_t off) const;
  // A text field: up to its first zero, within maxLen bytes and the body.
  std::string Text(size_t off, size_t maxLen) const;
  // Everything from off to the end of the body.
  std::string Rest(size_t off) const;
  size_t Size() const { return len_; }

 private:
  const uint8_t* data_;
  size_t len_;
};

// Builds the complete frame A5 A6, L, payload, B1 B2.
void BuildFrame(const uint8_t* payload, size_t n, ByteBuffer& frame);
