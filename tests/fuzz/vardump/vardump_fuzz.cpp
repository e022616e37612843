// The variables dump readers must never read past their buffer, whatever
// bytes they get: the bytes as a device dump and, taken in pairs, as a local
// UTF-16 dump.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "build/vardump.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  VarDump device = ParseDeviceDump(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!device.headerComplete && !device.rows.empty()) __builtin_trap();
  // An exact-size copy, so a read past the end is caught by the sanitizer.
  std::vector<char16_t> units(size / 2);
  if (!units.empty()) std::memcpy(units.data(), data, units.size() * 2);
  VarDump local = ParseLocalDump(std::u16string_view(units.data(), units.size()));
  for (const VarDumpRow& row : local.rows) {
    DecimalToHexDisplay(row.value);
    HexDisplayToDecimal(row.value);
  }
  return 0;
}
