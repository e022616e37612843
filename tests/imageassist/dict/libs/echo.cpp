// A run-time library that answers with the inputs it received, joined by
// "/", so that tests see what the page passed.
#include <algorithm>
#include <cstdio>
#include <string>

namespace {

int Put(const std::u16string& text, char16_t* result, int capacity) {
  const int n = std::min<int>(static_cast<int>(text.size()), capacity - 1);
  for (int i = 0; i < n; ++i) result[i] = text[i];
  result[n] = 0;
  return n;
}

std::u16string Similarity(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", s);
  return std::u16string(text, text + std::char_traits<char>::length(text));
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int ocr(const char16_t* range, const char16_t* path,
                                               const char16_t* colours, double similarity, char16_t* result,
                                               int capacity) {
  return Put(std::u16string(u"ocr/") + range + u"/" + path + u"/" + colours + u"/" + Similarity(similarity), result,
             capacity);
}
}
