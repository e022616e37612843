// The pictures of the library trees (the library pane and the Win32 API
// browser), and the mirroring of a display-free tree into a tree control.
#pragma once

#include <wx/treectrl.h>

#include <deque>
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

// The item data of one tree's items, held in blocks rather than one heap
// object per item (trees of thousands of items are rebuilt after every
// project load). The items must give their data back (Detach) before they
// are deleted, since a tree deletes the data its items still hold.
class LibraryItemPool {
 public:
  LibraryItemData* Make(int mark, int index) { return &m_data.emplace_back(mark, index); }
  // Takes the data off the items and forgets it.
  void Detach(wxTreeCtrl& tree, const std::vector<wxTreeItemId>& items);

 private:
  std::deque<LibraryItemData> m_data;
};

// The texts of `node` and everything below it in pre-order, as the tree
// shows them. (The catalogue's texts are valid UTF-8: its reader refuses
// anything else.)
std::vector<wxString> LibraryNodeTexts(const LibraryNode& node);

// Appends `node` and everything below it as the last top-level item of
// `tree` (under its hidden root), with the texts of LibraryNodeTexts(node)
// (or, when `texts` is empty, the nodes' own texts converted on the way),
// giving the items the pre-order indices from `items.size()` on and
// appending them to `items`; their data comes from `pool`. Returns the new
// item.
wxTreeItemId AppendLibraryNode(wxTreeCtrl& tree, const LibraryNode& node, const std::vector<wxString>& texts,
                               std::vector<wxTreeItemId>& items, LibraryItemPool& pool);

// The mark of an item (0 without data).
int ItemMark(const wxTreeCtrl& tree, const wxTreeItemId& item);
