#include "frame/viewtree.h"

CViewTree::CViewTree(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxTreeCtrl(parent, id, pos, size, style) {
  // Dropped files are not taken.
  DragAcceptFiles(false);
  Bind(wxEVT_DROP_FILES, [](wxDropFilesEvent&) {});
}

int CViewTree::CompareTreeItemText(const wxTreeItemId& item1, const wxTreeItemId& item2, const wxTreeCtrl& tree) {
  return tree.GetItemText(item1).compare(tree.GetItemText(item2));
}

int CViewTree::OnCompareItems(const wxTreeItemId& item1, const wxTreeItemId& item2) {
  return CompareTreeItemText(item1, item2, *this);
}
