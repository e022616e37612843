// Libraries loaded when first needed (dlopen): binding their functions.
#pragma once

#include <dlfcn.h>

namespace qk {

// Points `function` at the library's function of that name; false when the
// library has none.
template <class F>
bool BindFunction(void* library, const char* name, F& function) {
  function = reinterpret_cast<F>(dlsym(library, name));
  return function != nullptr;
}

// Loads the library (a soname) on a thread of its own and keeps it loaded:
// one the toolkit will load later on the UI thread is then mapped and bound
// already. Nothing happens when there is no such library.
void PreloadLibrary(const char* soname);

}  // namespace qk
