// The surface controller takes any event sequence: four bytes a step drive
// presses, moves, releases, tools, keys, deletes, undos and redos on a small
// design, and after every step each id is in one list only, the selection is
// part of its list and the history holds at most 500 steps. The corpus holds
// a script of 10,000 steps, so the sanitizer build replays it too.
#include <cstddef>
#include <cstdint>

#include "surface_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!surface_script::ReplayScript(data, size, surface_script::Step)) __builtin_trap();
  return 0;
}
