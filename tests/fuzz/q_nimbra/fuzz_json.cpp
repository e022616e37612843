// Any bytes through jsonparse (both forms); a document that parses is walked,
// written, copied and freed.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "q_nimbra_win32.h"

namespace {

void Walk(uint32_t h, int depth) {
  if (depth > 40) return;
  const int type = jsongettype(h);
  char buf[64];
  jsongetstring(h, buf, sizeof buf);
  jsongetint64(h);
  jsongetdouble(h);
  const int size = jsongetsize(h);
  for (int i = 0; i < size && i < 16; ++i) {
    uint32_t v = 0;
    if (type == 6) {
      char name[8];
      if (jsongetat(h, i, &v, name, sizeof name) >= 0) Walk(v, depth + 1);
      uint32_t copy = 0;
      const int code = jsoncopyvalueat(h, i, &copy, name, sizeof name);
      if ((code == 6 || code == 7) && copy) jsonfree(copy);
    } else if (type == 7 && jsongetarrayvalue(h, i, &v) >= 0) {
      Walk(v, depth + 1);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const uint32_t h = jsonparse(text.c_str());
  if (h) {
    Walk(h, 0);
    std::vector<char> out(1 << 20);
    const int n = jsontostring(h, out.data(), static_cast<uint32_t>(out.size()));
    if (n > 0) {
      // What the library writes it must read back.
      const uint32_t again = jsonparse(out.data());
      if (!again) std::abort();
      jsonfree(again);
    }
    const uint32_t target = jsoncreate();
    jsonarrayaddobject(target, h);
    jsonfree(target);
    if (jsonfree(h) != 1) std::abort();
  }
  std::u16string wide;
  for (size_t i = 0; i + 1 < size; i += 2) wide += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
  if (const uint32_t w = jsonparseW(wide.c_str())) jsonfree(w);
  return 0;
}
