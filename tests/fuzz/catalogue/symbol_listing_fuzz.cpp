// Any bytes as a symbol listing: a record or a refusal, never a crash or a
// text past the record's limits; then every query over what was stored.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "catalogue/api_catalogue.h"
#include "catalogue/completion.h"
#include "catalogue/symbol_index.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  SetCatalogueMessageSink([](const std::string&) {});
  ClearSymbolIndex();
  ParseSymbolBuffer("/fuzz/a.q", bytes);
  ParseSymbolBuffer("/FUZZ/A.q", bytes.substr(0, bytes.size() / 2));
  for (const SYMBOL_FILE& file : g_symbolIndex) {
    for (const SYMBOL_GLOBAL& g : file.globals) {
      if (Utf8CharCount(g.name) > kSymbolNameLimit || Utf8CharCount(g.line) > kSymbolLineLimit) std::abort();
      std::string path;
      (void)FindSymbolDefinition(g.name, path);
    }
    for (const SYMBOL_FUNCTION& f : file.functions) {
      if (Utf8CharCount(f.name) > kSymbolNameLimit || Utf8CharCount(f.prototype) > kSymbolPrototypeLimit ||
          Utf8CharCount(f.line) > kSymbolLineLimit)
        std::abort();
      std::string prototype;
      (void)FindSymbolPrototype(prototype, f.name);
      (void)SymbolFunctionExists(f.name);
    }
  }
  std::string list;
  (void)AddSymbolCompletions(list, bytes.substr(0, 8));
  (void)GetFileSymbols("/fuzz/a.q");
  ClearSymbolIndex();
  return 0;
}
