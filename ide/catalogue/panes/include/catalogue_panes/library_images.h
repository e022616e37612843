// The pictures of the library trees (the library pane and the Win32 API
// browser), and the mirroring of a display-free tree into a tree control.
#pragma once

#include <wx/treectrl.h>

#include <memory>
#include <vector>

#include "catalogue/library_tree.h"

class wxImageList;

// The five 16-pixel pictures of picture 338 (high colours) or 337, in the
// order of LibraryIcon; their height is the picture's.
std::unique_ptr<wxImageList> MakeLibraryImageList(bool highColour);

// What a tree item carries: the node's mark and its pre-order index among
// the nodes the tree shows.
class LibraryItemData : public wxTreeItemData {
 public:
  LibraryItemData(int mark, int index) : mark(mark), index(index) {}
  int mark;
  int index;
};

// Appends `node` and everything below it as the last top-level item of
// `tree` (under its hidden root), giving the items the pre-order indices from
// `items.size()` on and appending them to `items`. Returns the new item.
wxTreeItemId AppendLibraryNode(wxTreeCtrl& tree, const LibraryNode& node, std::vector<wxTreeItemId>& items);

// The mark of an item (0 without data).
int ItemMark(const wxTreeCtrl& tree, const wxTreeItemId& item);
