// A run-time library whose recognition functions fill the whole result
// buffer without ending the text, as a faulty library might.
extern "C" {

__attribute__((visibility("default"))) int ocr(const char16_t*, const char16_t*, const char16_t*, double,
                                               char16_t* result, int capacity) {
  for (int i = 0; i < capacity; ++i) result[i] = u'x';
  return 30000;
}

__attribute__((visibility("default"))) int findtext(const char16_t*, const char16_t*, const char16_t*,
                                                    const char16_t*, double, char16_t* result, int capacity) {
  for (int i = 0; i < capacity; ++i) result[i] = u'y';
  return 30000;
}
}
