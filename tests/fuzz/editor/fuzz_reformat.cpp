// Re-format, smart layout and the line helpers over any bytes, on the text
// model. The first byte picks the options; the rest is the source text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "editor/breakpoints.h"
#include "editor/code_text.h"
#include "editor/editing.h"
#include "editor/host.h"
#include "editor/text_model.h"

namespace {

class TableHost : public EditorHost {
 public:
  bool AddBreakpoint(const wxString& p, int l) override { return table.Add(p, l); }
  bool RemoveBreakpoint(const wxString& p, int l) override { return table.Remove(p, l); }
  void RemoveFileBreakpoints(const wxString& p) override { table.RemoveFile(p); }
  std::vector<EditorBreakpoint> Breakpoints() const override { return table.Entries(); }
  OwnedBreakpointTable table;
};

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t flags = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  ReformatOptions options;
  options.tabWidth = flags & 7;
  options.removeBlankLines = flags & 8;
  options.smartLayout = flags & 16;

  ReformatResult r = ReformatText(text, options);
  if (r.ok && !options.removeBlankLines && !options.smartLayout) {
    // Only indentation changes: every line keeps its place.
    for (size_t i = 0; i < r.lineMap.size(); ++i) Check(r.lineMap[i] == static_cast<int>(i));
    ReformatResult again = ReformatText(r.text, options);
    Check(again.ok && again.text == r.text);
  }

  MemoryTextModel model(text, options.tabWidth);
  TableHost host;
  const int lines = model.LineCount();
  for (int l = 0; l < lines; l += 1 + (flags >> 5)) model.MarkerAdd(l, kBreakpointMarker);
  model.GotoPos(static_cast<int>(text.size() / 2));
  const bool ok = ReformatAll(model, options, "/f.q", "/f.q", host);
  Check(ok == r.ok);
  if (ok) Check(model.Text() == r.text);

  // The per-line helpers never read past their line.
  for (int l = 0; l < std::min(model.LineCount(), 64); ++l) {
    std::string line = model.Line(l);
    for (int k = -1; k <= static_cast<int>(line.size()) + 1; k += 3) IsInStringOrCommentA(line, k);
    ApplySmartLayout(line);
    model.GotoPos(model.PositionFromLine(l) + static_cast<int>(flags % 7));
    HighlightBraces(model, flags & 1);
    IdentifierToHighlight(model);
  }
  model.GotoPos(model.Length());
  AutoIndentAfterEnter(model, options.tabWidth);
  model.SetSel(0, model.Length());
  CommentSelection(model);
  model.SetSel(0, model.Length());
  UncommentSelection(model);
  return 0;
}
