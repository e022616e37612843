// Any bytes as main.qwin text and as a LockedCtrl value: the split keeps the
// table within its bounds, and the file and value written from it give the
// same windows and locked lists back.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "formfile/ui_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string text = DecodeUtf16Le(std::string_view(reinterpret_cast<const char*>(data), size));
  auto table = std::make_unique<WINDOW_TABLE>();
  SplitUiText(text, *table, u"demo");
  if (table->count > kMaxWindows) std::abort();
  AttachLockedLists(*table, text);

  const std::string bytes = BuildUiFileBytes(*table);
  auto again = std::make_unique<WINDOW_TABLE>();
  SplitUiText(DecodeUtf16Le(std::string_view(bytes).substr(2)), *again, u"demo");
  AttachLockedLists(*again, BuildLockedCtrlValue(*table));
  if (again->count != table->count) std::abort();
  for (uint32_t i = 0; i < table->count; ++i) {
    if (std::u16string(again->entries[i].name) != table->entries[i].name) std::abort();
    if (again->entries[i].lockedList != table->entries[i].lockedList) std::abort();
  }
  return 0;
}
