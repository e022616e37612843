// The frame shared by the utility exports (hashes, Base64, RSA, ciphers):
// one body per family works on UTF-8; these templates give it its ANSI and
// wide forms, the caller-buffer protocol and the catch-all guard.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/export_frame.h"
#include "q_nimbra_win32.h"

namespace qn {

// A text argument of either form, as UTF-8 (a null pointer stays absent).
inline TextArg Arg(const char* text) { return TextArg::FromAnsi(text); }
inline TextArg Arg(const char16_t* text) { return TextArg::FromWide(text); }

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
