// The window text reader must take any text (UTF-16LE input), and what the
// writer makes of the model it read reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "formtext/window_text.h"

namespace {
class AllFunctions : public IFunctionQuery {
 public:
  bool FunctionExists(std::u16string_view name) const override { return name.size() % 2 == 0; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text;
  for (size_t i = 0; i + 1 < size; i += 2) text += char16_t(data[i] | data[i + 1] << 8);
  DesignModel model;
  model.window.name = u"w";
  ReadWindowText(text, model);
  AllFunctions functions;
  WindowTextProject project{u"w", &functions};
  const std::u16string once = BuildWindowText(model, project);
  DesignModel again;
  again.window.name = u"w";
  ReadWindowText(once, again);
  if (BuildWindowText(again, project) != once) __builtin_trap();
  return 0;
}
