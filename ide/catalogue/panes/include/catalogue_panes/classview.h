// The library pane ("QK库"): the QK library of the open project's platform as
// a tree (libraries, namespaces, functions, then the key codes, data types,
// escape characters and time format), a search box with its "查找" button,
// and the function description of a selected function in the function
// description pane. It shows all three platform roots until a project is
// loaded, then only the root of the project's platform (none for a cloud
// project).
#pragma once

#include <wx/panel.h>
#include <wx/treebase.h>

#include <memory>
#include <vector>

#include "catalogue/library_tree.h"
#include "catalogue_panes/library_images.h"

class CViewTree;
class wxButton;
class wxImageList;
class wxTextCtrl;
class wxTreeEvent;

class CClassView : public wxPanel {
 public:
  enum { IDC_SEARCH_BOX = 1, IDC_TREE = 2, IDC_SEARCH_BUTTON = 3 };

  CClassView(wxWindow* parent, wxWindowID id, bool highColourIcons);
  ~CClassView() override;

  // Deletes every item and forgets the search.
  void ClearTree();
  // Each appends one platform root with its libraries and reference nodes
  // and expands it.
  void BuildWindowsRoot();
  void BuildAndroidRoot();
  void BuildCloudRoot();
  // The search of the box's text (the button, or Enter in the box).
  void Search();
  // Box left, button right, tree below.
  void AdjustLayout();

  wxTextCtrl* searchBox() const { return m_search; }
  wxButton* searchButton() const { return m_button; }
  CViewTree* tree() const { return m_tree; }
  // The roots as shown, in the order of the tree's top-level items.
  const LibraryForest& roots() const { return m_roots; }
  // The item of a pre-order index; invalid past the end.
  wxTreeItemId ItemAt(int index) const;

 private:
  void BuildRoot(LibraryRoot root);
  void OnSelChanged(wxTreeEvent& event);
  void OnTreeRightDown(wxMouseEvent& event);
  void SelectItem(const wxTreeItemId& item);

  wxTextCtrl* m_search = nullptr;
  wxButton* m_button = nullptr;
  CViewTree* m_tree = nullptr;
  std::unique_ptr<wxImageList> m_images;
  LibraryForest m_roots;
  std::vector<LibraryRoot> m_rootKinds;
  // Each root as first built, with its texts: the catalogue does not change
  // after start-up, so a project load only puts the items back.
  struct BuiltRoot {
    bool built = false;
    LibraryNode node;
    std::vector<wxString> texts;
  };
  BuiltRoot m_built[3];
  // The items in pre-order, beside the nodes of m_roots.
  std::vector<wxTreeItemId> m_items;
  LibraryItemPool m_itemData;
  LibrarySearch m_searchState;
  // A root was built or the tree cleared: the first roots are not built then.
  bool m_rootsTouched = false;
  // Set while the pane itself selects an item again after a selection.
  bool m_reselecting = false;
};
