// A table of objects that scripts hold by 32-bit handles. A handle is an id,
// never an address: the low bits name a slot, the high bits that slot's
// generation, so a freed or made-up handle is recognised as dead instead of
// being followed. Handle 0 is never given out. Not locked: the owner of a
// table guards it.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace qn {

template <class T>
class HandleTable {
 public:
  static constexpr unsigned kSlotBits = 22;
  static constexpr uint32_t kSlotMask = (1U << kSlotBits) - 1;
  static constexpr uint32_t kGenerationMask = (1U << (32 - kSlotBits)) - 1;

  // Stores the value and answers its handle; 0 when the table is full.
  uint32_t Add(T value) {
    uint32_t slot;
    // Freed slots are reused oldest first, so one slot's generations run
    // through slowly and a stale handle stays dead for long.
    if (free_.size() > kMinFreeBeforeReuse || slots_.size() >= kSlotMask) {
      if (free_.empty()) return 0;
      slot = free_.front();
      free_.pop_front();
    } else {
      slots_.emplace_back();
      slot = static_cast<uint32_t>(slots_.size() - 1);
    }
    Slot& s = slots_[slot];
    s.value.emplace(std::move(value));
    ++live_;
    return ((s.generation & kGenerationMask) << kSlotBits) | (slot + 1);
  }

  // The live value of a handle, or null.
  T* Find(uint32_t handle) {
    Slot* s = Lookup(handle);
    return s ? &*s->value : nullptr;
  }
  const T* Find(uint32_t handle) const {
    return const_cast<HandleTable*>(this)->Find(handle);
  }

  // Frees the handle's value; false when the handle is not live.
  bool Remove(uint32_t handle) {
    Slot* s = Lookup(handle);
    if (!s) return false;
    s->value.reset();
    s->generation = (s->generation + 1) & kGenerationMask;
    free_.push_back((handle & kSlotMask) - 1);
    --live_;
    return true;
  }

  size_t LiveCount() const { return live_; }

 private:
  static constexpr size_t kMinFreeBeforeReuse = 1024;

  struct Slot {
    uint32_t generation = 0;
    std::optional<T> value;
  };

  Slot* Lookup(uint32_t handle) {
    const uint32_t slot = handle & kSlotMask;
    if (slot == 0 || slot > slots_.size()) return nullptr;
    Slot& s = slots_[slot - 1];
    if (!s.value || (handle >> kSlotBits) != (s.generation & kGenerationMask)) return nullptr;
    return &s;
  }

  std::vector<Slot> slots_;
  std::deque<uint32_t> free_;
  size_t live_ = 0;
};

}  // namespace qn
