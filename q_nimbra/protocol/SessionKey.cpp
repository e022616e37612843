#include "SessionKey.h"

#include <atomic>
#include <chrono>

#include "core/seams.h"

namespace {

std::atomic<uint32_t> g_state{1};
std::atomic<bool> g_seeded{false};

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

uint32_t SessionKeySeedFromSystem() {
  uint8_t bytes[4] = {};
  try {
    qn::RandomBytes(bytes, sizeof bytes);
  } catch (...) {
    return uint32_t(std::chrono::steady_clock::now().time_since_epoch().count());
  }
  return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

void SeedSessionKeyRandom() {
  if (g_seeded.exchange(true)) return;
  g_state.store(SessionKeySeedFromSystem());
}

void SeedSessionKey(uint32_t seed) {
  g_seeded.store(true);
  g_state.store(seed);
}

uint32_t NextSessionKeyState() {
  SeedSessionKeyRandom();
  uint32_t old = g_state.load(std::memory_order_relaxed);
  uint32_t next;
  do {
    next = old * 214013u + 2531011u;
  } while (!g_state.compare_exchange_weak(old, next, std::memory_order_relaxed));
  return next;
}

std::string MakeSessionKey() {
  std::string key(16, '\0');
  for (char& c : key) c = kAlphabet[(NextSessionKeyState() >> 16) & 63];
  return key;
}

uint32_t DrawLoginNumber() {
  uint32_t s1 = NextSessionKeyState();
  uint32_t s2 = NextSessionKeyState();
  uint32_t s3 = NextSessionKeyState();
  uint32_t s4 = NextSessionKeyState();
  auto byte2 = [](uint32_t s) { return (s >> 16) & 0xFF; };
  uint32_t n = (byte2(s4) << 24) | (byte2(s3) << 16) | (byte2(s2) << 8) | byte2(s1);
  return (n + 1) % 200000000u;
}
