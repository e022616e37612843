// The XML view's text algorithms over any bytes, on the text model: the
// re-format by element nesting, the indentation after Enter, the enclosing
// element and the completion request. The first byte picks the tab width,
// the blank-line option and the caret; the rest is the text. A small
// control catalogue makes tags known.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "catalogue/control_catalogue.h"
#include "editor/editing.h"
#include "editor/text_model.h"
#include "editor/xml_editing.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  if (g_controlCatalogue.controls.empty())
    g_controlCatalogue.controls = {{"按钮", {"宽度"}, {"宽度=\"1\""}}, {"a", {"b"}, {}}};
  const uint8_t flags = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const int tab = flags & 7;
  const bool removeBlank = flags & 8;

  MemoryTextModel model(text, tab == 0 ? 4 : tab);
  model.GotoPos(static_cast<int>((flags >> 4) * text.size() / 15));
  const bool formatted = XmlReformatAll(model, tab, removeBlank);
  if (formatted && !removeBlank) {
    // Indentation only: the line count stays, and a second run changes nothing.
    Check(model.LineCount() == MemoryTextModel(text).LineCount());
    const std::string once = model.Text();
    Check(XmlReformatAll(model, tab, removeBlank));
    Check(model.Text() == once);
  }
  for (int line = 0; line < model.LineCount(); line += 1 + model.LineCount() / 16) {
    (void)FindEnclosingElement(model, line);
    model.GotoPos(model.LineEndPosition(line));
    (void)XmlCompletionRequest(model);
    HighlightTags(model, 1);
  }
  // Enter at a place in the middle of the text.
  model.GotoPos(model.Length() / 2);
  model.ReplaceSel("\n");
  const int before = model.LineCount();
  XmlAutoIndentAfterEnter(model, tab);
  Check(model.LineCount() == before);
  return 0;
}
