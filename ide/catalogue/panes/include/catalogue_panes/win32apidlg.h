// The Win32 API browser ("Win32命令大全"): a modeless dialog with the Windows
// API functions of the Win32 catalogue as a tree of namespaces, a search box,
// and for the selected function its prototype, description, parameters,
// return value and calling example, which "复制代码" puts on the clipboard.
// The frame's command 33004 shows it; it is made hidden with the frame and
// goes with it.
#pragma once

#include <wx/dialog.h>
#include <wx/treebase.h>

#include <memory>
#include <vector>

#include "catalogue/library_tree.h"
#include "catalogue_panes/library_images.h"

class wxButton;
class wxImageList;
class wxStaticText;
class wxTextCtrl;
class wxTreeCtrl;
class wxTreeEvent;

class CMyWin32ApiShowDlg : public wxDialog {
 public:
  enum {
    IDD = 500,
    IDC_EDIT_FUNCTION = 1191,
    IDC_EDIT_DESCRIPTION = 1019,
    IDC_EDIT_EXAMPLE = 1020,
    IDC_EDIT_PARAMETERS = 1021,
    IDC_EDIT_RETURN = 1022,
    IDC_BUTTON_COPY = 1111,
    IDC_BUTTON_SEARCH = 1112,
    IDC_TREE = 1189,
    IDC_EDIT_SEARCH = 1192,
  };

  CMyWin32ApiShowDlg(wxWindow* parent, bool highColourIcons);
  ~CMyWin32ApiShowDlg() override;

  // Fills the tree from the Win32 catalogue (when the dialog is made).
  void BuildTree();
  // Search of the box's text: the next matching function is selected.
  void Search();
  // Puts the example box's text on the clipboard without carriage returns.
  void CopyExample();
  // Shows the selected function in the five boxes (functions only).
  void OnSelChanged(wxTreeEvent& event);

  wxTreeCtrl* tree() const { return m_tree; }
  wxTextCtrl* searchBox() const { return m_search; }
  wxButton* searchButton() const { return m_searchButton; }
  wxButton* copyButton() const { return m_copyButton; }
  // The five boxes: prototype, description, parameters, return value, example.
  wxTextCtrl* box(int id) const;
  const std::vector<LibraryNode>& roots() const { return m_roots; }
  wxTreeItemId ItemAt(int index) const;

  // The CJK face the boxes show their text in: the first installed of a few
  // known ones.
  static wxString DisplayFace();

 private:
  std::vector<LibraryNode> m_roots;
  std::vector<wxTreeItemId> m_items;
  LibraryItemPool m_itemData;
  Win32Search m_searchState;
  std::unique_ptr<wxImageList> m_images;
  wxTreeCtrl* m_tree = nullptr;
  wxTextCtrl* m_search = nullptr;
  wxButton* m_searchButton = nullptr;
  wxButton* m_copyButton = nullptr;
  wxTextCtrl* m_boxes[5] = {};
  wxFont m_displayFont;
  // The root is to be expanded when the dialog is shown.
  bool m_expandPending = false;
};
