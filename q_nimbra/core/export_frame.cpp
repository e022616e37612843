#include "core/export_frame.h"

#include <climits>
#include <cstdint>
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
  return AnswerByWriter(ansi.size(), out, outLen,
                        [&](char* o) { std::memcpy(o, ansi.data(), ansi.size()); });
}

int32_t AnswerAnsi(std::string_view utf8, char* out, uint32_t outLen) {
  utf8 = UpToZero(utf8);
  if (IsAscii(utf8)) return AnswerAnsiBytes(utf8, out, outLen);
  return AnswerAnsiBytes(Utf8ToAnsi(utf8), out, outLen);
}

int32_t AnswerWideUnits(std::u16string_view text, char16_t* out, uint32_t outLen,
                        bool storeRowWhenShort) {
  return AnswerByWriter(
      text.size(), out, outLen,
      [&](char16_t* o) { std::memcpy(o, text.data(), text.size() * sizeof(char16_t)); },
      storeRowWhenShort);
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
  bool ascii = false;
  const std::string_view raw(text, ScanText(text, SIZE_MAX, &ascii));
  if (ascii)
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
  arg.Own(std::string(UpToZero(text)));
  return arg;
}

}  // namespace qn
