// Helpers shared by the q_nimbra tests.
#pragma once

#include <string>
#include <vector>

#include "core/export_frame.h"
#include "core/seams.h"
#include "core/text.h"
#include "q_nimbra_win32.h"

namespace qn_test {

// UTF-8 test text -> ANSI bytes of the library code page, and back.
inline std::string Ansi(const std::string& utf8) { return qn::Utf8ToAnsi(utf8); }
inline std::u16string Wide(const std::string& utf8) { return qn::Utf8ToUtf16(utf8); }
inline std::string Utf8(const std::u16string& wide) { return qn::Utf16ToUtf8(wide); }

// The last error's text (as UTF-8) and code.
inline std::string LastText() { return qn::Utf16ToUtf8(qn::GetLastErrorState().text); }
inline int LastCode() { return qn::GetLastErrorState().code; }

// Calls an ANSI export of the caller-buffer protocol with a roomy buffer and
// answers the text it wrote (as UTF-8) and its result.
template <class F>
std::string CallAnsi(F&& call, int* result = nullptr) {
  std::vector<char> buf(1 << 16, '\x7F');
  int r = call(buf.data(), static_cast<uint32_t>(buf.size()));
  if (result) *result = r;
  return qn::AnsiToUtf8(std::string(buf.data()));
}

template <class F>
std::string CallWide(F&& call, int* result = nullptr) {
  std::vector<char16_t> buf(1 << 16, u'\x7F');
  int r = call(buf.data(), static_cast<uint32_t>(buf.size()));
  if (result) *result = r;
  return qn::Utf16ToUtf8(std::u16string(buf.data()));
}

}  // namespace qn_test
