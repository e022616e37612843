// The panes part of a saved layout as text, read without any window: for each
// group "<name>=<id>,<id>,...@<active id>", and "hidden=<id>:<group>:<index>,...",
// parts separated by ";". Unknown groups and panes, repeated panes and
// malformed items are passed over.
#pragma once

#include <wx/string.h>

#include <functional>
#include <utility>
#include <vector>

struct PanePlace {
  int id = 0;
  int group = -1;  // index into the group names
  int index = 0;   // position among the group's visible panes, or the last one
  bool visible = false;
};

struct PaneLayoutText {
  std::vector<PanePlace> places;           // in the order read, each pane once
  std::vector<std::pair<int, int>> actives;  // group, the pane shown in it
};

PaneLayoutText ParsePaneLayout(const wxString& panes, const std::vector<wxString>& groupNames,
                               const std::function<bool(int id)>& isPane);
