#include "core/export_frame.h"

#include <climits>
#include <cstring>
#include <mutex>

#include "core/text.h"

namespace qn {
namespace {

constexpr const char16_t* kSuccessText = u"执行成功";

// The last error is shared by every thread; a lock keeps its two halves
// consistent (a torn write would be a data race).
std::mutex g_lastErrorMutex;
LastError& State() {
  static LastError state{0, kSuccessText};
  return state;
}

void Assign(std::u16string_view text, const int32_t* code) noexcept {
  try {
    std::lock_guard<std::mutex> lock(g_lastErrorMutex);
    State().text.assign(text.data(), text.size());
    if (code) State().code = *code;
  } catch (...) {
    // Out of memory while storing a text: the old text stays.
  }
}

}  // namespace

void ResetLastError() noexcept {
  const int32_t zero = 0;
  Assign(kSuccessText, &zero);
}

void StoreLastError(std::u16string_view text, int32_t code) noexcept {
  if (text.empty()) {
    StoreLastErrorRowText(code);
    return;
  }
  Assign(text, &code);
}

void StorePublicError(int32_t code) noexcept {
  try {
    const std::u16string text = ErrorText(code);
    Assign(text, &code);
  } catch (...) {
  }
}

void StoreLastErrorRow(int row, std::u16string_view detail) noexcept {
  try {
    std::u16string text = UtilityRowText(row);
    text.append(detail.data(), detail.size());
    const int32_t code = row;
    Assign(text, &code);
  } catch (...) {
  }
}

void StoreLastErrorRowUtf8(int row, std::string_view detailUtf8) noexcept {
  try {
    StoreLastErrorRow(row, Utf8ToUtf16(detailUtf8));
  } catch (...) {
  }
}

void StoreLastErrorRowText(int row) noexcept { Assign(UtilityRowText(row), nullptr); }

LastError GetLastErrorState() {
  std::lock_guard<std::mutex> lock(g_lastErrorMutex);
  return State();
}

bool RefuseNullBuffer(const void* out, uint32_t outLen) noexcept {
  if (out != nullptr || outLen == 0) return false;
  StoreLastErrorRowText(kRowInvalidPointer);
  return true;
}

int32_t AnswerAnsiBytes(std::string_view ansi, char* out, uint32_t outLen) {
  // A result whose length an int cannot carry is answered as too large.
  if (ansi.size() > static_cast<size_t>(INT32_MAX)) {
    StoreLastErrorRowText(kRowBufferTooSmall);
    return 0;
  }
  if (outLen == 0) return static_cast<int32_t>(ansi.size());
  if (out == nullptr) {
    StoreLastErrorRowText(kRowInvalidPointer);
    return 0;
  }
  if (ansi.size() > outLen) {
    StoreLastErrorRowText(kRowBufferTooSmall);
    return 0;
  }
  std::memcpy(out, ansi.data(), ansi.size());
  std::memset(out + ansi.size(), 0, outLen - ansi.size());
  return static_cast<int32_t>(ansi.size());
}

int32_t AnswerAnsi(std::string_view utf8, char* out, uint32_t outLen) {
  utf8 = UpToZero(utf8);
  if (IsAscii(utf8)) return AnswerAnsiBytes(utf8, out, outLen);
  return AnswerAnsiBytes(Utf8ToAnsi(utf8), out, outLen);
}

int32_t AnswerWideUnits(std::u16string_view text, char16_t* out, uint32_t outLen,
                        bool storeRowWhenShort) {
  if (text.size() >= static_cast<size_t>(INT32_MAX)) {
    if (storeRowWhenShort) StoreLastErrorRowText(kRowBufferTooSmall);
    return 0;
  }
  const int32_t answer = static_cast<int32_t>(text.size()) + 1;
  if (outLen == 0) return answer;
  if (out == nullptr) {
    StoreLastErrorRowText(kRowInvalidPointer);
    return 0;
  }
  if (outLen < text.size()) {
    if (storeRowWhenShort) StoreLastErrorRowText(kRowBufferTooSmall);
    return 0;
  }
  std::memcpy(out, text.data(), text.size() * sizeof(char16_t));
  std::memset(out + text.size(), 0, (outLen - text.size()) * sizeof(char16_t));
  return answer;
}

int32_t AnswerWide(std::string_view utf8, char16_t* out, uint32_t outLen) {
  return AnswerWideUnits(Utf8ToUtf16(utf8), out, outLen);
}

void FillReplyAnsi(std::string_view utf8, char* out, uint32_t outLen) {
  if (out == nullptr || outLen == 0) return;
  const std::string ansi = Utf8ToAnsi(utf8);
  const size_t n = ansi.size() < outLen ? ansi.size() : outLen;
  std::memcpy(out, ansi.data(), n);
  std::memset(out + n, 0, outLen - n);
}

void FillReplyWideUnits(std::u16string_view text, char16_t* out, uint32_t outLen) {
  if (out == nullptr || outLen == 0) return;
  const size_t n = text.size() < outLen ? text.size() : outLen;
  std::memcpy(out, text.data(), n * sizeof(char16_t));
  std::memset(out + n, 0, (outLen - n) * sizeof(char16_t));
}

void FillReplyWide(std::string_view utf8, char16_t* out, uint32_t outLen) {
  FillReplyWideUnits(Utf8ToUtf16(utf8), out, outLen);
}

// ---- TextArg ------------------------------------------------------------

TextArg::TextArg(TextArg&& other) noexcept
    : null_(other.null_),
      owns_(other.owns_),
      owned_(std::move(other.owned_)),
      view_(other.owns_ ? std::string_view(owned_) : other.view_) {}

void TextArg::Own(std::string text) {
  owned_ = std::move(text);
  owns_ = true;
  view_ = owned_;
}

TextArg TextArg::FromAnsi(const char* text) {
  TextArg arg;
  if (text == nullptr) return arg;
  arg.null_ = false;
  std::string_view raw(text);
  if (IsAscii(raw))
    arg.view_ = raw;
  else
    arg.Own(AnsiToUtf8(raw));
  return arg;
}

TextArg TextArg::FromWide(const char16_t* text) {
  TextArg arg;
  if (text == nullptr) return arg;
  arg.null_ = false;
  arg.Own(Utf16ToUtf8(std::u16string_view(text, WideLength(text))));
  return arg;
}

TextArg TextArg::FromUtf8(std::string_view text) {
  TextArg arg;
  arg.null_ = false;
  arg.view_ = UpToZero(text);
  return arg;
}

}  // namespace qn
