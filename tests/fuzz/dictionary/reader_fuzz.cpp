// The dictionary reader must survive any bytes, with and without the UTF-8
// marker; no field keeps a CR, matrix, name and points hold no "$".
#include <cstddef>
#include <cstdint>
#include <string>

#include "dictcore/dictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (const std::string& file : {bytes, "\xEF\xBB\xBF" + bytes}) {
    int platform = -1;
    const qk::dict::Dictionary d = qk::dict::ParseDictionary(file, platform);
    if (platform != qk::dict::kPlatformAndroid && platform != qk::dict::kPlatformPc) __builtin_trap();
    for (const qk::dict::DictEntryView e : d) {
      for (const std::u16string_view f : {e.matrix(), e.name(), e.points()})
        if (f.find(u'$') != std::u16string_view::npos) __builtin_trap();
      for (const std::u16string_view f : {e.matrix(), e.name(), e.points(), e.height()})
        if (f.find(u'\r') != std::u16string_view::npos) __builtin_trap();
    }
    (void)qk::dict::EncodeDictionary(d, qk::dict::kPlatformAndroid);
    (void)qk::dict::EncodeDictionary(d, qk::dict::kPlatformPc);
  }
  return 0;
}
