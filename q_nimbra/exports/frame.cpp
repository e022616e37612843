// The exports of the frame itself: version, last error, error texts and the
// adapter addresses.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "core/errors.h"
#include "core/export_frame.h"
#include "core/seams.h"
#include "core/text.h"
#include "q_nimbra_win32.h"

using namespace qn;

namespace {

constexpr size_t kMacListLimit = 259;

bool SkippedAdapter(const std::string& description) {
  if (description.size() < 4) return false;
  for (const char* prefix : {"QF97", "RD97"}) {
    bool same = true;
    for (int i = 0; i < 4 && same; ++i)
      same = std::toupper(static_cast<unsigned char>(description[i])) == prefix[i];
    if (same) return true;
  }
  return false;
}

// The address list: each kept adapter's 12 hex digits (or nothing when its
// address cannot be read), joined by "|".
std::string MacList() {
  std::string list;
  for (const Adapter& adapter : ListAdapters()) {
    if (SkippedAdapter(adapter.description)) continue;
    std::string entry = "|";
    if (adapter.address.size() == 6) {
      char hex[13];
      std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X%02X%02X", adapter.address[0],
                    adapter.address[1], adapter.address[2], adapter.address[3],
                    adapter.address[4], adapter.address[5]);
      entry += hex;
    }
    if (list.size() + entry.size() > kMacListLimit) continue;
    list += entry;
  }
  return list.empty() ? list : list.substr(1);
}

// getlasterror: a null buffer (whatever its size) gives 157 and the text
// "无效的指针"; otherwise the text is copied cut at outLen and the code returned.
template <class Unit>
int32_t CopyLastError(Unit* out, uint32_t outLen) {
  return Guard<int32_t>(kRowInvalidPointer, [&] {
    if (out == nullptr) {
      StoreLastErrorRowText(kRowInvalidPointer);
      return kRowInvalidPointer;
    }
    const LastError state = GetLastErrorState();
    if constexpr (sizeof(Unit) == 1)
      FillReplyAnsi(Utf16ToUtf8(state.text), out, outLen);
    else
      FillReplyWideUnits(state.text, out, outLen);
    return state.code;
  });
}

}  // namespace

QN_EXPORT int32_t ver(char* out, uint32_t outLen) {
  return Guard<int32_t>(0, [&] {
    if (RefuseNullBuffer(out, outLen)) return 0;
    return AnswerAnsiBytes(Utf16ToAnsi(kVersion), out, outLen);
  });
}

QN_EXPORT int32_t verW(char16_t* out, uint32_t outLen) {
  return Guard<int32_t>(0, [&] {
    if (RefuseNullBuffer(out, outLen)) return 0;
    return AnswerWideUnits(kVersion, out, outLen);
  });
}

QN_EXPORT int32_t getlasterror(char* out, uint32_t outLen) { return CopyLastError(out, outLen); }

QN_EXPORT int32_t getlasterrorW(char16_t* out, uint32_t outLen) {
  return CopyLastError(out, outLen);
}

QN_EXPORT bool translateerr(int32_t code, char* out, uint32_t outLen) {
  return GuardSilently(false, [&] {
    if (RefuseNullBuffer(out, outLen)) return false;
    ResetLastError();
    const std::string text = Utf16ToAnsi(ErrorText(code));
    if (outLen == 0) return true;
    if (text.size() > outLen) {
      StoreLastErrorRowText(kRowBufferTooSmall);
      return false;
    }
    AnswerAnsiBytes(text, out, outLen);
    return true;
  });
}

QN_EXPORT bool translateerrW(int32_t code, char16_t* out, uint32_t outLen) {
  return GuardSilently(false, [&] {
    if (RefuseNullBuffer(out, outLen)) return false;
    ResetLastError();
    const std::u16string text = ErrorText(code);
    if (outLen == 0) return true;
    return AnswerWideUnits(text, out, outLen, true) != 0;
  });
}

QN_EXPORT int32_t getmac(char* out, uint32_t outLen) {
  return Guard<int32_t>(0, [&] {
    if (RefuseNullBuffer(out, outLen)) return 0;
    ResetLastError();
    return AnswerAnsi(MacList(), out, outLen);
  });
}

QN_EXPORT int32_t getmacW(char16_t* out, uint32_t outLen) {
  return Guard<int32_t>(0, [&] {
    if (RefuseNullBuffer(out, outLen)) return 0;
    ResetLastError();
    return AnswerWide(MacList(), out, outLen);
  });
}
