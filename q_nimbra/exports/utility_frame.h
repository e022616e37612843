// The frame shared by the utility exports (hashes, Base64, RSA, ciphers):
// one body per family works on UTF-8; these templates give it its ANSI and
// wide forms, the caller-buffer protocol and the catch-all guard.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/export_frame.h"
#include "core/text.h"
#include "q_nimbra_win32.h"

namespace qn {

// A text argument of either form, as UTF-8 (a null pointer stays absent).
inline TextArg Arg(const char* text) { return TextArg::FromAnsi(text); }
inline TextArg Arg(const char16_t* text) { return TextArg::FromWide(text); }

// Feeds the UTF-8 form of a zero-terminated text to sink(data, size) piece
// by piece: an ASCII text in place, without a copy or a second pass over
// memory. From the first byte with its high bit set on, the rest of an ANSI
// text is converted through the code page at once (the bytes before it are
// plain ASCII and read the same in UTF-8).
template <class Sink>
void StreamUtf8(const char* text, Sink&& sink) {
  // Small pieces stay in the first-level cache between the scan and the sink.
  constexpr size_t kPiece = 4 * 1024;
  for (const char* p = text;;) {
    bool ascii = false;
    const size_t n = ScanText(p, kPiece, &ascii);
    // While the sink works on this piece the next one comes into the cache
    // (a prefetch never faults, also past the end of the text).
    for (size_t line = 0; line < kPiece; line += 64) __builtin_prefetch(p + n + line);
    if (!ascii) {
      size_t k = 0;
      while (static_cast<unsigned char>(p[k]) < 0x80) ++k;
      if (k) sink(p, k);
      const std::string rest = AnsiToUtf8(std::string_view(p + k));
      sink(rest.data(), rest.size());
      return;
    }
    if (n) sink(p, n);
    if (n < kPiece) return;
    p += n;
  }
}

template <class Sink>
void StreamUtf8(const char16_t* text, Sink&& sink) {
  constexpr size_t kPiece = 32 * 1024;
  for (const char16_t* p = text;;) {
    size_t n = 0;
    while (n < kPiece && p[n]) ++n;
    const bool last = n < kPiece;
    // A surrogate pair stays in one piece.
    if (!last && p[n - 1] >= 0xD800 && p[n - 1] <= 0xDBFF && p[n]) ++n;
    const std::string piece = Utf16ToUtf8(std::u16string_view(p, n));
    if (!piece.empty()) sink(piece.data(), piece.size());
    if (last) return;
    p += n;
  }
}

// Answers a UTF-8 result by the caller-buffer protocol of the form.
inline int32_t Answer(std::string_view utf8, char* out, uint32_t outLen) {
  return AnswerAnsi(utf8, out, outLen);
}
inline int32_t Answer(std::string_view utf8, char16_t* out, uint32_t outLen) {
  return AnswerWide(utf8, out, outLen);
}

// A text-result export: the null test of the buffer protocol, the reset of
// the last error, the body (which reports its own failures and gives the
// result text in UTF-8, empty on failure), the answer; all under the guard.
template <class Unit, class Body>
int32_t TextResultExport(Unit* out, uint32_t outLen, Body&& body) noexcept {
  return Guard<int32_t>(0, [&]() -> int32_t {
    if (RefuseNullBuffer(out, outLen)) return 0;
    ResetLastError();
    const std::string result = body();
    return Answer(result, out, outLen);
  });
}

}  // namespace qn
