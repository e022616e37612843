#include "core/text.h"

#include <cstdint>
#include <cstring>
#include <mutex>

#include "platform/text.h"

namespace qn {
namespace {

std::mutex g_codePageMutex;
std::string g_codePage = "CP936";

// Plain ASCII is the same in every encoding the library meets, so the common
// case of an ASCII text skips iconv and the UTF-16 round trip entirely.
template <class Unit>
bool AsciiUnits(const Unit* p, size_t n) {
  uint64_t acc = 0;
  size_t i = 0;
  if constexpr (sizeof(Unit) == 1) {
    for (; i + 32 <= n; i += 32) {
      uint64_t w[4];
      std::memcpy(w, p + i, 32);
      acc |= w[0] | w[1] | w[2] | w[3];
      if (acc & 0x8080808080808080ULL) return false;
    }
    for (; i < n; ++i) acc |= static_cast<unsigned char>(p[i]);
    return (acc & 0x80) == 0;
  } else {
    for (; i + 16 <= n; i += 16) {
      uint64_t w[4];
      std::memcpy(w, p + i, 32);
      acc |= w[0] | w[1] | w[2] | w[3];
      if (acc & 0xFF80FF80FF80FF80ULL) return false;
    }
    for (; i < n; ++i) acc |= p[i];
    return (acc & 0xFF80) == 0;
  }
}

std::u16string Widen(std::string_view ascii) {
  std::u16string out(ascii.size(), u'\0');
  for (size_t i = 0; i < ascii.size(); ++i) out[i] = static_cast<unsigned char>(ascii[i]);
  return out;
}

std::string Narrow(std::u16string_view ascii) {
  std::string out(ascii.size(), '\0');
  for (size_t i = 0; i < ascii.size(); ++i) out[i] = static_cast<char>(ascii[i]);
  return out;
}

}  // namespace

void SetCodePage(const std::string& iconvName) {
  std::lock_guard<std::mutex> lock(g_codePageMutex);
  g_codePage = iconvName.empty() ? std::string("CP936") : iconvName;
}

std::string CodePage() {
  std::lock_guard<std::mutex> lock(g_codePageMutex);
  return g_codePage;
}

bool IsAscii(std::string_view bytes) { return AsciiUnits(bytes.data(), bytes.size()); }
bool IsAscii(std::u16string_view units) { return AsciiUnits(units.data(), units.size()); }

std::string_view UpToZero(std::string_view text) {
  const void* zero = std::memchr(text.data(), 0, text.size());
  return zero ? text.substr(0, static_cast<const char*>(zero) - text.data()) : text;
}

std::u16string_view UpToZero(std::u16string_view text) {
  size_t n = text.find(u'\0');
  return n == std::u16string_view::npos ? text : text.substr(0, n);
}

size_t WideLength(const char16_t* text) {
  return std::char_traits<char16_t>::length(text);
}

std::string Utf16ToUtf8(std::u16string_view text) {
  text = UpToZero(text);
  if (IsAscii(text)) return Narrow(text);
  return WideToUtf8(text);
}

std::u16string Utf8ToUtf16(std::string_view text) {
  text = UpToZero(text);
  if (IsAscii(text)) return Widen(text);
  return Utf8ToWide(text);
}

std::string Utf16ToAnsi(std::u16string_view text) {
  text = UpToZero(text);
  if (IsAscii(text)) return Narrow(text);
  return WideToAnsi(text, CodePage().c_str());
}

std::u16string AnsiToUtf16(std::string_view text) {
  text = UpToZero(text);
  if (IsAscii(text)) return Widen(text);
  return AnsiToWide(text, CodePage().c_str());
}

std::string AnsiToUtf8(std::string_view text) {
  text = UpToZero(text);
  if (IsAscii(text)) return std::string(text);
  return WideToUtf8(AnsiToWide(text, CodePage().c_str()));
}

std::string Utf8ToAnsi(std::string_view text) {
  text = UpToZero(text);
  if (IsAscii(text)) return std::string(text);
  return WideToAnsi(Utf8ToWide(text), CodePage().c_str());
}

}  // namespace qn
