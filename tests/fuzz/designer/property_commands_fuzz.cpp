// Property commands take any sequence: four bytes a step drive the surface
// script and colour, font, switch, number, text, name and hot-key commands,
// adds and deletes on tab pages and page list changes, with undos and redos.
// After every step each id is in one list only, the selection is part of its
// list, no two controls share a name and the history holds at most 500 steps.
// The corpus holds a script of 10,000 steps, so the sanitizer build replays
// it too.
#include <cstddef>
#include <cstdint>

#include "surface_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!surface_script::ReplayScript(data, size, surface_script::PropertyStep)) __builtin_trap();
  return 0;
}
