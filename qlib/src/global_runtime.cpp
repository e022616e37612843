// GlobalRunTime: library start-up, compile and block writing.
#include <atomic>
#include <cstring>

#include "qlib/qlib.h"

namespace {

thread_local bool t_stackGuardTripped = false;

void PutError(char16_t* errorText, std::u16string_view message) {
  if (!errorText) return;
  const size_t n = std::min(message.size(), GlobalRunTime::kErrorTextUnits - 1);
  std::memcpy(errorText, message.data(), n * sizeof(char16_t));
  errorText[n] = u'\0';
}

}  // namespace

void GlobalRunTime::initialize() {}

bool GlobalRunTime::compiler(int, const char16_t*, uint8_t, char16_t* errorText) {
  t_stackGuardTripped = false;
  PutError(errorText, u"编译器尚未提供");
  return false;
}

bool GlobalRunTime::stackGuardTripped() { return t_stackGuardTripped; }

bool GlobalRunTime::writeBlock(const char16_t*, int, uint8_t, const uint8_t*, bool) { return false; }

void GlobalRunTime::blockKey(uint8_t buildByte, uint8_t key[16]) {
  for (int i = 0; i < 16; ++i) key[i] = static_cast<uint8_t>(buildByte ^ (0x5A + i * 17));
}
