// Window titles and class names come from other clients as any bytes: their
// text is valid UTF-8 of at most 511 characters in either reading, a
// Latin-1 reading keeps one character per byte up to the first zero, and a
// valid UTF-8 text reads back as itself.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/windows_x11.h"

namespace {

size_t CharactersOf(const std::string& utf8) {
  size_t n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);
  for (bool utf8 : {true, false}) {
    const std::string text = qk::screen::WindowTextFromBytes(bytes, size, utf8);
    if (CharactersOf(text) > qk::screen::kWindowTextMax) __builtin_trap();
    if (text.find('\0') != std::string::npos) __builtin_trap();
    // Decoding its own output changes nothing: the output is valid UTF-8.
    if (qk::screen::WindowTextFromBytes(text.data(), text.size(), true) != text) __builtin_trap();
    if (!utf8) {
      const void* zero = memchr(bytes, 0, size);
      const size_t kept = zero ? static_cast<size_t>(static_cast<const char*>(zero) - bytes) : size;
      if (CharactersOf(text) != std::min(kept, qk::screen::kWindowTextMax)) __builtin_trap();
    }
  }
  return 0;
}
