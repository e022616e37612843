// Compiled into every program and library that uses the toolkit: before any
// static text is built, make the C library's character conversions UTF-8, so
// that narrow string literals (our sources are UTF-8) convert to wxString
// correctly whatever locale the process was started in.
#include <clocale>
#include <cstring>
#include <langinfo.h>

namespace {
__attribute__((constructor(101))) void QkUtf8CharacterLocale() {
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  if (codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0)) return;
  if (!std::setlocale(LC_CTYPE, "C.UTF-8")) std::setlocale(LC_CTYPE, "en_US.UTF-8");
}
}  // namespace
