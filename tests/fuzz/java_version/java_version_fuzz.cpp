// The reader of "java -version" output: whatever a program prints, it never
// reads past the text and gives a version of at most six digits.
#include <cstddef>
#include <cstdint>
#include <string>

#include "build_android/apk_builder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const int major = qk::android::JavaMajorVersion(text);
  if (major < 0 || major > 999999) __builtin_trap();
  if (major != 0 && text.find("version \"") == std::string::npos) __builtin_trap();
  return 0;
}
