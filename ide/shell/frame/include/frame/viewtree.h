// The tree control of the project tree and the library pane: files dropped on
// it do nothing, its tooltips stay on top, and it offers the text order the
// project tree sorts by.
#pragma once

#include <wx/treectrl.h>

class CViewTree : public wxTreeCtrl {
 public:
  CViewTree(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize, long style = wxTR_DEFAULT_STYLE);

  // The two items' texts compared code unit by code unit (case-sensitive):
  // negative, 0 or positive.
  static int CompareTreeItemText(const wxTreeItemId& item1, const wxTreeItemId& item2, const wxTreeCtrl& tree);

 protected:
  int OnCompareItems(const wxTreeItemId& item1, const wxTreeItemId& item2) override;
};
