#include "platform/dynlib.h"

#include <string>
#include <thread>

namespace qk {

void PreloadLibrary(const char* soname) {
  // The handle is never closed: the library stays for the program's life, as
  // it would once the toolkit had loaded it.
  std::thread([name = std::string(soname)] { dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL); }).detach();
}

}  // namespace qk
