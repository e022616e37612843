// Any bytes as a plug-in description and as a source naming plug-ins: a
// plug-in or a refusal, never a crash; the member list and the signature
// look-up over what was read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/plugins.h"

namespace {

// Quotes and "//" as the editor's test sees them, simply.
bool InStringOrComment(std::u16string_view line, int k) {
  bool quoted = false;
  for (int i = 0; i < k && i < static_cast<int>(line.size()); ++i) {
    if (line[i] == u'"') quoted = !quoted;
    if (!quoted && line[i] == u'/' && i + 1 < static_cast<int>(line.size()) && line[i + 1] == u'/') return true;
  }
  return quoted;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  COM_PLUGIN plugin;
  const bool read = ParsePluginDescription(bytes, "QK.Sample", plugin);
  ComPluginList list;
  // The same bytes as a source: every ProgID it names is the plug-in read above.
  ScanComPluginText(list, "/fuzz/a.q", bytes, InStringOrComment, [&](const std::string&, COM_PLUGIN& p) {
    p = plugin;
    return read;
  });
  std::string items;
  (void)GetPluginMemberList(list, items, "x.");
  for (const COM_MEMBER& m : plugin.methods) (void)FindPlugin(list, m.name);
  ScanComPluginText(list, "/fuzz/a.q", "\xEF\xBB\xBF\n", InStringOrComment, {});
  return 0;
}
