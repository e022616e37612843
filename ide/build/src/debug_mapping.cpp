#include "build/debug_mapping.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>

namespace qk::build {

std::string DebugMappingName(int pid) { return "FMapdebuger" + std::to_string(pid); }
std::string CommandEventName(int pid) { return "LibEdebuger" + std::to_string(pid); }
std::string StopEventName(int pid) { return "WinEdebuger" + std::to_string(pid); }
std::string DebuggerCommandLine(int pid) { return "debuger" + std::to_string(pid); }

void InitDebugMapping(DEBUG_MAPPING& block, uint32_t receiver) {
  block.hwndIde = receiver;
  block.reserved = -1;
}

size_t SafeDebugTextBytes(int64_t bytes) {
  if (bytes <= 0) return 0;
  const size_t n = static_cast<size_t>(std::min<int64_t>(bytes, static_cast<int64_t>(kMaxDebugTextBytes)));
  return n & ~static_cast<size_t>(1);
}

std::u16string LowerCasePath(std::u16string_view path) {
  // Full Unicode case mapping of the UTF-8 C locale, whatever locale the
  // process runs in; surrogate pairs stay as they are.
  static const locale_t utf8 = [] {
    locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return l ? l : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
  }();
  std::u16string out(path);
  for (char16_t& c : out) {
    if (c < 0x80) {
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    } else if ((c < 0xD800 || c > 0xDFFF) && utf8) {
      const wint_t lower = towlower_l(static_cast<wint_t>(c), utf8);
      if (lower <= 0xFFFF && (lower < 0xD800 || lower > 0xDFFF)) c = static_cast<char16_t>(lower);
    }
  }
  return out;
}

bool HasBreakpoint(const DEBUG_MAPPING& block, std::u16string_view lowerPath, int line) {
  const int count = std::clamp<int32_t>(block.breakpointCount, 0, kDebugMaxBreakpoints);
  for (int i = 0; i < count; ++i) {
    const MyBreakPointInfo& e = block.breakpoints[i];
    if (e.m_line != line) continue;
    // The environment keys entries by lower-cased path; compare the same way.
    if (LowerCasePath(e.debugFileNameCopy()) == lowerPath) return true;
  }
  return false;
}

namespace {
bool IsTrimmed(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f'; }

std::u16string_view Trim(std::u16string_view s) {
  while (!s.empty() && IsTrimmed(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsTrimmed(s.back())) s.remove_suffix(1);
  return s;
}
}  // namespace

std::vector<std::u16string> SplitPrintText(std::u16string_view text) {
  std::vector<std::u16string> lines;
  std::u16string_view rest = Trim(text);
  for (size_t lf; (lf = rest.find(u'\n')) != std::u16string_view::npos;) {
    lines.emplace_back(rest.substr(0, lf));
    rest = Trim(rest.substr(lf + 1));
  }
  lines.emplace_back(rest);
  return lines;
}

}  // namespace qk::build
