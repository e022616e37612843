#include "core/text.h"

#include <cstdint>
#include <cstring>
#include <mutex>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

#ifdef __SSE2__
// One aligned 16-byte block of ScanText: true (with `i` at the zero) when it
// holds the end, else its high bits gathered and `i` moved past it.
__attribute__((no_sanitize_address)) inline bool ScanBlock16(
    const char* text, size_t& i, unsigned& high, __m128i& highBits) {
  const __m128i block = _mm_load_si128(reinterpret_cast<const __m128i*>(text + i));
  const int zeros = _mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_setzero_si128()));
  if (zeros) {
    const size_t end = i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(zeros)));
    for (; i < end; ++i) high |= static_cast<unsigned char>(text[i]);
    return true;
  }
  highBits = _mm_or_si128(highBits, block);
  i += 16;
  return false;
}
#endif

// Reads whole aligned blocks (16 bytes, and 64 bytes from a 64-byte
// boundary), which never cross a page, so the block holding the terminator
// may be read past it (as strlen does); the address sanitizer would call that
// an overflow, so it is told to look away here.
__attribute__((no_sanitize_address)) size_t ScanText(const char* text, size_t limit,
                                                    bool* ascii) {
  size_t i = 0;
  unsigned high = 0;
#ifdef __SSE2__
  auto aligned = [&](uintptr_t to) { return (reinterpret_cast<uintptr_t>(text + i) & (to - 1)) == 0; };
  for (; i < limit && !aligned(16); ++i) {
    if (text[i] == 0) {
      *ascii = (high & 0x80) == 0;
      return i;
    }
    high |= static_cast<unsigned char>(text[i]);
  }
  const __m128i zero = _mm_setzero_si128();
  __m128i highBits = zero;
  auto finish = [&]() {
    *ascii = (high & 0x80) == 0 && _mm_movemask_epi8(highBits) == 0;
    return i;
  };
  while (i + 16 <= limit && !aligned(64))
    if (ScanBlock16(text, i, high, highBits)) return finish();
  // 64 bytes a round from a 64-byte boundary: the least byte of the four
  // blocks tells whether a zero is among them, their union whether a high
  // bit is.
  for (; i + 64 <= limit; i += 64) {
    const auto* q = reinterpret_cast<const __m128i*>(text + i);
    const __m128i a = _mm_load_si128(q), b = _mm_load_si128(q + 1);
    const __m128i c = _mm_load_si128(q + 2), d = _mm_load_si128(q + 3);
    const __m128i least = _mm_min_epu8(_mm_min_epu8(a, b), _mm_min_epu8(c, d));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(least, zero))) break;  // found below
    highBits = _mm_or_si128(highBits, _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d)));
  }
  while (i + 16 <= limit)
    if (ScanBlock16(text, i, high, highBits)) return finish();
  if (_mm_movemask_epi8(highBits)) high |= 0x80;
#endif
  for (; i < limit && text[i] != 0; ++i) high |= static_cast<unsigned char>(text[i]);
  *ascii = (high & 0x80) == 0;
  return i;
}

bool IsAscii(std::string_view bytes) { return AsciiUnits(bytes.data(), bytes.size()); }
bool IsAscii(std::u16string_view units) { return AsciiUnits(units.data(), units.size()); }

std::string_view UpToZero(std::string_view text) {
  if (text.empty()) return text;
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
