// Any bytes through both catalogue readers: a refusal or a catalogue, never a
// crash. The parsed records are walked so that what was stored is touched.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "catalogue/api_catalogue.h"
#include "catalogue/control_catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  ApiCatalogue api;
  if (ParseApiCatalogue(bytes, api.platforms)) {
    size_t total = 0;
    for (const API_PLATFORM& p : api.platforms) {
      api.ForEachFunction(p.name, [&](const API_DLL& d, const API_NAMESPACE& n, const API_FUNCTION& f) {
        total += d.name.size() + n.name.size() + f.pram.size() + f.example.size();
        total += api.FunctionText(n.name, f.name, p.name).size();
      });
      total += api.KeywordList(p.name).size();
    }
    (void)total;
  }

  ControlCatalogue controls;
  if (ParseControlCatalogue(bytes, controls)) {
    for (const LAYOUT_CONTROL& c : controls.controls) (void)controls.FindControl(c.name);
    for (const LAYOUT_ATTR_VALUES& v : controls.attrValues) (void)controls.FindAttrValues(v.name);
  }
  return 0;
}
