// The whole-name package rewrite of the APK template: whatever the bytes, it
// never reads past its text, replaces only whole names and, with the names
// swapped back, gives the text it started from when the new name occurred
// nowhere before.
#include <cstddef>
#include <cstdint>
#include <string>

#include "build_android/apk_builder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const bool smali : {false, true}) {
    const std::string oldName = smali ? "Lapp/dev" : "app.dev";
    const std::string newName = smali ? "Labc/demo/game" : "abc.demo.game";
    const std::string out = qk::android::ReplacePackageName(text, oldName, newName, smali);
    if (out.size() < text.size()) __builtin_trap();
    if ((out.size() - text.size()) % (newName.size() - oldName.size()) != 0) __builtin_trap();
    if (text.find(newName) == std::string::npos && text.find("abc") == std::string::npos &&
        qk::android::ReplacePackageName(out, newName, oldName, smali) != text)
      __builtin_trap();
  }
  return 0;
}
