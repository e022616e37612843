// The web-element page reads page models that a page's own scripts can
// shape: any text reads without fault, within the reader's limits, and the
// count over what was read stays within the elements of the page.
#include <cstddef>
#include <cstdint>
#include <string>

#include "capture/webmatch.h"

namespace {

size_t Elements(const lx::WebDocument& doc, int depth) {
  if (depth > lx::kWebModelMaxDepth + 1) __builtin_trap();
  size_t n = doc.elements.size();
  for (const lx::WebElement& e : doc.elements)
    if (e.text.length() > lx::kWebTextMax || e.tag.length() > lx::kWebTextMax) __builtin_trap();
  for (const lx::WebEmbed& e : doc.embeds)
    if (e.document) n += Elements(*e.document, depth + 1);
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  lx::ReadWebPoint(text);
  const auto model = lx::ReadWebModel(text);
  if (!model) return 0;
  const size_t total = Elements(*model, 0);
  if (total > lx::kWebModelMaxElements) __builtin_trap();
  for (const char* feature : {"tag:A", "tag:DIV&index:1", "id:x&frame:1", "txt:a&frame:0"}) {
    const int count = lx::CountMatches(*model, feature);
    if (count < 0 || static_cast<size_t>(count) > total) __builtin_trap();
  }
  return 0;
}
