// The QK lexer over any bytes: every byte gets a style, fold levels stay in
// the component's range, and lexing again from the first changed line after
// an edit (in windows, as the view asks) agrees with one run over the new text.
// The first two bytes pick the edit; the rest is the source text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "editor/qk_lexer.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckDocument(const MemoryLexerDocument& doc) {
  Check(doc.styles().find('\xFF') == std::string::npos);
  for (int l = 0; l < doc.LineCount(); ++l) {
    const int n = doc.FoldLevel(l) & kQkFoldNumberMask;
    Check(n >= kQkFoldBase && n <= kQkFoldNumberMask);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  QkLexer lexer;
  lexer.SetLibraryNames("print 输出 len");
  lexer.SetHighlightWord(text.substr(0, data[1] % 8));
  MemoryLexerDocument doc(text);
  const int window = 1 + data[1] % 64;
  for (int first = 0; first < doc.LineCount(); first += window) lexer.Lex(doc, first, first + window - 1);
  CheckDocument(doc);

  // An edit at a position the first byte picks: the second half moved to
  // the front.
  const size_t at = text.empty() ? 0 : data[0] % text.size();
  const std::string changed = std::string(text.substr(at)) + std::string(text.substr(0, at));
  const int from = doc.SetText(changed);
  lexer.Lex(doc, from, from + window);
  lexer.Lex(doc, from + window + 1, doc.LineCount() - 1);
  lexer.Colour(doc, doc.LineCount() / 2, doc.LineCount());
  CheckDocument(doc);

  MemoryLexerDocument fresh(changed);
  QkLexer other;
  other.SetLibraryNames("print 输出 len");
  other.SetHighlightWord(text.substr(0, data[1] % 8));
  other.Lex(fresh, 0, fresh.LineCount() - 1);
  Check(fresh.styles() == doc.styles());
  for (int l = 0; l < fresh.LineCount(); ++l) Check(fresh.FoldLevel(l) == doc.FoldLevel(l));
  return 0;
}
