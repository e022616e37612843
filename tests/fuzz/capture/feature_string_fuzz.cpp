// Feature strings typed by the author or taken from scripts: any text reads
// without fault, values hold no "&" and no blanks at their ends, and the
// count over a fixed page stays within its elements.
#include <cstddef>
#include <cstdint>
#include <string>

#include "capture/webmatch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const wxString feature = wxString::FromUTF8(reinterpret_cast<const char*>(data), size);
  const lx::FeatureQuery q = lx::ParseFeatureString(feature);
  int keys = 0;
  for (int k = 0; k < lx::kKeyCount; ++k) {
    const auto& v = q.values[static_cast<size_t>(k)];
    if (!v) continue;
    if (k != lx::kKeyFrame) ++keys;
    if (v->find('&') != wxString::npos) __builtin_trap();
    if (!v->empty() && (*v != v->Strip(wxString::both))) __builtin_trap();
  }
  if (keys != q.keyCount) __builtin_trap();
  static const auto page = lx::ReadWebModel(
      "{\"el\":[[\"BODY\"],[\"INPUT\",\"kw\",\"q\",\"text\",\"abc\",\"c\",\"\"],[\"DIV\",\"\",\"\",\"\",\"\",\"\",\"t\"]],"
      "\"emb\":[{\"b\":0},{\"b\":1,\"doc\":{\"el\":[[\"P\",\"p\"]]}}]}");
  const int count = lx::CountMatches(*page, feature);
  if (count < 0 || count > 3) __builtin_trap();
  lx::WebSnapshotCall(feature);
  return 0;
}
