// The wire codec: AES, the envelope, frames, the reply checks, ByteBuffer.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "cloud_fixture.h"
#include "loopback.h"
#include "protocol/ByteBuffer.h"
#include "protocol/WireCodec.h"
#include "protocol/network/QSocket.h"

namespace {

std::vector<uint8_t> Hex(const std::string& hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

TEST(WireAesTest, Fips197KnownAnswer) {
  AesKey key;
  for (int i = 0; i < 16; ++i) key.bytes[i] = uint8_t(i);
  auto plain = Hex("00112233445566778899AABBCCDDEEFF");
  uint8_t out[16];
  AesEncryptBlocks(key, plain.data(), out, 16);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 16), Hex("69C4E0D86A7B0430D8CDB78070B4C55A"));
  uint8_t back[16];
  AesDecryptBlocks(key, out, back, 16);
  EXPECT_EQ(std::vector<uint8_t>(back, back + 16), plain);
}

TEST(WireEnvelopeTest, SizesFollowTheBody) {
  struct Case {
    size_t body;
    uint32_t cipher;
  } cases[] = {{132, 144}, {32, 32}, {0, 0}, {1, 16}, {16, 16}, {17, 32}};
  for (const Case& c : cases) {
    std::vector<uint8_t> body(c.body, 0x5A);
    ByteBuffer env;
    EnvelopeEncrypt(AesKey::FromText("k"), body.data(), body.size(), env);
    EXPECT_EQ(LoadU32(env.Data()), c.body);
    EXPECT_EQ(LoadU32(env.Data() + 4), c.cipher) << c.body;
    EXPECT_EQ(env.Size(), 8 + c.cipher);
    std::vector<uint8_t> plain;
    ASSERT_TRUE(EnvelopeDecrypt(AesKey::FromText("k"), env.Data(), env.Size(), plain));
    EXPECT_EQ(plain, body);
  }
}

TEST(WireEnvelopeTest, RegisterFrameIs176Bytes) {
  ByteBuffer payload;
  AppendHead(payload, wire::kRegister);
  payload.AppendZeros(132);
  SealRequest(wire::kHeadSize, payload, AesKey::FromText("TestRequestKey16"));
  EXPECT_EQ(LoadU32(payload.Data() + 4), 152u);  // the envelope size in the head
  EXPECT_EQ(payload.Size(), 168u);
  ByteBuffer frame;
  BuildFrame(payload.Data(), payload.Size(), frame);
  ASSERT_EQ(frame.Size(), 176u);
  EXPECT_EQ(frame.Data()[0], 0xA5);
  EXPECT_EQ(frame.Data()[1], 0xA6);
  EXPECT_EQ(LoadU32(frame.Data() + 2), 168u);
  EXPECT_EQ(frame.Data()[6], 0xB6);  // magic 0xC4B6, little-endian
  EXPECT_EQ(frame.Data()[7], 0xC4);
  EXPECT_EQ(frame.Data()[8], 1);
  EXPECT_EQ(frame.Data()[9], wire::kRegister);
  EXPECT_EQ(frame.Data()[174], 0xB1);
  EXPECT_EQ(frame.Data()[175], 0xB2);
  // The fake's own codec opens what the library sealed.
  fakecloud::Bytes env(frame.Data() + 6 + 16, frame.Data() + 174);
  fakecloud::Bytes body;
  ASSERT_TRUE(fakecloud::Unseal("TestRequestKey16", env.data(), env.size(), body));
  EXPECT_EQ(body.size(), 132u);
}

TEST(WireEnvelopeTest, BrokenEnvelopesAreRefused) {
  struct Case {
    const char* what;
    uint32_t p, c;
    size_t received;  // cipher bytes present after the 8-byte header
  } cases[] = {
      {"cipher length not a multiple of 16", 10, 20, 32},
      {"cipher length larger than received", 16, 32, 16},
      {"plain length larger than cipher", 33, 32, 32},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> env(8 + c.received, 0);
    StoreU32(env.data(), c.p);
    StoreU32(env.data() + 4, c.c);
    std::vector<uint8_t> plain;
    EXPECT_FALSE(EnvelopeDecrypt(AesKey::FromText("k"), env.data(), env.size(), plain)) << c.what;
    std::vector<uint8_t> payload(16, 0);
    payload.insert(payload.end(), env.begin(), env.end());
    EXPECT_EQ(OpenReply(AesKey::FromText("k"), 16, payload.data(), payload.size(), plain), kResultSendRecvFailed)
        << c.what;
  }
  std::vector<uint8_t> shortEnvelope(5, 0), plain;
  EXPECT_FALSE(EnvelopeDecrypt(AesKey::FromText("k"), shortEnvelope.data(), shortEnvelope.size(), plain));
}

TEST(WireReplyHeadTest, MagicVersionAndCommandChecks) {
  PayloadHead good{wire::kMagic, 1, wire::kRegisterReply, 0};
  EXPECT_EQ(CheckReplyHead(good, wire::kRegisterReply, false), kResultOk);
  PayloadHead h = good;
  h.magic = 0xC4B7;
  EXPECT_EQ(CheckReplyHead(h, wire::kRegisterReply, false), kResultBadMagic);
  h = good;
  h.version = 2;
  EXPECT_EQ(CheckReplyHead(h, wire::kRegisterReply, false), kResultBadVersion);
  h = good;
  h.command = wire::kErrorReply;
  EXPECT_EQ(CheckReplyHead(h, wire::kRegisterReply, false), kResultBadCommand);
  EXPECT_EQ(CheckReplyHead(h, wire::kCallReply, true), kResultOk);
}

TEST(WireByteBufferTest, FieldsAndGrowth) {
  ByteBuffer b;
  EXPECT_EQ(b.Capacity(), 4096u);
  b.AppendField("abc", 2);
  b.AppendField("ab", 4);
  b.AppendTerminatedField("abcdef", 4);
  b.AppendU32(0x01020304);
  const uint8_t expect[] = {'a', 'b', 'a', 'b', 0, 0, 'a', 'b', 'c', 0, 4, 3, 2, 1};
  ASSERT_EQ(b.Size(), sizeof expect);
  EXPECT_EQ(std::vector<uint8_t>(b.Data(), b.Data() + b.Size()), std::vector<uint8_t>(expect, expect + sizeof expect));
  // Growth: the larger of the needed size and 1.5 times the capacity.
  ByteBuffer g;
  g.AppendZeros(5000);
  EXPECT_EQ(g.Capacity(), 6144u);
  g.AppendZeros(10000);
  EXPECT_EQ(g.Capacity(), 15000u);
  // Data that does not fit behind the write position grows the block; the
  // unread bytes move to the front.
  ByteBuffer c;
  c.AppendZeros(4000);
  c.Consume(3000);
  c.AppendU32(0x11223344);
  c.AppendZeros(2996);
  EXPECT_EQ(c.Capacity(), 6144u);
  EXPECT_EQ(c.Size(), 4000u);
  EXPECT_EQ(LoadU32(c.Data() + 1000), 0x11223344u);
  ByteBuffer copy = c;
  EXPECT_EQ(copy.Size(), 4000u);
  c.Release();
  EXPECT_EQ(c.Size(), 0u);
  EXPECT_EQ(c.Capacity(), 4096u);
}

TEST(WireBodyReaderTest, ReadsStayInsideTheBody) {
  const uint8_t body[] = {'h', 'i', 0, 'x', 7, 0, 0};
  BodyReader r(body, sizeof body);
  EXPECT_EQ(r.Text(0, 16), "hi");
  EXPECT_EQ(r.Text(3, 1), "x");
  EXPECT_EQ(r.Text(3, 16), std::string("x\x07", 2));
  EXPECT_EQ(r.U32(4), 7u);       // the missing fourth byte reads as zero
  EXPECT_EQ(r.U32(100), 0u);
  EXPECT_EQ(r.Text(100, 4), "");
  EXPECT_EQ(r.Rest(3), std::string("x\x07\0\0", 4));
}

// A listening socket on loopback and a QSocket connected to it.
class SocketPair {
 public:
  SocketPair() {
    listener_ = fakecloud::ListenOn(0);
    EXPECT_TRUE(client.Create());
    EXPECT_EQ(client.Connect("127.0.0.1", fakecloud::PortOf(listener_), 2000), 0);
    server = ::accept(listener_, nullptr, nullptr);
  }
  ~SocketPair() {
    ::close(server);
    ::close(listener_);
  }
  void Send(const std::vector<uint8_t>& bytes) { ASSERT_TRUE(fakecloud::WriteAll(server, bytes.data(), bytes.size())); }

  QSocket client;
  int server = -1;

 private:
  int listener_ = -1;
};

TEST(QSocketTest, OverlongFrameIsRefusedUnread) {
  SocketPair pair;
  pair.client.SetRecvTimeout(2000);
  std::vector<uint8_t> header = {0xA5, 0xA6, 0, 0, 0, 0};
  StoreU32(header.data() + 2, 18431);
  pair.Send(header);
  pair.Send({0x42, 0x43});
  std::vector<uint8_t> buffer(wire::kReplyBufferSize, 0);
  EXPECT_EQ(pair.client.RecvFrame(buffer.data(), buffer.size()), -1);
  // The payload was left in the socket.
  uint8_t next = 0;
  EXPECT_EQ(pair.client.RecvSome(&next, 1), 1);
  EXPECT_EQ(next, 0x42);
}

TEST(QSocketTest, FrameOfMaximumLengthIsRead) {
  SocketPair pair;
  std::vector<uint8_t> payload(18430, 0x11);
  ByteBuffer frame;
  BuildFrame(payload.data(), payload.size(), frame);
  pair.Send(std::vector<uint8_t>(frame.Data(), frame.Data() + frame.Size()));
  std::vector<uint8_t> buffer(wire::kReplyBufferSize, 0);
  EXPECT_EQ(pair.client.RecvFrame(buffer.data(), buffer.size()), 18432);
}

TEST(QSocketTest, WrongStartPeerCloseAndSilence) {
  {
    SocketPair pair;
    pair.Send({0xA5, 0xA7, 0, 0, 0, 0});
    std::vector<uint8_t> buffer(64);
    EXPECT_EQ(pair.client.RecvFrame(buffer.data(), buffer.size()), -1);
  }
  {
    SocketPair pair;
    ::shutdown(pair.server, SHUT_WR);
    std::vector<uint8_t> buffer(64);
    EXPECT_EQ(pair.client.RecvFrame(buffer.data(), buffer.size()), 0);
  }
  {
    SocketPair pair;
    pair.client.SetRecvTimeout(100);
    auto start = std::chrono::steady_clock::now();
    std::vector<uint8_t> buffer(64);
    EXPECT_EQ(pair.client.RecvFrame(buffer.data(), buffer.size()), -1);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(ms, 90);
    EXPECT_LT(ms, 10000);
  }
}

TEST(QSocketTest, CallReplyCapAndSplitArrival) {
  SocketPair pair;
  std::vector<uint8_t> header = {0xA5, 0xA6, 0, 0, 0, 0};
  StoreU32(header.data() + 2, 100);
  pair.Send(header);
  ByteBuffer small;
  EXPECT_EQ(pair.client.RecvFrameToBuffer(small, 99), -1);  // over the cap: refused

  SocketPair second;
  std::vector<uint8_t> payload(30000, 0x33);
  ByteBuffer frame;
  BuildFrame(payload.data(), payload.size(), frame);
  std::vector<uint8_t> bytes(frame.Data(), frame.Data() + frame.Size());
  std::thread writer([&] {
    for (size_t off = 0; off < bytes.size(); off += 7000) {
      ::send(second.server, bytes.data() + off, std::min<size_t>(7000, bytes.size() - off), 0);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  ByteBuffer whole;
  EXPECT_EQ(second.client.RecvFrameToBuffer(whole, wire::kMaxCallReplyPayload), 30002);
  EXPECT_EQ(whole.Size(), 30002u);
  writer.join();
}

TEST(QSocketTest, ConnectFailures) {
  QSocket s;
  ASSERT_TRUE(s.Create());
  EXPECT_EQ(s.Connect("not an address", 1, 500), -1);
  // A port that is bound but not listening refuses at once.
  int bound = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(bound, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
  ASSERT_TRUE(s.Create());
  EXPECT_EQ(s.Connect("127.0.0.1", fakecloud::PortOf(bound), 500), -1);
  ::close(bound);
}

// Replies with a wrong magic, version or command map to -10, -11, -12; a
// frame that does not start with A5 A6 is a receive failure (-4).
class WireReplyCheckTest : public CloudTest {};

TEST_F(WireReplyCheckTest, BrokenRepliesToRegistrationMapToTheirCodes) {
  auto frameWith = [](uint8_t b0, uint8_t b1, uint8_t version, uint8_t command) {
    fakecloud::Bytes payload = {b0, b1, version, command, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    return fakecloud::Frame(payload);
  };
  struct Case {
    const char* what;
    fakecloud::Bytes frame;
    int32_t code;
  } cases[] = {
      {"magic", frameWith(0xB6, 0xC5, 1, 0x19), -10},
      {"version", frameWith(0xB6, 0xC4, 2, 0x19), -11},
      {"command", frameWith(0xB6, 0xC4, 1, 0x1B), -12},
      {"error reply to a registration", frameWith(0xB6, 0xC4, 1, 0xFF), -12},
      {"frame start", fakecloud::Bytes{0xA5, 0xA7, 0, 0, 0, 0}, -4},
  };
  for (const Case& c : cases) {
    fakecloud::Behaviour b;
    b.rawReply = c.frame;
    cloud.SetBehaviour(0x18, b);
    EXPECT_EQ(reg("first", "key"), c.code) << c.what;
    EXPECT_EQ(LastErrorCode(), c.code) << c.what;
  }
  EXPECT_EQ(getstatus(), 0);
}

TEST_F(WireReplyCheckTest, WrongEndPairIsNotNoticed) {
  // A reply whose end bytes are wrong is still read as a whole.
  cloud.SetWrongEndPair(true);
  EXPECT_EQ(reg("first", "key"), 0);
  EXPECT_EQ(getstatus(), 1);
}

TEST_F(WireReplyCheckTest, PartialWritesAreReassembled) {
  cloud.SetPartialWrites(3, 2);
  EXPECT_EQ(reg("first", "key"), 0);
  EXPECT_EQ(getstatus(), 1);
}

}  // namespace
