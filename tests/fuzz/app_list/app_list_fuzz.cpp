// The phone's app list reader must take any text: unbalanced braces, fields
// without commas, megabytes of commas, and never read past it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "build_android/phone_flows.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An exact-size copy, so a read past the end is caught by the sanitizer.
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  size_t fields = 0;
  for (const qk::android::PHONE_APP_RECORD& app : qk::android::ParseAppList(std::string_view(bytes))) {
    for (const std::string* f : {&app.name, &app.package, &app.startActivity})
      if (f->find_first_of("{},") != std::string::npos) __builtin_trap();
    for (const std::string& o : app.others)
      if (o.find_first_of("{},") != std::string::npos) __builtin_trap();
    fields += 3 + app.others.size();
  }
  if (fields > size * 3 + 3) __builtin_trap();
  return 0;
}
