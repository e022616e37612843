#include "ByteBuffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

ByteBuffer::ByteBuffer() = default;

ByteBuffer::~ByteBuffer() { std::free(data_); }

ByteBuffer::ByteBuffer(const ByteBuffer& other) { *this = other; }

ByteBuffer& ByteBuffer::operator=(const ByteBuffer& other) {
  if (this == &other) return *this;
  Clear();
  if (other.Size()) Append(other.Data(), other.Size());
  return *this;
}

ByteBuffer::ByteBuffer(ByteBuffer&& other) noexcept { *this = std::move(other); }

ByteBuffer& ByteBuffer::operator=(ByteBuffer&& other) noexcept {
  if (this == &other) return *this;
  std::free(data_);
  data_ = std::exchange(other.data_, nullptr);
  capacity_ = std::exchange(other.capacity_, kInitialCapacity);
  readPos_ = std::exchange(other.readPos_, 0);
  writePos_ = std::exchange(other.writePos_, 0);
  return *this;
}

void ByteBuffer::Reserve(size_t n) {
  if (!data_) {
    // The block of the initial capacity comes with the first append.
    if (n > capacity_) capacity_ = std::max(n, capacity_ + capacity_ / 2);
    data_ = static_cast<uint8_t*>(std::malloc(capacity_));
    if (!data_) throw std::bad_alloc();
    return;
  }
  if (capacity_ - readPos_ >= Size() + n) {
    if (capacity_ - writePos_ >= n) return;
    // Room exists once the unread bytes move to the front.
    std::memmove(data_, data_ + readPos_, Size());
    writePos_ -= readPos_;
    readPos_ = 0;
    return;
  }
  size_t needed = Size() + n;
  size_t grown = std::max(needed, capacity_ + capacity_ / 2);
  auto* block = static_cast<uint8_t*>(std::malloc(grown));
  if (!block) throw std::bad_alloc();
  if (Size()) std::memcpy(block, data_ + readPos_, Size());
  std::free(data_);
  data_ = block;
  writePos_ -= readPos_;
  readPos_ = 0;
  capacity_ = grown;
}

void ByteBuffer::Append(const void* bytes, size_t n) {
  if (!n) return;
  Reserve(n);
  std::memcpy(data_ + writePos_, bytes, n);
  writePos_ += n;
}

void ByteBuffer::AppendZeros(size_t n) {
  if (!n) return;
  Reserve(n);
  std::memset(data_ + writePos_, 0, n);
  writePos_ += n;
}

void ByteBuffer::AppendU16(uint16_t v) {
  uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
  Append(b, 2);
}

void ByteBuffer::AppendU32(uint32_t v) {
  uint8_t b[4];
  StoreU32(b, v);
  Append(b, 4);
}

void ByteBuffer::AppendU64(uint64_t v) {
  AppendU32(uint32_t(v));
  AppendU32(uint32_t(v >> 32));
}

void ByteBuffer::AppendField(std::string_view text, size_t n) {
  size_t keep = std::min(text.size(), n);
  Append(text.data(), keep);
  AppendZeros(n - keep);
}

void ByteBuffer::AppendTerminatedField(std::string_view text, size_t n) {
  if (!n) return;
  size_t keep = std::min(text.size(), n - 1);
  Append(text.data(), keep);
  AppendZeros(n - keep);
}

void ByteBuffer::Release() {
  std::free(data_);
  data_ = nullptr;
  capacity_ = kInitialCapacity;
  readPos_ = writePos_ = 0;
}

void ByteBuffer::Consume(size_t n) {
  readPos_ += std::min(n, Size());
  if (readPos_ == writePos_) readPos_ = writePos_ = 0;
}

void ByteBuffer::PatchU32(size_t offset, uint32_t v) {
  if (offset + 4 <= Size()) StoreU32(data_ + readPos_ + offset, v);
}

void ByteBuffer::Truncate(size_t n) {
  if (n < Size()) writePos_ = readPos_ + n;
}
