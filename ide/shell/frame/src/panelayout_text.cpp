#include "frame/panelayout_text.h"

#include <wx/arrstr.h>
#include <wx/tokenzr.h>

#include <climits>
#include <set>

namespace {
// A whole decimal number that fits an int.
bool ReadInt(const wxString& s, int& out) {
  long v = 0;
  if (s.empty() || !s.ToLong(&v) || v < INT_MIN || v > INT_MAX) return false;
  out = static_cast<int>(v);
  return true;
}
}  // namespace

PaneLayoutText ParsePaneLayout(const wxString& panes, const std::vector<wxString>& groupNames,
                               const std::function<bool(int id)>& isPane) {
  PaneLayoutText layout;
  std::set<int> seen;
  // Visible panes are numbered in each group in the order read, also when a
  // group is named twice.
  std::vector<int> nextIndex(groupNames.size(), 0);
  auto take = [&](int id) { return isPane(id) && seen.insert(id).second; };
  const int groups = static_cast<int>(groupNames.size());
  wxStringTokenizer parts(panes, ";", wxTOKEN_STRTOK);
  while (parts.HasMoreTokens()) {
    const wxString part = parts.GetNextToken();
    const wxString key = part.BeforeFirst('='), value = part.AfterFirst('=');
    if (key == "hidden") {
      wxStringTokenizer items(value, ",", wxTOKEN_STRTOK);
      while (items.HasMoreTokens()) {
        const wxArrayString f = wxSplit(items.GetNextToken(), ':', 0);
        int id, group, index;
        if (f.size() != 3 || !ReadInt(f[0], id) || !ReadInt(f[1], group) || !ReadInt(f[2], index)) continue;
        if (group < 0 || group >= groups || !take(id)) continue;
        layout.places.push_back({id, group, index, false});
      }
      continue;
    }
    int group = -1;
    for (int g = 0; g < groups; ++g)
      if (groupNames[static_cast<size_t>(g)] == key) group = g;
    if (group < 0) continue;
    const wxString list = value.BeforeFirst('@'), active = value.AfterFirst('@');
    wxStringTokenizer items(list, ",", wxTOKEN_STRTOK);
    while (items.HasMoreTokens()) {
      int id;
      if (!ReadInt(items.GetNextToken(), id) || !take(id)) continue;
      layout.places.push_back({id, group, nextIndex[static_cast<size_t>(group)]++, true});
    }
    int activeId;
    if (ReadInt(active, activeId)) layout.actives.push_back({group, activeId});
  }
  return layout;
}
