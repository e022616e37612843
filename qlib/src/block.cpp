// The compiled block: header, then the program's payload, keyed for Windows.
#include <cstring>
#include <fstream>
#include <iterator>

#include "bytecode.h"
#include "qlib/qlib.h"
#include "qlib/runtime.h"
#include "block_payload.h"
#include "source_file.h"

namespace qlib {
namespace {

uint32_t Crc32(const uint8_t* data, size_t size) {
  static const auto table = [] {
    std::vector<uint32_t> t(256);
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// XORs the bytes with a stream drawn from the key (xorshift128 seeded by it).
void ApplyKey(std::vector<uint8_t>& bytes, const uint8_t* key) {
  uint32_t s[4];
  for (int i = 0; i < 4; ++i) {
    s[i] = uint32_t(key[4 * i]) | uint32_t(key[4 * i + 1]) << 8 | uint32_t(key[4 * i + 2]) << 16 |
           uint32_t(key[4 * i + 3]) << 24;
    s[i] ^= 0x9E3779B9u * uint32_t(i + 1);
  }
  uint32_t word = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i % 4 == 0) {
      uint32_t t = s[3];
      t ^= t << 11;
      t ^= t >> 8;
      s[3] = s[2];
      s[2] = s[1];
      s[1] = s[0];
      t ^= s[0] ^ (s[0] >> 19);
      s[0] = t;
      word = t;
    }
    bytes[i] ^= static_cast<uint8_t>(word >> (8 * (i % 4)));
  }
}

class Writer {
 public:
  void U8(uint8_t v) { out.push_back(v); }
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void U64(uint64_t v) {
    U32(static_cast<uint32_t>(v));
    U32(static_cast<uint32_t>(v >> 32));
  }
  void Str(const std::u16string& s) {
    U32(static_cast<uint32_t>(s.size()));
    for (char16_t c : s) {
      out.push_back(static_cast<uint8_t>(c));
      out.push_back(static_cast<uint8_t>(c >> 8));
    }
  }
  void I32s(const std::vector<int32_t>& v) {
    U32(static_cast<uint32_t>(v.size()));
    for (int32_t x : v) I32(x);
  }
  std::vector<uint8_t> out;
};

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
  bool ok() const { return ok_; }
  bool AtEnd() const { return p_ == end_; }
  uint8_t U8() {
    if (!Need(1)) return 0;
    return *p_++;
  }
  uint32_t U32() {
    if (!Need(4)) return 0;
    const uint32_t v = uint32_t(p_[0]) | uint32_t(p_[1]) << 8 | uint32_t(p_[2]) << 16 | uint32_t(p_[3]) << 24;
    p_ += 4;
    return v;
  }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  uint64_t U64() {
    const uint64_t lo = U32();
    return lo | uint64_t(U32()) << 32;
  }
  // A count of items of at least minBytes each: never more than the bytes left allow.
  uint32_t Count(size_t minBytes) {
    const uint32_t n = U32();
    if (ok_ && n > static_cast<size_t>(end_ - p_) / minBytes) ok_ = false;
    return ok_ ? n : 0;
  }
  std::u16string Str() {
    const uint32_t n = Count(2);
    std::u16string s(n, u'\0');
    for (uint32_t i = 0; i < n; ++i) s[i] = static_cast<char16_t>(p_[2 * i] | (p_[2 * i + 1] << 8));
    p_ += 2 * size_t(n);
    return s;
  }
  std::vector<int32_t> I32s() {
    const uint32_t n = Count(4);
    std::vector<int32_t> v(n);
    for (auto& x : v) x = I32();
    return v;
  }

 private:
  bool Need(size_t n) {
    if (!ok_ || static_cast<size_t>(end_ - p_) < n) ok_ = false;
    return ok_;
  }
  const uint8_t* p_;
  const uint8_t* end_;
  bool ok_ = true;
};

enum ConstTag : uint8_t { kTagInt = 1, kTagFloat = 2, kTagString = 3 };

std::vector<uint8_t> EncodePayload(const Program& p) {
  Writer w;
  w.U32(static_cast<uint32_t>(p.files.size()));
  for (const auto& f : p.files) w.Str(f);
  w.U32(static_cast<uint32_t>(p.constants.size()));
  for (const Value& c : p.constants) {
    if (c.IsInt()) {
      w.U8(kTagInt);
      w.U64(static_cast<uint64_t>(c.AsInt()));
    } else if (c.IsFloat()) {
      w.U8(kTagFloat);
      uint64_t bits;
      const double d = c.AsFloat();
      std::memcpy(&bits, &d, 8);
      w.U64(bits);
    } else {
      w.U8(kTagString);
      w.Str(c.AsString());
    }
  }
  w.U32(static_cast<uint32_t>(p.globals.size()));
  for (const auto& g : p.globals) w.Str(g);
  w.U32(static_cast<uint32_t>(p.builtinNames.size()));
  for (const auto& b : p.builtinNames) w.Str(b);
  w.U32(static_cast<uint32_t>(p.functions.size()));
  for (const FunctionCode& f : p.functions) {
    w.Str(f.name);
    w.I32(f.file);
    w.I32(f.line);
    w.I32(f.params);
    w.I32(f.required);
    w.I32s(f.defaults);
    w.I32(f.locals);
    w.I32(f.maxStack);
    w.I32s(f.code);
    w.U32(static_cast<uint32_t>(f.debugLocals.size()));
    for (const LocalInfo& l : f.debugLocals) {
      w.Str(l.name);
      w.I32(l.slot);
      w.I32(l.startPc);
      w.I32(l.endPc);
    }
  }
  w.I32s(p.initOrder);
  w.I32(p.entry);
  return std::move(w.out);
}

bool DecodePayload(const uint8_t* data, size_t size, Program& p) {
  Reader r(data, size);
  p.files.resize(r.Count(4));
  for (auto& f : p.files) f = r.Str();
  const uint32_t nConst = r.Count(5);
  p.constants.reserve(nConst);
  for (uint32_t i = 0; i < nConst && r.ok(); ++i) {
    switch (r.U8()) {
      case kTagInt: p.constants.push_back(Value::Int(static_cast<int64_t>(r.U64()))); break;
      case kTagFloat: {
        const uint64_t bits = r.U64();
        double d;
        std::memcpy(&d, &bits, 8);
        p.constants.push_back(Value::Float(d));
        break;
      }
      case kTagString: p.constants.push_back(Value::String(r.Str())); break;
      default: return false;
    }
  }
  p.globals.resize(r.Count(4));
  for (auto& g : p.globals) g = r.Str();
  p.builtinNames.resize(r.Count(4));
  for (auto& b : p.builtinNames) b = r.Str();
  p.functions.resize(r.Count(40));
  for (FunctionCode& f : p.functions) {
    f.name = r.Str();
    f.file = r.I32();
    f.line = r.I32();
    f.params = r.I32();
    f.required = r.I32();
    f.defaults = r.I32s();
    f.locals = r.I32();
    f.maxStack = r.I32();
    f.code = r.I32s();
    f.debugLocals.resize(r.Count(16));
    for (LocalInfo& l : f.debugLocals) {
      l.name = r.Str();
      l.slot = r.I32();
      l.startPc = r.I32();
      l.endPc = r.I32();
    }
    if (!r.ok()) return false;
  }
  p.initOrder = r.I32s();
  p.entry = r.I32();
  return r.ok() && r.AtEnd();
}

void PutU32(uint8_t* at, uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t GetU32(const uint8_t* at) {
  return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

}  // namespace

std::vector<uint8_t> EncodeBlock(const Program& program, int platform, uint8_t buildByte,
                                 const uint8_t* key16) {
  std::vector<uint8_t> payload = EncodePayload(program);
  std::vector<uint8_t> block(kBlockHeaderSize, 0);
  std::memcpy(block.data(), "QKIS", 4);
  block[4] = static_cast<uint8_t>(kBlockVersion);
  block[5] = static_cast<uint8_t>(kBlockVersion >> 8);
  block[6] = static_cast<uint8_t>(platform);
  block[7] = buildByte;
  block[8] = key16 ? 1 : 0;
  PutU32(&block[12], static_cast<uint32_t>(payload.size()));
  PutU32(&block[16], Crc32(payload.data(), payload.size()));
  PutU32(&block[20], Crc32(block.data(), 20));
  if (key16) ApplyKey(payload, key16);
  block.insert(block.end(), payload.begin(), payload.end());
  return block;
}

bool DecodeBlock(const uint8_t* data, size_t size, uint8_t buildByte, std::shared_ptr<Program>& program,
                 std::u16string& error, int* platform) {
  program.reset();
  if (!data || size < kBlockHeaderSize || std::memcmp(data, "QKIS", 4) != 0) {
    error = u"不是编译块文件";
    return false;
  }
  if (GetU32(data + 20) != Crc32(data, 20)) {
    error = u"编译块头部已损坏";
    return false;
  }
  if ((data[4] | (data[5] << 8)) != kBlockVersion) {
    error = u"编译块的版本不受支持";
    return false;
  }
  if (data[7] != buildByte) {
    error = u"编译块与程序不匹配";
    return false;
  }
  const uint8_t flags = data[8];
  if ((flags & ~1u) != 0 || data[9] || data[10] || data[11]) {
    error = u"编译块头部已损坏";
    return false;
  }
  const uint32_t length = GetU32(data + 12);
  if (length != size - kBlockHeaderSize) {
    error = u"编译块长度不对";
    return false;
  }
  std::vector<uint8_t> payload(data + kBlockHeaderSize, data + size);
  if (flags & 1) {
    uint8_t key[16];
    GlobalRunTime::blockKey(buildByte, key);
    ApplyKey(payload, key);
  }
  if (Crc32(payload.data(), payload.size()) != GetU32(data + 16)) {
    error = u"编译块校验失败";
    return false;
  }
  auto p = std::make_shared<Program>();
  if (!DecodePayload(payload.data(), payload.size(), *p)) {
    error = u"编译块内容已损坏";
    return false;
  }
  std::u16string why;
  if (!VerifyProgram(*p, why)) {
    error = u"编译块内容无效: " + why;
    return false;
  }
  if (platform) *platform = data[6];
  program = std::move(p);
  return true;
}

bool ReadBlockFile(const std::u16string& path, uint8_t buildByte, std::shared_ptr<Program>& program,
                   std::u16string& error, int* platform) {
  std::ifstream in(PathFromWide(path), std::ios::binary);
  if (!in) {
    error = u"无法读取编译块文件: " + path;
    return false;
  }
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return DecodeBlock(bytes.data(), bytes.size(), buildByte, program, error, platform);
}

bool DecodeBlockPayload(const uint8_t* data, size_t size, std::shared_ptr<Program>& program) {
  auto p = std::make_shared<Program>();
  if (!DecodePayload(data, size, *p)) return false;
  std::u16string why;
  if (!VerifyProgram(*p, why)) return false;
  program = std::move(p);
  return true;
}

}  // namespace qlib
