// What every export of q_nimbra_win32 shares: the export attribute, the one
// process-wide last error, the caller-buffer protocol in its ANSI and wide
// forms, the reply-buffer rule of the code-returning exports, the catch-all
// guard and the text arguments.
//
// Wide texts are UTF-16 (char16_t) and wide sizes count UTF-16 units. ANSI
// texts are in the library code page (core/text.h).
#pragma once

#include <climits>
#include <cstdint>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>

#include "core/errors.h"

// Marks a C function as one of the library's exports. The library is built
// with hidden visibility, so only functions carrying this are exported.
#define QN_EXPORT extern "C" __attribute__((visibility("default")))

namespace qn {

// ---- The last error ------------------------------------------------------
// One per process, shared by all threads; the last writer wins. Initial state:
// code 0, text "执行成功". Every setter is safe to call from a catch block.

struct LastError {
  int32_t code = 0;
  std::u16string text;
};

// code := 0, text := "执行成功". The first step of every working export.
void ResetLastError() noexcept;

// With a non-empty text: text := text, code := code. With an empty text:
// text := utility row `code`, the code keeps its value.
void StoreLastError(std::u16string_view text, int32_t code) noexcept;

// A cloud failure: text := ErrorText(code), code := code.
void StorePublicError(int32_t code) noexcept;

// text := utility row `row` followed by `detail`, code := row.
void StoreLastErrorRow(int row, std::u16string_view detail = {}) noexcept;
// The same with a UTF-8 detail (the message of a caught exception).
void StoreLastErrorRowUtf8(int row, std::string_view detailUtf8) noexcept;

// text := utility row `row`; the code keeps its value.
void StoreLastErrorRowText(int row) noexcept;

LastError GetLastErrorState();

// ---- The caller-buffer protocol -----------------------------------------
// Step 1 of both forms: a null buffer with a non-zero size. Stores the text
// "无效的指针" (code kept) and returns true when the call must answer 0.
bool RefuseNullBuffer(const void* out, uint32_t outLen) noexcept;

// Steps 3 to 5, ANSI form, for a result already in the library code page.
// outLen 0: the byte length. Too long for outLen: row 158 (code kept) and 0.
// Otherwise out is zero-filled, the bytes are copied, the length returned
// (terminated only when outLen exceeds the length).
int32_t AnswerAnsiBytes(std::string_view ansi, char* out, uint32_t outLen);
// The same for a UTF-8 result, converted to the code page first.
int32_t AnswerAnsi(std::string_view utf8, char* out, uint32_t outLen);

// Steps 3 to 5, wide form. outLen 0: length + 1. Shorter than the length: 0,
// and row 158 only when storeRowWhenShort. Otherwise zero-fill, copy, and
// length + 1.
int32_t AnswerWideUnits(std::u16string_view text, char16_t* out, uint32_t outLen,
                        bool storeRowWhenShort = false);
int32_t AnswerWide(std::string_view utf8, char16_t* out, uint32_t outLen);

// Steps 3 to 5 for a result that is written straight into the caller's
// buffer: `length` units (bytes for char, UTF-16 units for char16_t) that
// write(out) fills in place. The answers are those of AnswerAnsiBytes and
// AnswerWideUnits (the wide form stores row 158 only when storeRowWhenShort).
template <class Unit, class Write>
int32_t AnswerByWriter(size_t length, Unit* out, uint32_t outLen, Write&& write,
                       bool storeRowWhenShort = false) {
  constexpr bool kWide = sizeof(Unit) != 1;
  const bool storeRow = !kWide || storeRowWhenShort;
  if (length >= static_cast<size_t>(INT32_MAX)) {
    if (storeRow) StoreLastErrorRowText(kRowBufferTooSmall);
    return 0;
  }
  const int32_t answer = static_cast<int32_t>(length) + (kWide ? 1 : 0);
  if (outLen == 0) return answer;
  if (out == nullptr) {
    StoreLastErrorRowText(kRowInvalidPointer);
    return 0;
  }
  if (length > outLen) {
    if (storeRow) StoreLastErrorRowText(kRowBufferTooSmall);
    return 0;
  }
  if (length) write(out);
  std::memset(out + length, 0, (outLen - length) * sizeof(Unit));
  return answer;
}

// The reply rule of the exports that return a code and fill a buffer: all
// outLen bytes (units) zeroed, the reply copied cut at outLen. A null out
// with a non-zero size writes nothing.
void FillReplyAnsi(std::string_view utf8, char* out, uint32_t outLen);
void FillReplyWide(std::string_view utf8, char16_t* out, uint32_t outLen);
void FillReplyWideUnits(std::u16string_view text, char16_t* out, uint32_t outLen);

// ---- Text arguments -----------------------------------------------------
// A text argument of an export as UTF-8, up to its first zero. A null pointer
// stays absent. An ASCII text is used in place without a copy. Utf8() is
// always followed by a zero byte in memory.
class TextArg {
 public:
  static TextArg FromAnsi(const char* text);
  static TextArg FromWide(const char16_t* text);
  static TextArg FromUtf8(std::string_view text);

  bool IsNull() const { return null_; }
  std::string_view Utf8() const { return view_; }

  TextArg(TextArg&& other) noexcept;
  TextArg& operator=(TextArg&&) = delete;
  TextArg(const TextArg&) = delete;

 private:
  TextArg() = default;
  void Own(std::string text);

  bool null_ = true;
  bool owns_ = false;
  std::string owned_;
  std::string_view view_;
};

// ---- The catch-all guard ------------------------------------------------
// Runs an export's body; whatever it throws (std::bad_alloc included) ends
// the call with `failValue`. Guard stores "无效的指针" (code kept);
// GuardSilently leaves the last error untouched; GuardWithRow stores the
// text of `row` (code kept).
template <class R, class Body>
R Guard(R failValue, Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    StoreLastErrorRowText(kRowInvalidPointer);
    return failValue;
  }
}

template <class R, class Body>
R GuardSilently(R failValue, Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    return failValue;
  }
}

template <class R, class Body>
R GuardWithRow(int row, R failValue, Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    StoreLastErrorRowText(row);
    return failValue;
  }
}

// The version text of the library.
constexpr const char16_t* kVersion = u"1.3";

}  // namespace qn
