// Error texts of q_nimbra_win32.
//
// Two families of numbers reach a script:
// - rows of the utility message table (1 to 158), the error numbers of the
//   hash, cipher, Base64, RSA and JSON exports;
// - public error codes of the cloud exports (0 success, negative failures),
//   made from the library's internal result codes 0x2000xxxx by MapErrorCode.
#pragma once

#include <cstdint>
#include <string>

namespace qn {

constexpr int kUtilityRowCount = 158;

// Rows that the export frame itself uses.
constexpr int kRowJsonParseFailed = 92;   // "json字符串解析失败"
constexpr int kRowJsonNull = 93;          // "json对象为nul"
constexpr int kRowJsonBadHandle = 94;     // "错误的json对象"
constexpr int kRowJsonWrongType = 95;     // "json对象类型错误"
constexpr int kRowJsonIndexRange = 96;    // "json元素下标越界"
constexpr int kRowInvalidPointer = 157;   // "无效的指针"
constexpr int kRowBufferTooSmall = 158;   // "返回值缓存区大小不够"

// Internal result code of success.
constexpr uint32_t kInternalSuccess = 0x2FFFFFFFU;

// The text of a utility row; the empty text outside 1..158.
const char16_t* UtilityRowText(int row);

// Internal code -> public code: 0 and 0x2FFFFFFF give 0, the codes of the
// table their public code, anything else comes back unchanged.
int32_t MapErrorCode(uint32_t internal);

// The text of a public code, or null for a code without a text of its own.
const char16_t* KnownErrorText(int32_t code);

// The text of a public code; "errcode : %d,未知错误,请联系管理人员" for a code
// without a text of its own.
std::u16string ErrorText(int32_t code);

}  // namespace qn
