#include "platform/text.h"

#include <iconv.h>
#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <vector>

namespace {

void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 sequence at text[i]; returns its length, or 0 when malformed.
inline __attribute__((always_inline)) size_t DecodeUtf8(std::string_view text, size_t i, uint32_t& cp) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  if (b0 < 0x80) { cp = b0; return 1; }
  size_t len;
  uint32_t min;
  if ((b0 & 0xE0) == 0xC0) { len = 2; cp = b0 & 0x1F; min = 0x80; }
  else if ((b0 & 0xF0) == 0xE0) { len = 3; cp = b0 & 0x0F; min = 0x800; }
  else if ((b0 & 0xF8) == 0xF0) { len = 4; cp = b0 & 0x07; min = 0x10000; }
  else return 0;
  if (i + len > text.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(text[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

// iconv descriptors are not thread-safe; one conversion at a time per process
// is plenty for the borders where ANSI text appears.
std::mutex g_iconvMutex;

// Converts the whole input in one pass. Where the input does not convert (a
// byte sequence the source lacks, a character the target lacks, a sequence
// cut short by the end), `substitute` is appended and `skip` says how many
// input bytes it stands for; conversion then goes on. Without a converter
// for the pair, all of it is substituted.
template <typename Skip>
std::string Iconv(const char* to, const char* from, const char* in, size_t inLen, std::string_view substitute,
                  Skip skip) {
  std::lock_guard<std::mutex> lock(g_iconvMutex);
  iconv_t cd = iconv_open(to, from);
  std::string out;
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    for (size_t at = 0; at < inLen; at += std::max<size_t>(1, skip(in + at, inLen - at))) out.append(substitute);
    return out;
  }
  std::vector<char> buf(std::min<size_t>(std::max<size_t>(inLen * 2, 64), size_t(1) << 20));
  char* src = const_cast<char*>(in);
  size_t left = inLen;
  while (left > 0) {
    char* dst = buf.data();
    size_t room = buf.size();
    const size_t r = iconv(cd, &src, &left, &dst, &room);
    out.append(buf.data(), dst - buf.data());
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      // EILSEQ or EINVAL: substitute and step over the bad input.
      const size_t n = std::min(left, std::max<size_t>(1, skip(src, left)));
      out.append(substitute);
      src += n;
      left -= n;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::string WideToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size() * 3);
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    AppendUtf8(out, c);
  }
  return out;
}

size_t Utf8ToWideInto(std::string_view text, char16_t* out) {
  char16_t* const start = out;
  for (size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      *out++ = static_cast<unsigned char>(text[i++]);
      continue;
    }
    uint32_t cp;
    size_t len = DecodeUtf8(text, i, cp);
    if (len == 0) { *out++ = u'\xFFFD'; ++i; continue; }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      *out++ = static_cast<char16_t>(0xD800 + (cp >> 10));
      *out++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      *out++ = static_cast<char16_t>(cp);
    }
    i += len;
  }
  return static_cast<size_t>(out - start);
}

std::u16string Utf8ToWide(std::string_view text) {
  // Every unit comes from at least one byte.
  std::u16string out(text.size(), u'\0');
  out.resize(Utf8ToWideInto(text, out.data()));
  return out;
}

bool IsValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    uint32_t cp;
    size_t len = DecodeUtf8(text, i, cp);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

size_t Utf8CutLength(std::string_view text, size_t maxBytes) {
  const size_t cut = std::min(text.size(), maxBytes);
  // Look back over at most three bytes for the lead byte of the last
  // sequence; drop that sequence when it does not end before the cut (cut
  // short by the limit, or by the end of the text).
  for (size_t back = 1; back <= 4 && back <= cut; ++back) {
    const unsigned char c = static_cast<unsigned char>(text[cut - back]);
    if ((c & 0xC0) == 0x80) continue;  // continuation byte
    const size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
    return length > back ? cut - back : cut;
  }
  return cut;
}

std::string WideToAnsi(std::u16string_view text, const char* codepage) {
  // A character the code page lacks becomes '?' as on Windows: a whole
  // surrogate pair, else one unit.
  return Iconv(codepage, "UTF-16LE", reinterpret_cast<const char*>(text.data()), text.size() * 2, "?",
               [](const char* at, size_t left) -> size_t {
                 if (left < 4) return 2;
                 const auto unit = [&](size_t k) {
                   return static_cast<unsigned>(static_cast<unsigned char>(at[k]) |
                                                static_cast<unsigned char>(at[k + 1]) << 8);
                 };
                 const unsigned first = unit(0), second = unit(2);
                 return first >= 0xD800 && first <= 0xDBFF && second >= 0xDC00 && second <= 0xDFFF ? 4 : 2;
               });
}

std::u16string AnsiToWide(std::string_view text, const char* codepage) {
  // A byte that does not decode becomes U+FFFD and decoding goes on after it.
  const std::string bytes =
      Iconv("UTF-16LE", codepage, text.data(), text.size(), "\xFD\xFF", [](const char*, size_t) -> size_t { return 1; });
  std::u16string out(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                   (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  return out;
}

char32_t FoldCaseSimple(char32_t c) {
  if (c < 0x80) return (c >= U'A' && c <= U'Z') ? c + 32 : c;
  static const locale_t utf8 = [] {
    locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return l ? l : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
  }();
  if (!utf8 || c > 0x10FFFF) return c;
  const wint_t lower = towlower_l(static_cast<wint_t>(c), utf8);
  return lower < 0x80 ? c : static_cast<char32_t>(lower);
}
