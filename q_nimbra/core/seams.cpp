#include "core/seams.h"

#include <cryptopp/osrng.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace qn {
namespace {

struct Seams {
  std::function<uint64_t()> nowMs;
  std::function<void(uint32_t)> sleepMs;
  std::function<void(uint8_t*, size_t)> random;
  std::function<std::vector<Adapter>()> adapters;
  Connector connect;
};

std::mutex g_seamsMutex;
Seams& Current() {
  static Seams seams;
  return seams;
}

template <class F>
F Get(F Seams::*member) {
  std::lock_guard<std::mutex> lock(g_seamsMutex);
  return Current().*member;
}

template <class F>
void Put(F Seams::*member, F value) {
  std::lock_guard<std::mutex> lock(g_seamsMutex);
  Current().*member = std::move(value);
}

}  // namespace

uint64_t NowMs() {
  if (auto f = Get(&Seams::nowMs)) return f();
  using namespace std::chrono;
  return static_cast<uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SleepMs(uint32_t ms) {
  if (auto f = Get(&Seams::sleepMs)) return f(ms);
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void RandomBytes(uint8_t* buffer, size_t size) {
  if (auto f = Get(&Seams::random)) return f(buffer, size);
  // Reads the kernel's random source; blocking is never needed after boot.
  CryptoPP::OS_GenerateRandomBlock(false, buffer, size);
}

std::vector<Adapter> ListAdapters() {
  if (auto f = Get(&Seams::adapters)) return f();
  return ReadSystemAdapters();
}

Connector CurrentConnector() { return Get(&Seams::connect); }

void SetClock(std::function<uint64_t()> nowMs) { Put(&Seams::nowMs, std::move(nowMs)); }
void SetSleeper(std::function<void(uint32_t)> sleepMs) { Put(&Seams::sleepMs, std::move(sleepMs)); }
void SetRandomSource(std::function<void(uint8_t*, size_t)> fill) {
  Put(&Seams::random, std::move(fill));
}
void SetAdapterSource(std::function<std::vector<Adapter>()> list) {
  Put(&Seams::adapters, std::move(list));
}

void SetConnector(Connector connect) { Put(&Seams::connect, std::move(connect)); }

void ResetSeams() {
  std::lock_guard<std::mutex> lock(g_seamsMutex);
  Current() = Seams{};
}

}  // namespace qn
