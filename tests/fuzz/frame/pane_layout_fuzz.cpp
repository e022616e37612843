// The panes text of a saved layout, as the frame reads it at start-up: any
// bytes give places of known panes, each once, in groups that exist, the
// visible ones numbered from 0 in each group in the order read.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>

#include "frame/frame_ids.h"
#include "frame/panelayout_text.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const wxString text = wxString::FromUTF8(reinterpret_cast<const char*>(data), size);
  const std::vector<wxString> groups = {"dock_bottom", "dock_right", "dock_left"};
  // The frame's pane ids.
  const std::set<int> known = {kPaneToolBox, kPaneFileView, kPaneClassView, kPaneProperties, kPaneOutput,
                               kPaneFunctionDescription};
  const PaneLayoutText layout =
      ParsePaneLayout(text, groups, [&](int id) { return known.count(id) > 0; });
  std::set<int> seen;
  std::map<int, int> nextVisible;
  for (const PanePlace& p : layout.places) {
    Check(known.count(p.id) && seen.insert(p.id).second);
    Check(p.group >= 0 && p.group < static_cast<int>(groups.size()));
    if (p.visible) Check(p.index == nextVisible[p.group]++);
  }
  for (const auto& active : layout.actives) Check(active.first >= 0 && active.first < static_cast<int>(groups.size()));
  return 0;
}
