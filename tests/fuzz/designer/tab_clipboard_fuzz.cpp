// Tab pages and the clipboard take any sequence: four bytes a step drive the
// surface script plus tab controls dropped and deleted, pages switched,
// placements and presses on pages, cut, copy and paste, and the menu's undo
// and redo. After every step each id is in one list only, every selection
// (the window's and each page's) is part of its list, no tab control or
// timer stands on a page and no two controls share a name. The corpus holds
// a script of 10,000 steps, so the sanitizer build replays it too.
#include <cstddef>
#include <cstdint>

#include "surface_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!surface_script::ReplayScript(data, size, surface_script::TabStep)) __builtin_trap();
  return 0;
}
