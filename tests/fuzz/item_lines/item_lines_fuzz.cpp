// The item editors' lines on any UTF-8 input: the split in both modes, the
// text of the items and the items of that text again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/text.h"
#include "propcore/item_editors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string text = Utf8ToWide(std::string(reinterpret_cast<const char*>(data), size));
  for (auto mode : {ItemLinesLogic::Mode::Combo, ItemLinesLogic::Mode::List}) {
    const auto items = ItemLinesLogic::ItemsOfText(text, mode);
    for (const auto& item : items)
      if (item.empty() || item.find_first_of(u"\r\n") != std::u16string::npos) std::abort();
    // The editor opened on those items gives them back.
    if (ItemLinesLogic::ItemsOfText(ItemLinesLogic::TextOfItems(items), ItemLinesLogic::Mode::Combo) != items)
      std::abort();
  }
  return 0;
}
