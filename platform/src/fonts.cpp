#include "platform/fonts.h"

#include <fontconfig/fontconfig.h>

#include <mutex>
#include <thread>

namespace qk {

namespace {

// True when the UTF-8 text holds a character of the CJK ideograph blocks.
bool HasHanCharacter(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    char32_t code = 0;
    size_t len = 1;
    if (c < 0x80) code = c;
    else if ((c & 0xE0) == 0xC0) code = c & 0x1F, len = 2;
    else if ((c & 0xF0) == 0xE0) code = c & 0x0F, len = 3;
    else if ((c & 0xF8) == 0xF0) code = c & 0x07, len = 4;
    if (i + len > text.size()) break;
    for (size_t k = 1; k < len; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    if ((code >= 0x4E00 && code <= 0x9FFF) || (code >= 0x3400 && code <= 0x4DBF) ||
        (code >= 0xF900 && code <= 0xFAFF) || (code >= 0x20000 && code <= 0x2FFFF))
      return true;
    i += len;
  }
  return false;
}

}  // namespace

std::string CjkFontSubstitute(const std::string& face) {
  if (face.empty()) return std::string();
  // fontconfig's configuration is process-wide and not safe to initialise
  // from two threads at once.
  static std::mutex mutex;
  std::lock_guard<std::mutex> lock(mutex);
  std::string answer;
  if (!FcInit()) return answer;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return answer;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
  // The language is set here so the user's locale does not decide it.
  FcLangSet* wanted = FcLangSetCreate();
  const FcChar8* lang = reinterpret_cast<const FcChar8*>(HasHanCharacter(face) ? "zh-cn" : "en");
  FcLangSetAdd(wanted, lang);
  FcPatternAddLangSet(pattern, FC_LANG, wanted);
  FcLangSetDestroy(wanted);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  if (match) {
    FcChar8* family = nullptr;
    FcLangSet* covered = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
        FcPatternGetLangSet(match, FC_LANG, 0, &covered) == FcResultMatch &&
        FcLangSetHasLang(covered, reinterpret_cast<const FcChar8*>("zh-cn")) == FcLangEqual)
      answer = reinterpret_cast<const char*>(family);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return answer;
}

void PreloadFontConfiguration() {
  // FcInit may be called from several threads: one that comes while another
  // reads does its own reading, and the configuration set first is kept.
  std::thread([] { FcInit(); }).detach();
}

}  // namespace qk
