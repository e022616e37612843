// Growable byte block in which requests are built and long replies collected.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

class ByteBuffer {
 public:
  static constexpr size_t kInitialCapacity = 4096;

  ByteBuffer();
  ~ByteBuffer();
  ByteBuffer(const ByteBuffer& other);
  ByteBuffer& operator=(const ByteBuffer& other);
  ByteBuffer(ByteBuffer&& other) noexcept;
  ByteBuffer& operator=(ByteBuffer&& other) noexcept;

  // Appends n bytes; grows to the larger of the needed size and 1.5 times
  // the old capacity, moving the unread bytes to the front.
  void Append(const void* bytes, size_t n);
  void AppendU16(uint16_t v);
  void AppendU32(uint32_t v);
  void AppendU64(uint64_t v);
  void AppendZeros(size_t n);
  // A text as a fixed field of n bytes: the text then zeros; a text of n
  // bytes or more fills the field completely.
  void AppendField(std::string_view text, size_t n);
  // The same, but a text of n bytes or more keeps n - 1 bytes and a zero.
  void AppendTerminatedField(std::string_view text, size_t n);

  // Frees the block; the capacity goes back to its initial size.
  void Release();
  void Clear() { readPos_ = writePos_ = 0; }

  const uint8_t* Data() const { return data_ + readPos_; }
  uint8_t* Data() { return data_ + readPos_; }
  size_t Size() const { return writePos_ - readPos_; }
  size_t Capacity() const { return capacity_; }
  // Moves the read position forward (bytes consumed from the front).
  void Consume(size_t n);
  // Overwrites 4 bytes at an offset from the read position.
  void PatchU32(size_t offset, uint32_t v);
  // Drops the bytes after the first n unread ones.
  void Truncate(size_t n);

 private:
  void Reserve(size_t n);

  uint8_t* data_ = nullptr;
  size_t capacity_ = kInitialCapacity;
  size_t readPos_ = 0;
  size_t writePos_ = 0;
};

// Little-endian helpers for bodies read back from the wire.
inline uint32_t LoadU32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline uint64_t LoadU64(const uint8_t* p) { return uint64_t(LoadU32(p)) | uint64_t(LoadU32(p + 4)) << 32; }
inline void StoreU32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v >> 16);
  p[3] = uint8_t(v >> 24);
}
